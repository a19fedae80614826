#pragma once

// Accent-free comparison of the print manager: team and month names match
// whatever accents and case a bet file writes them in.

#include <set>
#include <string>
#include <vector>

namespace print {

// The text with the accents of Portuguese (and ü, ñ) taken off, in upper case
// by the user's locale: "São Paulo" becomes "SAO PAULO". Other accented
// letters keep their accent and are only upper-cased. UTF-8 in and out.
std::string RemoverAcentos(const std::string& text);

// A list of allowed extra items (clubs, months, clovers), made accent-free
// once so that many items can be checked against it.
class AllowedItems {
public:
    explicit AllowedItems(const std::vector<std::string>& allowed);
    // True when `item` equals an allowed item once both went through RemoverAcentos.
    bool permits(const std::string& item) const;

private:
    std::set<std::string> plain_;
};

// True when some element of `allowed` equals `item` once both went through
// RemoverAcentos. An empty list allows nothing.
bool ItemPermitido(const std::vector<std::string>& allowed, const std::string& item);

}  // namespace print
