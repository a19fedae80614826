/*
 * Keeps the tasks.json document in memory for listing and routes every change through a locked
 * read-modify-write of the file. LoadFromFile fills FTasksData for the const readers, which look
 * up only known lottery keys and treat members of the wrong kind as absent. Alterar rereads the
 * file inside the shared-file update, hands its "tarefas" object to a change callback, and writes
 * only when the callback reports a change. On success it replaces FTasksData with the document it
 * worked on. DeleteTask relies on that refreshed copy to decide whether the removed task's bet
 * file is still named elsewhere.
 */
#include "print/core/task_manager.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/shared_file.h"
#include "platform/small_file.h"
#include "print/core/print_texts.h"
#include "print/core/vrm_functions.h"
#include "shared/core/lotteries.h"

namespace print {
namespace {

using Kind = JsonValue::Kind;

constexpr const char* kTarefas = "tarefas";
constexpr const char* kDescricaoTarefa = "descricao";
constexpr const char* kArquivo = "arquivo";

// Serves both as the starting state and as the result whenever a missing or unreadable file must
// list nothing.
JsonValue emptyTasksDocument() {
    JsonValue document = JsonValue::object();
    document.add(kTarefas, JsonValue::object());
    return document;
}

// Only the nine keys as written; "MegaSena" or "" hold no tasks.
bool isLotteryKey(std::string_view key) {
    // The exact comparison after the lookup rejects any key that lotteryByKey accepts but that
    // differs from the stored key. Only the canonical spelling holds tasks.
    const shared::Lottery* lottery = shared::lotteryByKey(key);
    return lottery != nullptr && lottery->key == key;
}

// A member's text; empty when it is missing or no string.
std::string memberText(const JsonValue& task, const char* name) {
    // Non-object tasks and non-string members read as empty. A malformed entry therefore lists as
    // an empty pair and never matches a non-empty file name.
    const JsonValue* member = task.is(Kind::Object) ? task.find(name) : nullptr;
    return member != nullptr && member->is(Kind::String) ? member->text : std::string();
}

const JsonValue* tasksObjectOf(const JsonValue& document) {
    const JsonValue* tarefas = document.find(kTarefas);
    return tarefas != nullptr && tarefas->is(Kind::Object) ? tarefas : nullptr;
}

bool namesFile(const JsonValue& document, std::string_view file) {
    const JsonValue* tarefas = tasksObjectOf(document);
    if (tarefas == nullptr) return false;
    // Every lottery's list is scanned, not only the one just changed, so a bet file still named
    // under any lottery is kept.
    for (const auto& [key, array] : tarefas->members)
        if (array.is(Kind::Array))
            for (const JsonValue& task : array.elements)
                if (memberText(task, kArquivo) == file) return true;
    return false;
}

// The position of the task to remove: `index` when it still names `file`,
// else the first one that does.
std::optional<std::size_t> positionOf(const JsonValue& array, int index, std::string_view file) {
    const auto& tasks = array.elements;
    // For example, index 2 in a list whose entry 2 now names another file (an earlier entry was
    // removed by another program) falls back to the first entry naming `file`. A negative or
    // too-large index goes straight to the search.
    if (index >= 0 && std::size_t(index) < tasks.size() &&
        memberText(tasks[std::size_t(index)], kArquivo) == file)
        return std::size_t(index);
    const auto found = std::find_if(tasks.begin(), tasks.end(), [&](const JsonValue& task) {
        return memberText(task, kArquivo) == file;
    });
    if (found == tasks.end()) return std::nullopt;
    return std::size_t(found - tasks.begin());
}

// Deletes the task's bet file when it is a regular file; a link, a folder or
// a device in its place is left alone, and so is a failure to delete.
void deleteBetFile(const std::string& file) {
    if (file.empty()) return;
    std::error_code error;
    // symlink_status does not follow links, so a link at that path is seen as a link and left
    // alone rather than its target being removed. The error_code overloads keep every failure
    // silent.
    if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::regular)
        std::filesystem::remove(file, error);
}

platform::Error readFailure(const std::filesystem::path& file, const platform::Error& error) {
    // An error that already carries a path keeps it. Otherwise the tasks file's path is added as
    // context, and both then get the common tasks-reading text.
    const platform::Error placed =
        error.path.empty() ? error.withContext(file.string() + ": ") : error;
    return placed.withContext(texts::kErroLerTarefas);
}

}  // namespace

std::string EscreverTarefas(const JsonValue& document) {
    JsonWriter writer(JsonLayout::Compact, NonAscii::Kept);
    EscreverValorJson(writer, document);
    return writer.text();
}

