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

// Comma-separated tables with a header line; a line break is CR LF, LF CR, LF or CR. Quoted
// cells may hold commas and doubled quotes (read as one quote) but never span lines, so one
// stray quote cannot swallow the lines after it. Every backslash of a cell is dropped, so the
// authored tables must not rely on it.
class CSVReader
{
public:
    struct Result
    {
        std::vector<CSVRow> rows;
        std::vector<std::string> errors; // "line N: ..." for each malformed line, skipped
        bool ok() const { return errors.empty(); }
    };

    // The rows below the header. Lines whose first cell is empty are skipped; cells beyond
    // the header are dropped; a repeated column name keeps the later cell. A malformed line
    // (a quote not closed on its line, text after a closing quote) is skipped with an error;
    // every other line is read. A malformed header gives no rows.
    static Result Parse(std::string_view i_FileContent);
    // As Parse, logging each malformed line.
    static std::vector<CSVRow> Read(std::string_view i_FileContent);
    // Reads the text resource at the path; no rows when there is none.
    static std::vector<CSVRow> LoadAndRead(std::string_view i_FilePath);
};
