// The plug-in unit's texts that were written down word for word for the
// product, against those literals.

#include <gtest/gtest.h>

#include "plugins/common/plugin_texts.h"
#include "text_literals.h"

namespace plugins {
namespace {

TEST(PluginUnitTexts, MatchTheirLiterals) {
    testing_support::expectTextsMatchLiterals({
        {texts::kAguarde, "Aguarde ..."},
        {texts::kTextoInicialProgresso, "Teste"},
        {texts::kCancelar, "Cancelar"},
    });
}

}  // namespace
}  // namespace plugins
