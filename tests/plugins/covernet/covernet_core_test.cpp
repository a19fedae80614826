// The covering-designs plug-in's logic without windows: the service's
// answers, the design table, the mapping of cards to bets and the bet file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "plugins/covernet/core/bet_file.h"
#include "plugins/covernet/core/bet_mapping.h"
#include "plugins/covernet/core/design_table.h"
#include "plugins/covernet/core/service_answers.h"
#include "test_environment.h"

using testing_support::readFile;
using testing_support::TemporaryFolder;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

// Packs a design's three values into one int, so 6, 3, 2 reads 60302 and 10, 4, 3 reads 100403;
// distinct only while cartao and garante stay below 100.
std::vector<int> dezenasOf(const std::vector<covernet::Design>& designs) {
    std::vector<int> values;
    for (const covernet::Design& d : designs)
        values.push_back(d.dezenas * 10000 + d.cartao * 100 + d.garante);
    return values;
}

TEST(DesignListAnswer, ReadsTheStampAndEveryDesignFromTheFirstMatrizOn) {
    // Other elements before the first <matriz> are skipped, child order within a design does not
    // matter, and " 7 " in <total> reads as 7.
    const auto list = covernet::parseDesignList(
        "<?xml version=\"1.0\"?>\n<qualquer>"
        "<info_update><date>10/01/2018</date><time>14:05</time></info_update>"
        "<aviso>antes das matrizes: não é uma matriz</aviso>"
        "<matriz><number>6</number><group>3</group><guarante>2</guarante><total>6</total>"
        "<link>https://exemplo/6-3-2</link></matriz>"
        "<matriz><link>l</link><total> 7 </total><guarante>3</guarante><group>4</group>"
        "<number>10</number></matriz>"
        // Every sibling after the first design is read as one, whatever its name.
        "<outra><number>12</number><group>6</group><guarante>4</guarante><total>15</total>"
        "</outra>"
        "</qualquer>");
    ASSERT_TRUE(list.ok()) << list.error().message;
    EXPECT_EQ(list.value().updateStamp, "10/01/2018 - 14:05");
    ASSERT_EQ(list.value().designs.size(), 3u);
    const covernet::Design& first = list.value().designs[0];
    EXPECT_EQ(first.dezenas, 6);
    EXPECT_EQ(first.cartao, 3);
    EXPECT_EQ(first.garante, 2);
    EXPECT_EQ(first.total, 6);
    EXPECT_EQ(first.url, "https://exemplo/6-3-2");
    // The third entry is <outra>, read as a design from its children.
    EXPECT_EQ(dezenasOf(list.value().designs), (std::vector<int>{60302, 100403, 120604}));
    EXPECT_EQ(list.value().designs[1].total, 7);
    // A design with no <link> gets an empty url.
    EXPECT_EQ(list.value().designs[2].url, "");
}

TEST(DesignListAnswer, EmptyListAndMissingStampReadAsEmptyTexts) {
    const auto list = covernet::parseDesignList("<r/>");
    ASSERT_TRUE(list.ok()) << list.error().message;
    // With no info_update, date and time read as empty texts joined by " - ".
    EXPECT_EQ(list.value().updateStamp, " - ");
    EXPECT_TRUE(list.value().designs.empty());
}

// Cases compare only the message's start, so "garbage after the root" passes with any ending after
// "documento XML".
TEST(DesignListAnswer, RefusesWhatIsNotAListWithTheReason) {
    const struct {
        const char* name;
        QByteArray xml;
        std::string message;
    } cases[] = {
        {"not XML", "<html><body>erro", "a resposta do serviço não é um documento XML válido"},
        {"empty answer", "", "a resposta do serviço não é um documento XML válido"},
        {"garbage after the root", "<r></r><x>", "a resposta do serviço não é um documento XML"},
        {"count not a number",
         "<r><matriz><number>seis</number><group>3</group><guarante>2</guarante>"
         "<total>6</total></matriz></r>",
         "valor inválido em <number>: \"seis\""},
        {"missing count",
         "<r><matriz><number>6</number><group>3</group><total>6</total></matriz></r>",
         "valor inválido em <guarante>: \"\""},
        {"sibling that is no design",
         "<r><matriz><number>6</number><group>3</group><guarante>2</guarante><total>6</total>"
         "</matriz><info_update/></r>",
         "valor inválido em <number>: \"\""},
        {"nested too deep", QByteArray("<a>").repeated(40) + QByteArray("</a>").repeated(40),
         "a resposta do serviço não é um documento XML válido"},
    };
    // A missing element reads as an empty value, as the <guarante> case and the trailing
    // info_update read as a design show.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = covernet::parseDesignList(c.xml);
        ASSERT_FALSE(list.ok());
        // Forty levels of nested <a> read as invalid XML too.
        EXPECT_EQ(list.error().message.substr(0, c.message.size()), c.message);
    }
}

