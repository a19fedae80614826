#include "tools/core/table_printer.h"

#include <stdexcept>

#include "platform/text_encoding.h"
#include "tools/core/console.h"
#include "tools/core/texts.h"

namespace tools {

void TTablePrinter::AddRow(const std::vector<std::string>& row) {
    if (!RowLengthMatches(row)) throw std::runtime_error(texts::kRowLengthMismatch);
    FRows.push_back(row);
}

bool TTablePrinter::RowLengthMatches(const std::vector<std::string>& row) const {
    return row.size() == FHeader.size();
}

std::size_t TTablePrinter::GetColumnWidth(std::size_t column) const {
    std::size_t width = platform::utf16Length(FHeader[column]);
    for (const auto& row : FRows) width = std::max(width, platform::utf16Length(row[column]));
    return width;
}

void TTablePrinter::PrintSeparator() const {
    std::string line = "+";
    for (std::size_t column = 0; column < FHeader.size(); ++column)
        line += std::string(GetColumnWidth(column) + 2, '-') + "+";
    out_ << line << texts::kLineBreak;
}

void TTablePrinter::PrintRow(const std::vector<std::string>& row) const {
    std::string line = "| ";
    for (std::size_t column = 0; column < row.size(); ++column)
        line += row[column] +
                std::string(GetColumnWidth(column) - platform::utf16Length(row[column]), ' ') +
                " | ";
    out_ << line << texts::kLineBreak;
}

void TTablePrinter::PrintTable() const {
    if (FHeader.empty()) return;
    PrintSeparator();
    PrintRow(FHeader);
    PrintSeparator();
    for (const auto& row : FRows) PrintRow(row);
    PrintSeparator();
    out_.flush();
}

}  // namespace tools
