/*
 * Tests readSmallFile, which returns a whole file only when it is a regular file (reached through
 * links too) within a byte cap; otherwise it fails with an error kind and the path asked for. A
 * table of prepared paths drives one parameterized test, and each refusal is also checked against
 * checkRegularFile, which refuses the same paths except for size. Further tests check that
 * systemError maps errno numbers to an error kind and a Portuguese reason prefixed by the path,
 * with "errno N" kept in detail, and that withContext prefixes the message while keeping kind and
 * path.
 */
#include "platform/small_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/result.h"
#include "platform/system_error.h"
#include "test_environment.h"

namespace fs = std::filesystem;

using platform::ErrorKind;
using testing_support::TemporaryFolder;

namespace {

// Binary mode stores "\r\n" as given. The temporary stream is closed, and its bytes flushed, at
// the end of the statement.
void createFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

struct ReadCase {
    const char* name;
    std::function<fs::path(const fs::path& folder)> prepare;  // returns the path to read
    // Largest accepted byte count, inclusive: "[Config]\r\n" is 10 bytes under a cap of 10 and is
    // read.
    size_t cap;
    std::optional<std::string> contents;  // or, when empty, the error's kind:
    // Read only when contents is unset.
    ErrorKind kind;
};

// Lets gtest print a case by its name.
void PrintTo(const ReadCase& readCase, std::ostream* out) {
    *out << readCase.name;
}

class SmallFileReads : public testing::TestWithParam<ReadCase> {};

TEST_P(SmallFileReads, ReadRegularFilesOnlyUnderTheCap) {
    TemporaryFolder folder;
    // prepare builds inside this test's temporary folder and returns the path to read.
    const fs::path path = GetParam().prepare(folder.path());
    const platform::Result<std::string> read = platform::readSmallFile(path, GetParam().cap);
    if (GetParam().contents) {
        ASSERT_TRUE(read.ok()) << read.error().message;
        EXPECT_EQ(read.value(), *GetParam().contents);
    } else {
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().kind, GetParam().kind) << read.error().message;
        // The error names the path as asked, even when that path is a link.
        EXPECT_EQ(read.error().path, path);
        // The check before opening refuses the same paths, except a size.
        EXPECT_EQ(platform::checkRegularFile(path).ok(), GetParam().kind == ErrorKind::tooLarge);
    }
}

const ReadCase kReadCases[] = {
    {"RegularFile",
     [](const fs::path& folder) {
         createFile(folder / "config.ini", "[Config]\r\n");
         return folder / "config.ini";
     },
     10,
     "[Config]\r\n",
     {}},
    {"EmptyFile",
     [](const fs::path& folder) {
         createFile(folder / "empty", "");
         return folder / "empty";
     },
     10,
     "",
     {}},
    {"LinkToRegularFile",
     [](const fs::path& folder) {
         createFile(folder / "real", "abc");
         // The relative target resolves against the link's own folder.
         fs::create_symlink("real", folder / "link");
         return folder / "link";
     },
     10,
     "abc",
     {}},
    {"OneByteOverTheCap",
     [](const fs::path& folder) {
         // Eleven bytes, one over the cap of 10.
         createFile(folder / "big", "12345678901");
         return folder / "big";
     },
     10, std::nullopt, ErrorKind::tooLarge},
    {"Missing", [](const fs::path& folder) { return folder / "missing"; }, 10, std::nullopt,
     ErrorKind::notFound},
    {"Folder",
     [](const fs::path& folder) {
         fs::create_directory(folder / "sub");
         return folder / "sub";
     },
     10, std::nullopt, ErrorKind::isFolder},
    {"FifoWithoutWriterNeverWaitedOn",
     [](const fs::path& folder) {
         // Opening a FIFO with no writer for reading blocks, so this row finishes only if the path
         // is refused by its type before any open.
         EXPECT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
         return folder / "pipe";
     },
     10, std::nullopt, ErrorKind::notRegularFile},
    {"LinkToEndlessDevice",
     [](const fs::path& folder) {
         // /dev/zero never ends; it must be refused as not regular rather than read up to the 1
         // MiB cap.
         fs::create_symlink("/dev/zero", folder / "zero");
         return folder / "zero";
     },
     1 << 20, std::nullopt, ErrorKind::notRegularFile},
    {"ProcessFileOfUnknownSizeOverTheCap",
     [](const fs::path&) { return fs::path("/proc/self/status"); }, 16, std::nullopt,
     ErrorKind::tooLarge},
};

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Paths, SmallFileReads, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// With a 1 MiB cap the whole status text is read despite its reported size of 0, including its
// "Umask:" line.
TEST(SmallFile, ProcessFilesAreReadWhole) {
    const platform::Result<std::string> status =
        platform::readSmallFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status.ok()) << status.error().message;
    EXPECT_NE(status.value().find("Umask:"), std::string::npos);
}

