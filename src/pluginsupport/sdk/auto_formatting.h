#pragma once

#include <QString>

namespace plgsdk {

// Turns a list of numbers typed with blanks into the two-digit form of bet
// files: items shorter than two characters get leading zeros, empty items
// (several blanks) vanish and, when `sorted`, the items are sorted as texts,
// case-insensitively, repeats kept.
QString AutoFormatting(const QString& text, bool sorted);

}  // namespace plgsdk