// Values go in unchecked, so tests can pass non-numbers, signs and huge texts.
QByteArray designElement(const QByteArray& number, const QByteArray& group,
                         const QByteArray& guarante, const QByteArray& total) {
    return "<matriz><number>" + number + "</number><group>" + group + "</group><guarante>" +
           guarante + "</guarante><total>" + total + "</total></matriz>";
}

// A list of designs that cannot be is refused whole, naming the value, its
// element and the design; a good design before it does not make it pass.
TEST(DesignListAnswer, RefusesADesignThatCannotBe) {
    // The ranges chain: <number> 1 to 99, <group> 1 to the design's <number>, <guarante> 1 to its
    // <group>, <total> above zero.
    const struct {
        const char* name;
        QByteArray design;
        std::string message;
    } cases[] = {
        {"no numbers", designElement("0", "1", "1", "1"),
         "valor fora do intervalo em <number> da matriz 2 da lista: 0 (de 1 a 99)"},
        {"more numbers than the table holds", designElement("100", "6", "5", "900"),
         "valor fora do intervalo em <number> da matriz 2 da lista: 100 (de 1 a 99)"},
        {"negative numbers", designElement("-6", "3", "2", "6"),
         "valor fora do intervalo em <number> da matriz 2 da lista: -6 (de 1 a 99)"},
        {"card size zero", designElement("6", "0", "0", "6"),
         "valor fora do intervalo em <group> da matriz 2 da lista: 0 (de 1 a 6)"},
        {"negative card size", designElement("6", "-3", "2", "6"),
         "valor fora do intervalo em <group> da matriz 2 da lista: -3 (de 1 a 6)"},
        {"card larger than the numbers", designElement("6", "7", "2", "6"),
         "valor fora do intervalo em <group> da matriz 2 da lista: 7 (de 1 a 6)"},
        {"guarantee zero", designElement("6", "3", "0", "6"),
         "valor fora do intervalo em <guarante> da matriz 2 da lista: 0 (de 1 a 3)"},
        {"guarantee above the card size", designElement("6", "3", "4", "6"),
         "valor fora do intervalo em <guarante> da matriz 2 da lista: 4 (de 1 a 3)"},
        {"no cards", designElement("6", "3", "2", "0"),
         "valor fora do intervalo em <total> da matriz 2 da lista: 0 (deve ser positivo)"},
        {"negative total", designElement("6", "3", "2", "-5"),
         "valor fora do intervalo em <total> da matriz 2 da lista: -5 (deve ser positivo)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bad design always follows a good one, so every message names design 2.
        const auto list = covernet::parseDesignList("<r>" + designElement("6", "3", "2", "6") +
                                                    c.design + "</r>");
        ASSERT_FALSE(list.ok());
        EXPECT_EQ(list.error().message, c.message);
    }
    // Each bound is inclusive: 99, 99, 99 with one card passes, as does the smallest design 1, 1,
    // 1, 1.
    const auto widest = covernet::parseDesignList("<r>" + designElement("99", "99", "99", "1") +
                                                  designElement("1", "1", "1", "1") + "</r>");
    ASSERT_TRUE(widest.ok()) << widest.error().message;
    EXPECT_EQ(widest.value().designs.size(), 2u);
}

// A value quoted in a message is cut short, whatever the answer holds.
TEST(DesignListAnswer, QuotesOnlyTheStartOfALongValue) {
    // 8 MiB of digits, far beyond what any message should quote.
    const QByteArray huge(8 * 1024 * 1024, '9');
    // In the last case 19 characters then one four-byte UTF-8 character make 21 UTF-16 units, so a
    // cut at 20 would split that character.
    const struct {
        const char* name;
        QByteArray number;
        std::string message;
    } cases[] = {
        {"8 MB number", huge, "valor inválido em <number>: \"99999999999999999999…\""},
        {"just short enough", "1234567890abcdefghij",
         "valor inválido em <number>: \"1234567890abcdefghij\""},
        {"one character too long", "1234567890abcdefghijk",
         "valor inválido em <number>: \"1234567890abcdefghij…\""},
        // A character of two UTF-16 units across the cut is left out whole.
        {"cut inside a character", "1234567890abcdefghi\xF0\x9D\x84\x9E",
         "valor inválido em <number>: \"1234567890abcdefghi…\""},
    };
    // The cut falls after 20 characters: 20 are quoted whole, while 21 lose the last and get an
    // ellipsis.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list =
            covernet::parseDesignList("<r>" + designElement(c.number, "3", "2", "6") + "</r>");
        ASSERT_FALSE(list.ok());
        EXPECT_EQ(list.error().message, c.message);
    }
}

