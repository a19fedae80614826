// The configuration tool's texts that were written down word for word for
// the product, against those literals.

#include "tools/core/texts.h"

#include <gtest/gtest.h>

#include "text_literals.h"

namespace tools {
namespace {

// Each pair binds a named text to the exact string the tool shows, so any change to wording,
// accents or spacing fails here. Many texts carry %s placeholders, so they are format templates.
// kUnknownCommand takes three values, and kProcessFailed, kErrorPrefix, kDownloadFailed and
// kCheckFailed end in a space so the reason can follow straight after. The same texts appear
// filled in above: "Versão: %s" and kReleaseDate give the version run's "Data: 13/12/2024" line,
// and kCloseHostFirst with kSuiteName gives the refusal seen while the host holds its lock.
TEST(ToolTexts, MatchTheirLiterals) {
    // kRowLengthMismatch is the exact message TTablePrinter throws for a row of the wrong length,
    // and kInvalidLottery takes the comma-separated list of keys the fixdelbd refusal prints.
    // kUnexpectedErrorPrefix starts the refusal of a linked host.lock, while kConnectionFailed is
    // followed by a colon and the reason in the database refusals. Some entries, such as
    // kNotInstalled and kValueNotAvailable, are fixed tokens, not sentences.
    testing_support::expectTextsMatchLiterals({
        {texts::kFormatError, "Erro: O parâmetro \"%s\" deve usar o formato --param=valor"},
        {texts::kSingleDashError,
         "Erro: Parâmetro inválido \"%s\". Use dois traços (--) para parâmetros."},
        {texts::kUnknownCommand, "'%s' não é um %s comando. Digite '%s --help'."},
        {texts::kSimilarCommands, "Os comandos similares são"},
        {texts::kErrorPrefix, "Erro: "},
        {texts::kUnexpectedErrorPrefix, "Erro inesperado: "},
        {texts::kRequiredParameter, "Parâmetro obrigatório não fornecido: %s"},
        {texts::kExpectedInteger, "Valor inválido para parâmetro %s. Esperado: número inteiro"},
        {texts::kExpectedBoolean, "Valor inválido para parâmetro %s. Esperado: true ou false"},
        {texts::kExpectedFloat, "Valor inválido para parâmetro %s. Esperado: número decimal"},
        {texts::kVersionLine, "Versão "},
        {texts::kAvailableCommands, "Comandos disponíveis:"},
        {texts::kDescription, "Descrição:"},
        {texts::kParameters, "Parâmetros:"},
        {texts::kRequired, "(Obrigatório)"},
        {texts::kDefault, "(Padrão: %s)"},
        {texts::kSubcommands, "Subcomandos:"},
        {texts::kUsage, "Use '%s [comando] --help' para ver as opções disponíveis."},
        {texts::kRowLengthMismatch, "Row length must match header length"},
        {texts::kToolName, "vrm_tools"},
        {texts::kToolShortDescription, "Gerenciador do Velmora Devezezevize"},
        {texts::kReleaseDate, "13/12/2024"},
        {texts::kSuiteName, "Velmora Devezezevize"},
        {texts::kInstallerIdentifier, "Velmora Devezezevize"},
        {texts::kVersionAllShort, "Exibe todas as versões do sistema"},
        {texts::kVersionAllLong, "Mostra as versões de todos os componentes do sistema."},
        {texts::kAnalysing, "Analisando ..."},
        {texts::kFileColumn, "Arquivo"},
        {texts::kVersionColumn, "Versão"},
        {texts::kVersionReadError, "Erro ao ler versão"},
        {texts::kNotFound, "Não Encontrado"},
        {texts::kValueNotAvailable, "Value Not Available"},
        {texts::kNotInstalled, "NOT_INSTALL"},
        {texts::kVersionName, "version"},
        {texts::kVersionShort, "Mostra a versão atual"},
        {texts::kVersionLong, "Mostra a versão atual da CLI da VRM."},
        {texts::kToolVersionLine, "Versão: %s"},
        {texts::kToolDateLine, "Data: %s"},
        {texts::kFixDelBdName, "fixdelbd"},
        {texts::kFixDelBdShort, "Corrige banco de dados de loteria"},
        {texts::kFixDelBdLong, "Corrige problemas no banco de dados de uma loteria específica."},
        {texts::kLotteryParameter, "loteria"},
        {texts::kLotteryParameterDescription, "Nome da loteria para corrigir"},
        {texts::kInvalidLottery, "Loteria inválida. As opções válidas são: %s"},
        {texts::kRepairStarting, "Iniciando correção do banco de dados para %s ..."},
        {texts::kCloseHostFirst, "Por favor, antes de continuar, feche %s"},
        {texts::kDatabaseMissing, "O arquivo de banco de dados não existe"},
        {texts::kConnectionFailed, "Houve falha na conexão"},
        {texts::kConnected, "Conexão realizada com sucesso"},
        {texts::kDeletingGames, "Deletando jogos da %s ..."},
        {texts::kProcessSucceeded, "Processo concluído com sucesso"},
        {texts::kProcessFailed, "Ocorreu um erro neste processo: "},
        {texts::kUpdateName, "update"},
        {texts::kUpdateShort, "Atualiza a versão do VRM Tools"},
        {texts::kUpdateLong, "Atualiza para última versão do VRM Tools."},
        {texts::kNeedsAdministrator, "Essa função necessita ser executada em modo administrativo"},
        {texts::kCheckingUpdates, "Verificando atualizações..."},
        {texts::kUpToDate, "Você já está com a versão mais recente"},
        {texts::kNewVersion, "Nova versão disponível: %s"},
        {texts::kStartingDownload, "Iniciando download ..."},
        {texts::kDownloading, "Baixando nova versão ..."},
        {texts::kDownloadDone, "Download concluído com sucesso"},
        {texts::kPreparing, "Preparando atualização..."},
        {texts::kPrepared, "Atualização preparada. O programa será reiniciado."},
        {texts::kPleaseWait, "Por favor, aguarde..."},
        {texts::kDownloadFailed, "Erro ao baixar ou preparar atualização: "},
        {texts::kCheckFailed, "Erro ao verificar atualizações: "},
    });
}

}  // namespace
}  // namespace tools
