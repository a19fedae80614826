// The service client against the loopback fake: what it sends, what it reads
// and what it refuses.
#include "plugins/covernet/core/cover_net_service.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "application_environment.h"
#include "cover_net_fake.h"
#include "plugins/covernet/core/bet_file.h"
#include "test_environment.h"

using testing_support::readFile;
using testing_support::ScopedVariable;
using testing_support::TemporaryFolder;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

// Registered during static initialisation, so gtest sets up the Qt core application before any
// test in this file runs.
testing::Environment* const kQtApplication = testing::AddGlobalTestEnvironment(
    new testing_support::ApplicationEnvironment<QCoreApplication>);

class CoverNetServiceTest : public testing::Test {
protected:
    // The certificate is written before any test body runs, so settings() can name a CA file that
    // trusts this fake.
    CoverNetServiceTest() { fake_.writeCertificate(caFile_); }

    // Settings under which a request succeeds; failure cases copy it and change a single field.
    covernet::ServiceSettings settings() const {
        return {fake_.address(), CoverNetFake::kToken, QString::fromStdString(caFile_.string())};
    }

    // Declared first: members initialise in declaration order, and caFile_ is built from this
    // folder's path.
    TemporaryFolder folder_;
    const fs::path caFile_ = folder_.path() / "ca.pem";
    CoverNetFake fake_;
};

TEST_F(CoverNetServiceTest, ListsTheDesignsWithTheTokenInAFormPost) {
    // Two designs; the client joins date and time with " - " into the stamp.
    fake_.setList("10/01/2018", "14:05", {{6, 3, 2, 6}, {10, 5, 3, 20}});
    covernet::CoverNetService service(settings());

    const auto list = service.listDesigns();
    ASSERT_TRUE(list.ok()) << list.error().message;
    EXPECT_EQ(list.value().updateStamp, "10/01/2018 - 14:05");
    ASSERT_EQ(list.value().designs.size(), 2u);
    EXPECT_EQ(list.value().designs[1].dezenas, 10);
    EXPECT_EQ(list.value().designs[1].total, 20);

    // Exactly one request reaches the fake, and its body carries the token and nothing else.
    ASSERT_EQ(fake_.requestCount(), 1);
    const HttpsTestServer::Request& request = fake_.server().receivedRequests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/razoruz/list");
    EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body, QByteArray("token=") + CoverNetFake::kToken);
}

TEST_F(CoverNetServiceTest, FetchesTheChosenDesignByItsThreeParameters) {
    fake_.setDetail(6, 3, 3, "Créditos: La Jolla", {"1 3 6", "2 4 5"});
    covernet::CoverNetService service(settings());
    const auto detail = service.fetchDesign(6, 3, 3);
    ASSERT_TRUE(detail.ok()) << detail.error().message;
    EXPECT_EQ(detail.value().credits, "Créditos: La Jolla");
    EXPECT_EQ(detail.value().cardLines, (QStringList{"1 3 6", "2 4 5"}));
    // The three numbers travel in the path's query while the token stays in the POST body.
    EXPECT_EQ(fake_.server().receivedRequests().first().path, "/razoruz/list/detail?x=6&y=3&z=3");
}

