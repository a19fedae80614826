// Validation and club lookup against a real (small) catalogue file.
#include <gtest/gtest.h>

#include "print/bets/bet_mapper.h"
#include "print/bets/bet_validation.h"
#include "small_catalogue.h"

namespace print {
namespace {

// Each test opens its own copy of the small catalogue inside a temporary folder, and a failed open
// stops the test in SetUp.
class BetsOnCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        catalogue_ = print_test::openSmallCatalogue(folder_.path());
        ASSERT_NE(catalogue_, nullptr);
    }

    print_test::TemporaryFolder folder_;
    std::unique_ptr<TSQLiteHelper> catalogue_;
};

TEST_F(BetsOnCatalogue, ValidatesWithTheLotteryRules) {
    const auto result = ValidarJogos(catalogue_.get(), 6,
                                     {"1 2 3 4 5 6 7 8 9 10|sao paulo/sp", "1 2 3 4 5 6 7 8 9 80"});
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(
        result.value().Relatorio,
        std::vector<std::string>{"Linha 2: Itens adicionais são obrigatórios para esta loteria."});
}

TEST_F(BetsOnCatalogue, NoValidationWithoutRules) {
    // Lottery id 3 has no rules in the small catalogue, so the call fails with a message naming
    // that id; a null catalogue fails too.
    const auto missing = ValidarJogos(catalogue_.get(), 3, {"1 2 3"});
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "Loteria não encontrada no banco de dados (id 3).");
    EXPECT_FALSE(ValidarJogos(nullptr, 1, {"1 2 3 4 5 6"}).ok());
}

TEST_F(BetsOnCatalogue, ClubsComeInUpperCaseAndMatchWithoutAccents) {
    const std::vector<TTimeManiaItem> times = CarregarTimes(catalogue_.get());
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[0].Time, "FLAMENGO/RJ");
    // The name is upper-cased, but the accented letter keeps its lower case, so the text stays
    // "SãO".
    EXPECT_EQ(times[1].Time, "SãO PAULO/SP");
    EXPECT_EQ(times[1].Tag, "time_02");
    EXPECT_TRUE(CarregarTimes(nullptr).empty());

    const BetMapper mapper({}, times);
    // The mixed-case, accented club text still matches the stored club, which adds that club's tag
    // after the tag for number 1.
    const auto tags = mapper.MontarTagsJogo(TLoteria::lTimeMania, "1|São Paulo/SP", "A");
    ASSERT_TRUE(tags.ok()) << tags.error().message;
    EXPECT_EQ(tags.value(), (std::vector<std::string>{"dz_gra_01", "time_02"}));
}

}  // namespace
}  // namespace print
