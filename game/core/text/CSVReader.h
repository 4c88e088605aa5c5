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

// Comma-separated tables with a header line. Quoted cells may hold commas, doubled quotes
// (read as one quote) and line breaks; a line break is CR LF, LF CR, LF or CR. Every
// backslash of a cell is dropped, so the authored tables must not rely on it.
class CSVReader
{
public:
    struct Result
    {
        std::vector<CSVRow> rows;
        std::string error; // "" when the text was well formed
        bool ok() const { return error.empty(); }
    };

    // The rows below the header. Lines whose first cell is empty are skipped; cells beyond
    // the header are dropped; a repeated column name keeps the later cell. A malformed text
    // (an unclosed quote, text after a closing quote) gives no rows and the error.
    static Result Parse(std::string_view i_FileContent);
    // As Parse, logging the error of a malformed text and giving no rows for it.
    static std::vector<CSVRow> Read(std::string_view i_FileContent);
    // Reads the text resource at the path; no rows when there is none.
    static std::vector<CSVRow> LoadAndRead(std::string_view i_FilePath);
};
