#include "game/core/text/CSVReader.h"

#include "engine/core/Log.h"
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

// Splits the whole text into lines of cells; a quoted cell may span line breaks, which it
// keeps as "\n".
bool SplitLines(std::string_view i_Text, std::vector<Line>& o_Lines, std::string& o_Error)
{
    Line line;
    std::string cell;
    size_t lineNumber = 1;
    size_t i = 0;
    const size_t n = i_Text.size();
    bool atCellStart = true;
    auto endCell = [&] {
        line.push_back(std::move(cell));
        cell.clear();
        atCellStart = true;
    };
    while (i < n)
    {
        const char c = i_Text[i];
        if (atCellStart && c == '"')
        {
            const size_t openedOn = lineNumber;
            ++i;
            bool closed = false;
            while (i < n)
            {
                if (i_Text[i] == '"')
                {
                    if (i + 1 < n && i_Text[i + 1] == '"')
                    {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (const size_t len = BreakLength(i_Text, i))
                {
                    cell += '\n';
                    i += len;
                    ++lineNumber;
                    continue;
                }
                cell += i_Text[i++];
            }
            if (!closed)
            {
                o_Error = "line " + std::to_string(openedOn) + ": quoted cell is never closed";
                return false;
            }
            if (i < n && i_Text[i] != ',' && BreakLength(i_Text, i) == 0)
            {
                o_Error = "line " + std::to_string(lineNumber) + ": text after the closing quote of a cell";
                return false;
            }
            atCellStart = false;
            continue;
        }
        if (c == ',')
        {
            endCell();
            ++i;
            continue;
        }
        if (const size_t len = BreakLength(i_Text, i))
        {
            endCell();
            o_Lines.push_back(std::move(line));
            line.clear();
            i += len;
            ++lineNumber;
            continue;
        }
        // A quote inside an unquoted cell is kept as it stands.
        cell += c;
        atCellStart = false;
        ++i;
    }
    // The last line, unless the text ended with a line break.
    if (!line.empty() || !cell.empty() || !atCellStart)
    {
        endCell();
        o_Lines.push_back(std::move(line));
    }
    return true;
}
}

CSVReader::Result CSVReader::Parse(std::string_view i_FileContent)
{
    Result result;
    std::vector<Line> lines;
    if (!SplitLines(i_FileContent, lines, result.error))
        return result;
    if (lines.size() < 2)
        return result;
    const Line& header = lines.front();
    for (size_t l = 1; l < lines.size(); ++l)
    {
        const Line& line = lines[l];
        if (line.empty() || line.front().empty())
            continue;
        CSVRow row;
        const size_t count = std::min(header.size(), line.size());
        for (size_t j = 0; j < count; ++j)
        {
            std::string text = line[j];
            std::erase(text, '\\');
            auto it = std::find_if(row.cells.begin(), row.cells.end(), [&](const auto& c) { return c.first == header[j]; });
            if (it != row.cells.end())
                it->second = std::move(text);
            else
                row.cells.emplace_back(header[j], std::move(text));
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

std::vector<CSVRow> CSVReader::Read(std::string_view i_FileContent)
{
    Result result = Parse(i_FileContent);
    if (!result.ok())
        Log::Error("Malformed CSV, " + result.error);
    return std::move(result.rows);
}

std::vector<CSVRow> CSVReader::LoadAndRead(std::string_view i_FilePath)
{
    const auto text = Resources::LoadText(i_FilePath);
    if (!text)
        return {};
    return Read(*text);
}
