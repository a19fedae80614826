#pragma once

// Queuing a print task, as the host program does for the print manager: the
// bet file is copied into "Velmora Devezezevize/Tarefas/" in the user's
// documents folder (the print manager deletes a task's file once it is
// printed, so the task must name a copy of its own) and the copy is appended
// to tasks.json under the file's lock.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace print {

// "Velmora Devezezevize/Tarefas" in the user's documents folder.
platform::Result<std::filesystem::path> queuedCopiesFolder();

// Queues `betFile` for the lottery of `lotteryKey` (one of the nine keys, in
// any letter case) with `description`, or the bet file's name when there is
// none, and returns the path of the copy. The copy keeps the file's name,
// followed by " (2)", " (3)", ... when that name is taken. An unknown key, a
// bet file that cannot be read, or a tasks file that cannot be read or
// written changes nothing: no copy is left behind.
platform::Result<std::filesystem::path> queuePrintTask(
    std::string_view lotteryKey, const std::filesystem::path& betFile,
    const std::optional<std::string>& description = std::nullopt);

}  // namespace print
