#include "network/signed_download.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "network/signature.h"
#include "platform/atomic_file.h"

namespace network {
namespace {

constexpr qint64 kSignatureMaxBytes = 1024;

std::string systemError(const std::string& subject) {
    return subject + ": " + std::strerror(errno);
}

}  // namespace

class VerifiedDownload::PartialFile {
public:
    static platform::Result<std::unique_ptr<PartialFile>> create(
        const std::filesystem::path& target) {
        std::string pattern =
            (target.parent_path() / ("." + target.filename().string() + ".update.XXXXXX")).string();
        const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor < 0) return platform::Error{systemError(pattern)};
        return std::unique_ptr<PartialFile>(new PartialFile(descriptor, pattern, target));
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    ~PartialFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    platform::Status append(const QByteArray& bytes) {
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(descriptor_, data, static_cast<size_t>(left));
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return platform::Error{systemError(path_.string())};
            data += written;
            left -= written;
        }
        return {};
    }

    platform::Result<std::string> contents() const { return platform::readWholeFile(path_); }

    platform::Status commit(mode_t mode) {
        if (::fchmod(descriptor_, mode) != 0 || ::fsync(descriptor_) != 0)
            return platform::Error{systemError(path_.string())};
        ::close(descriptor_);
        descriptor_ = -1;
        if (::rename(path_.c_str(), target_.c_str()) != 0)
            return platform::Error{systemError(target_.string())};
        path_.clear();
        const int folder =
            ::open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
        return {};
    }

private:
    PartialFile(int descriptor, std::filesystem::path path, std::filesystem::path target)
        : descriptor_(descriptor), path_(std::move(path)), target_(std::move(target)) {}

    int descriptor_ = -1;
    std::filesystem::path path_;
    std::filesystem::path target_;
};

VerifiedDownload::VerifiedDownload(std::unique_ptr<PartialFile> file) : file_(std::move(file)) {}
VerifiedDownload::VerifiedDownload(VerifiedDownload&&) noexcept = default;
VerifiedDownload::~VerifiedDownload() = default;

platform::Status VerifiedDownload::install(mode_t mode) {
    return file_->commit(mode);
}

platform::Result<VerifiedDownload> downloadSignedFile(HttpsClient& client,
                                                      const SignedFileRequest& request,
                                                      const DownloadProgress& progress,
                                                      std::stop_token stop) {
    platform::Result<std::unique_ptr<VerifiedDownload::PartialFile>> file =
        VerifiedDownload::PartialFile::create(request.target);
    if (!file) return file.error();
    VerifiedDownload::PartialFile& partial = *file.value();
    if (platform::Status status = client.download(
            request.address, request.maxBytes,
            [&partial](const QByteArray& piece) { return partial.append(piece); }, progress, stop);
        !status)
        return status.error();
    const QUrl signatureAddress(request.address.toString() + ".sig");
    const platform::Result<QByteArray> signature = client.get(signatureAddress, kSignatureMaxBytes);
    if (!signature) return signature.error().withContext("assinatura: ");
    const platform::Result<std::string> bytes = partial.contents();
    if (!bytes) return bytes.error();
    if (platform::Status verified = verifyEd25519Signature(request.publicKeyBase64, bytes.value(),
                                                           signature.value().toStdString());
        !verified)
        return verified.error();
    return VerifiedDownload(std::move(file).value());
}

}  // namespace network
