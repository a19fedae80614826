#pragma once

// JsonWriter: writes the print manager's own JSON files (templates,
// profiles, tasks) byte for byte in their fixed forms, with numbers in the
// form of measure_text.h and the solidus escaped as \/. The compact form
// (templates, tasks) has no whitespace; the indented form (profiles) puts
// each member and element on a line of its own, four spaces deeper than its
// parent, with CR LF line breaks and ": " after a name. Characters outside
// printable ASCII are escaped as \uXXXX (upper-case hex) by default in the
// compact form (templates) and written as they are in the indented one;
// controls are always escaped. Members come out in the order they are
// written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace print {

// What becomes of a character outside ASCII in a JSON string.
enum class NonAscii { Escaped, Kept };

// A UTF-8 text as the body of a JSON string (without the quotation marks).
// Invalid UTF-8 bytes become U+FFFD. Characters below U+0020 are always
// escaped, so the text reads back as JSON.
std::string EscaparTextoJson(std::string_view utf8, NonAscii nonAscii = NonAscii::Escaped);

enum class JsonLayout { Compact, Indented };

class JsonWriter {
public:
    explicit JsonWriter(JsonLayout layout = JsonLayout::Compact)
        : JsonWriter(layout, layout == JsonLayout::Indented ? NonAscii::Kept : NonAscii::Escaped) {}
    JsonWriter(JsonLayout layout, NonAscii nonAscii) : layout_(layout), nonAscii_(nonAscii) {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();

    // The name of the next member of the open object.
    JsonWriter& key(std::string_view name);

    JsonWriter& string(std::string_view utf8);
    JsonWriter& integer(std::int64_t value);
    JsonWriter& number(long double value);  // 17 significant digits of the long double
    JsonWriter& number(double value);       // 17 significant digits of the double
    JsonWriter& boolean(bool value);
    JsonWriter& null();
    // A number already in its text form, written as it is.
    JsonWriter& numberText(std::string_view text);

    // A member in one call: key(name) followed by the value.
    template <typename Value>
    JsonWriter& member(std::string_view name, const Value& value) {
        key(name);
        return write(value);
    }

    const std::string& text() const { return text_; }

private:
    JsonWriter& write(std::string_view value) { return string(value); }
    JsonWriter& write(const std::string& value) { return string(value); }
    JsonWriter& write(const char* value) { return string(value); }
    JsonWriter& write(int value) { return integer(value); }
    JsonWriter& write(std::int64_t value) { return integer(value); }
    JsonWriter& write(long double value) { return number(value); }
    JsonWriter& write(double value) { return number(value); }
    JsonWriter& write(bool value) { return boolean(value); }

    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void newLine();
    JsonLayout layout_;
    NonAscii nonAscii_;
    std::string text_;
    // One entry per open object or array: whether it holds an element yet.
    std::vector<bool> hasElements_;
    bool afterKey_ = false;
};

}  // namespace print
