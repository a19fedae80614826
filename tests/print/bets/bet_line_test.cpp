/*
 * Tests the line helpers. They cover splitting at '|' with empty pieces dropped, splitting at
 * spaces only, strict decimal parsing into int, counting the leading numbers of the first line,
 * and accent folding with upper-casing, which ItemPermitido uses to compare items on both sides.
 */
#include "print/bets/bet_line.h"

#include <gtest/gtest.h>

#include "print/bets/accents.h"

namespace print {
namespace {

using Lines = std::vector<std::string>;

TEST(BetLine, SegmentsDropEmptyPieces) {
    // Pieces keep their spaces. Empty pieces around or between bars vanish, so "||" gives nothing.
    EXPECT_EQ(splitSegments(" 1 2 || Flamengo |"), (Lines{"1 2 ", " Flamengo "}));
    EXPECT_EQ(splitSegments("|1 2"), Lines{"1 2"});
    EXPECT_EQ(splitSegments("||"), Lines{});
    // Only spaces separate tokens and runs of them give no empty token. The tab stays inside
    // "02\t03".
    EXPECT_EQ(splitTokens("  01  02\t03 "), (Lines{"01", "02\t03"}));
}

TEST(BetLine, WholeNumbersAreDecimalWithOptionalSign) {
    struct Case {
        std::string token;
        std::optional<int> value;
    };
    // The accepted range is exactly that of a 32-bit int: "2147483648" overflows and is refused.
    // The lowest value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in int. Only ASCII digits with an optional sign are parsed, with no hex prefixes and no
    // other scripts' digits.
    const Case cases[] = {
        {"05", 5},
        {"+7", 7},
        {"-3", -3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"07a", std::nullopt},
        {"$1F", std::nullopt},
        {"0x1F", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"\xD9\xA1", std::nullopt},  // an Arabic-Indic digit one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(parseWholeNumber(c.token), c.value);
    }
}

TEST(BetLine, FirstLineCountIsTheNumbersOfItsFirstSegment) {
    struct Case {
        Lines lines;
        int count;
    };
    // Counting reads the first line's first non-empty segment and stops at the first token that is
    // not a number: "1 2 x 4" gives 2 and "x 1 2" gives 0. Later lines and no lines do not add to
    // it.
    const Case cases[] = {
        {{}, 0},
        {{"01 02 03 04 05 06", "1 2"}, 6},
        {{"1 2 3|Flamengo"}, 3},  // a bar right after the last number
        {{"1 2 3 | Maio"}, 3},
        {{"|1 2 3"}, 3},
        {{"1 2 x 4"}, 2},
        {{"x 1 2"}, 0},
        {{"|"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.empty() ? "(no lines)" : c.lines.front());
        EXPECT_EQ(ContarDezenasPrimeiraLinha(c.lines), c.count);
    }
}

TEST(Accents, RemovedAndUpperCased) {
    struct Case {
        std::string text;
        std::string plain;
    };
    // Only the listed letters lose their accents. Grave accents and "ï" are only upper-cased,
    // while "ü" becomes "U".
    const Case cases[] = {
        {"São Paulo", "SAO PAULO"},
        {"Março", "MARCO"},
        {"çÇáÁéÉíÍóÓúÚâÂãÃõÕêÊôÔüÜñÑ", "CCAAEEIIOOUUAAAAOOEEOOUUNN"},
        {"à è ì ò ù ï", "À È Ì Ò Ù Ï"},
        {"Grêmio", "GREMIO"},
        {"\uFEFF3", "\uFEFF3"},  // a byte-order mark is kept, as the mapping keeps it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RemoverAcentos(c.text), c.plain);
    }
}

TEST(Accents, ItemAllowedWhenEqualWithoutAccentsAndCase) {
    // Matching folds accents and case on both the list entry and the item, then compares the whole
    // strings: "Sao Paul" is not a prefix match. An empty list allows nothing.
    const Lines teams{"FLAMENGO", "SAO PAULO"};
    EXPECT_TRUE(ItemPermitido(teams, "Flamengo"));
    EXPECT_TRUE(ItemPermitido(teams, "São Paulo"));
    EXPECT_TRUE(ItemPermitido({"São Paulo"}, "SAO PAULO"));
    EXPECT_FALSE(ItemPermitido(teams, "Sao Paul"));
    EXPECT_FALSE(ItemPermitido({}, "Flamengo"));
}

}  // namespace
}  // namespace print