TEST(DesignDetailAnswer, ReadsTheCreditsAndEveryCardFromTheFirstNumberOn) {
    // Credits come from <matriz_detail><credits> with &amp; read as &; lines come from every
    // sibling from the first <number> on, <card> included.
    const auto detail = covernet::parseDesignDetail(
        "<r><matriz_detail><credits>Dan Gordon &amp; cia</credits></matriz_detail>"
        "<number><line>1 2 3</line></number><number><line>4 5 6</line></number>"
        "<card><line>1 4 6</line></card><number/></r>");
    ASSERT_TRUE(detail.ok()) << detail.error().message;
    EXPECT_EQ(detail.value().credits, "Dan Gordon & cia");
    // The empty <number/> gives an empty line, not a skipped card.
    EXPECT_EQ(detail.value().cardLines, (QStringList{"1 2 3", "4 5 6", "1 4 6", ""}));

    const auto bare = covernet::parseDesignDetail("<r/>");
    ASSERT_TRUE(bare.ok());
    // A bare root gives empty credits and no cards, yet still succeeds.
    EXPECT_EQ(bare.value().credits, "");
    EXPECT_TRUE(bare.value().cardLines.isEmpty());
    // An unclosed element makes the detail fail.
    EXPECT_FALSE(covernet::parseDesignDetail("<r><number>").ok());
}

TEST(DesignTable, ListedByDezenasThenCartaoAndFilteredByTheValuesAboveZero) {
    covernet::DesignTable table;
    // Answer order: the filters keep it, the listing orders by dezenas, cartao.
    table.load({{10, 5, 3, 20, {}},
                {6, 3, 2, 6, {}},
                {10, 4, 3, 30, {}},
                {6, 4, 3, 7, {}},
                {10, 5, 4, 50, {}},
                {8, 4, 3, 14, {}}});
    EXPECT_EQ(dezenasOf(table.rows()),
              (std::vector<int>{60302, 60403, 80403, 100403, 100503, 100504}));

    // Zero in a search field leaves that field unfiltered; every nonzero field must match.
    const struct {
        int dezenas, cartao, garante;
        std::vector<int> expected;
    } searches[] = {
        {0, 0, 0, {100503, 60302, 100403, 60403, 100504, 80403}},
        {10, 0, 0, {100503, 100403, 100504}},
        {0, 4, 0, {100403, 60403, 80403}},
        {0, 0, 3, {100503, 100403, 60403, 80403}},
        {10, 5, 0, {100503, 100504}},
        {0, 4, 3, {100403, 60403, 80403}},
        {10, 0, 4, {100504}},
        {6, 3, 2, {60302}},
        {6, 3, 3, {}},
    };
    // 6, 3, 3 matches no row, which leaves the rows empty rather than unfiltered.
    for (const auto& s : searches) {
        SCOPED_TRACE(testing::Message() << s.dezenas << " " << s.cartao << " " << s.garante);
        table.search(s.dezenas, s.cartao, s.garante);
        EXPECT_EQ(dezenasOf(table.rows()), s.expected);
    }
    // clear drops the loaded designs, so even the unfiltered search finds none.
    table.clear();
    table.search(0, 0, 0);
    EXPECT_TRUE(table.rows().empty());
}

