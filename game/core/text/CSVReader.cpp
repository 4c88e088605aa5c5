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

// Splits one line into cells. A cell that starts with a quote runs to the next lone quote,
// reading a doubled quote as one; a quote inside an unquoted cell is kept as it stands.
bool SplitCells(std::string_view i_Line, Line& o_Cells, std::string& o_Error)
{
    std::string cell;
    size_t i = 0;
    const size_t n = i_Line.size();
    while (true)
    {
        if (i < n && i_Line[i] == '"')
        {
            ++i;
            bool closed = false;
            while (i < n)
            {
                if (i_Line[i] == '"')
                {
                    if (i + 1 < n && i_Line[i + 1] == '"')
                    {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                cell += i_Line[i++];
            }
            if (!closed)
            {
                o_Error = "quoted cell is not closed on its line";
                return false;
            }
            if (i < n && i_Line[i] != ',')
            {
                o_Error = "text after the closing quote of a cell";
                return false;
            }
        }
        else
        {
            while (i < n && i_Line[i] != ',')
                cell += i_Line[i++];
        }
        o_Cells.push_back(std::move(cell));
        cell.clear();
        if (i >= n)
            return true;
        ++i; // the comma
    }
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

CSVReader::Result CSVReader::Parse(std::string_view i_FileContent)
{
    Result result;
    const std::vector<std::string_view> lines = SplitLines(i_FileContent);
    if (lines.size() < 2)
        return result;
    Line header;
    std::string error;
    if (!SplitCells(lines.front(), header, error))
    {
        // Without its header no line can be read.
        result.errors.push_back("line 1: " + error);
        return result;
    }
    for (size_t l = 1; l < lines.size(); ++l)
    {
        Line line;
        if (!SplitCells(lines[l], line, error))
        {
            result.errors.push_back("line " + std::to_string(l + 1) + ": " + error);
            continue;
        }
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
    for (const std::string& error : result.errors)
        Log::Error("Malformed CSV, " + error);
    return std::move(result.rows);
}

std::vector<CSVRow> CSVReader::LoadAndRead(std::string_view i_FilePath)
{
    const auto text = Resources::LoadText(i_FilePath);
    if (!text)
        return {};
    return Read(*text);
}
