/*
 * Tests the text decoders: the UTF-8 check, UTF-8 decoding with a replacement per bad byte,
 * Windows-1252, UTF-16 in both byte orders, code-point encoding, UTF-16 length, and BOM removal.
 * decodeWindowsText picks the encoding: a leading mark selects UTF-8 or UTF-16 and is dropped.
 * Otherwise the whole text is read as UTF-8 when every byte fits; it is also read as UTF-8 when
 * only a cut sequence at the very end does not fit and an earlier multi-byte character exists,
 * with the cut replaced by one U+FFFD. Anything else is read byte by byte as Windows-1252.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {
namespace {

using namespace std::string_literals;

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool wellFormed;
};

// A lead byte whose next byte is already out of range fails at once, whether or not the sequence
// is cut: E0 needs A0 to BF next, ED needs 80 to 9F, and F4 needs 80 to 8F.
TEST(TextEncoding, Utf8IsWellFormedOnlyWithoutOverlongSurrogateOrOutOfRangeSequences) {
    const Utf8Case cases[] = {
        {"empty", "", true},
        {"ASCII with a zero byte", "a\0b"s, true},
        {"two-byte", "S\xC3\xA3o", true},
        {"euro sign", "\xE2\x82\xAC", true},
        {"four-byte", "\xF0\x9F\x8E\xB2", true},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"three-byte cut after two", "a\xE2\x82", false},
        {"four-byte cut after one", "a\xF0", false},
        {"E0 cut before its narrow range", "\xE0\x80", false},
        {"ED cut on a surrogate", "\xED\xA0", false},
        {"F4 cut above U+10FFFF", "\xF4\x90", false},
        {"continuation missing",
         "\xE2"
         "a\xAC",
         false},
        {"continuation without lead", "\xA3", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"overlong three-byte", "\xE0\x80\x80", false},
        {"overlong two-byte", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"lead F5", "\xF5", false},
        {"cut sequence before more text", "\xE2\x82 ", false},
        {"Windows-1252 text", "S\xE3o", false},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isWellFormedUtf8(c.bytes), c.wellFormed);
    }
}

// decodeUtf8 gives one U+FFFD for each byte that starts no valid sequence. So a three-byte
// surrogate gives three, and "\xC0\xAF" gives two before the "/". replaceMalformedUtf8 must yield
// well-formed UTF-8 that decodes to the same code points.
TEST(TextEncoding, EachByteThatStartsNoSequenceIsReplacedAndTheRestKept) {
    const struct {
        const char* name;
        std::string bytes;
        std::u32string codePoints;
    } cases[] = {
        {"well-formed", "S\xC3\xA3o \xF0\x9F\x8E\xB2", U"São 🎲"},
        {"a byte-order mark is a character",
         "\xEF\xBB\xBF"
         "1",
         U"\uFEFF1"},
        {"a lone Windows-1252 byte", "a\xE3 b", U"a\uFFFD b"},
        {"a cut sequence, byte by byte", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"a broken sequence before a blank", "\xE2\x82 1", U"\uFFFD\uFFFD 1"},
        {"an overlong solidus", "\xC0\xAF/", U"\uFFFD\uFFFD/"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeUtf8(c.bytes), c.codePoints);
        const std::string replaced = replaceMalformedUtf8(c.bytes);
        EXPECT_TRUE(isWellFormedUtf8(replaced));
        EXPECT_EQ(decodeUtf8(replaced), c.codePoints);
    }
}

TEST(TextEncoding, Windows1252BytesHaveTheirCharacters) {
    // Every byte where the code page differs from Latin-1, and the edges of the rest.
    const struct {
        unsigned char byte;
        const char* text;
    } cases[] = {
        {0x00, "\0"},       {0x41, "A"}, {0x7F, "\x7F"},     {0x80, "€"},
        {0x81, "\xC2\x81"}, {0x82, "‚"}, {0x83, "ƒ"},        {0x84, "„"},
        {0x85, "…"},        {0x86, "†"}, {0x87, "‡"},        {0x88, "ˆ"},
        {0x89, "‰"},        {0x8A, "Š"}, {0x8B, "‹"},        {0x8C, "Œ"},
        {0x8D, "\xC2\x8D"}, {0x8E, "Ž"}, {0x8F, "\xC2\x8F"}, {0x90, "\xC2\x90"},
        {0x91, "‘"},        {0x92, "’"}, {0x93, "“"},        {0x94, "”"},
        {0x95, "•"},        {0x96, "–"}, {0x97, "—"},        {0x98, "˜"},
        {0x99, "™"},        {0x9A, "š"}, {0x9B, "›"},        {0x9C, "œ"},
        {0x9D, "\xC2\x9D"}, {0x9E, "ž"}, {0x9F, "Ÿ"},        {0xA0, "\xC2\xA0"},
        {0xC7, "Ç"},        {0xE3, "ã"}, {0xFF, "ÿ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        // "\0" as a C string is empty, so the zero byte's expected text is built as a
        // one-character std::string.
        const std::string expected = c.byte == 0 ? "\0"s : std::string(c.text);
        EXPECT_EQ(decodeWindows1252(std::string(1, static_cast<char>(c.byte))), expected);
    }
    EXPECT_EQ(decodeWindows1252("S\xE3o \x80 5"), "São € 5");
}

// The byte-order-mark rows and the cut-at-end rows follow the rule at the top of this file.
// "a\xC3" has no earlier multi-byte character, so it is Windows-1252. A cut before "\n", or a lead
// that can never start valid UTF-8, turns the whole text into Windows-1252 and re-reads earlier
// UTF-8 pairs byte by byte.
TEST(WindowsText, ByteOrderMarkElseUtf8ElseWindows1252) {
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8 with mark",
         "\xEF\xBB\xBF"
         "1 \xC3\xA3",
         "1 ã"},
        {"UTF-8 with mark, malformed bytes replaced", "\xEF\xBB\xBF\xE3 1", "\uFFFD 1"},
        {"UTF-16 LE with mark",
         "\xFF\xFE"
         "1\0 \0\xE3\0"s,
         "1 ã"},
        {"UTF-16 BE with mark",
         "\xFE\xFF"
         "\0"
         "1\0 \0\xE3"s,
         "1 ã"},
        {"only the first mark is dropped", "\xFF\xFE\xFF\xFE"s, "\uFEFF"},
        {"UTF-8 without mark",
         "Lotof\xC3\xA1"
         "cil",
         "Lotofácil"},
        {"Windows-1252",
         "Lotof\xE1"
         "cil",
         "Lotofácil"},
        {"Windows-1252 euro and quotes", "\x80\x93\x94", "€“”"},
        {"overlong UTF-8 is not UTF-8", "\xC0\xAF", "À¯"},
        {"a UTF-8 surrogate is not UTF-8", "\xED\xA0\x80", "í\u00A0€"},
        {"a last byte that may start a sequence, after no accent", "a\xC3", "aÃ"},
        {"UTF-8 cut after the lead of a two-byte sequence", "S\xC3\xA3o\r\nJo\xC3",
         "São\r\nJo\uFFFD"},
        {"UTF-8 cut inside a three-byte sequence", "\xE2\x82\xAC 5\r\n\xE2\x82", "€ 5\r\n\uFFFD"},
        {"UTF-8 cut after the lead of a three-byte sequence", "\xC3\xA3 \xE2", "ã \uFFFD"},
        {"UTF-8 cut inside a four-byte sequence", "\xC3\xA3\xF0\x9F\x8E", "ã\uFFFD"},
        {"an invalid lead byte at the end", "S\xC3\xA3o \xF5", "SÃ£o õ"},
        {"a continuation byte alone at the end", "S\xC3\xA3o \xA3", "SÃ£o £"},
        {"an overlong start at the end", "S\xC3\xA3o \xE0\x80", "SÃ£o à€"},
        {"a surrogate start at the end", "S\xC3\xA3o \xED\xA0", "SÃ£o í\u00A0"},
        {"a cut sequence before a line end", "S\xC3\xA3o \xE2\x82\n", "SÃ£o â‚\n"},
        {"a cut sequence after a Windows-1252 accent", "S\xE3o \xC3\xA3 \xC3", "São Ã£ Ã"},
        {"plain ASCII", "Mega Sena", "Mega Sena"},
        {"nothing", "", ""},
    };
    // Each row decodes the whole byte string, with no file read involved.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeWindowsText(c.bytes), c.text);
    }
}

// Concatenates times copies; zero or fewer gives the empty string.
std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// Files are read whole, so every byte of them takes part in the decision:
// an accent far down a Windows-1252 file, or in its very last byte, is not
// lost to a look at the first bytes alone.
TEST(WindowsText, TheWholeTextDecides) {
    // 400 Timemania lines fill more than the first 16 KiB.
    const std::string teams = repeated("01 02 03 04 05 06 07 08 09 10|Flamengo/RJ\r\n", 400);
    // firstKiBs.substr(1) leaves 16 383 bytes, so the two-byte character's first byte is the last
    // inside 16 KiB and its second byte is the first after.
    const std::string firstKiBs(16384, 'a');
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"Windows-1252 accent on line 401", teams + "11 12|S\xE3o Paulo/SP\r\n",
         teams + "11 12|São Paulo/SP\r\n"},
        {"Windows-1252 accent in the last byte, no line end", "Jos\xE9", "José"},
        {"UTF-8 accent on line 401", teams + "11 12|S\xC3\xA3o Paulo/SP",
         teams + "11 12|São Paulo/SP"},
        {"UTF-8 character across byte 16 384", firstKiBs.substr(1) + "\xC3\xA3",
         firstKiBs.substr(1) + "ã"},
        {"UTF-8 with one stray byte past 16 KiB", firstKiBs + "\xC3\xA3 \xE3\r\n",
         firstKiBs + "Ã£ ã\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = decodeWindowsText(c.bytes);
        // Sizes and the last 24 bytes are compared first so that a failure prints a short
        // difference; the full comparison uses EXPECT_TRUE so the 17 KB strings are not printed.
        EXPECT_EQ(text.size(), c.text.size());
        EXPECT_EQ(text.substr(text.size() - std::min<std::size_t>(text.size(), 24)),
                  c.text.substr(c.text.size() - std::min<std::size_t>(c.text.size(), 24)));
        EXPECT_TRUE(text == c.text);
    }
}

// littleEndian is each row's input; the big-endian input is derived from it below.
TEST(TextEncoding, Utf16OfEitherByteOrderWithBrokenPairsReplaced) {
    const struct {
        const char* name;
        std::string littleEndian;
        std::string text;
    } cases[] = {
        {"ASCII and a zero unit", "1\0\0\0 \0"s, "1\0 "s},
        {"Latin-1 and the euro sign", "\xE3\0\xAC\x20"s, "ã€"},
        {"a surrogate pair", "\x3C\xD8\x40\xDF"s, "\xF0\x9F\x8D\x80"},
        {"a high surrogate before a letter",
         "\x3C\xD8"
         "a\0"s,
         "\uFFFD"
         "a"},
        {"a high surrogate at the end", "a\0\x3C\xD8"s, "a\uFFFD"},
        {"a low surrogate alone",
         "\x40\xDF"
         "a\0"s,
         "\uFFFD"
         "a"},
        {"two high surrogates, then a low one", "\x3C\xD8\x3C\xD8\x40\xDF"s,
         "\uFFFD\xF0\x9F\x8D\x80"},
        {"an odd last byte", "a\0b"s, "a\uFFFD"},
        {"a mark after the first is a character", "\xFF\xFE"s, "\uFEFF"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Swapping each byte pair gives the big-endian form; an odd last byte stays in place, and
        // both orders must decode to the same text.
        std::string bigEndian = c.littleEndian;
        for (std::size_t i = 0; i + 1 < bigEndian.size(); i += 2)
            std::swap(bigEndian[i], bigEndian[i + 1]);
        // A lone or unpaired surrogate becomes one U+FFFD; in "two high surrogates, then a low
        // one" only the first is replaced and the second pairs. An odd last byte becomes one
        // U+FFFD, and a mark is kept as U+FEFF.
        EXPECT_EQ(decodeUtf16(c.littleEndian, ByteOrder::LittleEndian), c.text);
        EXPECT_EQ(decodeUtf16(bigEndian, ByteOrder::BigEndian), c.text);
    }
}

// 0x7F/0x80, 0x7FF/0x800 and 0xFFFF/0x10000 are where the encoding grows by one byte. Surrogates
// and values above 0x10FFFF become U+FFFD.
TEST(TextEncoding, AppendsScalarValuesAsUtf8AndReplacesTheRest) {
    const struct {
        char32_t codePoint;
        std::string utf8;
    } cases[] = {
        {U'a', "a"},
        {0, "\0"s},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\uFFFD"},
        {0xDFFF, "\uFFFD"},
        {0x110000, "\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.codePoint));
        std::string text = "<";
        // appendUtf8 adds to the end of the text, so the leading "<" must remain.
        appendUtf8(text, c.codePoint);
        EXPECT_EQ(text, "<" + c.utf8);
    }
}

TEST(TextEncoding, Utf16LengthCountsPairsBeyondTheBasicPlaneTwice) {
    const struct {
        std::string utf8;
        std::size_t length;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"São", 3},
        {"€", 1},
        {"\xF0\x9F\x8D\x80", 2},
        {"a€\xF0\x9F\x8D\x80ã", 5},
    };
    for (const auto& [utf8, length] : cases) {
        SCOPED_TRACE(utf8);
        // A four-byte character counts as two units, so "a€", the four-byte character and "ã" give
        // 1 + 1 + 2 + 1 = 5.
        EXPECT_EQ(utf16Length(utf8), length);
    }
}

// Exactly one leading mark is dropped. A second mark, one at the end, or the mark's first two
// bytes alone are kept.
TEST(TextEncoding, OnlyALeadingUtf8MarkIsDropped) {
    EXPECT_EQ(withoutUtf8ByteOrderMark("\xEF\xBB\xBF{}"), "{}");
    EXPECT_EQ(withoutUtf8ByteOrderMark("\xEF\xBB\xBF\xEF\xBB\xBF"), "\xEF\xBB\xBF");
    EXPECT_EQ(withoutUtf8ByteOrderMark("{}\xEF\xBB\xBF"), "{}\xEF\xBB\xBF");
    EXPECT_EQ(withoutUtf8ByteOrderMark("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(withoutUtf8ByteOrderMark(""), "");
}

}  // namespace
}  // namespace platform