TEST(Words, CountedAtBlanksAndPickedAtAnySeparator) {
    // An empty text has no words, and runs of blanks at either end or between words add none.
    EXPECT_EQ(covernet::CountWords(""), 0);
    EXPECT_EQ(covernet::CountWords("  03  08 15 "), 3);
    // Indexes are 1-based: word 2 of "03 08 15" is 08, and 0 or past the end gives an empty text.
    EXPECT_EQ(covernet::GetWord(2, " ", "03 08 15"), "08");
    EXPECT_EQ(covernet::GetWord(4, " ", "03 08 15"), "");
    EXPECT_EQ(covernet::GetWord(0, " ", "03 08 15"), "");
    // Two separators in a row make an empty word; a trailing one makes none.
    EXPECT_EQ(covernet::GetWord(2, " ", "1  3"), "");
    EXPECT_EQ(covernet::GetWord(3, " ", "1  3"), "3");
    EXPECT_EQ(covernet::GetWord(2, " ", "1 3 "), "3");
    EXPECT_EQ(covernet::GetWord(3, " ", "1 3 "), "");
    // Letters of the separator match without regard to case.
    EXPECT_EQ(covernet::GetWord(2, "x", "aXbxc"), "b");
    EXPECT_EQ(covernet::GetWord(3, "x", "aXbxc"), "c");
    // Line breaks cut words too: CR LF as one break, CR and LF each as one.
    EXPECT_EQ(covernet::GetWord(2, " ", "1\r\n2 3"), "2");
    // "\n\r" is LF then CR, two breaks, so word 2 is the empty one between them and 2 is word 3.
    EXPECT_EQ(covernet::GetWord(2, " ", "1\n\r2"), "");
    EXPECT_EQ(covernet::GetWord(3, " ", "1\n\r2"), "2");
    // A break at the end, like a trailing separator, starts no word.
    EXPECT_EQ(covernet::GetWord(2, " ", "1\r"), "");
    // A lone break still leaves word 1, empty.
    EXPECT_EQ(covernet::GetWord(1, " ", "\n"), "");
}

TEST(ChosenNumbers, MustBeAsManyAsTheDesignCovers) {
    // Ninety-nine copies of "01": the count of words is what is checked, not their values or
    // repeats.
    const QString ninetyNine = QStringList(99, "01").join(' ');
    const struct {
        int dezenas;
        QString numbers;
        bool expected;
    } cases[] = {
        {6, "03 08 15 22 41 57", true}, {6, "03 08 15 22 41", false}, {0, "", false},
        {99, ninetyNine, true},         {98, ninetyNine, false},
    };
    // The count of chosen numbers must equal dezenas exactly, and dezenas 0 is refused even
    // against an empty text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dezenas);
        EXPECT_EQ(covernet::chosenNumbersMatch(c.dezenas, c.numbers), c.expected);
    }
}

TEST(BetMapping, PutsTheChosenNumbersInPlaceOfThePoints) {
    // Card "6 5 4 1" with card size 3 maps points 6, 5, 4 to 57 41 22 and drops the 1; in "1 9
    // 99", 9 and 99 lie past the six chosen numbers.
    const auto bets =
        covernet::betLinesFor("03 08 15 22 41 57", 3, {"1 3 6", "2 4 5", "6 5 4 1", "1 9 99"});
    ASSERT_TRUE(bets.ok()) << bets.error().message;
    // Points after the card size are ignored; a point past the chosen numbers
    // but within the table gives "0".
    EXPECT_EQ(bets.value(), (QStringList{"03 15 57", "08 22 41", "57 41 22", "03 0 0"}));
}

TEST(BetMapping, RefusesPointsOutsideTheTableAndShortCards) {
    // The first card is good, so each message names card 2; 2147483648 overflows int and reads as
    // invalid rather than out of range, while "1 2" is short and its third point reads empty.
    const struct {
        const char* line;
        std::string message;
    } cases[] = {
        {"1 0 3", "ponto fora do intervalo de 1 a 99 no cartão 2 da matriz: 0"},
        {"1 100 3", "ponto fora do intervalo de 1 a 99 no cartão 2 da matriz: 100"},
        {"1 -4 3", "ponto fora do intervalo de 1 a 99 no cartão 2 da matriz: -4"},
        {"1 2147483648 3", "ponto inválido no cartão 2 da matriz: \"2147483648\""},
        {"1 dois 3", "ponto inválido no cartão 2 da matriz: \"dois\""},
        {"1 2", "ponto inválido no cartão 2 da matriz: \"\""},
        {"1  2 3", "ponto inválido no cartão 2 da matriz: \"\""},
    };
    // In "1  2 3" the double blank makes an empty second word, since words split at each
    // separator.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto bets = covernet::betLinesFor("03 08 15 22 41 57", 3, {"1 2 3", c.line});
        ASSERT_FALSE(bets.ok());
        EXPECT_EQ(bets.error().message, c.message);
    }
    // One hundred chosen numbers exceed the table of 99 and are refused whatever the cards.
    const auto tooMany = covernet::betLinesFor(QStringList(100, "01").join(' '), 1, {"1"});
    ASSERT_FALSE(tooMany.ok());
    EXPECT_EQ(tooMany.error().message, "foram escolhidas 100 dezenas; o limite é de 99");
    // A 1 MiB word is quoted by its first 20 characters; this is the only card, so it is card 1.
    const auto longWord =
        covernet::betLinesFor("03 08 15", 3, {"1 " + QString(1024 * 1024, 'x') + " 3"});
    ASSERT_FALSE(longWord.ok());
    EXPECT_EQ(longWord.error().message,
              "ponto inválido no cartão 1 da matriz: \"xxxxxxxxxxxxxxxxxxxx…\"");
}

