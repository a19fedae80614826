#pragma once

// Print tasks: the bet files that the host program queues for printing,
// filed per lottery in tasks.json:
//   {"tarefas":{"megasena":[{"descricao":"...","arquivo":"/path/bets.txt"}]}}
//
// The host program writes the same file, so every change goes through the
// platform's shared-file update (the lock file "tasks.json.lock", a fresh
// read, the atomic writer). Nothing is written after a failed read: a
// damaged file stays as it is rather than become an empty list. Members
// this program does not use, their order and the text of their numbers
// survive a change.
//
// A member of the wrong kind ("tarefas" not an object, a lottery not an
// array, a task not an object, a text that is no string) counts as absent
// when reading; a change that would have to replace it is refused.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "print/core/json_document.h"

namespace print {

// The largest tasks.json read, far above any real file, which holds a few
// tasks per lottery; a change that would make it larger is refused.
inline constexpr std::size_t kLargestTasksFile = 16 << 20;

// One task as listed.
struct TPairDescArquivo {
    std::string Descricao;
    std::string Arquivo;

    bool operator==(const TPairDescArquivo&) const = default;
};

// The file's bytes for `document`: no whitespace between tokens, UTF-8
// written as it is, quotation mark, backslash, solidus, backspace, tab, line
// feed, form feed and carriage return escaped by their short forms and other
// controls as \u00XX.
std::string EscreverTarefas(const JsonValue& document);

// The document of a tasks.json text: any JSON object. An error when the text
// is not JSON or holds another kind of value.
platform::Result<JsonValue> LerTarefas(std::string_view bytes);

// The key of a catalogue lottery id in tasks.json; empty outside 1 to 9.
std::string ChaveLoteriaTarefas(int loteriaId);

// The tasks file: "tasks.json" in the print manager's data folder.
platform::Result<std::filesystem::path> ObterCaminhoTarefas();

class TTaskManager {
public:
    // Reads the file when it exists. A blank path throws
    // std::invalid_argument("File path cannot be empty").
    explicit TTaskManager(std::filesystem::path AFileName);

    const std::filesystem::path& FilePath() const { return FFilePath; }

    // Reads the file again. A missing file holds no tasks. Text that does
    // not parse keeps the tasks read before (the host may be writing it by
    // hand); a file that cannot be read, or holds another JSON value than an
    // object, holds no tasks. Either way the error says why.
    platform::Status Refresh();

    // Only the nine lottery keys ("megasena" to "milionaria", as written)
    // hold tasks; any other key lists and counts none.
    std::vector<TPairDescArquivo> ListTasksByLotery(std::string_view Lotery) const;
    int GetTaskCount(std::string_view Lotery) const;

    // Appends a task at the end of its lottery's list ("descricao" before
    // "arquivo"), adding the lottery after the existing ones when it has no
    // list yet. An unknown key is refused.
    platform::Status InsertTask(std::string_view Lotery, std::string_view Description,
                                std::string_view FileName);

    // Removes the task at `TaskIndex` of the lottery's list as the file holds
    // it now, provided that entry still names `FileName`; when the list has
    // moved (another task removed before it) the first entry naming
    // `FileName` is the one removed. After the list was written, the regular
    // file the task named is deleted, unless a remaining task still names it.
    // False when no entry names `FileName`: nothing is written or deleted.
    platform::Result<bool> DeleteTask(std::string_view Lotery, int TaskIndex,
                                      std::string_view FileName);

    // Removes the lottery's whole list (its files stay). False when it had
    // none: nothing is written.
    platform::Result<bool> DeleteLotery(std::string_view Lotery);

private:
    // The change gets the "tarefas" object of the file as it is now; it
    // answers whether it changed it, or why it cannot.
    using Alteracao = std::function<platform::Result<bool>(JsonValue& tarefas)>;

    platform::Status LoadFromFile();
    platform::Result<bool> Alterar(const Alteracao& alteracao);
    const JsonValue* FindLoteryArray(std::string_view Lotery) const;

    std::filesystem::path FFilePath;
    JsonValue FTasksData;
};

}  // namespace print