// Each failure says why in Portuguese; none of them shows the token.
TEST_F(CoverNetServiceTest, FailuresGiveTheReasonAndNeverTheToken) {
    // The list's contents never matter here, since each case fails before a list is read.
    fake_.setList("d", "t", {});
    // Has the form the client accepts, so it is sent and then refused by the fake with 401 rather
    // than by the client.
    const QString wrongToken = "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee";
    const struct {
        const char* name;
        covernet::ServiceSettings settings;
        std::string message;
    } cases[] = {
        {"token refused",
         {fake_.address(), wrongToken, settings().caFile},
         "serviço de matrizes: resposta HTTP 401"},
        {"certificate not trusted",
         {fake_.address(), CoverNetFake::kToken, ""},
         "serviço de matrizes: não foi possível estabelecer uma conexão segura"},
        {"plain HTTP to another host",
         {"http://example.com", CoverNetFake::kToken, ""},
         "serviço de matrizes: endereço recusado (somente HTTPS é aceito)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = covernet::CoverNetService(c.settings).listDesigns();
        ASSERT_FALSE(list.ok());
        // Only the start of the message is compared; what follows may add detail.
        EXPECT_EQ(list.error().message.substr(0, c.message.size()), c.message);
        // Neither the message nor the detail may quote the token the case used.
        EXPECT_EQ(list.error().message.find(c.settings.token.toStdString()), std::string::npos);
        EXPECT_EQ(list.error().detail.find(c.settings.token.toStdString()), std::string::npos);
    }
}

// An answer that announces more than the cap is refused at its headers.
TEST_F(CoverNetServiceTest, AnswerAboveTheCapIsRefused) {
    fake_.setList("d", "t", {});
    // The headers announce one byte over the cap, so the client must refuse on the headers alone.
    fake_.server().announceLength("/razoruz/list",
                                  covernet::CoverNetService::kLargestAnswerBytes + 1);
    const auto list = covernet::CoverNetService(settings()).listDesigns();
    ASSERT_FALSE(list.ok());
    EXPECT_EQ(list.error().message, "serviço de matrizes: a resposta excede o tamanho permitido");
}

// A hostile list answer is refused whole, with a reason of a few words.
TEST_F(CoverNetServiceTest, ListOfDesignsThatCannotBeIsRefused) {
    // For the 60,000 design the <number> check fails first, so <group> is never reached; in the
    // first case the good design before the bad one does not save the list.
    const struct {
        const char* name;
        std::vector<CoverNetFake::ListedDesign> designs;
        std::string message;
    } cases[] = {
        {"negative card size",
         {{6, 3, 2, 6}, {6, -3, 2, 6}},
         "serviço de matrizes: valor fora do intervalo em <group> da matriz 2 da lista: -3 (de 1 "
         "a 6)"},
        {"zero card size",
         {{6, 0, 2, 6}},
         "serviço de matrizes: valor fora do intervalo em <group> da matriz 1 da lista: 0 (de 1 a "
         "6)"},
        {"zero total",
         {{6, 3, 2, 0}},
         "serviço de matrizes: valor fora do intervalo em <total> da matriz 1 da lista: 0 (deve "
         "ser positivo)"},
        {"card size to match 60,000 numbers",
         {{60000, 60000, 1, 1}},
         "serviço de matrizes: valor fora do intervalo em <number> da matriz 1 da lista: 60000 "
         "(de 1 a 99)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake serves whatever setList stored last, so each case replaces the list.
        fake_.setList("d", "t", c.designs);
        const auto list = covernet::CoverNetService(settings()).listDesigns();
        ASSERT_FALSE(list.ok());
        EXPECT_EQ(list.error().message, c.message);
    }
}

TEST_F(CoverNetServiceTest, AnEightMegabyteValueIsQuotedShort) {
    // An 8 MiB run of digits: the message quotes its first 20 characters and an ellipsis.
    fake_.setListAnswer("<r><matriz><number>" + QByteArray(8 * 1024 * 1024, '7') +
                        "</number><group>3</group><guarante>2</guarante><total>6</total>"
                        "</matriz></r>");
    const auto list = covernet::CoverNetService(settings()).listDesigns();
    ASSERT_FALSE(list.ok());
    EXPECT_EQ(list.error().message,
              "serviço de matrizes: valor inválido em <number>: \"77777777777777777777…\"");
}

TEST_F(CoverNetServiceTest, MissingOrMalformedTokenSendsNothing) {
    // An empty token, the token in upper case, the token without one hyphen, and the token one
    // character short.
    for (const QString& token : {QString(), QString("0F8E1D2C-3B4A-4596-8877-6655AA44BB33"),
                                 QString("0f8e1d2c3b4a45968877-6655aa44bb33"),
                                 QString("0f8e1d2c-3b4a-4596-8877-6655aa44bb3")}) {
        SCOPED_TRACE(token.toStdString());
        const auto list =
            covernet::CoverNetService({fake_.address(), token, settings().caFile}).listDesigns();
        ASSERT_FALSE(list.ok());
        EXPECT_EQ(list.error().message,
                  "serviço de matrizes: o token de acesso (CoverNetToken) não está configurado "
                  "ou não tem a forma esperada");
    }
    // No case reached the server: the token's form is checked before any request is sent.
    EXPECT_EQ(fake_.requestCount(), 0);
}

TEST(ServiceSettingsTest, ReadFromThePluginsSettingsWithTheAddressOverridable) {
    const std::map<QString, QString> stored = {
        {"CoverNetServiceAddress", "https://matrizes.example.com"},
        {"CoverNetToken", CoverNetFake::kToken},
        {"CoverNetCaFile", "/etc/vrm/ca.pem"}};
    // Answers each stored name from the map and an empty text for any other.
    const covernet::SettingReader reader = [&stored](const QString& name) {
        const auto found = stored.find(name);
        return found != stored.end() ? found->second : QString();
    };
    // With the variable unset, all three values come from the reader.
    ScopedVariable unset("VRM_COVERNET_SERVICE", nullptr);
    covernet::ServiceSettings settings = covernet::readServiceSettings(reader);
    EXPECT_EQ(settings.address, "https://matrizes.example.com");
    EXPECT_EQ(settings.token, CoverNetFake::kToken);
    EXPECT_EQ(settings.caFile, "/etc/vrm/ca.pem");

    // When set, the variable wins over the stored address.
    ScopedVariable override("VRM_COVERNET_SERVICE", "https://outro.example.com");
    EXPECT_EQ(covernet::readServiceSettings(reader).address, "https://outro.example.com");

    ScopedVariable none("VRM_COVERNET_SERVICE", nullptr);
    settings = covernet::readServiceSettings([](const QString&) { return QString(); });
    EXPECT_TRUE(settings.address.startsWith("https://"));
    EXPECT_TRUE(settings.token.isEmpty());
}

class Generation : public CoverNetServiceTest {
protected:
    const fs::path betFile_ = folder_.path() / "jogos.txt";
    // Six numbers, cards of three, guarantee three, two cards, no link.
    const covernet::Design design_{6, 3, 3, 2, {}};
};

TEST_F(Generation, WritesOneBetPerCardAndGivesTheCredits) {
    fake_.setDetail(6, 3, 3, "Créditos", {"1 3 6", "2 4 5"});
    covernet::CoverNetService service(settings());
    const auto credits = covernet::generateBetFile(service, design_, "03 08 15 22 41 57", betFile_);
    ASSERT_TRUE(credits.ok()) << credits.error().message;
    EXPECT_EQ(credits.value(), "Créditos");
    // Card "1 3 6" takes the 1st, 3rd and 6th chosen numbers, 03 15 57, and "2 4 5" gives 08 22
    // 41; each bet ends with CR LF.
    EXPECT_EQ(readFile(betFile_), "03 15 57\r\n08 22 41\r\n");
}

// Cards of 60,000 points: the largest card size the table holds takes each
// card's first points, and a card size to match the whole card is refused.
TEST_F(Generation, CardsOfSixtyThousandPoints) {
    QStringList numbers;
    QStringList points;
    // Zero-padded to two digits: 01, 02, up to 99.
    for (int n = 1; n <= 99; ++n) numbers << QStringLiteral("%1").arg(n % 100, 2, 10, QChar('0'));
    // Points repeat 1 to 99, so the first 99 points of each card are 1 to 99.
    for (int p = 0; p < 60000; ++p) points << QString::number(p % 99 + 1);
    const QStringList cards(40, points.join(' '));
    fake_.setDetail(99, 99, 1, "Créditos", cards);
    fake_.setDetail(60000, 60000, 1, "Créditos", cards);
    covernet::CoverNetService service(settings());

    // Card size 99 takes those first 99 points, so each of the 40 bets is the chosen numbers in
    // order.
    const auto credits =
        covernet::generateBetFile(service, {99, 99, 1, 40, {}}, numbers.join(' '), betFile_);
    ASSERT_TRUE(credits.ok()) << credits.error().message;
    EXPECT_EQ(readFile(betFile_), QString(numbers.join(' ') + "\r\n").repeated(40).toStdString());

    // The same cards under card size 60,000 are refused by the card-size check, whose message
    // carries no service prefix.
    const auto refused =
        covernet::generateBetFile(service, {60000, 60000, 1, 40, {}}, numbers.join(' '), betFile_);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message,
              "quantidade de dezenas por cartão fora do intervalo de 1 a 99: 60000");
}

TEST_F(Generation, AFailureLeavesTheOldFile) {
    writeFile(betFile_, "anterior\r\n");
    // The second card's point 500 lies outside the table.
    fake_.setDetail(6, 3, 3, "Créditos", {"1 3 6", "2 4 500"});
    // Stored as is: an unclosed document for design 6, 4, 3.
    fake_.setDetailAnswer(6, 4, 3, "<r><number><line>1 2");
    covernet::CoverNetService service(settings());
    // Each case fails at a different step: mapping the cards, reading the answer, and the HTTP
    // status for design 7, 3, 3, which was never stored.
    const struct {
        const char* name;
        covernet::Design design;
        std::string message;
    } cases[] = {
        {"point outside the table", design_,
         "ponto fora do intervalo de 1 a 99 no cartão 2 da matriz: 500"},
        {"broken answer",
         {6, 4, 3, 2, {}},
         "serviço de matrizes: a resposta do serviço não é um documento XML válido"},
        {"unknown design", {7, 3, 3, 2, {}}, "serviço de matrizes: resposta HTTP 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto credits =
            covernet::generateBetFile(service, c.design, "03 08 15 22 41 57", betFile_);
        ASSERT_FALSE(credits.ok());
        EXPECT_EQ(credits.error().message.substr(0, c.message.size()), c.message);
        // Every failure leaves the old file byte for byte.
        EXPECT_EQ(readFile(betFile_), "anterior\r\n");
    }
}

}  // namespace
