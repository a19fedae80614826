#include "update/core/zip_archive.h"

namespace update {
namespace {

std::string errorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

platform::Result<ZipArchive> ZipArchive::openFile(const std::filesystem::path& path) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr) return platform::Error{errorText(code)};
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
        std::string text = zip_error_strerror(&error);
        if (source != nullptr) zip_source_free(source);
        zip_error_fini(&error);
        return platform::Error{text};
    }
    zip_error_fini(&error);
    return ZipArchive(archive);
}

std::string ZipArchive::lastError() const {
    return zip_strerror(archive_.get());
}

}  // namespace update
