/*
 * Finds the version section of a little-endian ELF image and splits its NUL-terminated Name=Value
 * entries into a map. parseImage walks the file header, the section table and the section-name
 * table through a RangeReader. The same parser therefore serves an image in memory and a file that
 * is read with pread, one range at a time. Every read passes a wrapper that refuses ranges over
 * kLargestRangeRead, and every offset and size taken from the headers is checked against the image
 * size before use. Non-ELF input, big-endian or unknown classes, and images without the section
 * give no value rather than an error.
 */
#include "platform/version_info.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/small_file.h"
#include "platform/system_error.h"

namespace platform {
namespace {

constexpr unsigned char kElfClass32 = 1;
constexpr unsigned char kElfClass64 = 2;
constexpr unsigned char kElfLittleEndian = 1;

// Gives the bytes of a range of the image, or no value when the range lies
// outside it or could not be read whole. The parser asks only for the ranges
// it needs: the headers, the section table, the names and the version section.
using RangeReader = std::function<std::optional<std::string>(uint64_t offset, uint64_t count)>;

// Written as a subtraction so that offset + count cannot overflow; with size 100, offset 90 and
// count 20 it fails because 20 > 10.
bool fitsIn(uint64_t imageSize, uint64_t offset, uint64_t count) {
    return offset <= imageSize && count <= imageSize - offset;
}

// Assembles `width` bytes at `offset`, least significant first; the caller must already have made
// sure those bytes exist.
uint64_t littleEndian(std::string_view bytes, uint64_t offset, unsigned width) {
    uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i)
        value |= uint64_t(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}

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

// Entries without '=' or with an empty name are skipped. For a repeated name the first value
// stays, since emplace does not replace. The last entry needs no closing NUL.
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

Result<std::optional<VersionFields>> parseImage(uint64_t imageSize, const RangeReader& readImage) {
    // Every read of the parser passes here, so a header naming a huge range is refused before
    // anything is read or allocated.
    const RangeReader readRange = [&readImage](uint64_t offset, uint64_t count) {
        return count <= kLargestRangeRead ? readImage(offset, count) : std::nullopt;
    };
    // Too short for the 16 identification bytes, so not ELF: no value rather than an error.
    if (imageSize < 16) return std::optional<VersionFields>();
    const std::optional<std::string> ident = readRange(0, 16);
    if (!ident) return kDamaged;
    if (ident->compare(0, 4,
                       "\x7F"
                       "ELF") != 0)
        return std::optional<VersionFields>();
    const auto elfClass = static_cast<unsigned char>((*ident)[4]);
    if ((elfClass != kElfClass32 && elfClass != kElfClass64) ||
        static_cast<unsigned char>((*ident)[5]) != kElfLittleEndian)
        return std::optional<VersionFields>();
    const ElfLayout& layout = elfClass == kElfClass64 ? kLayout64 : kLayout32;
    // Reads the header only up to the end of the section-names index field, the last header field
    // this parser uses.
    const std::optional<std::string> header = readRange(0, layout.sectionNamesIndexField + 2);
    if (!header) return kDamaged;

    const uint64_t tableOffset =
        littleEndian(*header, layout.sectionTableOffsetField, layout.addressWidth);
    const uint64_t entrySize = littleEndian(*header, layout.sectionEntrySizeField, 2);
    uint64_t count = littleEndian(*header, layout.sectionCountField, 2);
    uint64_t namesIndex = littleEndian(*header, layout.sectionNamesIndexField, 2);
    // A zero table offset means there is no section table, and so no version section.
    if (tableOffset == 0) return std::optional<VersionFields>();
    // An entry smaller than the layout's minimum would let the field reads below run past the end
    // of the entry.
    if (entrySize < layout.minimumEntrySize) return kDamaged;
    const std::optional<std::string> firstEntry = readRange(tableOffset, entrySize);
    if (!firstEntry) return kDamaged;

    // Files with very many sections keep the real counts in section 0.
    if (count == 0) count = littleEndian(*firstEntry, layout.sectionSizeField, layout.addressWidth);
    // Likewise, an index of 0xFFFF defers to the link field of section 0.
    if (namesIndex == 0xFFFF) namesIndex = littleEndian(*firstEntry, layout.sectionLinkField, 4);
    // The first test keeps count * entrySize from overflowing before fitsIn checks that the table
    // lies inside the image; the names index must name an existing entry.
    if (count > imageSize / entrySize || !fitsIn(imageSize, tableOffset, count * entrySize) ||
        namesIndex >= count)
        return kDamaged;
    const std::optional<std::string> table = readRange(tableOffset, count * entrySize);
    if (!table) return kDamaged;

    // Reads a section from the offset and size fields of its table entry; readRange checks them,
    // so a bad entry gives no value.
    auto section = [&](uint64_t index) {
        const uint64_t entry = index * entrySize;
        return readRange(
            littleEndian(*table, entry + layout.sectionOffsetField, layout.addressWidth),
            littleEndian(*table, entry + layout.sectionSizeField, layout.addressWidth));
    };

    const std::optional<std::string> names = section(namesIndex);
    if (!names) return kDamaged;
    // Index 0 is skipped. The name offset is read from the start of each entry; an offset past the
    // names table skips the entry rather than failing.
    for (uint64_t index = 1; index < count; ++index) {
        const uint64_t nameOffset = littleEndian(*table, index * entrySize, 4);
        if (nameOffset >= names->size()) continue;
        const std::string_view rest = std::string_view(*names).substr(nameOffset);
        // A name runs to its NUL, or to the end of the names table when no NUL follows.
        if (rest.substr(0, rest.find('\0')) != kVersionSectionName) continue;
        const std::optional<std::string> contents = section(index);
        if (!contents) return kDamaged;
        // The first section with the version name decides; later sections are not looked at.
        return std::optional<VersionFields>(splitEntries(*contents));
    }
    return std::optional<VersionFields>();
}

// Reads `count` bytes at `offset`; no value when the file no longer holds
// them (another process may cut it short while it is read) or a read fails.
std::optional<std::string> readRangeOf(int descriptor, uint64_t fileSize, uint64_t offset,
                                       uint64_t count) {
    // The bounds come from the size measured once by fstat; a file cut short after that makes
    // pread return 0, which is handled below.
    if (!fitsIn(fileSize, offset, count)) return std::nullopt;
    std::string bytes(count, '\0');
    uint64_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(descriptor, bytes.data() + done, count - done,
                                    static_cast<off_t>(offset + done));
        // Interrupted by a signal before any byte was read: the same range is tried again.
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended before the range did; a short positive read goes on from where
        // it stopped.
        if (got <= 0) return std::nullopt;
        done += static_cast<uint64_t>(got);
    }
    return bytes;
}

}  // namespace

