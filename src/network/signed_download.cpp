#include "network/signed_download.h"

#include "network/signature.h"

namespace network {
namespace {

constexpr qint64 kSignatureMaxBytes = 1024;

}  // namespace

platform::Result<VerifiedDownload> downloadSignedFile(HttpsClient& client,
                                                      const SignedFileRequest& request,
                                                      const DownloadProgress& progress,
                                                      std::stop_token stop) {
    // A refused address is said as the file's, not as its signature's.
    if (platform::Status allowed = checkAddressAllowed(request.address); !allowed)
        return allowed.error();
    // The small signature comes first: without it the file could never be
    // checked, and a large download would be wasted.
    const QUrl signatureAddress(request.address.toString() + ".sig");
    const platform::Result<QByteArray> signature = client.get(signatureAddress, kSignatureMaxBytes);
    if (!signature) return signature.error().withContext("assinatura: ");
    platform::Result<platform::AtomicFileWriter> file =
        platform::AtomicFileWriter::open(request.target);
    if (!file) return file.error();
    // An Ed25519 signature covers the whole file at once, so the check needs
    // every byte: they are kept beside the file, at most the cap.
    std::string signedBytes;
    if (platform::Status status = client.download(
            request.address, request.maxBytes,
            [&](const QByteArray& piece) {
                const std::string_view bytes(piece.constData(), static_cast<size_t>(piece.size()));
                signedBytes.append(bytes);
                return file.value().append(bytes);
            },
            progress, stop);
        !status)
        return status.error();
    if (platform::Status verified = verifyEd25519Signature(request.publicKeyBase64, signedBytes,
                                                           signature.value().toStdString());
        !verified)
        return verified.error();
    return VerifiedDownload(std::move(file).value());
}

}  // namespace network