// The points of `count` cards of `points` points each, 1 to 99 over and over.
QStringList longCards(int count, int points) {
    QStringList line;
    for (int point = 0; point < points; ++point) line << QString::number(point % 99 + 1);
    // Every card is the same text, the one line joined with blanks.
    return QStringList(count, line.join(' '));
}

// A card size the table of numbers cannot hold is refused before any card
// is read, however long the cards.
TEST(BetMapping, RefusesACardSizeOutsideTheTable) {
    // One card of 60,000 points, as in the service test.
    const QStringList cards = longCards(1, 60000);
    // Zero, negative and over 99 are all refused, the message giving the value.
    for (const int cartao : {0, -1, 100, 60000}) {
        SCOPED_TRACE(cartao);
        const auto bets = covernet::betLinesFor("03 08 15 22 41 57", cartao, cards);
        ASSERT_FALSE(bets.ok());
        EXPECT_EQ(bets.error().message,
                  "quantidade de dezenas por cartão fora do intervalo de 1 a 99: " +
                      std::to_string(cartao));
    }
}

// Cards far longer than their size map their first points only, and each
// line is read once: 300 cards of 60,000 points map at once (reading every
// line again for each point took minutes).
TEST(BetMapping, LongCardsMapTheirFirstPointsInOneReading) {
    QStringList numbers;
    for (int n = 1; n <= 99; ++n) numbers << QStringLiteral("%1").arg(n % 100, 2, 10, QChar('0'));
    // Points 1 to 99 fall on the chosen numbers in order, so every bet equals the chosen list.
    const auto bets = covernet::betLinesFor(numbers.join(' '), 99, longCards(300, 60000));
    ASSERT_TRUE(bets.ok()) << bets.error().message;
    EXPECT_EQ(bets.value(), QStringList(300, numbers.join(' ')));
}

class BetFile : public testing::Test {
protected:
    // Bare names, so the comparison does not depend on where the temporary folder lies.
    std::vector<fs::path> filesInFolder() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_.path()))
            files.push_back(entry.path().filename());
        return files;
    }

    TemporaryFolder folder_;
    // Declared after folder_, whose path it needs, so member order matters.
    const fs::path file_ = folder_.path() / "jogos.txt";
};

TEST_F(BetFile, EachLineEndsWithCrLfAndReplacesTheOldFile) {
    writeFile(file_, "antigo\r\n");
    ASSERT_TRUE(covernet::writeBetFile(file_, {"03 15 57", "08 22 41"}).ok());
    EXPECT_EQ(readFile(file_), "03 15 57\r\n08 22 41\r\n");
    // Only the target is left: no temporary file remains beside it.
    EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"jogos.txt"});
}

// The file size limit makes the write fail half-way through, as a full disk
// would: the old file stays whole and no temporary file is left behind.
TEST_F(BetFile, FailureMidWriteLeavesTheOldFile) {
    writeFile(file_, "03 15 57\r\n");
    // Each line is 17 characters plus CR LF, 19 bytes, so 5000 lines make 95,000 bytes, far past
    // the 4096-byte limit set below.
    const QStringList lines(5000, "01 02 03 04 05 06");
    // The current limits, to be restored once the write is done.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write over the limit fails with an error instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops; the hard limit stays, so restoring the saved value needs no
    // privilege.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const platform::Status written = covernet::writeBetFile(file_, lines);
    // Restored before the result is checked, so a failed assertion cannot leave the limit on for
    // later tests.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_FALSE(written.ok());
    // The old content survives whole.
    EXPECT_EQ(readFile(file_), "03 15 57\r\n");
    EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"jogos.txt"});
}

TEST_F(BetFile, AFolderInThePlaceOfTheFileIsRefused) {
    // A directory sits where the bet file should go.
    fs::create_directory(file_);
    const platform::Status written = covernet::writeBetFile(file_, {"03 15 57"});
    ASSERT_FALSE(written.ok());
    // The message names the file it could not write.
    EXPECT_NE(written.error().message.find("jogos.txt"), std::string::npos);
    // The directory is left in place, not removed or replaced.
    EXPECT_TRUE(fs::is_directory(file_));
}

}  // namespace
