// A bet file that the plug-in writes from a design is one the print manager
// takes: it reads back line for line and passes the lottery's validation.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "application_environment.h"
#include "cover_net_fake.h"
#include "plugins/covernet/core/bet_file.h"
#include "print/bets/bet_file_reader.h"
#include "print/bets/bet_validation.h"
#include "print/core/sqlite_helper.h"
#include "test_environment.h"

namespace {

testing::Environment* const kQtApplication = testing::AddGlobalTestEnvironment(
    new testing_support::ApplicationEnvironment<QCoreApplication>);

constexpr int kMegaSena = 1;  // the catalogue's id of the Mega-Sena

TEST(CoverNetBetFile, PassesThePrintManagersValidation) {
    testing_support::TemporaryFolder folder;
    const std::filesystem::path caFile = folder.path() / "ca.pem";
    const std::filesystem::path betFile = folder.path() / "mega.txt";
    CoverNetFake fake;
    fake.writeCertificate(caFile);
    // A design of 8 numbers in cards of 6 (guarantee 5).
    fake.setDetail(8, 6, 5, "La Jolla Covering Repository",
                   {"1 2 3 4 5 6", "1 2 3 4 7 8", "1 2 5 6 7 8", "3 4 5 6 7 8"});
    covernet::CoverNetService service(
        {fake.address(), CoverNetFake::kToken, QString::fromStdString(caFile.string())});

    const auto credits =
        covernet::generateBetFile(service, {8, 6, 5, 4, {}}, "04 09 17 23 35 42 51 60", betFile);
    ASSERT_TRUE(credits.ok()) << credits.error().message;

    const auto lines = print::readBetFile(betFile.string());
    ASSERT_TRUE(lines.ok()) << lines.error().message;
    EXPECT_EQ(lines.value(), (std::vector<std::string>{"04 09 17 23 35 42", "04 09 17 23 51 60",
                                                       "04 09 35 42 51 60", "17 23 35 42 51 60"}));
    auto catalogue = print::TSQLiteHelper::Create(VRM_SHIPPED_CATALOGUE);
    ASSERT_TRUE(catalogue.ok()) << catalogue.error().message;
    const auto validation = print::ValidarJogos(catalogue.value().get(), kMegaSena, lines.value());
    ASSERT_TRUE(validation.ok()) << validation.error().message;
    EXPECT_TRUE(validation.value().Valido);
    EXPECT_TRUE(validation.value().Relatorio.empty());
}

}  // namespace
