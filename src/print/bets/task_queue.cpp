/*
 * Queues a bet file for printing. The lottery key is looked up, the file is read with a size cap,
 * and a copy is written under a freshly claimed name in the tasks folder. Only then is the task
 * that names the copy inserted into the tasks file. Each failure after the copy exists removes it
 * again, so a failed call leaves no copy.
 */
#include "print/bets/task_queue.h"

#include <system_error>

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/free_name.h"
#include "platform/small_file.h"
#include "platform/system_error.h"
#include "print/bets/bet_file_reader.h"
#include "print/core/print_texts.h"
#include "print/core/task_manager.h"
#include "shared/core/lotteries.h"

namespace print {
namespace {

namespace fs = std::filesystem;

// Names tried for the copy (its own, then numbered) before giving up.
constexpr int kCopyNames = 1000;

// The keys in the order of the lottery list, joined with ", ", for the unknown-key message.
std::string acceptedKeys() {
    std::string keys;
    for (const shared::Lottery& lottery : shared::kLotteries) {
        if (!keys.empty()) keys += ", ";
        keys += lottery.key;
    }
    return keys;
}

// Keeps the extension after the number: "jogos.txt" with 3 gives "jogos (3).txt".
fs::path numberedName(const fs::path& name, int number) {
    return name.stem().string() + " (" + std::to_string(number) + ")" + name.extension().string();
}

platform::Result<fs::path> writeCopy(const fs::path& betFile, const std::string& bytes) {
    platform::Result<fs::path> folder = queuedCopiesFolder();
    if (!folder) return folder.error().withContext(texts::kErroPastaTarefas);
    std::error_code error;
    fs::create_directories(folder.value(), error);
    if (error)
        return platform::systemError(error.value(), folder.value())
            .withContext(texts::kErroPastaTarefas);
    // An empty file under the first free name, so no other queuer can take it
    // before the copy is written over it.
    const fs::path name = betFile.filename();
    platform::Result<fs::path> copy = platform::claimFreeName(
        [&](int attempt) {
            // Attempt 0 tries the file's own name and attempt 1 the first numbered one, " (2)", so
            // numbering starts at 2.
            return folder.value() / (attempt == 0 ? name : numberedName(name, attempt + 1));
        },
        kCopyNames);
    if (!copy) return copy.error().withContext(texts::kErroCopiarJogos);
    if (platform::Status written = platform::writeFileAtomically(copy.value(), bytes); !written) {
        // Frees the claimed name; a failure to remove it is ignored, so the write error is what
        // the caller sees.
        fs::remove(copy.value(), error);
        return written.error().withContext(texts::kErroCopiarJogos);
    }
    return copy;
}

}  // namespace

platform::Result<fs::path> queuedCopiesFolder() {
    return platform::suiteDocumentsFolder(platform::SuiteDocuments::printTasks);
}

platform::Result<fs::path> queuePrintTask(std::string_view lotteryKey, const fs::path& betFile,
                                          const std::optional<std::string>& description) {
    const shared::Lottery* lottery = shared::lotteryByKey(lotteryKey);
    if (lottery == nullptr)
        return platform::Error{
            texts::fillText(texts::kLoteriaDesconhecidaAceitas, {lotteryKey, acceptedKeys()})};
    platform::Result<std::string> bytes = platform::readSmallFile(betFile, kLargestBetFile);
    if (!bytes) return bytes.error().withContext(texts::kErroLerJogos);
    // The tasks file's path is resolved before any copy is made, so failing here writes nothing.
    platform::Result<fs::path> tasksFile = ObterCaminhoTarefas();
    if (!tasksFile) return tasksFile.error();

    platform::Result<fs::path> copy = writeCopy(betFile, bytes.value());
    if (!copy) return copy;
    TTaskManager manager(tasksFile.value());
    if (platform::Status queued = manager.InsertTask(
            lottery->key, description.value_or(betFile.filename().string()), copy.value().string());
        !queued) {
        std::error_code error;
        fs::remove(copy.value(), error);
        return queued.error();
    }
    return copy;
}

}  // namespace print
