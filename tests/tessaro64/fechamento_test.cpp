#include "tessaro64/core/fechamento.h"

#include <gtest/gtest.h>

#include "tessaro64/core/line_splitter.h"
#include "tessaro64/core/tessaro64_texts.h"

namespace texts = tessaro64::texts;
using tessaro64::LineSplitter;

TEST(InputWarning, RefusesEqualsThenOversizedCardThenOversizedGuarantee) {
    struct Case {
        int x, y, z;
        std::optional<QString> warning;
    };
    const Case cases[] = {
        {1, 1, 1, texts::tresIguais},
        {6, 6, 6, texts::tresIguais},
        {5, 6, 2, texts::cartaoMaiorQueConjunto},
        {5, 6, 7, texts::cartaoMaiorQueConjunto},  // the card check comes first
        {6, 3, 4, texts::garantiaMaiorQueCartao},
        {6, 6, 2, std::nullopt},
        {10, 6, 6, std::nullopt},
        {10, 10, 3, std::nullopt},
        {64, 6, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        EXPECT_EQ(tessaro64::inputWarning(c.x, c.y, c.z), c.warning);
    }
}

TEST(SolverArguments, OptionsInOrderEachValueItsOwnArgument) {
    EXPECT_EQ(tessaro64::solverArguments(10, 6, 3),
              QStringList({"--x", "10", "--y", "6", "--z", "3"}));
}

TEST(CardLines, BlanksAndControlCharactersAreNoCards) {
    EXPECT_TRUE(tessaro64::isCardLine("1 2 3"));
    EXPECT_TRUE(tessaro64::isCardLine("  7  "));
    EXPECT_TRUE(tessaro64::isCardLine("Error: y must not be greater than x"));
    for (const QString& blank :
         {QString(), QString("   "), QString("\t \x01\x1b"), QString(" \x7f")})
        EXPECT_FALSE(tessaro64::isCardLine(blank)) << blank.toStdString();
}

TEST(CardFile, LinesJoinedByCrLfWithoutBreakAfterTheLast) {
    EXPECT_EQ(tessaro64::cardFileBytes({"1 2 3", "4 5 6", "7 8 9"}), "1 2 3\r\n4 5 6\r\n7 8 9");
    EXPECT_EQ(tessaro64::cardFileBytes({"1 2 3"}), "1 2 3");
    EXPECT_EQ(tessaro64::cardFileBytes({}), "");
}

TEST(LineSplitter, LinesCutAcrossBlocksComeOutOnceAndWhole) {
    struct Case {
        const char* name;
        QStringList blocks;
        QStringList lines;
    };
    const Case cases[] = {
        {"one block", {"1 2\n3 4\n"}, {"1 2", "3 4"}},
        {"cut inside a number", {"1 2 1", "0 11\n"}, {"1 2 10 11"}},
        {"CR LF cut between blocks", {"1 2\r", "\n3 4\r\n"}, {"1 2", "3 4"}},
        {"lone CR ends a line", {"1 2\r3 4\n"}, {"1 2", "3 4"}},
        {"blank lines kept", {"\n\r\n \n"}, {"", "", " "}},
        {"tail without a break", {"1 2\n3 ", "4"}, {"1 2", "3 4"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineSplitter splitter;
        QStringList lines;
        for (const QString& block : c.blocks) lines += splitter.feed(block);
        lines += splitter.finish();
        EXPECT_EQ(lines, c.lines);
    }
}
