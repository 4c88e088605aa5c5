#include "game/core/text/CSVReader.h"

#include "engine/resources/Resources.h"

#include <algorithm>

const std::string* CSVRow::Get(std::string_view i_Column) const
{
    for (const auto& [column, text] : cells)
        if (column == i_Column)
            return &text;
    return nullptr;
}

namespace
{
using Line = std::vector<std::string>;

// Length of the line break at i, 0 when there is none.
size_t BreakLength(std::string_view i_Text, size_t i)
{
    const char c = i_Text[i];
    if (c != '\r' && c != '\n')
        return 0;
    if (i + 1 < i_Text.size())
    {
        const char next = i_Text[i + 1];
        if ((c == '\r' && next == '\n') || (c == '\n' && next == '\r'))
            return 2;
    }
    return 1;
}

// Splits one line at the commas that stand outside quotes, which are those followed by an even
// number of quotes up to the end of the line. Cells are kept as they stand, quotes included.
Line SplitCells(std::string_view i_Line)
{
    size_t quotesAfter = static_cast<size_t>(std::count(i_Line.begin(), i_Line.end(), '"'));
    Line cells(1);
    for (const char c : i_Line)
    {
        if (c == '"')
            --quotesAfter;
        if (c == ',' && quotesAfter % 2 == 0)
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

std::string CellText(std::string_view i_Cell)
{
    const size_t first = i_Cell.find_first_not_of('"');
    if (first == std::string_view::npos)
        return {};
    const size_t last = i_Cell.find_last_not_of('"');
    std::string text(i_Cell.substr(first, last - first + 1));
    std::erase(text, '\\');
    return text;
}

// Splits the whole text at its line breaks; a text ending in a line break has no empty last line.
std::vector<std::string_view> SplitLines(std::string_view i_Text)
{
    std::vector<std::string_view> lines;
    size_t begin = 0;
    size_t i = 0;
    while (i < i_Text.size())
    {
        if (const size_t len = BreakLength(i_Text, i))
        {
            lines.push_back(i_Text.substr(begin, i - begin));
            i += len;
            begin = i;
            continue;
        }
        ++i;
    }
    if (begin < i_Text.size())
        lines.push_back(i_Text.substr(begin));
    return lines;
}
}

std::vector<CSVRow> CSVReader::Read(std::string_view i_FileContent)
{
    std::vector<CSVRow> rows;
    const std::vector<std::string_view> lines = SplitLines(i_FileContent);
    if (lines.size() < 2)
        return rows;
    const Line header = SplitCells(lines.front());
    for (size_t l = 1; l < lines.size(); ++l)
    {
        const Line line = SplitCells(lines[l]);
        if (line.front().empty())
            continue;
        CSVRow row;
        const size_t count = std::min(header.size(), line.size());
        for (size_t j = 0; j < count; ++j)
        {
            std::string text = CellText(line[j]);
            auto it = std::find_if(row.cells.begin(), row.cells.end(), [&](const auto& c) { return c.first == header[j]; });
            if (it != row.cells.end())
                it->second = std::move(text);
            else
                row.cells.emplace_back(header[j], std::move(text));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CSVRow> CSVReader::LoadAndRead(std::string_view i_FilePath)
{
    const auto text = Resources::LoadText(i_FilePath);
    if (!text)
        return {};
    return Read(*text);
}
