#pragma once

#include <sys/types.h>

#include <QUrl>
#include <filesystem>
#include <stop_token>
#include <string>

#include "network/https_client.h"
#include "platform/atomic_file.h"
#include "platform/result.h"

namespace network {

// What to fetch and where it goes. The file's detached signature lies at
// the same address with ".sig" appended: Ed25519 (64 raw bytes) over the
// file's SHA-512 digest.
struct SignedFileRequest {
    QUrl address;
    std::filesystem::path target;
    qint64 maxBytes = 0;
    std::string publicKeyBase64;
};

// A downloaded file whose signature verified, waiting in a temporary file
// beside its target (so the final rename stays on one file system).
// Discarded unless installed.
class VerifiedDownload {
public:
    explicit VerifiedDownload(platform::AtomicFileWriter file) : file_(std::move(file)) {}

    // Puts the file's bytes on the disk; the install after it is quick.
    platform::Status flush() { return file_.flush(); }

    // Gives the file `mode` and puts it in place of the target in one step.
    platform::Status install(mode_t mode) { return file_.commit(mode); }

private:
    platform::AtomicFileWriter file_;
};

// Fetches the file's signature, streams the file into a temporary file
// beside the target, hashing it on the way, and checks the signature; memory
// use does not grow with the file. On any failure nothing is left behind and
// the target is untouched. `stop` ends both transfers.
platform::Result<VerifiedDownload> downloadSignedFile(HttpsClient& client,
                                                      const SignedFileRequest& request,
                                                      const DownloadProgress& progress = {},
                                                      std::stop_token stop = {});

}  // namespace network
