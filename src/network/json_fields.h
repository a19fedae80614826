#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace network {

// Why a required field of an answer's JSON object cannot be read. Each
// reader of an answer words this in its own message.
enum class FieldFault { missing, wrongType };

// The text at `key` of `object`.
std::variant<std::string, FieldFault> requiredText(const nlohmann::json& object,
                                                   std::string_view key);

// The integer at `key` of `object`; one outside [minimum, maximum] is of the
// wrong type too (a fraction, or a number no field of ours can hold).
std::variant<std::int64_t, FieldFault> requiredInteger(const nlohmann::json& object,
                                                       std::string_view key, std::int64_t minimum,
                                                       std::int64_t maximum);

}  // namespace network
