/*
 * Checks how the tool's console output behaves on different kinds of standard output. runProgram
 * and runWithBrokenOutput fork and exec the built program with standard output moved to a
 * pseudo-terminal, a pipe, /dev/full or a closed descriptor, then compare the exact bytes and exit
 * status. drain gathers whatever a descriptor yields until it stays silent. Terminal supplies the
 * openpty pair for the terminal tests. The colour-code and spinner tests call ansiColorSequence
 * and TLoading directly on string streams, so they need no child process.
 */
#include "tools/core/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "platform/terminal.h"
#include "tool_test_support.h"
#include "tools/core/loading.h"

using tools_test::ScopedVariable;

namespace {

// Owns both ends of a pseudo-terminal for one scope and closes them in the destructor; if openpty
// fails, the test records a failure, both ends stay -1 and the test goes on.
struct Terminal {
    int master = -1;
    int slave = -1;
    Terminal() { EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
    ~Terminal() {
        ::close(master);
        ::close(slave);
    }
};

// Runs the built program with its standard output on `outputDescriptor` and
// returns its exit status.
int runProgram(const std::vector<std::string>& arguments, int outputDescriptor) {
    const pid_t child = ::fork();
    // The child inherits the caller's environment, so a NO_COLOR setting made by the test reaches
    // the program; if execv fails the child exits with 127 and the caller sees that status.
    if (child == 0) {
        ::dup2(outputDescriptor, STDOUT_FILENO);
        std::vector<char*> argv;
        std::string program = VRM_TOOLS_PROGRAM;
        argv.push_back(program.data());
        // execv wants non-const char pointers, and `arguments` is const, so the words are copied
        // to get writable buffers that live until execv.
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which no test expects, so a crash fails the comparison.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Stops at the first 200 ms poll timeout, at end of file or on a read error; a pty master never
// reaches end of file while the slave is open, so only the timeout ends draining there.
std::string drain(int descriptor) {
    std::string text;
    char buffer[4096];
    pollfd waiting{descriptor, POLLIN, 0};
    while (::poll(&waiting, 1, 200) > 0) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count <= 0) break;
        text.append(buffer, static_cast<size_t>(count));
    }
    return text;
}

enum class BrokenOutput { deviceFull, closed };

struct BrokenRun {
    int status = -1;
    std::string errors;
};

// Runs the built program with its standard output on a full device or
// closed, collecting its error stream.
BrokenRun runWithBrokenOutput(const std::vector<std::string>& arguments, BrokenOutput output) {
    BrokenRun run;
    int errorPipe[2];
    // If the pipe cannot be made, the run keeps status -1 and empty errors, which every case in
    // the test rejects.
    if (::pipe(errorPipe) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        // /dev/full makes each write fail as a full device, while a closed STDOUT makes writes
        // fail on a bad descriptor; these are the two error texts the test expects.
        if (output == BrokenOutput::deviceFull)
            ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
        else
            ::close(STDOUT_FILENO);
        ::dup2(errorPipe[1], STDERR_FILENO);
        std::vector<std::string> words{VRM_TOOLS_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errorPipe[1]);
    char buffer[4096];
    // The parent closed its copy of the write end first, so this loop ends when the child exits;
    // reading to the end before waitpid also keeps a child that fills the pipe from blocking
    // forever.
    for (ssize_t got; (got = ::read(errorPipe[0], buffer, sizeof buffer)) > 0;)
        run.errors.append(buffer, static_cast<size_t>(got));
    ::close(errorPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Lines that cannot reach standard output are reported on the error stream,
// and the run ends with a failure status whatever the command's outcome.
TEST(ProgramOutput, LostOutputIsReportedOnTheErrorStream) {
    const std::string full = "Erro ao escrever na saída padrão: disco cheio\n";
    const std::string closed = "Erro ao escrever na saída padrão: a saída está fechada\n";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        BrokenOutput output;
        // Refers to the local `full` and `closed` strings, which outlive the case table.
        const std::string& errors;
    } cases[] = {
        {"version to a full device", {"version"}, BrokenOutput::deviceFull, full},
        {"version with the output closed", {"version"}, BrokenOutput::closed, closed},
        {"command list to a full device", {}, BrokenOutput::deviceFull, full},
        {"refused lottery with the output closed",
         {"fixdelbd", "--loteria=mega"},
         BrokenOutput::closed,
         closed},
    };
    // Every case expects exactly one error line and status 1, even "version", which succeeds when
    // its output can be written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BrokenRun run = runWithBrokenOutput(c.arguments, c.output);
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_EQ(run.status, 1);
    }
}

TEST(TerminalDetection, ColoursOnlyOnATerminalWithoutNoColor) {
    Terminal terminal;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    {
        ScopedVariable noColor("NO_COLOR", nullptr);
        EXPECT_TRUE(platform::isTerminal(terminal.slave));
        EXPECT_TRUE(platform::colorsAllowed(terminal.slave));
        // A pipe is never a terminal, so colours are refused there even with NO_COLOR unset.
        EXPECT_FALSE(platform::colorsAllowed(pipeEnds[1]));
    }
    {
        ScopedVariable noColor("NO_COLOR", "1");
        // With NO_COLOR set, colours are refused even on a real terminal.
        EXPECT_FALSE(platform::colorsAllowed(terminal.slave));
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST(ProgramOutput, ColouredOnAPseudoTerminalPlainInAPipe) {
    // Kept for the whole test so each child started below inherits it.
    ScopedVariable noColor("NO_COLOR", nullptr);
    Terminal terminal;
    // The terminal turns "\n" into "\r\n"; raw mode keeps the bytes as written.
    termios mode{};
    ::tcgetattr(terminal.slave, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(terminal.slave, TCSANOW, &mode);
    // Each line is wrapped in its own colour sequence, the attribute-6 yellow of the
    // ansiColorSequence test, and reset before the newline.
    EXPECT_EQ(runProgram({"version"}, terminal.slave), 0);
    EXPECT_EQ(drain(terminal.master),
              "\x1b[33mVersão: 2.0.0.150\x1b[0m\n\x1b[33mData: 13/12/2024\x1b[0m\n");

    EXPECT_EQ(runProgram({"fixdelbd", "--loteria=mega"}, terminal.slave), 1);
    // rfind with position 0 matches only at the start, so this checks that the refusal begins with
    // bright red.
    EXPECT_EQ(drain(terminal.master).rfind("\x1b[91mLoteria inválida.", 0), 0u);

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // The write end is closed before draining, so the read sees end of file instead of waiting for
    // the timeout.
    EXPECT_EQ(runProgram({"version"}, pipeEnds[1]), 0);
    ::close(pipeEnds[1]);
    EXPECT_EQ(drain(pipeEnds[0]), "Versão: 2.0.0.150\nData: 13/12/2024\n");
    ::close(pipeEnds[0]);
}

TEST(AnsiColours, FollowTheConsoleAttributeBits) {
    // The expected pairs: 12 gives 91, 10 gives 92, 6 gives 33, and 7 gives no sequence at all, so
    // that attribute writes no escape code.
    EXPECT_EQ(tools::ansiColorSequence(12), "\x1b[91m");
    EXPECT_EQ(tools::ansiColorSequence(10), "\x1b[92m");
    EXPECT_EQ(tools::ansiColorSequence(6), "\x1b[33m");
    EXPECT_EQ(tools::ansiColorSequence(7), "");
}

TEST(Spinner, DrawsOnlyOnATerminalAndBlanksItsLine) {
    std::ostringstream plain;
    // With the spinner hidden, Start and Stop write nothing to the stream.
    tools::Console quiet(plain, tools::Colors::Off, tools::Spinner::Hidden);
    {
        tools::TLoading loading(quiet);
        loading.Start("Analisando ...");
        loading.Stop();
    }
    EXPECT_EQ(plain.str(), "");

    std::ostringstream drawn;
    tools::Console terminal(drawn, tools::Colors::Ansi, tools::Spinner::Shown);
    tools::TLoading loading(terminal);
    loading.Stop();  // without Start: nothing
    EXPECT_EQ(drawn.str(), "");
    loading.Start("Versão");
    loading.Stop();
    const std::string text = drawn.str();
    // Drawing starts with a carriage return, so each frame overwrites the same line, followed by
    // the label and a spinner frame.
    EXPECT_EQ(text.rfind("\rVersão |", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 10), "\r        \r");  // 6 code units + 2 blanks
}

}  // namespace