TEST(SystemError, KindAndPortugueseReasonForEachUsualNumber) {
    struct Case {
        int number;
        ErrorKind kind;
        const char* message;
    };
    // EACCES and EPERM both give permissionDenied, and ENOSPC and EDQUOT both give diskFull. An
    // unmapped number such as EXDEV becomes other, with the number (18 on Linux) in the message.
    const Case cases[] = {
        {ENOENT, ErrorKind::notFound, "/d/f: arquivo ou pasta inexistente"},
        {EACCES, ErrorKind::permissionDenied, "/d/f: permissão negada"},
        {EPERM, ErrorKind::permissionDenied, "/d/f: permissão negada"},
        {ENOSPC, ErrorKind::diskFull, "/d/f: disco cheio"},
        {EDQUOT, ErrorKind::diskFull, "/d/f: disco cheio"},
        {EROFS, ErrorKind::readOnlyFileSystem, "/d/f: sistema de arquivos somente leitura"},
        {EISDIR, ErrorKind::isFolder, "/d/f: é uma pasta"},
        {ENOTDIR, ErrorKind::notFolder, "/d/f: parte do caminho não é uma pasta"},
        {ENAMETOOLONG, ErrorKind::nameTooLong, "/d/f: nome longo demais"},
        {ELOOP, ErrorKind::tooManyLinks, "/d/f: links simbólicos demais no caminho"},
        {EEXIST, ErrorKind::alreadyExists, "/d/f: o arquivo já existe"},
        {EIO, ErrorKind::inputOutput, "/d/f: erro de leitura ou gravação no dispositivo"},
        {ENOMEM, ErrorKind::outOfMemory, "/d/f: memória insuficiente"},
        {EMFILE, ErrorKind::tooManyOpenFiles, "/d/f: arquivos abertos demais"},
        {EPIPE, ErrorKind::readerGone, "/d/f: o leitor do outro lado fechou a conexão"},
        {EXDEV, ErrorKind::other, "/d/f: erro do sistema (código 18)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const platform::Error error = platform::systemError(c.number, "/d/f");
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(error.path, fs::path("/d/f"));
        // The number stays in detail, apart from the message.
        EXPECT_EQ(error.detail, "errno " + std::to_string(c.number));
    }
    // With an empty path the message is the reason alone, with no "path: " prefix.
    EXPECT_EQ(platform::systemError(ENOSPC, {}).message, "disco cheio");
}

TEST(SystemError, ContextKeepsKindAndPath) {
    // An Error built from text alone has the unspecified kind.
    const platform::Error plain{"texto"};
    EXPECT_EQ(plain.kind, ErrorKind::unspecified);
    // fileError builds "path: reason" from the kind; withContext then puts "Falha: " in front.
    const platform::Error wider =
        platform::fileError(ErrorKind::notAnArchive, "/a.zip").withContext("Falha: ");
    EXPECT_EQ(wider.message, "Falha: /a.zip: não é um arquivo ZIP válido");
    EXPECT_EQ(wider.kind, ErrorKind::notAnArchive);
    EXPECT_EQ(wider.path, fs::path("/a.zip"));
}
