// Feeds arbitrary bytes to the tasks reader. Besides crashes it catches a
// broken round trip: a file the reader accepts must be written back to bytes
// that read again and write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "print/core/task_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::Result<print::JsonValue> read = print::LerTarefas(bytes);
    if (!read) return 0;
    const std::string written = print::EscreverTarefas(read.value());
    const platform::Result<print::JsonValue> again = print::LerTarefas(written);
    if (!again) std::abort();
    if (print::EscreverTarefas(again.value()) != written) std::abort();
    return 0;
}