platform::Result<JsonValue> LerTarefas(std::string_view bytes) {
    platform::Result<JsonValue> document = LerDocumentoJson(bytes);
    // Parse errors pass through unchanged; only valid JSON holding a value other than an object
    // becomes the not-an-object error.
    if (document && !document.value().is(Kind::Object))
        return platform::Error{texts::kArquivoNaoObjetoJson};
    return document;
}

std::string ChaveLoteriaTarefas(int loteriaId) {
    // An id the catalogue does not map gives the empty key. isLotteryKey refuses that key, so
    // InsertTask rejects a task filed under it.
    const shared::Lottery* lottery = shared::lotteryByCatalogueId(loteriaId);
    return lottery != nullptr ? std::string(lottery->key) : std::string();
}

platform::Result<std::filesystem::path> ObterCaminhoTarefas() {
    platform::Result<std::string> folder = ObterPastaDadosPrint();
    if (!folder) return folder.error();
    return std::filesystem::path(folder.value()) / "tasks.json";
}

TTaskManager::TTaskManager(std::filesystem::path AFileName)
    : FFilePath(std::move(AFileName)), FTasksData(emptyTasksDocument()) {
    const std::string path = FFilePath.string();
    // all_of is true on an empty string, so both "" and a path of only whitespace are refused
    // here, before any read.
    if (std::all_of(path.begin(), path.end(), [](unsigned char c) { return std::isspace(c); }))
        throw std::invalid_argument("File path cannot be empty");
    // A file that cannot be read is reported by the next Refresh or change.
    (void)LoadFromFile();
}

platform::Status TTaskManager::LoadFromFile() {
    // readSmallFile refuses files larger than kLargestTasksFile. A missing file empties the tasks
    // silently; any other read failure empties them and reports the error.
    platform::Result<std::string> bytes = platform::readSmallFile(FFilePath, kLargestTasksFile);
    if (!bytes) {
        FTasksData = emptyTasksDocument();
        if (bytes.error().kind == platform::ErrorKind::notFound) return {};
        return readFailure(FFilePath, bytes.error());
    }
    // LerDocumentoJson is used rather than LerTarefas because a parse failure and a non-object
    // value are treated differently below: one keeps the old tasks, the other clears them.
    platform::Result<JsonValue> document = LerDocumentoJson(bytes.value());
    // Text that is not JSON may be a file caught while being written by hand:
    // the tasks read before stay until it reads again.
    if (!document) return readFailure(FFilePath, document.error());
    if (!document.value().is(Kind::Object)) {
        FTasksData = emptyTasksDocument();
        return readFailure(FFilePath, platform::Error{texts::kArquivoNaoObjetoJson});
    }
    FTasksData = std::move(document.value());
    return {};
}

platform::Status TTaskManager::Refresh() {
    return LoadFromFile();
}

const JsonValue* TTaskManager::FindLoteryArray(std::string_view Lotery) const {
    // Unknown keys return null before the document is touched, so ListTasksByLotery and
    // GetTaskCount give nothing for them.
    if (!isLotteryKey(Lotery)) return nullptr;
    const JsonValue* tarefas = tasksObjectOf(FTasksData);
    const JsonValue* array = tarefas != nullptr ? tarefas->find(Lotery) : nullptr;
    return array != nullptr && array->is(Kind::Array) ? array : nullptr;
}

std::vector<TPairDescArquivo> TTaskManager::ListTasksByLotery(std::string_view Lotery) const {
    std::vector<TPairDescArquivo> tasks;
    if (const JsonValue* array = FindLoteryArray(Lotery))
        for (const JsonValue& task : array->elements)
            tasks.push_back({memberText(task, kDescricaoTarefa), memberText(task, kArquivo)});
    return tasks;
}

int TTaskManager::GetTaskCount(std::string_view Lotery) const {
    const JsonValue* array = FindLoteryArray(Lotery);
    // Counts every element, the same ones ListTasksByLotery turns into pairs, so index i of the
    // list is element i of the file as last read.
    return array != nullptr ? int(array->elements.size()) : 0;
}

