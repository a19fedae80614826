#include "print/core/json_writer.h"

#include <stdexcept>

#include "print/core/measure_text.h"

namespace vrm {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `at`, advancing it; invalid bytes give U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++at;
        return kReplacement;
    }
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char continuation = byte(at + static_cast<std::size_t>(i));
        if ((continuation & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        value = (value << 6) | (continuation & 0x3F);
    }
    const bool overlong = (length == 2 && value < 0x80) || (length == 3 && value < 0x800) ||
                          (length == 4 && value < 0x10000);
    const bool invalid = value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
    if (overlong || invalid) {
        ++at;
        return kReplacement;
    }
    at += static_cast<std::size_t>(length);
    return value;
}

void appendUnicodeEscape(std::string& out, char32_t unit) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

}  // namespace

std::string EscaparTextoJson(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const char32_t code = nextCodePoint(utf8, at);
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
                if (code < 0x20 || (code > 0x7F && code < 0x10000)) {
                    appendUnicodeEscape(out, code);
                } else if (code >= 0x10000) {
                    const char32_t offset = code - 0x10000;
                    appendUnicodeEscape(out, 0xD800 + (offset >> 10));
                    appendUnicodeEscape(out, 0xDC00 + (offset & 0x3FF));
                } else {
                    out += static_cast<char>(code);
                }
        }
    }
    return out;
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasElements_.empty()) {
        if (hasElements_.back()) text_ += ',';
        hasElements_.back() = true;
    }
}

void JsonWriter::open(char bracket) {
    beforeValue();
    text_ += bracket;
    hasElements_.push_back(false);
}

void JsonWriter::close(char bracket) {
    if (hasElements_.empty() || afterKey_) throw std::logic_error("JsonWriter: unbalanced close");
    hasElements_.pop_back();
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
    text_ += EscaparTextoJson(name);
    text_ += "\":";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view utf8) {
    beforeValue();
    text_ += '"';
    text_ += EscaparTextoJson(utf8);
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

JsonWriter& JsonWriter::null() {
    beforeValue();
    text_ += "null";
    return *this;
}

}  // namespace vrm
