// Every quoted text of the solver's command line against its literal; the
// write messages are the beginnings of their lines.

#include <gtest/gtest.h>

#include <string>

#include "solver/command_texts.h"
#include "text_literals.h"

namespace solver {
namespace {

TEST(SolverTexts, MatchTheirLiterals) {
    const std::string writeError = std::string(texts::kWriteError) + "%v\n";
    const std::string saved = std::string(texts::kOutputSaved) + "%s\n";
    testing_support::expectTextsMatchLiterals({
        {texts::kUseLine, "tessaro64"},
        {texts::kShortDescription, "Generate a covering system"},
        {texts::kOrderError,
         "Error: y must not be greater than x, and z must not be greater than y"},
        {writeError, "Error writing to file: %v\n"},
        {saved, "Output saved to %s\n"},
    });
}

}  // namespace
}  // namespace solver