platform::Result<bool> TTaskManager::Alterar(const Alteracao& alteracao) {
    // Lock, read and write failures get tasks-specific messages. `largest` caps what is read, and,
    // as the header states, a change that would make the file larger is refused.
    const platform::SharedFile file{.path = FFilePath,
                                    .largest = kLargestTasksFile,
                                    .texts = {.lockFailed = texts::kErroBloquearTarefas,
                                              .readFailed = texts::kErroLerTarefas,
                                              .writeFailed = texts::kErroGravarTarefas}};
    // document and changed are filled inside the callback and read after updateSharedFile returns.
    JsonValue document;
    bool changed = false;
    // The file as it is now: the host program may have queued tasks since.
    platform::Result<bool> written = platform::updateSharedFile(
        file,
        [&](const platform::SharedFileContents& contents)
            -> platform::Result<std::optional<std::string>> {
            // bytes is empty when the file does not exist; a change then starts from an empty
            // document and creates the file.
            if (contents.bytes) {
                platform::Result<JsonValue> read = LerTarefas(*contents.bytes);
                // Returning the error aborts the update, so nothing is written over a file that
                // does not parse.
                if (!read) return readFailure(FFilePath, read.error());
                document = std::move(read.value());
            } else {
                document = emptyTasksDocument();
            }
            // A missing "tarefas" is added, but one of another kind is refused rather than
            // replaced.
            if (document.find(kTarefas) == nullptr) document.add(kTarefas, JsonValue::object());
            JsonValue& tarefas = *document.find(kTarefas);
            if (!tarefas.is(Kind::Object))
                return platform::Error{
                    texts::fillText(texts::kTarefasNaoObjeto, {FFilePath.string()})};
            platform::Result<bool> altered = alteracao(tarefas);
            if (!altered) return altered.error();
            changed = altered.value();
            // An empty optional tells the update to write nothing, for example when the task to
            // delete is no longer listed.
            if (!changed) return std::optional<std::string>();
            return std::optional<std::string>(EscreverTarefas(document));
        });
    if (!written) return written.error();
    // FTasksData changes only after a successful update, also when nothing was written, so the
    // readers then see the file as just read. A failed lock, read or write leaves the previous
    // list in place.
    FTasksData = std::move(document);
    return changed;
}

platform::Status TTaskManager::InsertTask(std::string_view Lotery, std::string_view Description,
                                          std::string_view FileName) {
    // Checked before locking, so an unknown key never causes a write. The readers would hide a
    // task filed under such a key anyway.
    if (!isLotteryKey(Lotery))
        return platform::Error{texts::fillText(texts::kLoteriaDesconhecida, {Lotery})};
    platform::Result<bool> inserted = Alterar([&](JsonValue& tarefas) -> platform::Result<bool> {
        // add places a new lottery's array after the existing members.
        if (tarefas.find(Lotery) == nullptr) tarefas.add(std::string(Lotery), JsonValue::array());
        JsonValue& array = *tarefas.find(Lotery);
        if (!array.is(Kind::Array))
            return platform::Error{
                texts::fillText(texts::kTarefasLoteriaNaoLista, {FFilePath.string(), Lotery})};
        JsonValue task = JsonValue::object();
        task.add(kDescricaoTarefa, JsonValue::string(std::string(Description)));
        task.add(kArquivo, JsonValue::string(std::string(FileName)));
        // Entries are not deduplicated. Inserting the same file twice gives two entries, and
        // deleting one leaves the file on disk because namesFile still finds the other.
        array.elements.push_back(std::move(task));
        return true;
    });
    if (!inserted) return inserted.error();
    return {};
}

platform::Result<bool> TTaskManager::DeleteTask(std::string_view Lotery, int TaskIndex,
                                                std::string_view FileName) {
    // An unknown key answers false without locking or reading the file.
    if (!isLotteryKey(Lotery)) return false;
    platform::Result<bool> deleted = Alterar([&](JsonValue& tarefas) -> platform::Result<bool> {
        JsonValue* array = tarefas.find(Lotery);
        if (array == nullptr || !array->is(Kind::Array)) return false;
        const std::optional<std::size_t> position = positionOf(*array, TaskIndex, FileName);
        if (!position) return false;
        array->elements.erase(array->elements.begin() + std::ptrdiff_t(*position));
        return true;
    });
    // Only now that the list no longer names it may the file go.
    if (deleted && deleted.value() && !namesFile(FTasksData, FileName))
        deleteBetFile(std::string(FileName));
    return deleted;
}

platform::Result<bool> TTaskManager::DeleteLotery(std::string_view Lotery) {
    return Alterar([&](JsonValue& tarefas) -> platform::Result<bool> {
        // Whatever member sits under the key is removed, array or not. The key is not checked
        // against the known lotteries, and an absent key writes nothing.
        if (tarefas.find(Lotery) == nullptr) return false;
        tarefas.remove(Lotery);
        return true;
    });
}

}  // namespace print
