// Every sample template that ships with the print manager, with a valid bet
// file of its lottery: the file passes validation, and every tag that the
// mapping produces for it (numbers, clubs, months, clovers, games count,
// Surpresinha, Teimosinha and every offered quota) has a placed mark.
#include <gtest/gtest.h>

#include <fstream>

#include "catalogue_fixture.h"
#include "print/bets/bet_file_reader.h"
#include "print/bets/bet_line.h"
#include "print/bets/bet_mapper.h"
#include "print/bets/bet_validation.h"
#include "print/bets/placed_marks.h"
#include "print/core/vrm_functions.h"
#include "valid_bet_lines.h"

namespace print {
namespace {

using print_test::joined;
using print_test::Lines;
using print_test::validLines;

// Runs once per lottery. SetUp opens the shipped catalogue, lists that lottery's components, loads
// its <key>.tivrm template from the shipped templates folder and reads its rules. Each of these
// steps is an ASSERT, so the body runs only when all of them succeed.
class ShippedTemplate : public ::testing::TestWithParam<TLoteria> {
protected:
    void SetUp() override {
        auto opened = TSQLiteHelper::Create(VRM_SHIPPED_CATALOGUE);
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        // Keeps a raw pointer before the connection is moved into the model; it stays usable for
        // as long as model_ holds the helper.
        catalogue_ = opened.value().get();
        model_ = std::make_unique<TemplateModel>(std::move(opened).value(), ",");
        model_->LoteriaID = IdCatalogo(GetParam());
        model_->ListarComponentes();
        path_ = std::string(VRM_SHIPPED_TEMPLATES) + "/" + ObterChaveLoteria(GetParam()) + ".tivrm";
        ASSERT_TRUE(model_->CarregarTemplate(path_)) << model_->UltimoErro();
        ASSERT_TRUE(CarregarInfoLoteria(catalogue_, model_->LoteriaID, rules_).ok());
    }

    // Every tag must name a placed mark.
    void expectPlaced(const BetMapper& mapper, const Lines& tags, const std::string& context) {
        for (const std::string& tag : tags) {
            // An Id of -1 is what the mapper returns when no placed mark carries the tag.
            EXPECT_NE(mapper.ObterParametroPorTag(tag).Id, -1) << context << ": tag " << tag;
        }
    }

