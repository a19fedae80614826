/*
 * Collects a header and rows of cells, escaping control characters in each cell as it is added,
 * then prints a boxed table whose column widths come from the widest escaped cell. Widths are
 * counted in UTF-16 code units and recomputed for every separator and row line; printing only
 * reads the stored rows.
 */
#include "tools/core/table_printer.h"

#include <cstdio>
#include <stdexcept>

#include "platform/text_encoding.h"
#include "tools/core/console.h"
#include "tools/core/texts.h"

namespace tools {
namespace {

// C0 below 0x20, DEL at 0x7F and C1 from 0x80 to 0x9F; all are under 0x100, so two hex digits
// always suffice.
bool isControlCharacter(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// `text` with each control character (C0, DEL and C1) as \xHH of its code
// point, and each byte that starts no UTF-8 character as U+FFFD.
std::string withControlsEscaped(std::string_view text) {
    std::string shown;
    for (const char32_t code : platform::decodeUtf8(text)) {
        if (!isControlCharacter(code)) {
            platform::appendUtf8(shown, code);
            continue;
        }
        // Five bytes hold the backslash, x, two digits and the terminator; ESC (0x1B) becomes
        // \x1b.
        char escaped[sizeof "\\xHH"];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(code));
        shown += escaped;
    }
    return shown;
}

}  // namespace

void TTablePrinter::AddRow(const std::vector<std::string>& row) {
    // Checked before escaping, so a refused row leaves FRows unchanged.
    if (!RowLengthMatches(row)) throw std::runtime_error(texts::kRowLengthMismatch);
    std::vector<std::string> shown;
    for (const std::string& cell : row) shown.push_back(withControlsEscaped(cell));
    FRows.push_back(std::move(shown));
}

bool TTablePrinter::RowLengthMatches(const std::vector<std::string>& row) const {
    return row.size() == FHeader.size();
}

// For a header "Versão" (6 units) and cells "1.2" and "10.0.1" (6 units), the width is 6; an
// escaped control character counts as 4.
std::size_t TTablePrinter::GetColumnWidth(std::size_t column) const {
    std::size_t width = platform::utf16Length(FHeader[column]);
    for (const auto& row : FRows) width = std::max(width, platform::utf16Length(row[column]));
    return width;
}

void TTablePrinter::PrintSeparator() const {
    std::string line = "+";
    // The two extra dashes cover the space PrintRow puts on each side of a cell.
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
    // With no header nothing is printed, not even rows of zero cells that AddRow accepted.
    if (FHeader.empty()) return;
    PrintSeparator();
    PrintRow(FHeader);
    PrintSeparator();
    for (const auto& row : FRows) PrintRow(row);
    PrintSeparator();
    out_.flush();
}

}  // namespace tools
