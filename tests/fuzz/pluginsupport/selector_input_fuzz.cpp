// Feeds arbitrary text to the number selector's input reading and to the
// formatting of number lists. Besides crashes it catches a number outside
// the selector's tiles and a formatted list with empty items.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pluginsupport/dialogs/number_selection.h"
#include "pluginsupport/sdk/auto_formatting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (int number : kvdlg::parseSelectedNumbers(text))
        if (number < 1 || number > kvdlg::kNumberCount) std::abort();
    for (bool sorted : {false, true}) {
        const QString formatted = plgsdk::AutoFormatting(text, sorted);
        if (formatted.startsWith(' ') || formatted.endsWith(' ')) std::abort();
        for (const QString& item : formatted.split(' '))
            if (item.isEmpty() && !formatted.isEmpty()) std::abort();
    }
    return 0;
}
