/*
 * Holds the updater's texts as inline constexpr arrays, with one definition across every file that
 * includes them. Texts ending in a space or ": " are prefixes: their callers append a path, a file
 * name or an entry name.
 */
#pragma once

// Every text the updater shows, in one place so the program and its tests
// use the same strings (UTF-8).
namespace update::texts {

// Accented letters take two bytes each in UTF-8, so sizeof counts more than the visible letters.
inline constexpr char kCaption[] = "Atualização";
inline constexpr char kArgumentsTitle[] = "Argumentos";
inline constexpr char kInvalidArguments[] = "Argumentos inválidos ou incompletos";
inline constexpr char kErrorTitle[] = "Erro";
inline constexpr char kBusyTitle[] = "Atualizando";
inline constexpr char kStillRunning[] =
    "A atualização ainda está em andamento. Por favor, aguarde.";

inline constexpr char kStarting[] = "Iniciando ... Aguarde";
inline constexpr char kVersionPrefix[] = "Versão: ";
inline constexpr char kUnpackingPrefix[] = "Descompactando: ";
inline constexpr char kUpdated[] = "Atualizado com sucesso";

// These four messages get a path, or the unpacker's error message, appended after their trailing
// space.
inline constexpr char kArchiveMissing[] = "Arquivo ZIP não encontrado no diretório ";
inline constexpr char kTargetNotCreated[] = "Não foi possível criar o diretório de destino em ";
inline constexpr char kUnpackFailed[] = "Erro durante a descompactação do arquivo com o erro ";
inline constexpr char kProgramNotStarted[] = "Não foi possível iniciar o programa atualizado ";

// Reasons an archive is refused before anything is written.
inline constexpr char kAbsoluteEntry[] = "a entrada tem um caminho absoluto: ";
inline constexpr char kEntryLeavesTarget[] = "a entrada sai da pasta de destino: ";
inline constexpr char kSymbolicLinkEntry[] = "a entrada é um link simbólico: ";
inline constexpr char kEncryptedEntry[] = "a entrada é protegida por senha: ";
// Lacks the trailing ": "; planUnpacking adds it, and zipError puts the path before it.
inline constexpr char kDuplicateEntries[] = "o arquivo tem duas entradas com o mesmo nome";
inline constexpr char kEmptyEntryName[] = "a entrada não tem nome";
// The number is written out, so it must follow UnpackLimits::maxEntries by hand.
inline constexpr char kTooManyEntries[] = "o arquivo tem mais de 100000 entradas";
// Likewise follows UnpackLimits::maxUnpackedBytes by hand.
inline constexpr char kTooLarge[] = "o conteúdo descompactado passa de 2 GiB";
inline constexpr char kEntrySizeMismatch[] = "o tamanho da entrada não confere: ";
inline constexpr char kFolderInTheWay[] = "existe uma pasta no lugar do arquivo: ";
inline constexpr char kFileInTheWay[] = "existe um arquivo no lugar da pasta: ";
inline constexpr char kLinkInTheWay[] = "existe um link simbólico no lugar da pasta: ";
inline constexpr char kControlCharacterEntry[] = "o nome da entrada tem caracteres de controle: ";
inline constexpr char kInterrupted[] = "a descompactação foi interrompida";

}  // namespace update::texts
