/*
 * Parses JSON into a JsonValue tree through nlohmann's SAX interface and writes such a tree back
 * through JsonWriter. TreeBuilder keeps a stack of the containers being filled. Each event places
 * its value at the root, as the next array element, or as the value of the member whose key came
 * last. Numbers are stored as text and written with numberText, so parsing then writing gives back
 * a number such as "1.50" unchanged.
 */
#include "print/core/json_document.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/text_encoding.h"
#include "print/core/print_texts.h"

namespace print {
namespace {

// Builds the tree from nlohmann's SAX events, keeping each number's text.
class TreeBuilder {
public:
    using number_integer_t = std::int64_t;
    using number_unsigned_t = std::uint64_t;
    using number_float_t = double;
    using string_t = std::string;
    using binary_t = std::vector<std::uint8_t>;

    // The scalar handlers only place a value; the returned pointer converts to true, since place
    // never yields null.
    bool null() { return place(JsonValue{}); }
    bool boolean(bool value) { return place(JsonValue::flag(value)); }
    // Whole numbers come without their lexeme, which is their decimal form
    // (only "-0" comes back as "0").
    bool number_integer(number_integer_t value) { return number(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) { return number(std::to_string(value)); }
    bool number_float(number_float_t, const string_t& text) { return number(text); }
    bool string(string_t& value) { return place(JsonValue::string(std::move(value))); }
    // Returning false from any handler makes sax_parse stop and report failure, which
    // LerDocumentoJson turns into the not-JSON error.
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return open(JsonValue::object()); }
    bool key(string_t& name) {
        // The member starts as null, and place fills in its value when the next value event
        // arrives.
        open_.back()->members.emplace_back(std::move(name), JsonValue{});
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(JsonValue::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    JsonValue& root() { return root_; }

private:
    bool number(const string_t& text) { return place(JsonValue::number(text)); }

    // Puts a value where the parser is: the root, the next element of an
    // array, or the value of the member whose name came last.
    JsonValue* place(JsonValue value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        JsonValue& parent = *open_.back();
        if (parent.is(JsonValue::Kind::Array)) {
            parent.elements.push_back(std::move(value));
            return &parent.elements.back();
        }
        parent.members.back().second = std::move(value);
        return &parent.members.back().second;
    }

    bool open(JsonValue container) {
        // open_ holds the containers open now, so 64 nested levels are accepted and a 65th makes
        // the whole parse fail.
        if (open_.size() >= kMaxJsonDepth) return false;
        // The container is placed into its parent first, and its address in the tree is what goes
        // on the stack.
        open_.push_back(place(std::move(container)));
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    JsonValue root_;
    // The containers being filled, outermost first. Each points into its
    // parent, which grows no more until the inner one is closed.
    std::vector<JsonValue*> open_;
};

// Members come out in stored order, repeated names included.
void writeMembers(JsonWriter& writer, const JsonValue& value) {
    writer.beginObject();
    for (const auto& [name, member] : value.members) {
        writer.key(name);
        EscreverValorJson(writer, member);
    }
    writer.endObject();
}

}  // namespace

const JsonValue* JsonValue::find(std::string_view name) const {
    const auto found = std::find_if(members.begin(), members.end(),
                                    [&](const auto& member) { return member.first == name; });
    return found == members.end() ? nullptr : &found->second;
}

JsonValue* JsonValue::find(std::string_view name) {
    // Reuses the const search; this object is non-const here, so the found pointer may be made
    // mutable.
    return const_cast<JsonValue*>(std::as_const(*this).find(name));
}

void JsonValue::remove(std::string_view name) {
    std::erase_if(members, [&](const auto& member) { return member.first == name; });
}

void JsonValue::add(std::string name, JsonValue value) {
    members.emplace_back(std::move(name), std::move(value));
}

platform::Result<JsonValue> LerDocumentoJson(std::string_view bytes) {
    // The byte-order mark is dropped before parsing; empty input fails as not JSON.
    bytes = platform::withoutUtf8ByteOrderMark(bytes);
    TreeBuilder builder;
    if (!nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &builder))
        return platform::Error{texts::kArquivoNaoJson};
    return std::move(builder.root());
}

void EscreverValorJson(JsonWriter& writer, const JsonValue& value) {
    switch (value.kind) {
        case JsonValue::Kind::Null:
            writer.null();
            break;
        case JsonValue::Kind::Boolean:
            writer.boolean(value.boolean);
            break;
        case JsonValue::Kind::Number:
            writer.numberText(value.text);
            break;
        case JsonValue::Kind::String:
            writer.string(value.text);
            break;
        case JsonValue::Kind::Array:
            writer.beginArray();
            // Recursion follows the tree's nesting, which parsing bounds by kMaxJsonDepth.
            for (const JsonValue& element : value.elements) EscreverValorJson(writer, element);
            writer.endArray();
            break;
        case JsonValue::Kind::Object:
            writeMembers(writer, value);
            break;
    }
}

}  // namespace print
