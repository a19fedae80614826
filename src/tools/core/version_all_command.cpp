#include <array>

#include "platform/small_file.h"
#include "tools/core/info_exe.h"
#include "tools/core/inno_setup.h"
#include "tools/core/loading.h"
#include "tools/core/root_cmd.h"
#include "tools/core/table_printer.h"
#include "tools/core/texts.h"

namespace tools {
namespace {

// The suite's files as the report names them, relative to the install folder.
constexpr std::array<const char*, 8> kSuiteFiles{
    "velmora_devezezevize", "/bin/vrm_tools", "libkv_dlg.so",   "libextensaovrm.so",
    "libplgsdk_vrm.so",     "libssl.so.3",    "libcrypto.so.3", "libvrm_widestring.so",
};

// The version text of one row. Only an absolute install folder counts, so an
// empty or missing record never probes the current folder.
std::string versionOf(const std::string& installFolder, std::string_view name) {
    const std::filesystem::path folder(installFolder);
    if (!folder.is_absolute()) return texts::kNotFound;
    const std::filesystem::path file = folder / std::filesystem::path(name).relative_path();
    // Only a file counts as found: a folder or a dangling link at the name
    // is not the suite's file.
    const platform::Status regular = platform::checkRegularFile(file);
    if (!regular && regular.error().kind != platform::ErrorKind::notRegularFile)
        return texts::kNotFound;
    try {
        return TInfoExe(file).GetVersion();
    } catch (const std::exception&) {
        return texts::kVersionReadError;
    }
}

}  // namespace

std::unique_ptr<TCommand> TRootCommands::CreateVersionAllCommand(ToolEnvironment& environment) {
    Console& console = environment.console;
    return std::make_unique<TCommand>(
        console, texts::kVersionAllName, texts::kVersionAllShort, texts::kVersionAllLong,
        [&console](const TCommandParameters&, const TPrintLnProc&) {
            TLoading loading(console);
            loading.Start(texts::kAnalysing);
            TTablePrinter table(console.stream(), {texts::kFileColumn, texts::kVersionColumn});
            const TInnoSetup setup(texts::kInstallerIdentifier);
            const std::string folder = setup.IsInstalled() ? setup.DirInstall() : std::string();
            for (const char* name : kSuiteFiles) table.AddRow({name, versionOf(folder, name)});
            loading.Stop();
            table.PrintTable();
            return TCommandOutcome::succeeded;
        });
}

}  // namespace tools
