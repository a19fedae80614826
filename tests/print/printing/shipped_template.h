#pragma once

// The sample templates that ship with the print manager, opened on the
// shipped catalogue as an editor tab holds them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "print/core/template_model.h"
#include "print/core/vrm_types.h"

namespace print_test {

// The sample template of `loteria` on its own catalogue connection; null (and
// a failed expectation) when it cannot be opened.
std::unique_ptr<print::TemplateModel> openShippedTemplate(print::TLoteria loteria);

// A new connection to the shipped catalogue; null (and a failed expectation)
// when it cannot be opened.
std::unique_ptr<print::TSQLiteHelper> openShippedCatalogue();

// Every lottery on each paper, for tests run once per sample template and
// paper, and the name of each case ("megasena_A4").
using LotteryAndPaper = std::tuple<print::TLoteria, print::TTipoPapel>;
::testing::internal::ParamGenerator<LotteryAndPaper> everyLotteryAndPaper();
std::string lotteryAndPaperName(const ::testing::TestParamInfo<LotteryAndPaper>& info);

}  // namespace print_test
