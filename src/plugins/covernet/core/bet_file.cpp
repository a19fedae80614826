/*
 * generateBetFile chains three steps and returns the first error unchanged: fetch the design's
 * cards from the service, map them to the chosen numbers, and write the lines. The lines go
 * through an atomic writer, which takes the file's place only on commit.
 */
#include "plugins/covernet/core/bet_file.h"

#include "platform/atomic_file.h"
#include "plugins/covernet/core/bet_mapping.h"

namespace covernet {

platform::Status writeBetFile(const std::filesystem::path& file, const QStringList& lines) {
    platform::Result<platform::AtomicFileWriter> writer = platform::AtomicFileWriter::open(file);
    if (!writer) return writer.error();
    for (const QString& line : lines) {
        // Each line is UTF-8 encoded and ends with CR LF, so three lines give three terminated
        // lines and no empty last one.
        const QByteArray bytes = line.toUtf8() + "\r\n";
        if (platform::Status appended = writer.value().append(bytes.toStdString()); !appended)
            return appended;
    }
    // Only this commit puts the new content in place of the file; an earlier return leaves it
    // unchanged.
    return writer.value().commit();
}

platform::Result<QString> generateBetFile(CoverNetService& service, const Design& design,
                                          const QString& numbersText,
                                          const std::filesystem::path& file) {
    platform::Result<DesignDetail> detail =
        service.fetchDesign(design.dezenas, design.cartao, design.garante);
    if (!detail) return detail.error();
    platform::Result<QStringList> bets =
        betLinesFor(numbersText, design.cartao, detail.value().cardLines);
    if (!bets) return bets.error();
    if (platform::Status written = writeBetFile(file, bets.value()); !written)
        return written.error();
    return detail.value().credits;
}

}  // namespace covernet
