#include "network/signed_download.h"

#include "network/network_texts.h"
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
    const platform::Result<QByteArray> signature =
        client.get(signatureAddress, kSignatureMaxBytes, stop);
    if (!signature) return signature.error().withContext(texts::kSignaturePrefix);
    platform::Result<platform::AtomicFileWriter> file =
        platform::AtomicFileWriter::open(request.target);
    if (!file) return file.error();
    // The signature covers the file's digest, so each piece goes to the file
    // and into the digest, and none is kept.
    Sha512Digest digest;
    if (platform::Status status = client.download(
            request.address, request.maxBytes,
            [&](const QByteArray& piece) {
                const std::string_view bytes(piece.constData(), static_cast<size_t>(piece.size()));
                digest.add(bytes);
                return file.value().append(bytes);
            },
            progress, stop);
        !status)
        return status.error();
    if (platform::Status verified = verifyFileSignature(request.publicKeyBase64, digest.finish(),
                                                        signature.value().toStdString());
        !verified)
        return verified.error();
    return VerifiedDownload(std::move(file).value());
}

}  // namespace network
