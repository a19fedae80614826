/*
 * Maps errno values to the platform's ErrorKind and each kind to a reason in Portuguese, then
 * builds Error values from them. systemError goes from number to kind to fileError, which puts the
 * path before the reason and keeps the raw number in the detail. fileError is also called directly
 * for conditions that have no errno, such as tooLarge or notRegularFile. The messages carry no
 * English; callers that need the system's own number find it in the detail.
 */
#include "platform/system_error.h"

#include <cerrno>

namespace platform {

ErrorKind errorKindOf(int errorNumber) {
    // Several numbers share one kind, e.g. EACCES and EPERM both give permissionDenied, and ENOSPC
    // and EDQUOT both give diskFull. Any number not listed gives other.
    switch (errorNumber) {
        case ENOENT:
            return ErrorKind::notFound;
        case EACCES:
        case EPERM:
            return ErrorKind::permissionDenied;
        case ENOSPC:
        case EDQUOT:
            return ErrorKind::diskFull;
        case EROFS:
            return ErrorKind::readOnlyFileSystem;
        case EISDIR:
            return ErrorKind::isFolder;
        case ENOTDIR:
            return ErrorKind::notFolder;
        case ENOTEMPTY:
            return ErrorKind::folderNotEmpty;
        case ENAMETOOLONG:
            return ErrorKind::nameTooLong;
        case ELOOP:
            return ErrorKind::tooManyLinks;
        case EEXIST:
            return ErrorKind::alreadyExists;
        case EIO:
            return ErrorKind::inputOutput;
        case ENOMEM:
            return ErrorKind::outOfMemory;
        case EMFILE:
        case ENFILE:
            return ErrorKind::tooManyOpenFiles;
        case EBUSY:
        case ETXTBSY:
            return ErrorKind::busy;
        // ENXIO is also what a non-blocking open for writing returns on a FIFO that has no reader,
        // hence the noReader kind.
        case ENXIO:
        case ENODEV:
            return ErrorKind::noReader;
        case EPIPE:
            // EPIPE comes from writing to a pipe or socket whose reading end has been closed.
            return ErrorKind::readerGone;
        case EFBIG:
            return ErrorKind::tooLarge;
        default:
            return ErrorKind::other;
    }
}

std::string_view reasonOf(ErrorKind kind) {
    // Every enumerator has a case; the return after the switch covers only a value outside them.
    switch (kind) {
        case ErrorKind::unspecified:
            return {};
        case ErrorKind::notFound:
            return "arquivo ou pasta inexistente";
        case ErrorKind::permissionDenied:
            return "permissão negada";
        case ErrorKind::diskFull:
            return "disco cheio";
        case ErrorKind::readOnlyFileSystem:
            return "sistema de arquivos somente leitura";
        case ErrorKind::isFolder:
            return "é uma pasta";
        case ErrorKind::notFolder:
            return "parte do caminho não é uma pasta";
        case ErrorKind::folderNotEmpty:
            return "a pasta não está vazia";
        case ErrorKind::nameTooLong:
            return "nome longo demais";
        case ErrorKind::tooManyLinks:
            return "links simbólicos demais no caminho";
        case ErrorKind::alreadyExists:
            return "o arquivo já existe";
        case ErrorKind::inputOutput:
            return "erro de leitura ou gravação no dispositivo";
        case ErrorKind::outOfMemory:
            return "memória insuficiente";
        case ErrorKind::tooManyOpenFiles:
            return "arquivos abertos demais";
        case ErrorKind::busy:
            return "arquivo ou dispositivo em uso";
        case ErrorKind::noReader:
            return "dispositivo inexistente ou sem leitor";
        case ErrorKind::readerGone:
            return "o leitor do outro lado fechou a conexão";
        case ErrorKind::notRegularFile:
            return "não é um arquivo comum";
        case ErrorKind::tooLarge:
            return "arquivo grande demais";
        case ErrorKind::notAnArchive:
            return "não é um arquivo ZIP válido";
        case ErrorKind::other:
            return "erro do sistema";
    }
    return {};
}

Error fileError(ErrorKind kind, const std::filesystem::path& path, std::string detail) {
    const std::string reason(reasonOf(kind));
    // For example, kind diskFull with path /a/b gives "/a/b: disco cheio", and with an empty path
    // it gives just "disco cheio".
    std::string message = path.empty() ? reason : path.string() + ": " + reason;
    return Error{std::move(message), kind, path, std::move(detail)};
}

Error systemError(int errorNumber, const std::filesystem::path& path) {
    const ErrorKind kind = errorKindOf(errorNumber);
    // The detail always reads "errno N", while the message gets the number only for kind other. So
    // EIO gives kind inputOutput and a message without the number.
    Error error = fileError(kind, path, "errno " + std::to_string(errorNumber));
    // A rare error number is at least named by its number, so that it can be
    // looked up.
    if (kind == ErrorKind::other) error.message += " (código " + std::to_string(errorNumber) + ")";
    return error;
}

}  // namespace platform
