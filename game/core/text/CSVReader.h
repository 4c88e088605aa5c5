#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One line of a table: its cells in header order, each under its column name.
struct CSVRow
{
    std::vector<std::pair<std::string, std::string>> cells;

    // The cell of a column, or nothing when the line has none.
    const std::string* Get(std::string_view i_Column) const;
};

// Comma-separated tables with a header line; a line break is CR LF, LF CR, LF or CR, and a
// quoted cell never spans lines, so one stray quote costs at most its own line. A line splits
// at every comma followed, to the end of the line, by an even number of quotes; each cell then
// loses its leading and trailing quotes and every backslash. Nothing else is unescaped: doubled
// quotes stay doubled, and the authored tables must not rely on backslashes. Every text reads,
// so no line is ever refused.
class CSVReader
{
public:
    // The rows below the header. Lines whose first cell is empty are skipped; cells beyond
    // the header are dropped; a repeated column name keeps the later cell.
    static std::vector<CSVRow> Read(std::string_view i_FileContent);
    // Reads the text resource at the path; no rows when there is none.
    static std::vector<CSVRow> LoadAndRead(std::string_view i_FilePath);
};
