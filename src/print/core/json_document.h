#pragma once

// A JSON document kept as the file wrote it, for the settings files that the
// print manager rewrites whole (profiles): members keep their order (and
// repeats), numbers keep their text, so what a change does not touch is
// written back unchanged.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"
#include "print/core/json_writer.h"

namespace print {

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;  // a number as written, or a string's UTF-8 text
    std::vector<JsonValue> elements;
    std::vector<std::pair<std::string, JsonValue>> members;

    static JsonValue object() { return JsonValue{Kind::Object, false, {}, {}, {}}; }
    static JsonValue array() { return JsonValue{Kind::Array, false, {}, {}, {}}; }
    static JsonValue string(std::string utf8) {
        return JsonValue{Kind::String, false, std::move(utf8), {}, {}};
    }
    static JsonValue number(std::string numberText) {
        return JsonValue{Kind::Number, false, std::move(numberText), {}, {}};
    }
    static JsonValue flag(bool value) { return JsonValue{Kind::Boolean, value, {}, {}, {}}; }

    bool is(Kind wanted) const { return kind == wanted; }

    // The first member of that name; nullptr when there is none.
    const JsonValue* find(std::string_view name) const;
    JsonValue* find(std::string_view name);
    // Removes every member of that name.
    void remove(std::string_view name);
    // Appends a member at the end.
    void add(std::string name, JsonValue value);

    bool operator==(const JsonValue&) const = default;
};

// Documents nested deeper than this are refused: no settings file needs it,
// and the tree is freed and written by recursion.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Parses a JSON text (a leading UTF-8 byte-order mark allowed). The error
// says, in the user's words, that the text is not valid JSON.
platform::Result<JsonValue> LerDocumentoJson(std::string_view bytes);

// Writes `value` through `writer`, numbers with their kept text.
void EscreverValorJson(JsonWriter& writer, const JsonValue& value);

}  // namespace print
