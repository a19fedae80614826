/*
 * Holds the English names and messages of the command-line solver, printed by command.cpp.
 * kWriteError and kOutputSaved are prefixes followed by an error message or a file name.
 */
#pragma once

#include <string_view>

namespace solver::texts {

inline constexpr std::string_view kUseLine = "tessaro64";
inline constexpr std::string_view kShortDescription = "Generate a covering system";

inline constexpr std::string_view kOrderError =
    "Error: y must not be greater than x, and z must not be greater than y";
inline constexpr std::string_view kPoolTooLarge = "Error: x must not be greater than 64";
inline constexpr std::string_view kNegativeValue = "Error: x, y and z must not be negative";
inline constexpr std::string_view kWriteError = "Error writing to file: ";
inline constexpr std::string_view kOutputSaved = "Output saved to ";
inline constexpr std::string_view kOutputError = "Error writing to standard output: ";

}  // namespace solver::texts
