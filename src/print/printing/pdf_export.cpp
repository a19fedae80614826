#include "print/printing/pdf_export.h"

#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <optional>

#include "platform/atomic_file.h"

namespace print {

namespace {

// A write-only device that hands every byte to the atomic writer, so the PDF
// is streamed to its temporary file instead of being held in memory. The
// first failed append is kept and every later write refused.
class AtomicWriterDevice final : public QIODevice {
public:
    explicit AtomicWriterDevice(platform::AtomicFileWriter& writer) : writer_(writer) {}

    bool isSequential() const override { return true; }
    const std::optional<platform::Error>& failure() const { return failure_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (failure_) return -1;
        const platform::Status appended =
            writer_.append(std::string_view(data, static_cast<std::size_t>(size)));
        if (!appended) {
            failure_ = appended.error();
            return -1;
        }
        return size;
    }

private:
    platform::AtomicFileWriter& writer_;
    std::optional<platform::Error> failure_;
};

}  // namespace

platform::Result<int> GravarPDF(const std::filesystem::path& arquivo,
                                const std::function<platform::Result<int>(PageTarget&)>& desenhar) {
    auto writer = platform::AtomicFileWriter::open(arquivo);
    if (!writer) return writer.error();
    AtomicWriterDevice device(writer.value());
    device.open(QIODevice::WriteOnly);

    platform::Result<int> paginas = 0;
    {
        QPdfWriter pdf(&device);
        pdf.setResolution(kResolucaoPDF);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        PagedDeviceTarget alvo(pdf);
        paginas = desenhar(alvo);
    }
    if (device.failure()) return *device.failure();
    if (!paginas) return paginas.error().withContext(arquivo.string() + ": ");
    const platform::Status gravado = writer.value().commit();
    if (!gravado) return gravado.error();
    return paginas;
}

}  // namespace print
