/*
 * Buffers stream output 64 KiB at a time and writes it to a descriptor with writeAll, keeping the
 * first error. overflow and sync both go through writeOut, which empties the buffer even on
 * failure. finish flushes and reports that error, and finishOutput turns it into a message and a
 * false result.
 */
#include "platform/descriptor_stream.h"

#include <fcntl.h>

#include <cerrno>
#include <string_view>

#include "platform/file_descriptor.h"
#include "platform/system_error.h"

namespace platform {

DescriptorStream::Buffer::Buffer(int descriptor) : descriptor_(descriptor) {
    setp(bytes_.data(), bytes_.data() + bytes_.size());
    // A descriptor that is not open is caught here, so nothing is ever written through it.
    if (::fcntl(descriptor, F_GETFD) < 0) failure_ = systemError(errno, {});
}

bool DescriptorStream::Buffer::writeOut() {
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The buffer is reset before the failure check, so a failed stream keeps dropping bytes rather
    // than filling up.
    setp(bytes_.data(), bytes_.data() + bytes_.size());
    if (failure_) return false;
    if (Status written = writeAll(descriptor_, pending, {}); !written) failure_ = written.error();
    return !failure_;
}

DescriptorStream::Buffer::int_type DescriptorStream::Buffer::overflow(int_type character) {
    if (!writeOut()) return traits_type::eof();
    // After a successful write the buffer is empty, so the overflowing character always fits. An
    // eof character adds nothing.
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(character);
        pbump(1);
    }
    return traits_type::not_eof(character);
}

int DescriptorStream::Buffer::sync() {
    return writeOut() ? 0 : -1;
}

DescriptorStream::DescriptorStream(int descriptor) : std::ostream(nullptr), buffer_(descriptor) {
    rdbuf(&buffer_);
}

Status DescriptorStream::finish() {
    // flush calls sync, which writes out whatever is still buffered.
    flush();
    if (buffer_.failure()) return *buffer_.failure();
    return {};
}

bool finishOutput(DescriptorStream& out, std::ostream& errors, std::string_view prefix) {
    const Status written = out.finish();
    if (written) return true;
    errors << prefix << written.error().message << '\n';
    return false;
}

}  // namespace platform
