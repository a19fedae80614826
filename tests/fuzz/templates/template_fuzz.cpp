// Feeds arbitrary bytes to the template reader. Besides crashes it catches a
// broken round trip: a file the reader accepts must be written back to bytes
// that read again to the same template and write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "print/core/template_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::Result<print::TTemplateArquivo> read = print::LerTemplate(bytes);
    if (!read) return 0;
    if (!print::IdLoteriaValido(read.value().LoteriaId)) std::abort();
    const std::string written = print::EscreverTemplate(read.value());
    const platform::Result<print::TTemplateArquivo> again = print::LerTemplate(written);
    if (!again) std::abort();
    if (print::EscreverTemplate(again.value()) != written) std::abort();
    return 0;
}
