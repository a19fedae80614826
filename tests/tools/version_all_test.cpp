/*
 * Tests reading the version fields embedded in ELF programs and libraries, and the versionall
 * command that reports them for each file of an installed product. elfImage builds minimal
 * little-endian ELF64 images in memory, and writeWithSectionSize turns one into a sparse file that
 * claims a huge section, so the parser and its size cap can be checked without building real
 * binaries. The VersionAll fixture writes an install record at the path named by
 * VRM_INSTALL_RECORD; the command finds the install folder through it and prints a table of eight
 * listed files. The last test checks where the record lives by default and how its keys are read.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/install_record.h"
#include "platform/text_encoding.h"
#include "platform/version_info.h"
#include "tool_test_support.h"

using tools_test::ScopedVariable;
using tools_test::TemporaryFolder;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& file, const std::string& bytes) {
    // Creates missing parent folders first, since tests write into install folders that do not
    // exist yet.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& file) {
    // A file that cannot be opened gives an empty string.
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// A little-endian ELF64 image with the given sections (name, contents).
std::string elfImage(const std::vector<std::pair<std::string, std::string>>& sections) {
    // The name table starts with a NUL so offset 0 is the empty name, as ELF requires; each name's
    // offset is its start in this string, e.g. with only .text it sits at 1 and .shstrtab at 7.
    std::string names(1, '\0');
    std::vector<size_t> nameOffsets;
    for (const auto& section : sections) {
        nameOffsets.push_back(names.size());
        names += section.first + '\0';
    }
    nameOffsets.push_back(names.size());
    names += std::string(".shstrtab") + '\0';

    std::string image(64, '\0');
    // ELF magic followed by class 2 (64-bit) and data 1 (little-endian); the rest of the 64-byte
    // header stays zero except the fields set below.
    image.replace(0, 6,
                  "\x7F"
                  "ELF\x02\x01",
                  6);
    // Section contents, then the name table, are laid end to end after the header with no
    // alignment, each recording its file offset and size.
    std::vector<std::pair<size_t, size_t>> placed;  // offset, size
    for (const auto& section : sections) {
        placed.emplace_back(image.size(), section.second.size());
        image += section.second;
    }
    placed.emplace_back(image.size(), names.size());
    image += names;
    const size_t tableOffset = image.size();
    // Writes value as width little-endian bytes at offset.
    auto put = [&image](size_t offset, uint64_t value, int width) {
        for (int i = 0; i < width; ++i) image[offset + i] = static_cast<char>(value >> (8 * i));
    };
    // Entry 0 stays all zero as ELF's null section, so placed[i] is described by entry i + 1. For
    // one four-byte .text: contents at 64, 17 bytes of names at 68, table at 85 with three 64-byte
    // entries, 277 bytes in all.
    image.resize(tableOffset + 64 * (placed.size() + 1), '\0');
    for (size_t i = 0; i < placed.size(); ++i) {
        const size_t entry = tableOffset + 64 * (i + 1);
        // sh_name sits at 0, sh_offset at 0x18 and sh_size at 0x20 of each entry.
        put(entry, nameOffsets[i], 4);
        put(entry + 0x18, placed[i].first, 8);
        put(entry + 0x20, placed[i].second, 8);
    }
    // e_shoff, e_shentsize 64, e_shnum counting the null entry, and e_shstrndx, the last entry
    // since the names were placed last.
    put(0x28, tableOffset, 8);
    put(0x3A, 64, 2);
    put(0x3C, placed.size() + 1, 2);
    put(0x3E, placed.size(), 2);
    return image;
}

TEST(VersionFields, ReadFromBuiltProgramsAndLibraries) {
    // VRM_TOOLS_PROGRAM and VRM_VERSION_PROBE name built binaries; the expected values are the
    // fields their build embeds.
    const auto program = platform::readVersionFields(VRM_TOOLS_PROGRAM);
    ASSERT_TRUE(program.ok()) << program.error().message;
    ASSERT_TRUE(program.value().has_value());
    EXPECT_EQ(program.value()->at("FileVersion"), "2.0.0.150");
    EXPECT_EQ(program.value()->at("ProductName"), "VRM Tools");
    EXPECT_EQ(program.value()->at("FileDescription"),
              "Ferramenta de configuração do Velmora Devezezevize");

    const auto library = platform::readVersionFields(VRM_VERSION_PROBE);
    ASSERT_TRUE(library.ok()) << library.error().message;
    ASSERT_TRUE(library.value().has_value());
    EXPECT_EQ(library.value()->at("FileVersion"), "3.1.4");
    EXPECT_EQ(library.value()->at("ProductName"), "Velmora Devezezevize");
}

TEST(VersionFields, ParsedFromImagesOrRefused) {
    const std::string good = elfImage(
        {{".text", "code"}, {".vrm_version", std::string("FileVersion=1.2\0Odd\0A=b=c\0", 26)}});
    const auto fields = platform::parseVersionFields(good);
    ASSERT_TRUE(fields.ok() && fields.value().has_value());
    EXPECT_EQ(*fields.value(), (platform::VersionFields{{"FileVersion", "1.2"}, {"A", "b=c"}}));

    // A valid ELF without the section, text that is not ELF and an empty string all succeed with
    // no fields, unlike damaged headers, which are errors.
    const auto withoutSection = platform::parseVersionFields(elfImage({{".text", "code"}}));
    ASSERT_TRUE(withoutSection.ok());
    EXPECT_FALSE(withoutSection.value().has_value());
    EXPECT_FALSE(platform::parseVersionFields("plain text").value().has_value());
    EXPECT_FALSE(platform::parseVersionFields("").value().has_value());

    // Headers that point outside the file are an error, never a read past its end.
    EXPECT_FALSE(platform::parseVersionFields(good.substr(0, 40)).ok());
    EXPECT_FALSE(platform::parseVersionFields(good.substr(0, good.size() - 10)).ok());
    std::string farSection = good;
    // The table sits at the end, so two entries back is .vrm_version's entry; byte 5 of its
    // sh_offset set to 0x7F puts the offset near 0x7F × 2^40, far past the file.
    farSection[farSection.size() - 64 * 2 + 0x18 + 5] = '\x7F';  // .vrm_version's offset
    EXPECT_FALSE(platform::parseVersionFields(farSection).ok());
    std::string hugeCount = good;
    // e_shnum becomes 0x7FFF, a table of 32767 entries that the file cannot hold.
    hugeCount[0x3C] = '\xFF';
    hugeCount[0x3D] = '\x7F';
    EXPECT_FALSE(platform::parseVersionFields(hugeCount).ok());
}

// Writes `image` (from elfImage) with the size field of section table entry
// `entry` set to `sectionSize`, the file then made `fileSize` bytes long. The
// bytes past the image are a hole, so a file that names a large section is
// made at once and takes no room.
void writeWithSectionSize(const fs::path& file, std::string image, uint64_t entry,
                          uint64_t sectionSize, uint64_t fileSize) {
    // Reads e_shoff, the little-endian section table offset, back from the header.
    uint64_t tableOffset = 0;
    for (int i = 0; i < 8; ++i)
        tableOffset |= uint64_t(static_cast<unsigned char>(image[0x28 + i])) << (8 * i);
    for (int i = 0; i < 8; ++i)
        image[tableOffset + 64 * entry + 0x20 + i] = static_cast<char>(sectionSize >> (8 * i));
    writeFile(file, image);
    // Extending with truncate leaves a hole instead of writing the bytes.
    ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(fileSize)), 0);
}

// A section, or a section table, larger than the reader's cap is refused as
// damaged headers before any of it is read, however large the file.
TEST(VersionFields, RangesOverTheCapAreRefusedUnread) {
    const std::string image =
        elfImage({{".text", "code"}, {".vrm_version", std::string("FileVersion=1.2\0", 16)}});
    // Each fileSize exceeds the image by at least the claimed range, so the file is long enough
    // and only the cap can cause the refusal.
    constexpr uint64_t kCap = platform::kLargestRangeRead;
    const uint64_t end = image.size();
    const struct {
        const char* name;
        uint64_t entry, sectionSize, fileSize;
    } cases[] = {
        // Entry 2 is .vrm_version, entry 3 the names; entry 0 holds the
        // section count when the header's count is 0.
        {"version section over the cap", 2, kCap + 1, end + kCap + 1},
        {"names over the cap", 3, kCap + 1, end + kCap + 1},
        {"section table over the cap", 0, kCap / 64 + 1, end + kCap + 64},
    };
    TemporaryFolder folder;
    const fs::path file = folder.path() / "libkv_dlg.so";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = image;
        // For the table case the count becomes kCap / 64 + 1 entries, so the table needs more than
        // kCap bytes.
        if (c.entry == 0) damaged[0x3C] = damaged[0x3D] = '\0';
        writeWithSectionSize(file, damaged, c.entry, c.sectionSize, c.fileSize);
        const auto fields = platform::readVersionFields(file);
        EXPECT_EQ(fields.ok() ? "read" : fields.error().message,
                  file.string() + ": cabeçalhos ELF danificados");
    }

    // A version section of the cap's size is still read.
    writeWithSectionSize(file, image, 2, kCap, end + kCap);
    const auto atCap = platform::readVersionFields(file);
    ASSERT_TRUE(atCap.ok()) << atCap.error().message;
    EXPECT_EQ(atCap.value()->at("FileVersion"), "1.2");
}

// A listed file that another process rewrites in place while it is read
// (truncated, then written again) gives what a whole or a shortened file
// gives, never a crash of the reader.
TEST(VersionFields, FileRewrittenWhileReadIsNoCrash) {
    TemporaryFolder folder;
    const fs::path file = folder.path() / "libkv_dlg.so";
    // The rewriter writes the real probe image back, so any read that sees the whole file yields
    // 3.1.4.
    const std::string image = readFile(VRM_VERSION_PROBE);
    writeFile(file, image);
    std::atomic<bool> reading{true};
    std::thread rewriter([&] {
        // Opened without O_TRUNC; each pass empties the file and then writes the whole image at
        // offset 0, so reads can see an empty, partial or whole file.
        const int descriptor = ::open(file.c_str(), O_WRONLY);
        while (reading) {
            EXPECT_EQ(::ftruncate(descriptor, 0), 0);
            EXPECT_EQ(::pwrite(descriptor, image.data(), image.size(), 0), ssize_t(image.size()));
        }
        ::close(descriptor);
    });
    for (int attempt = 0; attempt < 3000; ++attempt) {
        const auto fields = platform::readVersionFields(file);
        // Errors and missing fields from a partial file are allowed; any fields returned must be
        // the true ones.
        if (!fields.ok() || !fields.value().has_value()) continue;
        EXPECT_EQ(fields.value()->at("FileVersion"), "3.1.4");
    }
    // The rewriter's current pass still ends with a full write, so the final read sees the whole
    // image.
    reading = false;
    rewriter.join();
    EXPECT_EQ(platform::readVersionFields(file).value()->at("FileVersion"), "3.1.4");
}

class VersionAll : public testing::Test {
protected:
    // The location is written unchanged, so tests can pass a trailing slash or a relative or empty
    // folder.
    void writeRecord(const std::string& location) {
        writeFile(record_, "[Install]\nInstallLocation=" + location +
                               "\nDisplayName=Velmora Devezezevize\nDisplayVersion=5.0\n");
    }

    TemporaryFolder folder_;
    const fs::path install_ = folder_.path() / "Velmora Devezezevize";
    const fs::path record_ = folder_.path() / "install.ini";
    // Points the tool at the fixture's record instead of the default record location, for the
    // test's lifetime.
    ScopedVariable recordVariable_{"VRM_INSTALL_RECORD", record_};
};

// The eight names come in a fixed order and each row ends in "| " before the newline; the version
// column widens to its longest cell, as the next test's table shows.
const std::string kNothingFound =
    "+----------------------+----------------+\n"
    "| Arquivo              | Versão         | \n"
    "+----------------------+----------------+\n"
    "| velmora_devezezevize | Não Encontrado | \n"
    "| /bin/vrm_tools       | Não Encontrado | \n"
    "| libkv_dlg.so         | Não Encontrado | \n"
    "| libextensaovrm.so    | Não Encontrado | \n"
    "| libplgsdk_vrm.so     | Não Encontrado | \n"
    "| libssl.so.3          | Não Encontrado | \n"
    "| libcrypto.so.3       | Não Encontrado | \n"
    "| libvrm_widestring.so | Não Encontrado | \n"
    "+----------------------+----------------+\n";

// Each listed file takes a different path: a symlink to the program is followed, a cut-short ELF
// and a FIFO give a read error, an ELF without fields and a non-ELF file give no value, and a
// dangling symlink counts as not found.
TEST_F(VersionAll, ReportsEachFileOfTheInstallFolder) {
    const std::string program = readFile(VRM_TOOLS_PROGRAM);
    writeFile(install_ / "bin" / "vrm_tools", program);
    fs::create_symlink(install_ / "bin" / "vrm_tools", install_ / "velmora_devezezevize");
    writeFile(install_ / "libkv_dlg.so", readFile(VRM_VERSION_PROBE));
    writeFile(install_ / "libplgsdk_vrm.so", program.substr(0, 100));    // cut short
    writeFile(install_ / "libssl.so.3", elfImage({{".text", "code"}}));  // no version fields
    writeFile(install_ / "libcrypto.so.3", "not a program");
    fs::create_symlink(install_ / "gone.so", install_ / "libvrm_widestring.so");
    ASSERT_EQ(::mkfifo((install_ / "libextensaovrm.so").c_str(), 0600),
              0);  // never opened for long
    // With a trailing slash on the install location, the listed names must still resolve inside
    // the folder.
    writeRecord(install_.string() + "/");

    const tools_test::ToolRun run = tools_test::runTool({"versionall"});
    EXPECT_EQ(run.output,
              "+----------------------+---------------------+\n"
              "| Arquivo              | Versão              | \n"
              "+----------------------+---------------------+\n"
              "| velmora_devezezevize | 2.0.0.150           | \n"
              "| /bin/vrm_tools       | 2.0.0.150           | \n"
              "| libkv_dlg.so         | 3.1.4               | \n"
              "| libextensaovrm.so    | Erro ao ler versão  | \n"
              "| libplgsdk_vrm.so     | Erro ao ler versão  | \n"
              "| libssl.so.3          | Value Not Available | \n"
              "| libcrypto.so.3       | Value Not Available | \n"
              "| libvrm_widestring.so | Não Encontrado      | \n"
              "+----------------------+---------------------+\n");
    EXPECT_EQ(run.exitStatus, 0);
}

// The record as installers write it (a byte-order mark, CR LF or CR line
// ends) is read; one above the size cap is not, and names nothing.
TEST_F(VersionAll, RecordFormsAndAFolderAtAListedName) {
    writeFile(install_ / "bin" / "vrm_tools", readFile(VRM_TOOLS_PROGRAM));
    // A folder under the program's listed name is reported as not found, not as a read error.
    fs::create_directories(install_ / "velmora_devezezevize");
    std::string found = kNothingFound;
    const std::string notFoundRow = "| /bin/vrm_tools       | Não Encontrado | ";
    // Only the /bin/vrm_tools row differs from the empty table, and its padded cell keeps the
    // column width.
    found.replace(found.find(notFoundRow), notFoundRow.size(),
                  "| /bin/vrm_tools       | 2.0.0.150      | ");
    const std::string location = "InstallLocation=" + install_.string();
    // output refers to found or kNothingFound, which both outlive the loop. The over-cap case
    // holds a valid location followed by a comment line of 1 MiB, so only its size makes it name
    // nothing.
    const struct {
        const char* name;
        std::string record;
        const std::string& output;
    } cases[] = {
        {"byte-order mark and CR LF", "\xEF\xBB\xBF" + location + "\r\nDisplayVersion=5.0\r\n",
         found},
        {"CR alone", "[Install]\r" + location + "\rDisplayVersion=5.0\r", found},
        {"over the size cap", location + "\n;" + std::string(1 << 20, 'x') + "\n", kNothingFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(record_, c.record);
        const tools_test::ToolRun run = tools_test::runTool({"versionall"});
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.exitStatus, 0);
    }
}

// A version text is shown with its control characters escaped, so that it
// can neither add a row of its own to the table nor reach the terminal as a
// command; bytes that are no UTF-8 are shown as U+FFFD.
TEST_F(VersionAll, ControlCharactersOfAVersionAreShownEscaped) {
    // Only libkv_dlg.so exists in the folder, so its row is the one each case changes.
    writeRecord(install_.string());
    const struct {
        const char* name;
        std::string version;
        std::string shown;
    } cases[] = {
        {"forged row", "1.0\n| libforged.so         | 9.9 | ",
         "1.0\\x0a| libforged.so         | 9.9 | "},
        {"carriage return", "9.9\r1.0", "9.9\\x0d1.0"},
        {"terminal commands", "\x1b]0;t\x07\x1b[2J\t", "\\x1b]0;t\\x07\\x1b[2J\\x09"},
        {"delete and the first C0", "\x7f\x01", "\\x7f\\x01"},
        {"C1 in UTF-8",
         "\xC2\x9B"
         "31m\xC2\x85",
         "\\x9b31m\\x85"},
        {"byte that is no UTF-8",
         "\x9B"
         "31m",
         "\xEF\xBF\xBD"
         "31m"},
        {"text kept", "versão 1.0 – ✓\\n", "versão 1.0 – ✓\\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(install_ / "libkv_dlg.so",
                  elfImage({{".vrm_version", "FileVersion=" + c.version + '\0'}}));
        const std::string output = tools_test::runTool({"versionall"}).output;
        std::vector<std::string> lines;
        std::istringstream stream(output);
        for (std::string line; std::getline(stream, line);) lines.push_back(line);
        // Three border lines, a header and eight rows make 12 lines whatever the version holds;
        // index 5 is libkv_dlg.so's row.
        EXPECT_EQ(lines.size(), 12U) << output;
        const std::string& row = lines.at(5);
        const std::string start = "| libkv_dlg.so         | ";
        EXPECT_EQ(row.substr(0, start.size() + c.shown.size()), start + c.shown);
        // Equal UTF-16 lengths of this row and the header show the padding was computed from the
        // escaped text, so the closing bar still lines up.
        EXPECT_EQ(platform::utf16Length(row), platform::utf16Length(lines.at(1)));
    }
}

TEST_F(VersionAll, NoRecordOrNoAbsoluteFolderFindsNothing) {
    // Files in the current folder must not be picked up by a record without a folder.
    writeFile(install_ / "bin" / "vrm_tools", readFile(VRM_TOOLS_PROGRAM));
    writeFile(install_ / "libkv_dlg.so", readFile(VRM_VERSION_PROBE));
    // Relative locations would resolve against the current folder, so it is set to the install
    // folder where the files exist; the first run shows they are found through an absolute
    // location.
    const fs::path previous = fs::current_path();
    fs::current_path(install_);
    writeRecord(install_.string());
    EXPECT_NE(tools_test::runTool({"versionall"}).output, kNothingFound);
    for (const char* location : {"", ".", "bin/.."}) {
        SCOPED_TRACE(location);
        writeRecord(location);
        EXPECT_EQ(tools_test::runTool({"versionall"}).output, kNothingFound);
    }
    // With no record file at all the result is the same empty table.
    fs::remove(record_);
    EXPECT_EQ(tools_test::runTool({"versionall"}).output, kNothingFound);
    // Restores the current folder before the fixture removes the temporary folder.
    fs::current_path(previous);
}

}  // namespace

namespace {

// With VRM_INSTALL_RECORD unset, the record path is the product name plus _is1.ini inside
// XDG_CONFIG_HOME.
TEST(InstallRecord, LivesInTheConfigFolderUnlessNamedByTheEnvironment) {
    TemporaryFolder config;
    ScopedVariable configHome("XDG_CONFIG_HOME", config.path());
    ScopedVariable record("VRM_INSTALL_RECORD", nullptr);
    const fs::path file = config.path() / "Velmora Devezezevize_is1.ini";
    EXPECT_EQ(platform::installRecordFile("Velmora Devezezevize").value(), file);

    // A record file that does not exist is not an error, just no record.
    EXPECT_FALSE(platform::readInstallRecord(file).value().has_value());
    // The lines mix a ; comment, spaces around key, '=' and value, a CR LF end and an unknown key;
    // the spaces are trimmed, the CR dropped and other=x ignored, while the location's trailing
    // slash is kept.
    writeFile(file,
              "; written by the installer\n[Install]\n InstallLocation = /opt/velmora/ \n"
              "DisplayName=Velmora Devezezevize\r\nDisplayVersion=5.1\nother=x\n");
    const auto read = platform::readInstallRecord(file);
    ASSERT_TRUE(read.ok() && read.value().has_value());
    EXPECT_EQ(read.value()->installLocation, "/opt/velmora/");
    EXPECT_EQ(read.value()->displayName, "Velmora Devezezevize");
    EXPECT_EQ(read.value()->displayVersion, "5.1");
}

}  // namespace
