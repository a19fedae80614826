#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "test_environment.h"

namespace testing_support {

// A program that writes its arguments, one per line, into `record` (whole,
// through a rename) and ends: it stands in for a program another starts.
inline void writeRecordingProgram(const std::filesystem::path& program,
                                  const std::filesystem::path& record) {
    writeFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                           record.string() + ".tmp\"\nmv \"" + record.string() + ".tmp\" \"" +
                           record.string() + "\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

// A recording program named "update" in a folder of its own, standing in
// for the updater; `record` is what it wrote.
struct RecordingUpdater {
    explicit RecordingUpdater(bool present = true) {
        if (present) writeRecordingProgram(program, record);
    }
    TemporaryFolder folder;
    const std::filesystem::path program = folder.path() / "update";
    const std::filesystem::path record = folder.path() / "argumentos";
};

// What the recording program wrote, once it has written it (empty when it
// did not within ten seconds).
inline std::string awaitRecord(const std::filesystem::path& record) {
    for (int attempt = 0; attempt < 400 && !std::filesystem::exists(record); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return readFile(record);
}

}  // namespace testing_support
