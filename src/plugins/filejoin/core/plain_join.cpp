/*
 * Performs the plain join. Every input's lines are gathered in order into one list, optionally
 * reformatted line by line, optionally sorted and stripped of repeats, and then written in one go.
 * runPlainJoin first refuses an output that is among the inputs, and joinLines then calls
 * letMessagesThrough as it goes so the window keeps repainting.
 */
#include "plugins/filejoin/core/plain_join.h"

#include <QCollator>
#include <QString>
#include <algorithm>

#include "platform/text_lines.h"
#include "plugins/common/output_file.h"

namespace filejoin {

void RemoveRepeatedLines(Lines& lines) {
    // The collator follows the default locale and ignores case, and it decides both the order and
    // what counts as equal. Lines that differ only in letter case are therefore repeats.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QString, std::size_t>> keyed;
    keyed.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        keyed.emplace_back(QString::fromStdString(lines[i]), i);
    // The stable sort keeps equal keys in input order, so unique keeps the earliest one of each
    // group. For example, "b", "A", "a" sort to "A", "a", "b", and "a" is dropped.
    std::stable_sort(keyed.begin(), keyed.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a.first, b.first) < 0;
    });
    const auto repeats =
        std::unique(keyed.begin(), keyed.end(), [&collator](const auto& a, const auto& b) {
            return collator.compare(a.first, b.first) == 0;
        });
    keyed.erase(repeats, keyed.end());
    Lines kept;
    kept.reserve(keyed.size());
    // Lines are moved out by their stored index, so the result is in sorted order, not input
    // order.
    for (const auto& [text, index] : keyed) kept.push_back(std::move(lines[index]));
    lines = std::move(kept);
}

platform::Result<Lines> joinLines(const std::vector<std::filesystem::path>& inputs,
                                  const PlainJoinOptions& options, const LineFormatter& format,
                                  const LetMessagesThrough& letMessagesThrough) {
    Lines joined;
    for (const std::filesystem::path& input : inputs) {
        letMessagesThrough();
        platform::Result<Lines> lines = readJoinedFile(input);
        if (!lines) return lines.error();
        joined.insert(joined.end(), std::make_move_iterator(lines.value().begin()),
                      std::make_move_iterator(lines.value().end()));
    }
    if (options.autoFormat) {
        for (std::string& line : joined) {
            letMessagesThrough();
            line = format(line, options.sortEachLine);
        }
    }
    if (options.removeRepeated) RemoveRepeatedLines(joined);
    return joined;
}

platform::Status runPlainJoin(const std::vector<std::filesystem::path>& inputs,
                              const std::filesystem::path& output, const PlainJoinOptions& options,
                              const LineFormatter& format,
                              const LetMessagesThrough& letMessagesThrough) {
    // The check runs before anything is read, so a refused output costs no work.
    if (platform::Status apart = plugins::checkOutputIsNoInput(inputs, output); !apart)
        return apart;
    platform::Result<Lines> joined = joinLines(inputs, options, format, letMessagesThrough);
    if (!joined) return joined.error();
    return platform::writeTextFileLines(output, joined.value());
}

}  // namespace filejoin
