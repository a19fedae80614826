/*
 * Opens the shipped SQLite catalogue and, on it, a lottery's shipped .tivrm template, for tests
 * that run against the sample data. openShippedTemplate moves its catalogue connection into the
 * model, sets the lottery id, lists the components and then loads the file named after the lottery
 * key from VRM_SHIPPED_TEMPLATES. Each failure records a non-fatal expectation and yields null.
 * The parameter generator crosses nine lotteries with two papers, 18 cases, each named by the
 * lottery key plus _A4 or _Volante.
 */
#include "shipped_template.h"

#include <gtest/gtest.h>

#include <string>

#include "print/core/vrm_functions.h"

namespace print_test {

std::unique_ptr<print::TSQLiteHelper> openShippedCatalogue() {
    auto opened = print::TSQLiteHelper::Create(VRM_SHIPPED_CATALOGUE);
    EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message);
    // A failed open records its message and returns null instead of aborting, so the caller
    // decides what to skip.
    return opened.ok() ? std::move(opened).value() : nullptr;
}

std::unique_ptr<print::TemplateModel> openShippedTemplate(print::TLoteria loteria) {
    std::unique_ptr<print::TSQLiteHelper> catalogue = openShippedCatalogue();
    if (catalogue == nullptr) return nullptr;
    auto model = std::make_unique<print::TemplateModel>(std::move(catalogue), ",");
    model->LoteriaID = print::IdCatalogo(loteria);
    model->ListarComponentes();
    const std::string path =
        std::string(VRM_SHIPPED_TEMPLATES) + "/" + print::ObterChaveLoteria(loteria) + ".tivrm";
    const bool loaded = model->CarregarTemplate(path);
    EXPECT_TRUE(loaded) << path << ": " << model->UltimoErro();
    return loaded ? std::move(model) : nullptr;
}

::testing::internal::ParamGenerator<LotteryAndPaper> everyLotteryAndPaper() {
    using print::TLoteria;
    return ::testing::Combine(
        ::testing::Values(TLoteria::lMegaSena, TLoteria::lDuplaSena, TLoteria::lLotofacil,
                          TLoteria::lLotomania, TLoteria::lQuina, TLoteria::lTimeMania,
                          TLoteria::lDiaSorte, TLoteria::lSuperSete, TLoteria::lMilionaria),
        ::testing::Values(print::TTipoPapel::pVolante, print::TTipoPapel::pA4));
}

std::string lotteryAndPaperName(const ::testing::TestParamInfo<LotteryAndPaper>& info) {
    return print::ObterChaveLoteria(std::get<0>(info.param)) +
           (std::get<1>(info.param) == print::TTipoPapel::pA4 ? "_A4" : "_Volante");
}

}  // namespace print_test
