/*
 * Holds, as named constants, the texts the tool prints, most of them in Portuguese and grouped by
 * the command that prints them. Some are whole messages, some are prefixes ending in ": " that get
 * a reason appended, and some carry %s marks that formatText fills. kNotInstalled and
 * kValueNotAvailable also serve as values that readers return.
 */
#pragma once

// Every text that vrm_tools prints, in one place, so the commands and their
// tests use the same strings. "%s" and "%d" mark where values go.

namespace tools::texts {

// Written by the table printer after every separator and row line.
inline constexpr char kLineBreak[] = "\n";

// Command framework.
inline constexpr char kFormatError[] = "Erro: O parâmetro \"%s\" deve usar o formato --param=valor";
inline constexpr char kSingleDashError[] =
    "Erro: Parâmetro inválido \"%s\". Use dois traços (--) para parâmetros.";
// Three %s marks, so three values are needed, in the order they appear.
inline constexpr char kUnknownCommand[] = "'%s' não é um %s comando. Digite '%s --help'.";
inline constexpr char kSimilarCommands[] = "Os comandos similares são";
inline constexpr char kErrorPrefix[] = "Erro: ";
inline constexpr char kUnexpectedErrorPrefix[] = "Erro inesperado: ";
// This and the three expected-value messages below each take one %s, where the text names the
// parameter.
inline constexpr char kRequiredParameter[] = "Parâmetro obrigatório não fornecido: %s";
inline constexpr char kExpectedInteger[] =
    "Valor inválido para parâmetro %s. Esperado: número inteiro";
inline constexpr char kExpectedBoolean[] =
    "Valor inválido para parâmetro %s. Esperado: true ou false";
inline constexpr char kExpectedFloat[] =
    "Valor inválido para parâmetro %s. Esperado: número decimal";
inline constexpr char kVersionLine[] = "Versão ";
inline constexpr char kAvailableCommands[] = "Comandos disponíveis:";
inline constexpr char kDescription[] = "Descrição:";
inline constexpr char kParameters[] = "Parâmetros:";
inline constexpr char kRequired[] = "(Obrigatório)";
// One %s, placed inside the parentheses.
inline constexpr char kDefault[] = "(Padrão: %s)";
inline constexpr char kSubcommands[] = "Subcomandos:";
// One %s, ahead of "[comando] --help".
inline constexpr char kUsage[] = "Use '%s [comando] --help' para ver as opções disponíveis.";

// Written on the error stream when standard output lost lines (a full disk,
// a closed output); the reason follows.
inline constexpr char kOutputError[] = "Erro ao escrever na saída padrão: ";

// Table printer.
inline constexpr char kRowLengthMismatch[] = "Row length must match header length";

// The tool and its root command.
inline constexpr char kToolName[] = "vrm_tools";
// Passed with the long description to the root command that CreateRootCommand builds.
inline constexpr char kToolShortDescription[] = "Gerenciador do Velmora Devezezevize";
inline constexpr char kToolLongDescription[] =
    "Gerencia os recursos e utilitários do Velmora Devezezevize.";
// Filled into kToolDateLine by the version subcommand.
inline constexpr char kReleaseDate[] = "13/12/2024";
inline constexpr char kSuiteName[] = "Velmora Devezezevize";
inline constexpr char kInstallerIdentifier[] = "Velmora Devezezevize";

// versionall and version.
inline constexpr char kVersionAllName[] = "versionall";
inline constexpr char kVersionAllShort[] = "Exibe todas as versões do sistema";
inline constexpr char kVersionAllLong[] = "Mostra as versões de todos os componentes do sistema.";
inline constexpr char kAnalysing[] = "Analisando ...";
inline constexpr char kFileColumn[] = "Arquivo";
inline constexpr char kVersionColumn[] = "Versão";
inline constexpr char kVersionReadError[] = "Erro ao ler versão";
inline constexpr char kNotFound[] = "Não Encontrado";
// Returned as is by TInfoExe::GetVersion for a file without version fields, so callers get this
// text rather than an empty one.
inline constexpr char kValueNotAvailable[] = "Value Not Available";
// A marker rather than a message: TInnoSetup stores it while no record file exists, IsInstalled
// compares against it and DirInstall returns it.
inline constexpr char kNotInstalled[] = "NOT_INSTALL";
inline constexpr char kVersionName[] = "version";
inline constexpr char kVersionShort[] = "Mostra a versão atual";
inline constexpr char kVersionLong[] = "Mostra a versão atual da CLI da VRM.";
// This line and the next each take one %s, filled by the version subcommand through formatText.
inline constexpr char kToolVersionLine[] = "Versão: %s";
inline constexpr char kToolDateLine[] = "Data: %s";

// fixdelbd.
inline constexpr char kFixDelBdName[] = "fixdelbd";
inline constexpr char kFixDelBdShort[] = "Corrige banco de dados de loteria";
inline constexpr char kFixDelBdLong[] =
    "Corrige problemas no banco de dados de uma loteria específica.";
inline constexpr char kLotteryParameter[] = "loteria";
inline constexpr char kLotteryParameterDescription[] = "Nome da loteria para corrigir";
// Its %s is where the list of valid keys goes.
inline constexpr char kInvalidLottery[] = "Loteria inválida. As opções válidas são: %s";
inline constexpr char kRepairStarting[] = "Iniciando correção do banco de dados para %s ...";
inline constexpr char kCloseHostFirst[] = "Por favor, antes de continuar, feche %s";
inline constexpr char kDatabaseMissing[] = "O arquivo de banco de dados não existe";
inline constexpr char kConnectionFailed[] = "Houve falha na conexão";
inline constexpr char kConnected[] = "Conexão realizada com sucesso";
inline constexpr char kDeletingGames[] = "Deletando jogos da %s ...";
inline constexpr char kProcessSucceeded[] = "Processo concluído com sucesso";
// Ends with ": " so that the reason can follow.
inline constexpr char kProcessFailed[] = "Ocorreu um erro neste processo: ";

// update.
inline constexpr char kUpdateName[] = "update";
inline constexpr char kUpdateShort[] = "Atualiza a versão do VRM Tools";
inline constexpr char kUpdateLong[] = "Atualiza para última versão do VRM Tools.";
// Printed when the update command finds the program file or its folder not writable.
inline constexpr char kNeedsAdministrator[] =
    "Essa função necessita ser executada em modo administrativo";
// Spinner message while the manifest is fetched.
inline constexpr char kCheckingUpdates[] = "Verificando atualizações...";
// Shown when the published build number is not above kToolUpdateNumber.
inline constexpr char kUpToDate[] = "Você já está com a versão mais recente";
// Filled with the manifest's version text.
inline constexpr char kNewVersion[] = "Nova versão disponível: %s";
inline constexpr char kStartingDownload[] = "Iniciando download ...";
// Spinner message during the download.
inline constexpr char kDownloading[] = "Baixando nova versão ...";
inline constexpr char kDownloadDone[] = "Download concluído com sucesso";
inline constexpr char kPreparing[] = "Preparando atualização...";
// This line and the next are printed after the install succeeds and before the environment starts
// the new program.
inline constexpr char kPrepared[] = "Atualização preparada. O programa será reiniciado.";
inline constexpr char kPleaseWait[] = "Por favor, aguarde...";
// Prefix shared by download, install and restart failures; the error's message follows it.
inline constexpr char kDownloadFailed[] = "Erro ao baixar ou preparar atualização: ";
// Prefix for any failure while loading settings, building the client, or fetching or parsing the
// manifest.
inline constexpr char kCheckFailed[] = "Erro ao verificar atualizações: ";
// The update service's answer that lacks a field: the key goes between the
// quotes, the expected kind after "não é ".
inline constexpr char kAnswerNotObject[] = "a resposta não é um objeto JSON";
// parseToolManifest joins this, the key, the next text and a kind; for url that gives a chave
// "url" falta ou não é um texto.
inline constexpr char kKeyMissingBefore[] = "a chave \"";
inline constexpr char kKeyMissingAfter[] = "\" falta ou não é ";
// The two kinds parseToolManifest names: text for version and url, integer for idVersion.
inline constexpr char kKindText[] = "um texto";
inline constexpr char kKindInteger[] = "um número inteiro";

// The results database asked to run a command before it was opened.
inline constexpr char kDatabaseNotConnected[] = "banco de dados não conectado";

}  // namespace tools::texts
