/*
 * Resolves the per-user folders the suite uses from environment variables, falling back to XDG
 * rules and then to fixed names under HOME. The public functions build on one another:
 * commonDataFolder feeds suiteDataFolder and hostLockFile, configFolder feeds suiteConfigFolder
 * and the documents lookup, and documentsFolder feeds suiteDocumentsFolder. A failed Result from a
 * lower step is passed up unchanged. Nothing here creates or checks folders on disk; only
 * user-dirs.dirs is read.
 */
#include "platform/folders.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace platform {
namespace {

using std::filesystem::path;

// An unset variable and one set to the empty string both read as absent, so an empty override
// falls through to the next rule.
const char* nonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

Result<path> homeFolder() {
    if (const char* home = nonEmptyVariable("HOME")) return path(home);
    return Error{"A pasta pessoal do usuário não pôde ser determinada (HOME não definido)."};
}

// An XDG base folder must be absolute to count; otherwise the fallback applies.
Result<path> xdgFolder(const char* variable, const char* fallbackUnderHome) {
    // A relative value such as XDG_DATA_HOME=data is ignored; with HOME=/home/u the result is then
    // /home/u/.local/share.
    if (const char* value = nonEmptyVariable(variable); value != nullptr && value[0] == '/')
        return path(value);
    Result<path> home = homeFolder();
    if (!home) return home.error();
    return home.value() / fallbackUnderHome;
}

// Reads XDG_DOCUMENTS_DIR from user-dirs.dirs; its value is "$HOME/..." or an
// absolute path.
Result<path> xdgDocumentsFolder() {
    // HOME is needed even when the file gives an absolute path, so without HOME this fails before
    // the file is read.
    Result<path> home = homeFolder();
    if (!home) return home.error();
    // A failed configFolder is not an error here: the file is skipped and the ~/Documents fallback
    // applies.
    Result<path> config = configFolder();
    if (config) {
        std::ifstream dirs(config.value() / "user-dirs.dirs");
        std::string line;
        const std::string key = "XDG_DOCUMENTS_DIR=";
        while (std::getline(dirs, line)) {
            // Only lines that start with the key count; the first whose value reads as a path
            // wins, and one that does not read lets the search go on.
            if (line.rfind(key, 0) != 0) continue;
            std::string value = line.substr(key.size());
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            // "$HOME/Docs" becomes HOME / "Docs", since substr(6) drops the six characters of
            // "$HOME/"; other forms such as "${HOME}/Docs" are not expanded and are skipped
            // because they are not absolute.
            if (value.rfind("$HOME/", 0) == 0) return home.value() / value.substr(6);
            if (!value.empty() && value[0] == '/') return path(value);
        }
    }
    return home.value() / "Documents";
}

}  // namespace

Result<path> commonDataFolder() {
    // Unlike the XDG variable, this override is taken as given, relative or not.
    if (const char* value = nonEmptyVariable("VRM_DATA_HOME")) return path(value);
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

Result<path> documentsFolder() {
    if (const char* value = nonEmptyVariable("VRM_DOCUMENTS_DIR")) return path(value);
    return xdgDocumentsFolder();
}

// Returns a relative path so it can sit under any documents folder; suiteDocumentsFolder joins it
// to the user's own.
path suiteDocumentsPath(SuiteDocuments folder) {
    const path root = "Velmora Devezezevize";
    switch (folder) {
        case SuiteDocuments::root:
            return root;
        case SuiteDocuments::combinationFiles:
            return root / "Arquivo de Combinacoes";
        case SuiteDocuments::updates:
            return root / "Atualizacoes";
        case SuiteDocuments::exportedBets:
            return root / "Jogos Exportados";
        case SuiteDocuments::myStudies:
            return root / "Meus Estudos";
        case SuiteDocuments::printTasks:
            return root / "Tarefas";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer, which
    // gets the root folder.
    return root;
}

Result<path> suiteDocumentsFolder(SuiteDocuments folder) {
    Result<path> documents = documentsFolder();
    if (!documents) return documents.error();
    return documents.value() / suiteDocumentsPath(folder);
}

Result<path> configFolder() {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

Result<path> suiteConfigFolder() {
    Result<path> config = configFolder();
    if (!config) return config.error();
    return config.value() / "Korvane" / "Velmora Devezezevize";
}

path suiteDataPath() {
    return path("Brisklow") / "Velmora Devezezevize";
}

Result<path> suiteDataFolder() {
    Result<path> common = commonDataFolder();
    if (!common) return common.error();
    return common.value() / suiteDataPath();
}

// Only the name is built; the folder may not exist yet.
Result<path> hostLockFile() {
    Result<path> suite = suiteDataFolder();
    if (!suite) return suite.error();
    return suite.value() / "host.lock";
}

}  // namespace platform
