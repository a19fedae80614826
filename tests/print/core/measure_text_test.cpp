// Measures as text: the row forms with a locale separator and the number
// form of the JSON files, all without passing through a double.

#include "print/core/measure_text.h"

#include <gtest/gtest.h>

namespace print {
namespace {

// Whole values keep a ".0". Exponents use a capital E with no plus sign and no ".0". At most 17
// significant digits are shown, so 123456789012345678 becomes 1.2345678901234568E17.
TEST(MeasureText, JsonNumberForm) {
    struct Case {
        long double value;
        const char* text;
    };
    const Case cases[] = {{12.0L, "12.0"},
                          {12.35L, "12.35"},
                          {3.3L, "3.3"},
                          {0.0L, "0.0"},
                          {-2.0L, "-2.0"},
                          {12.5L, "12.5"},
                          {187.0L, "187.0"},
                          {0.1L, "0.1"},
                          {1e20L, "1E20"},
                          {1e-7L, "1E-7"},
                          {123456789012345678.0L, "1.2345678901234568E17"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatarNumeroJson(c.value), c.text);
    }
    // A double widens to long double exactly, so the double 3.3 shows its binary value at 17
    // digits, while 3.3L comes back as 3.3. The value 12.0 is exact either way.
    EXPECT_EQ(FormatarNumeroJson(3.3), "3.2999999999999998");
    EXPECT_EQ(FormatarNumeroJson(12.0), "12.0");
}

// The general form stays fixed-point from 0.00001 up, in the row text and
// in the file alike, and takes the exponent form below it and from
// 10^precision up.
TEST(MeasureText, GeneralFormAroundTheExponentBoundaries) {
    struct Case {
        long double value;
        const char* row;
        const char* json;
    };
    // The row form keeps 15 significant digits and the file form keeps 17, and that sets each
    // upper bound. 1e15 is 1E15 in the row but 1000000000000000.0 in the file, and both forms take
    // the exponent at 1e17.
    const Case cases[] = {
        {0.000001L, "1E-6", "1E-6"},
        {0.0000099999L, "9,9999E-6", "9.9999E-6"},
        // rounds up to 0.00001 at 15 digits, not at 17
        {0.0000099999999999999999L, "0,00001", "9.9999999999999999E-6"},
        {0.00001L, "0,00001", "0.00001"},
        {0.000012345L, "0,000012345", "0.000012345"},
        {0.00005L, "0,00005", "0.00005"},
        {-0.00005L, "-0,00005", "-0.00005"},
        {0.000099L, "0,000099", "0.000099"},
        {0.0001L, "0,0001", "0.0001"},
        {0.00015L, "0,00015", "0.00015"},
        {123456789012345.0L, "123456789012345", "123456789012345.0"},
        {1e15L, "1E15", "1000000000000000.0"},
        {1e17L, "1E17", "1E17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(FormatarMedidaGeral(c.value, ","), c.row);
        EXPECT_EQ(FormatarNumeroJson(c.value), c.json);
    }
}

TEST(MeasureText, RowFormsUseTheGivenSeparator) {
    EXPECT_EQ(FormatarMedidaGeral(12.35L, ","), "12,35");
    EXPECT_EQ(FormatarMedidaGeral(12.0L, ","), "12");
    // 0.1L + 0.2L is not exactly 0.3, but rounded to 15 significant digits it is; 1/3 likewise
    // stops after fifteen 3s.
    EXPECT_EQ(FormatarMedidaGeral(0.1L + 0.2L, "."), "0.3");
    EXPECT_EQ(FormatarMedidaGeral(1.0L / 3.0L, ","), "0,333333333333333");
    EXPECT_EQ(FormatarMedidaCatalogo(4.5L, ","), "4,5");
    EXPECT_EQ(FormatarMedidaCatalogo(2.0L, ","), "2");
    // The catalogue form rounds to two decimals and drops trailing zeros, and it drops the
    // separator too when no digits are left after it.
    EXPECT_EQ(FormatarMedidaCatalogo(3.14159L, ","), "3,14");
    EXPECT_EQ(FormatarMedidaCatalogo(0.001L, ","), "0");
    // Halves are rounded in decimal, away from zero.
    EXPECT_EQ(FormatarMedidaCatalogo(2.675L, ","), "2,68");
    EXPECT_EQ(FormatarMedidaCatalogo(2.665L, ","), "2,67");
    EXPECT_EQ(FormatarMedidaCatalogo(0.005L, ","), "0,01");
    EXPECT_EQ(FormatarMedidaCatalogo(9.995L, ","), "10");
    EXPECT_EQ(FormatarMedidaCatalogo(-1.005L, ","), "-1,01");
    // A value that rounds to zero prints without its minus sign, and a large value is written out
    // in full with no exponent.
    EXPECT_EQ(FormatarMedidaCatalogo(-0.004L, ","), "0");
    EXPECT_EQ(FormatarMedidaCatalogo(1e25L, "."), "10000000000000000000000000");
}

TEST(MeasureText, ReadingParsesStraightIntoLongDouble) {
    EXPECT_EQ(LerMedida("12,35", ","), 12.35L);
    // The text is read straight into long double, so it equals 12.35L but not the double 12.35
    // widened.
    EXPECT_NE(LerMedida("12,35", ","), static_cast<long double>(12.35));
    EXPECT_EQ(LerMedida(" 7 ", ","), 7.0L);
    EXPECT_EQ(LerMedida("+1,5", ","), 1.5L);
    EXPECT_EQ(LerMedida("-1,5", ","), -1.5L);
    EXPECT_EQ(LerMedida("1,5E2", ","), 150.0L);
    EXPECT_EQ(LerMedida("12.35", "."), 12.35L);
    // Every unreadable text gives 0. A dot is no separator when the comma is asked for, spaces are
    // allowed only around the number, and inf and nan are refused.
    for (const char* bad : {"", "abc", "12.35", "1,2,3", "inf", "nan", "+-1", "1 2"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(LerMedida(bad, ","), 0.0L);
    }
}

TEST(MeasureText, IdTexts) {
    EXPECT_EQ(LerIdTexto("42"), 42);
    EXPECT_EQ(LerIdTexto(" 7"), 7);
    EXPECT_EQ(LerIdTexto(""), -1);
    EXPECT_EQ(LerIdTexto("4x"), -1);
    // Trailing characters and a number too large for an id both give -1, as an empty text does.
    EXPECT_EQ(LerIdTexto("99999999999"), -1);
}

}  // namespace
}  // namespace print
