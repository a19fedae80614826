// The shared core's texts that were written down word for word for the
// product, against those literals.

#include <gtest/gtest.h>

#include "shared/core/shared_texts.h"
#include "text_literals.h"

namespace shared {
namespace {

TEST(SharedCoreTexts, MatchTheirLiterals) {
    testing_support::expectTextsMatchLiterals({
        {texts::downloadCancelado, "Download cancelado pelo usuário"},
        {texts::pastaProgramDataIndisponivel,
         "Não foi possível obter o caminho da pasta ProgramData."},
    });
}

}  // namespace
}  // namespace shared
