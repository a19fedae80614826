/*
 * Escapes UTF-8 text for JSON strings and builds JSON text step by step through JsonWriter. Every
 * value method first calls beforeValue, which adds the comma and, in the indented layout, the line
 * break and indent. key sets afterKey_, so the value after it takes neither. hasElements_ has one
 * entry per open container and its size is the indent depth, so begin and end calls must pair up,
 * and each key must get a value before a close.
 */
#include "print/core/json_writer.h"

#include <stdexcept>

#include "platform/text_encoding.h"
#include "print/core/measure_text.h"

namespace print {
namespace {

void appendUnicodeEscape(std::string& out, char32_t unit) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::size_t kIndentWidth = 4;

}  // namespace

std::string EscaparTextoJson(std::string_view utf8, NonAscii nonAscii) {
    std::string out;
    out.reserve(utf8.size());
    for (const char32_t code : platform::decodeUtf8(utf8)) {
        switch (code) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '/':
                out += "\\/";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (code < 0x20) {
                    appendUnicodeEscape(out, code);
                } else if (code <= 0x7F || nonAscii == NonAscii::Kept) {
                    platform::appendUtf8(out, code);
                } else if (code < 0x10000) {
                    appendUnicodeEscape(out, code);
                } else {
                    const char32_t offset = code - 0x10000;
                    appendUnicodeEscape(out, 0xD800 + (offset >> 10));
                    appendUnicodeEscape(out, 0xDC00 + (offset & 0x3FF));
                }
        }
    }
    return out;
}

void JsonWriter::newLine() {
    if (layout_ != JsonLayout::Indented) return;
    text_ += kLineBreak;
    text_.append(hasElements_.size() * kIndentWidth, ' ');
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A top-level value gets neither a comma nor a line break.
    if (!hasElements_.empty()) {
        // The first element of a container gets no comma; each later one does.
        if (hasElements_.back()) text_ += ',';
        hasElements_.back() = true;
        newLine();
    }
}

void JsonWriter::open(char bracket) {
    beforeValue();
    text_ += bracket;
    hasElements_.push_back(false);
}

void JsonWriter::close(char bracket) {
    // Closing with nothing open, or right after a key whose value is missing, throws
    // std::logic_error.
    if (hasElements_.empty() || afterKey_) throw std::logic_error("JsonWriter: unbalanced close");
    hasElements_.pop_back();
    // The line break comes after the pop, so the closing bracket sits at its parent's depth; an
    // empty container still gets a line break before its bracket in the indented form.
    newLine();
    text_ += bracket;
}

JsonWriter& JsonWriter::beginObject() {
    open('{');
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    open('[');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    text_ += '"';
    text_ += EscaparTextoJson(name, nonAscii_);
    text_ += layout_ == JsonLayout::Indented ? "\": " : "\":";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view utf8) {
    beforeValue();
    text_ += '"';
    text_ += EscaparTextoJson(utf8, nonAscii_);
    text_ += '"';
    return *this;
}

JsonWriter& JsonWriter::integer(std::int64_t value) {
    beforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::number(long double value) {
    beforeValue();
    text_ += FormatarNumeroJson(value);
    return *this;
}

JsonWriter& JsonWriter::number(double value) {
    beforeValue();
    text_ += FormatarNumeroJson(value);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    beforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::numberText(std::string_view text) {
    beforeValue();
    text_ += text;
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    text_ += "null";
    return *this;
}

}  // namespace print
