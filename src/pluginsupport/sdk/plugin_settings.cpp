/*
 * Keeps a plug-in's named values in a small INI file with one "name=str:text" or "name=int:number"
 * line each, using percent escapes for any byte that would break the line format. Every read
 * parses the whole file through load. Every write goes through change: it first creates any
 * missing folders as private, then inside updateSharedFile it reparses the current bytes, applies
 * one edit and serializes the whole map again. The file name comes from the plug-in identifier,
 * escaped so that it stays a single path component. Folders and files created here are owner-only,
 * and a file found open to group or others is narrowed when it is read.
 */
#include "pluginsupport/sdk/plugin_settings.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "platform/folders.h"
#include "platform/shared_file.h"
#include "platform/small_file.h"
#include "platform/system_error.h"

namespace plgsdk {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTextTag = "str:";
constexpr std::string_view kIntegerTag = "int:";
constexpr std::string_view kSection = "[Plugin]";
constexpr fs::perms kPrivateFolder = fs::perms::owner_all;
constexpr mode_t kPrivateFile = 0600;

// Masks to the low nibble, so passing a whole byte gives its low digit; 0x3D gives 'D' here and
// '3' from byte >> 4.
char hexDigit(unsigned value) {
    return "0123456789ABCDEF"[value & 0xF];
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Writes every byte for which `escaped` holds as %XX.
template <typename Predicate>
std::string percentEncoded(std::string_view text, Predicate escaped) {
    std::string encoded;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (escaped(byte)) {
            encoded += '%';
            encoded += hexDigit(byte >> 4);
            encoded += hexDigit(byte);
        } else {
            encoded += c;
        }
    }
    return encoded;
}

// Turns "%3D" back into "=". A '%' that is not followed by two hex digits is kept as is. Both
// encoders escape '%' itself (as "%25"), so encoded text always decodes back to what was stored.
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // i + 2 < size makes sure both digits exist; "%4" at the end of the text is copied
        // literally.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// Control bytes, DEL and '%' itself are escaped in both names and text values; '=' needs no escape
// in a value because parsing splits at the first '='.
bool breaksLine(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '%';
}

// Names also must not hold the separator nor start a comment or a section.
bool breaksName(unsigned char byte) {
    return breaksLine(byte) || byte == '=' || byte == ';' || byte == '#' || byte == '[';
}

// Every byte outside this set, including '/' and '%', is escaped, so the result holds no path
// separator. Because '%' is escaped too, different identifiers give different file names; "a/b"
// becomes "a%2Fb".
bool unsafeInFileName(unsigned char byte) {
    const bool letterOrDigit = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                               (byte >= '0' && byte <= '9');
    return !(letterOrDigit || byte == '-' || byte == '_' || byte == ' ' || byte == '{' ||
             byte == '}' || byte == '.');
}

// A leading dot would make "." or ".." (or a hidden file) of the identifier.
std::string fileNameOf(std::string_view pluginId) {
    // The identifier must not be empty because front() is read; pluginSettingsFile handles the
    // empty identifier before calling here. ".." becomes "%2E.".
    std::string name = percentEncoded(pluginId, unsafeInFileName);
    if (name.front() == '.') name.replace(0, 1, "%2E");
    return name;
}

// Needs the whole text to be one int32: "12x", "+5", " 5" and "3000000000" are all rejected, the
// last because from_chars reports it as out of range.
bool parseInteger(std::string_view text, std::int32_t& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end && !text.empty();
}

// Creates the folders of the settings file; the ones made here are private.
platform::Status createFolders(const fs::path& folder) {
    // Collects the folders that do not exist yet, from the deepest upward, before anything is
    // created; only these are made private afterwards, and folders that already existed keep their
    // modes.
    std::vector<fs::path> missing;
    for (fs::path current = folder; !current.empty() && !fs::exists(current);
         current = current.parent_path()) {
        missing.push_back(current);
        // Stops at the filesystem root, whose parent is itself.
        if (current == current.parent_path()) break;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return platform::systemError(error.value(), folder);
    for (const fs::path& created : missing) fs::permissions(created, kPrivateFolder, error);
    return {};
}

}  // namespace

// Gives a map from decoded name to typed value. A line without '=' (such as the section header) is
// skipped, and so is an unknown tag or a bad integer: "n=int:12" gives 12, while "n=int:12x" gives
// nothing. When a name appears twice, the later line wins.
SettingValues parseSettings(std::string_view bytes) {
    SettingValues values;
    std::istringstream lines{std::string(bytes)};
    std::string line;
    while (std::getline(lines, line)) {
        // Accepts CRLF line ends as well as LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line that starts with the separator holds the plug-in's default
        // value, the one of the empty name.
        const std::size_t separator = line.find('=');
        if (separator == std::string::npos) continue;
        const std::string name = percentDecoded(std::string_view(line).substr(0, separator));
        const std::string_view stored = std::string_view(line).substr(separator + 1);
        SettingValue value;
        if (stored.substr(0, kTextTag.size()) == kTextTag) {
            value.type = SettingValue::Type::Text;
            value.text = percentDecoded(stored.substr(kTextTag.size()));
        } else if (stored.substr(0, kIntegerTag.size()) == kIntegerTag &&
                   parseInteger(stored.substr(kIntegerTag.size()), value.number)) {
            value.type = SettingValue::Type::Integer;
        } else {
            continue;
        }
        values[name] = std::move(value);
    }
    return values;
}

// Writes the section header, then one line per value in the map's sorted name order; the output
// always ends with a newline.
std::string serializeSettings(const SettingValues& values) {
    std::string bytes = std::string(kSection) + "\n";
    for (const auto& [name, value] : values) {
        bytes += percentEncoded(name, breaksName);
        bytes += '=';
        if (value.type == SettingValue::Type::Text) {
            bytes += kTextTag;
            bytes += percentEncoded(value.text, breaksLine);
        } else {
            bytes += kIntegerTag;
            bytes += std::to_string(value.number);
        }
        bytes += '\n';
    }
    return bytes;
}

// Fails only when the suite's config folder cannot be determined, and passes that error on.
platform::Result<fs::path> pluginSettingsFile(std::string_view pluginId) {
    platform::Result<fs::path> suite = platform::suiteConfigFolder();
    if (!suite) return suite.error();
    const fs::path& product = suite.value();
    if (pluginId.empty()) return product / "Plugins.ini";
    return product / "Plugins" / (fileNameOf(pluginId) + ".ini");
}

// A missing file is not an error; it reads as no values. Any other read failure is returned, and
// readers turn it into defaults.
platform::Result<SettingValues> PluginSettings::load() const {
    platform::Result<std::string> bytes = platform::readSmallFile(file_, kLargestSettingsFile);
    if (!bytes && bytes.error().kind == platform::ErrorKind::notFound) return SettingValues{};
    if (!bytes) return bytes.error();
    keepPrivate();
    return parseSettings(bytes.value());
}

// The file can hold a token: one written by hand with a wider mode is made
// private again as soon as it is read.
void PluginSettings::keepPrivate() const {
    std::error_code error;
    const fs::perms current = fs::status(file_, error).permissions();
    if (error || (current & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none)
        return;
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write, error);
}

// Folders are created before the shared update, so that its lock and temporary files have
// somewhere to go. A failure there stops the change before any file is touched.
platform::Status PluginSettings::change(const std::function<void(SettingValues&)>& edit) {
    if (platform::Status folders = createFolders(file_.parent_path()); !folders) return folders;
    const platform::SharedFile settings{
        .path = file_, .largest = kLargestSettingsFile, .mode = kPrivateFile};
    const auto rewrite = [&](const platform::SharedFileContents& contents)
        -> platform::Result<std::optional<std::string>> {
        SettingValues values;
        // No bytes means no file yet, so the edit starts from an empty map. Existing contents are
        // reparsed here, under the update, so that a value written meanwhile by another process is
        // kept.
        if (contents.bytes) {
            keepPrivate();
            values = parseSettings(*contents.bytes);
        }
        edit(values);
        return std::optional<std::string>(serializeSettings(values));
    };
    // Only an error counts; the bool that comes back with success is not used.
    platform::Result<bool> written = platform::updateSharedFile(settings, rewrite);
    if (!written) return written.error();
    return {};
}

// Replaces any value of that name, whatever type it had before.
platform::Status PluginSettings::store(const std::string& name, const SettingValue& value) {
    return change([&](SettingValues& values) { values[name] = value; });
}

platform::Status PluginSettings::setText(const std::string& name, const std::string& text) {
    SettingValue value;
    value.type = SettingValue::Type::Text;
    value.text = text;
    return store(name, value);
}

platform::Status PluginSettings::setInteger(const std::string& name, std::int32_t number) {
    SettingValue value;
    value.type = SettingValue::Type::Integer;
    value.number = number;
    return store(name, value);
}

// A value stored as the other type counts as missing, so readText on an integer gives "".
const SettingValue* PluginSettings::find(const SettingValues& values, const std::string& name,
                                         SettingValue::Type type) {
    const auto found = values.find(name);
    return found != values.end() && found->second.type == type ? &found->second : nullptr;
}

// Loads the file again on every call; nothing is cached between reads.
std::string PluginSettings::readText(const std::string& name) {
    platform::Result<SettingValues> values = load();
    if (!values) return {};
    const SettingValue* value = find(values.value(), name, SettingValue::Type::Text);
    return value != nullptr ? value->text : std::string();
}

std::int32_t PluginSettings::readInteger(const std::string& name) {
    platform::Result<SettingValues> values = load();
    if (!values) return 0;
    const SettingValue* value = find(values.value(), name, SettingValue::Type::Integer);
    return value != nullptr ? value->number : 0;
}

}  // namespace plgsdk
