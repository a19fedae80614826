// Every text the plug-in unit shows against its literal.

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
        {texts::kMemoriaInsuficiente, "Memória insuficiente para executar o comando."},
        {texts::kFalhaInesperada, "O comando do plug-in falhou por um erro inesperado."},
    });
}

}  // namespace
}  // namespace plugins
