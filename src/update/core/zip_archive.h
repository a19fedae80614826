#pragma once

#include <zip.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/result.h"

namespace update {

// A ZIP archive open for reading; closed when the object goes.
class ZipArchive {
public:
    static platform::Result<ZipArchive> openFile(const std::filesystem::path& path);
    // Reads the archive from memory; `bytes` must outlive the object.
    static platform::Result<ZipArchive> openBytes(std::string_view bytes);

    zip_t* handle() const { return archive_.get(); }
    // The text of the archive's last error.
    std::string lastError() const;

private:
    explicit ZipArchive(zip_t* archive) : archive_(archive, &zip_discard) {}

    std::unique_ptr<zip_t, void (*)(zip_t*)> archive_;
};

}  // namespace update