    TSQLiteHelper* catalogue_ = nullptr;
    std::unique_ptr<TemplateModel> model_;
    std::string path_;
    TLoteriaInfo rules_;
};

TEST_P(ShippedTemplate, AValidFileValidatesAndEveryTagFindsItsMark) {
    const TLoteria loteria = GetParam();
    // The mapper is built from the template's placed marks and the catalogue's clubs; every tag
    // below is looked up among these marks.
    const BetMapper mapper(CarregarParametros(*model_), CarregarTimes(catalogue_));
    const TGrupoParametroBloco grupos = mapper.AgruparBlocos();
    // The slip area letters come from the mapper's block groups; a lottery with none would leave
    // nothing to check.
    const Lines letters = letrasDaLoteria(loteria, grupos);
    ASSERT_FALSE(letters.empty());

    // Extras are written after the numbers only when the format has a '|' and the rules list
    // items; a "min=" in the format makes each line carry two items instead of one.
    const bool extras =
        rules_.Formatacao.find('|') != std::string::npos && !rules_.DataItem.empty();
    const bool several = rules_.Formatacao.find("min=") != std::string::npos;
    // The lines together use every number of the range in every slip area, and the extras walk
    // through every allowed item.
    const Lines written = validLines(rules_, letters.size(), extras, several);

    // Through the real reader, as the plug-ins write a bet file.
    const print_test::TemporaryFolder folder;
    const std::string file = (folder.path() / "jogos.txt").string();
    // The lines are joined with CRLF and written in binary, so the reader sees the line ends
    // unchanged; it must give back exactly the lines that were written.
    std::ofstream(file, std::ios::binary) << joined(written, "\r\n");
    const auto lines = readBetFile(file);
    ASSERT_TRUE(lines.ok()) << lines.error().message;
    ASSERT_EQ(lines.value(), written);

    const TValidacaoJogos validation = ValidarJogos(rules_, lines.value());
    EXPECT_TRUE(validation.Valido) << joined(validation.Relatorio, "\n");

    // AssociarGrupos gives each line its slip area letter. Each game must yield one tag per
    // number, plus one tag for its extra, or two when the rules ask for several, e.g. six numbers
    // with two clovers give 8 tags.
    for (const TJogos& jogo : BetMapper::AssociarGrupos(lines.value(), letters)) {
        const auto tags = mapper.MontarTagsJogo(loteria, jogo.Dezena, jogo.Letra);
        ASSERT_TRUE(tags.ok()) << tags.error().message;
        EXPECT_EQ(tags.value().size(), numberTokens(splitSegments(jogo.Dezena)).size() +
                                           (extras ? (several ? 2u : 1u) : 0u));
        expectPlaced(mapper, tags.value(), jogo.Dezena + " in area " + jogo.Letra);
    }

    // The slip-wide entries the print dialog offers for this template.
    const int trevos =
        loteria == TLoteria::lMilionaria ? static_cast<int>(grupos.Trevos.size()) : 0;
    SlipExtras offered;
    const auto template_ = LerArquivoTemplate(path_);
    ASSERT_TRUE(template_.ok() && template_.value().Volante);
    std::vector<SlipExtras> choices;
    // Each mark in the Surpresinha or Teimosinha block becomes one choice, with the mark's
    // component as its value; the trevos count above is non-zero only for +Milionária.
    for (const TParametroItem& mark : CarregarParametros(*model_)) {
        if (mark.IdBloco == kBlocoSurpresinha) choices.push_back({mark.Componente, {}, {}});
        if (mark.IdBloco == kBlocoTeimosinha) choices.push_back({{}, mark.Componente, {}});
    }
    // One choice per quota in the template's inclusive range, e.g. CotaInicial 2 and CotaFinal 4
    // give "Cota 2", "Cota 3" and "Cota 4".
    for (int quota = template_.value().Volante->CotaInicial;
         quota <= template_.value().Volante->CotaFinal; ++quota) {
        choices.push_back({{}, {}, "Cota " + std::to_string(quota)});
    }
    ASSERT_GT(choices.size(), 2u);
    // Each choice on its own must produce at least one tag, and each of those tags must have a
    // placed mark.
    for (const SlipExtras& choice : choices) {
        const auto tags =
            mapper.MontarTagsExtras(ContarDezenasPrimeiraLinha(lines.value()), choice, trevos);
        ASSERT_TRUE(tags.ok()) << tags.error().message;
        EXPECT_FALSE(tags.value().empty());
        expectPlaced(mapper, tags.value(),
                     choice.surpresinha + choice.teimosinha + choice.cotaBolao);
    }

    // And the whole run on both papers.
    for (const TTipoPapel paper : {TTipoPapel::pVolante, TTipoPapel::pA4}) {
        // Both paper kinds run the whole slip build over the same lines.
        SlipRunOptions options;
        options.loteria = loteria;
        options.tipoPapel = paper;
        options.dezenasPorLinha = ContarDezenasPrimeiraLinha(lines.value());
        const auto slips = mapper.MontarCartoes(lines.value(), options);
        ASSERT_TRUE(slips.ok()) << slips.error().message;
        // A slip holds one line per area, so the slip count rounds up, e.g. 10 lines over 3
        // letters give (10 + 3 - 1) / 3 = 4 slips.
        EXPECT_EQ(slips.value().size(),
                  (lines.value().size() + letters.size() - 1) / letters.size());
    }
}

// The key from ObterChaveLoteria names each test instance, and SetUp uses it as the template's
// file name.
INSTANTIATE_TEST_SUITE_P(EveryLottery, ShippedTemplate,
                         ::testing::Values(TLoteria::lMegaSena, TLoteria::lDuplaSena,
                                           TLoteria::lLotofacil, TLoteria::lLotomania,
                                           TLoteria::lQuina, TLoteria::lTimeMania,
                                           TLoteria::lDiaSorte, TLoteria::lSuperSete,
                                           TLoteria::lMilionaria),
                         [](const auto& info) { return ObterChaveLoteria(info.param); });

}  // namespace
}  // namespace print
