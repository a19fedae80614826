// Fuzz target of the updater's argument reader: the input is a parameter
// string; split by lines it is also a list of separate arguments.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "update/core/update_arguments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    for (const std::string& argument : update::splitParameterString(input)) {
        // Quotes never survive splitting, and no argument is empty.
        if (argument.empty() || argument.find('"') != std::string::npos) std::abort();
    }

    std::vector<std::string> given;
    size_t start = 0;
    while (start <= input.size()) {
        const size_t end = std::min(input.find('\n', start), input.size());
        given.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    const auto arguments = update::readUpdateArguments(update::commandLineArguments(given));
    if (arguments && (arguments->pathZip.empty() || arguments->pathUpdate.empty() ||
                      arguments->version.empty() || arguments->openUpdate.empty()))
        std::abort();
    return 0;
}
