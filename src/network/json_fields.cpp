/*
 * Reads one required field of a parsed JSON object and returns either its value or a FieldFault,
 * telling an absent key apart from a value of the wrong kind; each conversion runs only after its
 * type check passes.
 */
#include "network/json_fields.h"

namespace network {

std::variant<std::string, FieldFault> requiredText(const nlohmann::json& object,
                                                   std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end()) return FieldFault::missing;
    if (!found->is_string()) return FieldFault::wrongType;
    return found->get<std::string>();
}

std::variant<std::int64_t, FieldFault> requiredInteger(const nlohmann::json& object,
                                                       std::string_view key, std::int64_t minimum,
                                                       std::int64_t maximum) {
    const auto found = object.find(key);
    if (found == object.end()) return FieldFault::missing;
    // A fraction or a number written as text fails here; nlohmann counts both signed and unsigned
    // integers as integers.
    if (!found->is_number_integer()) return FieldFault::wrongType;
    // An unsigned number may lie beyond every signed one.
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() > static_cast<std::uint64_t>(maximum))
        return FieldFault::wrongType;
    const auto value = found->get<std::int64_t>();
    // With minimum 1 and maximum 65535, a value of 0 or 70000 comes back as wrongType, not as a
    // separate fault.
    if (value < minimum || value > maximum) return FieldFault::wrongType;
    return value;
}

}  // namespace network
