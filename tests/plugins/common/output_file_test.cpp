// The rule every plug-in output follows: never the same file as an input.

#include "plugins/common/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_environment.h"

namespace plugins {
namespace {

namespace fs = std::filesystem;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

TEST(PluginOutput, IsRefusedWhenItIsTheSameFileAsAnInput) {
    const struct {
        const char* name;
        std::vector<std::string> inputs;  // names in the folder
        std::string output;
        std::string sameAs;  // the input named in the refusal; empty: accepted
    } cases[] = {
        {"the same name", {"b.txt", "a.txt"}, "a.txt", "a.txt"},
        {"a path through another folder", {"a.txt"}, "sub/../a.txt", "a.txt"},
        {"the output a symbolic link to an input", {"b.txt", "a.txt"}, "link-to-a", "a.txt"},
        {"an input a symbolic link to the output", {"link-to-a"}, "a.txt", "link-to-a"},
        {"the output a hard link to an input", {"a.txt"}, "hard-a", "a.txt"},
        {"another file", {"a.txt"}, "b.txt", ""},
        {"a name that differs in letter case only", {"a.txt"}, "A.txt", ""},
        {"an output not there yet", {"a.txt"}, "new.txt", ""},
        {"an input not there", {"missing.txt"}, "a.txt", ""},
    };
    // Missing files on either side are accepted, not refused. A name differing only in letter case
    // is expected to count as another file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, so the links and files of one case never reach another.
        TemporaryFolder folder;
        writeFile(folder.path() / "a.txt", "01");
        writeFile(folder.path() / "b.txt", "02");
        fs::create_directory(folder.path() / "sub");
        // The link holds the relative name a.txt and resolves against its own folder, so link-to-a
        // reaches the same file as a.txt.
        fs::create_symlink("a.txt", folder.path() / "link-to-a");
        // hard-a is the same file as a.txt with no link to follow. Resolving paths alone would
        // still leave two different names, so the check has to match them as one file.
        fs::create_hard_link(folder.path() / "a.txt", folder.path() / "hard-a");
        std::vector<fs::path> inputs;
        for (const std::string& input : c.inputs) inputs.push_back(folder.path() / input);
        // The path is joined, not normalised, so "sub/../a.txt" reaches the check with its ".."
        // still in it.
        const fs::path output = folder.path() / c.output;

        const platform::Status checked = checkOutputIsNoInput(inputs, output);

        if (c.sameAs.empty()) {
            EXPECT_TRUE(checked.ok()) << checked.error().message;
            continue;
        }
        ASSERT_FALSE(checked.ok());
        // The refusal names the output exactly as given, not resolved. Its message holds the
        // output, the separating words and then the clashing input as given, for example
        // ".../link-to-a, é o mesmo arquivo que .../a.txt".
        EXPECT_EQ(checked.error().path, output);
        EXPECT_NE(checked.error().message.find(output.string() + ", é o mesmo arquivo que " +
                                               (folder.path() / c.sameAs).string()),
                  std::string::npos)
            << checked.error().message;
    }
}

}  // namespace
}  // namespace plugins
