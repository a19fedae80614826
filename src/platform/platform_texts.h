#pragma once

// The platform layer's own messages; the reasons of system errors are in
// system_error.cpp.
namespace platform::texts {

// A shared file that a change would make larger than its readers accept;
// %1 is the size the change would give, %2 the largest size read.
inline constexpr char kChangeTooLargeToRead[] =
    "a alteração deixaria o arquivo com %1 bytes, mais que os %2 bytes que se consegue ler; "
    "o arquivo não foi alterado";

}  // namespace platform::texts