Result<std::optional<VersionFields>> parseVersionFields(std::string_view image) {
    return parseImage(image.size(),
                      [image](uint64_t offset, uint64_t count) -> std::optional<std::string> {
                          // Each range is copied out of the image; a range outside it gives no
                          // value, which parseImage reports as damaged headers.
                          if (!fitsIn(image.size(), offset, count)) return std::nullopt;
                          return std::string(image.substr(offset, count));
                      });
}

Result<std::optional<VersionFields>> readVersionFields(const std::filesystem::path& file) {
    Result<FileDescriptor> opened = openRegularFile(file);
    if (!opened) return opened.error();
    struct stat info {};
    if (::fstat(opened.value().get(), &info) != 0) return systemError(errno, file);
    // Read, not mapped: a mapped file that another process cuts short while
    // it is parsed ends this process with SIGBUS. Only the ranges the parser
    // asks for are read.
    const int descriptor = opened.value().get();
    const auto fileSize = static_cast<uint64_t>(info.st_size);
    Result<std::optional<VersionFields>> fields =
        parseImage(fileSize, [descriptor, fileSize](uint64_t offset, uint64_t count) {
            return readRangeOf(descriptor, fileSize, offset, count);
        });
    // An error gets the file name in front; a result with or without fields passes unchanged.
    if (!fields) return fields.error().withContext(file.string() + ": ");
    return fields;
}

}  // namespace platform
