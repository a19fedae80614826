#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace plgsdk {

// A stored setting keeps its type, so that reading it as the other type
// gives 0 or the empty text instead of a converted value.
struct SettingValue {
    enum class Type { Text, Integer };
    Type type = Type::Text;
    std::string text;         // UTF-8, for Type::Text
    std::int32_t number = 0;  // for Type::Integer
};

using SettingValues = std::map<std::string, SettingValue>;

// The largest settings file read; a change that would make it larger is
// refused, so that the values already stored stay readable.
inline constexpr std::size_t kLargestSettingsFile = 1 << 20;

// The settings file: an INI file with one line per value,
// "name=str:text" or "name=int:number" (the empty name, the plug-in's
// default value, gives "=str:text"); "%" escapes bytes (as %XX) that would
// break a line. Lines that do not read as a value are skipped.
SettingValues parseSettings(std::string_view bytes);
std::string serializeSettings(const SettingValues& values);

// The settings file of a plug-in: "<config>/Korvane/Velmora Devezezevize/
// Plugins/<identifier>.ini", with every character of the identifier outside
// letters, digits, "-", "_", " ", "{", "}" and "." (and a leading ".") written
// as %XX, so that no identifier reaches outside that folder. The empty identifier names the file of
// the Plugins folder itself ("Plugins.ini" beside it).
platform::Result<std::filesystem::path> pluginSettingsFile(std::string_view pluginId);

// The settings of one plug-in. Every change goes through the platform's
// shared-file update (the lock on "<file>.lock", a fresh read, the atomic
// writer), changes one value and writes the whole file (mode 0600).
class PluginSettings {
public:
    explicit PluginSettings(std::filesystem::path file) : file_(std::move(file)) {}

    platform::Status setText(const std::string& name, const std::string& text);
    platform::Status setInteger(const std::string& name, std::int32_t number);

    // Missing values, values of the other type and unreadable files give 0 or
    // the empty text. Reading creates nothing; a file that others may read is
    // made private (0600).
    std::string readText(const std::string& name);
    std::int32_t readInteger(const std::string& name);

private:
    platform::Status change(const std::function<void(SettingValues&)>& edit);
    platform::Status store(const std::string& name, const SettingValue& value);
    platform::Result<SettingValues> load() const;
    void keepPrivate() const;
    static const SettingValue* find(const SettingValues& values, const std::string& name,
                                    SettingValue::Type type);

    std::filesystem::path file_;
};

}  // namespace plgsdk
