// Fuzz target of the updater's archive checker: whatever the bytes, an
// accepted entry stays below the target folder and within the limits, and
// its name holds no control character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "update/core/unpack_plan.h"
#include "update/core/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::Result<update::ZipArchive> archive = update::ZipArchive::openBytes(bytes);
    if (!archive) return 0;

    const update::UnpackLimits limits;
    const auto plan = update::planUnpacking(archive.value().handle(), limits);
    if (!plan) return 0;

    std::uint64_t unpackedBytes = 0;
    for (const update::PlannedEntry& entry : plan.value()) {
        if (entry.relativePath.is_absolute()) std::abort();
        for (const auto& part : entry.relativePath) {
            if (part == ".." || part == "." || part.string().find('\\') != std::string::npos)
                std::abort();
            for (const char c : part.string())
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
        }
        if (!entry.isFolder) {
            if (entry.relativePath.empty()) std::abort();
            unpackedBytes += entry.size;
        }
        if (entry.mode && (*entry.mode & ~0777u) != 0) std::abort();
    }
    if (plan.value().size() > limits.maxEntries || unpackedBytes > limits.maxUnpackedBytes)
        std::abort();
    return 0;
}
