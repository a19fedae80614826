#pragma once

#include <zip.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/result.h"

namespace update {

// A libzip error as ours: its kind, the user's reason in Portuguese, and
// libzip's own text as the detail. `path` is what failed (may be empty).
platform::Error zipError(const zip_error_t& error, const std::filesystem::path& path);

// A ZIP archive open for reading; closed when the object goes.
class ZipArchive {
public:
    static platform::Result<ZipArchive> openFile(const std::filesystem::path& path);
    // Reads the archive from memory; `bytes` must outlive the object.
    static platform::Result<ZipArchive> openBytes(std::string_view bytes);

    zip_t* handle() const { return archive_.get(); }

private:
    explicit ZipArchive(zip_t* archive) : archive_(archive, &zip_discard) {}

    std::unique_ptr<zip_t, void (*)(zip_t*)> archive_;
};

}  // namespace update
