#pragma once

// The PDF file that the print manager writes itself: A4, no margins,
// 600 dots per inch, streamed page by page into the platform's atomic writer,
// so that the file appears only once the whole document was written.

#include <filesystem>
#include <functional>

#include "platform/result.h"
#include "print/printing/page_target.h"

namespace print {

inline constexpr int kResolucaoPDF = 600;

// Opens `arquivo` for an atomic write, lets `desenhar` draw the document on a
// PDF target and puts the file in place only when drawing, the PDF writer
// and every write succeeded. Returns what `desenhar` returned (the pages
// drawn); errors name the file.
platform::Result<int> GravarPDF(const std::filesystem::path& arquivo,
                                const std::function<platform::Result<int>(PageTarget&)>& desenhar);

}  // namespace print
