#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "platform/result.h"

namespace platform {

// An output stream onto a file descriptor (standard output) that keeps the
// reason of the first failed write, which std::cout forgets. After a failure
// nothing more is written, so a descriptor number that was closed and then
// reused for another file is never written to.
class DescriptorStream : public std::ostream {
public:
    explicit DescriptorStream(int descriptor);

    // Writes out what is buffered; the first failure, if there was one.
    Status finish();

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(int descriptor);
        const std::optional<Error>& failure() const { return failure_; }

    protected:
        int_type overflow(int_type character) override;
        int sync() override;

    private:
        bool writeOut();

        int descriptor_;
        std::array<char, 65536> bytes_{};
        std::optional<Error> failure_;
    };

    Buffer buffer_;
};

// Ends a program's output: writes out what is buffered and, when anything
// written to `out` was lost, says so on `errors` (`prefix`, then the reason).
// False when output was lost, so that the program ends with a failure status.
bool finishOutput(DescriptorStream& out, std::ostream& errors, std::string_view prefix);

}  // namespace platform
