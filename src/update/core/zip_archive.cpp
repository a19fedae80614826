#include "update/core/zip_archive.h"

#include "platform/system_error.h"
#include "update/core/update_texts.h"

namespace update {
namespace {

// The kind of a libzip error: a system error number where libzip passes one
// on, else the nearest of our own.
platform::ErrorKind errorKindOf(const zip_error_t& error) {
    switch (zip_error_code_zip(&error)) {
        case ZIP_ER_NOENT:
            return platform::ErrorKind::notFound;
        case ZIP_ER_NOZIP:
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC:
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_EOF:
            return platform::ErrorKind::notAnArchive;
        case ZIP_ER_MEMORY:
            return platform::ErrorKind::outOfMemory;
        default:
            break;
    }
    if (zip_error_system_type(&error) == ZIP_ET_SYS)
        return platform::errorKindOf(zip_error_code_system(&error));
    return platform::ErrorKind::other;
}

}  // namespace

platform::Error zipError(const zip_error_t& error, const std::filesystem::path& path) {
    // libzip's own text stays out of the user's message, in the detail.
    zip_error_t copy;
    zip_error_init_with_code(&copy, zip_error_code_zip(&error));
    std::string detail = zip_error_strerror(&copy);
    zip_error_fini(&copy);
    // An archive read strictly refuses a repeated name as it opens; no kind
    // of the platform's says so.
    if (zip_error_code_zip(&error) == ZIP_ER_EXISTS) {
        const std::string reason = texts::kDuplicateEntries;
        return platform::Error{path.empty() ? reason : path.string() + ": " + reason,
                               platform::ErrorKind::unspecified, path, std::move(detail)};
    }
    return platform::fileError(errorKindOf(error), path, std::move(detail));
}

platform::Result<ZipArchive> ZipArchive::openFile(const std::filesystem::path& path) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        platform::Error failure = zipError(error, path);
        zip_error_fini(&error);
        return failure;
    }
    return ZipArchive(archive);
}

platform::Result<ZipArchive> ZipArchive::openBytes(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source == nullptr
                         ? nullptr
                         : zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        platform::Error failure = zipError(error, {});
        if (source != nullptr) zip_source_free(source);
        zip_error_fini(&error);
        return failure;
    }
    zip_error_fini(&error);
    return ZipArchive(archive);
}

}  // namespace update
