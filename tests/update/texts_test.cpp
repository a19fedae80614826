// Every quoted text of the updater against its literal.

#include <gtest/gtest.h>

#include "text_literals.h"
#include "update/core/update_texts.h"

namespace update {
namespace {

// Each pair ties a text constant of the updater to the literal it must equal, accents included.
// Constants that others append to, such as kVersionPrefix, kArchiveMissing and kUnpackFailed, end
// with the blank that separates them from what is placed after them.
TEST(UpdaterTexts, MatchTheirLiterals) {
    testing_support::expectTextsMatchLiterals({
        {texts::kCaption, "Atualização"},
        {texts::kArgumentsTitle, "Argumentos"},
        {texts::kInvalidArguments, "Argumentos inválidos ou incompletos"},
        {texts::kErrorTitle, "Erro"},
        {texts::kBusyTitle, "Atualizando"},
        {texts::kStillRunning, "A atualização ainda está em andamento. Por favor, aguarde."},
        {texts::kStarting, "Iniciando ... Aguarde"},
        {texts::kVersionPrefix, "Versão: "},
        {texts::kUnpackingPrefix, "Descompactando: "},
        {texts::kUpdated, "Atualizado com sucesso"},
        {texts::kArchiveMissing, "Arquivo ZIP não encontrado no diretório "},
        {texts::kTargetNotCreated, "Não foi possível criar o diretório de destino em "},
        {texts::kUnpackFailed, "Erro durante a descompactação do arquivo com o erro "},
    });
}

}  // namespace
}  // namespace update
