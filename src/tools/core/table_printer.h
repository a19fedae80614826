#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tools {

// A boxed text table sized to its widest cells, written without colour.
class TTablePrinter {
public:
    explicit TTablePrinter(std::ostream& out) : out_(out) {}
    TTablePrinter(std::ostream& out, std::vector<std::string> header)
        : out_(out), FHeader(std::move(header)) {}

    // Refuses (std::runtime_error) a row whose cell count differs from the header's.
    // Cells may hold text read from files: their control characters are
    // shown as \xHH, so that no cell adds a line to the table or reaches the
    // terminal as a command.
    void AddRow(const std::vector<std::string>& row);
    void PrintTable() const;

private:
    void PrintRow(const std::vector<std::string>& row) const;
    void PrintSeparator() const;
    std::size_t GetColumnWidth(std::size_t column) const;
    bool RowLengthMatches(const std::vector<std::string>& row) const;

    std::ostream& out_;
    std::vector<std::string> FHeader;
    std::vector<std::vector<std::string>> FRows;
};

}  // namespace tools
