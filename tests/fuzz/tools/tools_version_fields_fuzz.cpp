// Fuzz target of the version-field reader: any bytes, as a program file,
// give fields, no fields or an error, and never a read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/version_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fields =
        platform::parseVersionFields(std::string_view(reinterpret_cast<const char*>(data), size));
    if (fields && fields.value()) {
        for (const auto& [name, value] : *fields.value())
            if (name.empty() || name.find('\0') != std::string::npos) std::abort();
    }
    return 0;
}
