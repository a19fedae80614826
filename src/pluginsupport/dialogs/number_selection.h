#pragma once

#include <QString>
#include <vector>

namespace kvdlg {

inline constexpr int kNumberCount = 100;  // tiles 01 to 99 and 00 (for 100)

// The numbers named by a selector input: items split on white space; 1 to 99
// (with or without a leading zero), "00" and "100" (both 100) count, anything
// else is ignored. In the order given, repeats kept.
std::vector<int> parseSelectedNumbers(const QString& text);

// The text of tile `number` (1 to 100): "01" to "99", "00" for 100.
QString tileText(int number);

}  // namespace kvdlg
