#include "platform/version_info.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#include "platform/small_file.h"
#include "platform/system_error.h"

namespace platform {
namespace {

constexpr unsigned char kElfClass32 = 1;
constexpr unsigned char kElfClass64 = 2;
constexpr unsigned char kElfLittleEndian = 1;

// Bounds-checked little-endian reads from the image.
class ImageReader {
public:
    explicit ImageReader(std::string_view image) : image_(image) {}

    bool has(uint64_t offset, uint64_t size) const {
        return offset <= image_.size() && size <= image_.size() - offset;
    }

    uint64_t read(uint64_t offset, unsigned width) const {
        uint64_t value = 0;
        for (unsigned i = 0; i < width; ++i)
            value |= uint64_t(static_cast<unsigned char>(image_[offset + i])) << (8 * i);
        return value;
    }

    std::string_view slice(uint64_t offset, uint64_t size) const {
        return image_.substr(offset, size);
    }

private:
    std::string_view image_;
};

// Field offsets and widths of the two ELF classes.
struct ElfLayout {
    unsigned addressWidth;
    uint64_t sectionTableOffsetField;
    uint64_t sectionEntrySizeField;
    uint64_t sectionCountField;
    uint64_t sectionNamesIndexField;
    uint64_t sectionOffsetField;
    uint64_t sectionSizeField;
    uint64_t sectionLinkField;
    uint64_t minimumEntrySize;
};

constexpr ElfLayout kLayout32{4, 0x20, 0x2E, 0x30, 0x32, 0x10, 0x14, 0x18, 0x28};
constexpr ElfLayout kLayout64{8, 0x28, 0x3A, 0x3C, 0x3E, 0x18, 0x20, 0x28, 0x40};

VersionFields splitEntries(std::string_view contents) {
    VersionFields fields;
    while (!contents.empty()) {
        const size_t end = contents.find('\0');
        const std::string_view entry = contents.substr(0, end);
        const size_t equals = entry.find('=');
        if (equals != std::string_view::npos && equals > 0)
            fields.emplace(std::string(entry.substr(0, equals)),
                           std::string(entry.substr(equals + 1)));
        if (end == std::string_view::npos) break;
        contents.remove_prefix(end + 1);
    }
    return fields;
}

const Error kDamaged{"cabeçalhos ELF danificados"};

}  // namespace

Result<std::optional<VersionFields>> parseVersionFields(std::string_view image) {
    const ImageReader reader(image);
    if (!reader.has(0, 16) || image.substr(0, 4) !=
                                  "\x7F"
                                  "ELF")
        return std::optional<VersionFields>();
    const auto elfClass = static_cast<unsigned char>(image[4]);
    if ((elfClass != kElfClass32 && elfClass != kElfClass64) ||
        static_cast<unsigned char>(image[5]) != kElfLittleEndian)
        return std::optional<VersionFields>();
    const ElfLayout& layout = elfClass == kElfClass64 ? kLayout64 : kLayout32;
    if (!reader.has(0, layout.sectionNamesIndexField + 2)) return kDamaged;

    const uint64_t tableOffset = reader.read(layout.sectionTableOffsetField, layout.addressWidth);
    const uint64_t entrySize = reader.read(layout.sectionEntrySizeField, 2);
    uint64_t count = reader.read(layout.sectionCountField, 2);
    uint64_t namesIndex = reader.read(layout.sectionNamesIndexField, 2);
    if (tableOffset == 0) return std::optional<VersionFields>();
    if (entrySize < layout.minimumEntrySize || !reader.has(tableOffset, entrySize)) return kDamaged;

    // Files with very many sections keep the real counts in section 0.
    if (count == 0) count = reader.read(tableOffset + layout.sectionSizeField, layout.addressWidth);
    if (namesIndex == 0xFFFF) namesIndex = reader.read(tableOffset + layout.sectionLinkField, 4);
    if (count > image.size() / entrySize || !reader.has(tableOffset, count * entrySize) ||
        namesIndex >= count)
        return kDamaged;

    auto section = [&](uint64_t index) -> std::optional<std::string_view> {
        const uint64_t entry = tableOffset + index * entrySize;
        const uint64_t offset = reader.read(entry + layout.sectionOffsetField, layout.addressWidth);
        const uint64_t size = reader.read(entry + layout.sectionSizeField, layout.addressWidth);
        if (!reader.has(offset, size)) return std::nullopt;
        return reader.slice(offset, size);
    };

    const std::optional<std::string_view> names = section(namesIndex);
    if (!names) return kDamaged;
    for (uint64_t index = 1; index < count; ++index) {
        const uint64_t nameOffset = reader.read(tableOffset + index * entrySize, 4);
        if (nameOffset >= names->size()) continue;
        const std::string_view rest = names->substr(nameOffset);
        if (rest.substr(0, rest.find('\0')) != kVersionSectionName) continue;
        const std::optional<std::string_view> contents = section(index);
        if (!contents) return kDamaged;
        return std::optional<VersionFields>(splitEntries(*contents));
    }
    return std::optional<VersionFields>();
}

Result<std::optional<VersionFields>> readVersionFields(const std::filesystem::path& file) {
    Result<FileDescriptor> opened = openRegularFile(file);
    if (!opened) return opened.error();
    struct stat info {};
    if (::fstat(opened.value().get(), &info) != 0) return systemError(errno, file);
    if (info.st_size == 0) return std::optional<VersionFields>();
    // Mapped rather than read: only the pages of the headers and of the
    // version section are ever brought in.
    const size_t size = static_cast<size_t>(info.st_size);
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, opened.value().get(), 0);
    if (mapping == MAP_FAILED) return systemError(errno, file);
    Result<std::optional<VersionFields>> fields =
        parseVersionFields(std::string_view(static_cast<const char*>(mapping), size));
    ::munmap(mapping, size);
    if (!fields) return fields.error().withContext(file.string() + ": ");
    return fields;
}

}  // namespace platform
