#pragma once

#include <filesystem>
#include <vector>

#include "platform/result.h"
#include "plugins/filejoin/core/bet_lines.h"

namespace filejoin {

struct PlainJoinOptions {
    bool autoFormat = false;      // "Auto Formatação"
    bool sortEachLine = false;    // "Ordenar cada linha das dezenas", with autoFormat only
    bool removeRepeated = false;  // "Eliminar Jogos Repetidos Ordenando"
};

// Sorts the lines by the user's locale, letter case ignored, and keeps one
// of each group of lines that compare equal (the first one met).
void RemoveRepeatedLines(Lines& lines);

// The lines of all `inputs`, one file after the other, formatted and freed of
// repeats as the options ask. `letMessagesThrough` runs once per file and
// once per formatted line.
platform::Result<Lines> joinLines(const std::vector<std::filesystem::path>& inputs,
                                  const PlainJoinOptions& options, const LineFormatter& format,
                                  const LetMessagesThrough& letMessagesThrough);

// Joins the inputs and writes the result to `output`, each line followed by
// CR LF. The output is replaced only once it is complete; an output that is
// one of the inputs is refused before anything is read.
platform::Status runPlainJoin(const std::vector<std::filesystem::path>& inputs,
                              const std::filesystem::path& output, const PlainJoinOptions& options,
                              const LineFormatter& format,
                              const LetMessagesThrough& letMessagesThrough);

}  // namespace filejoin
