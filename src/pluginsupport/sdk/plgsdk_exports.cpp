// The exported functions of libplgsdk_vrm.so: each converts the binary
// interface's arguments, does its work and writes its answer back, and keeps
// every exception inside.

#include <QLoggingCategory>
#include <optional>
#include <string>
#include <vector>

#include "pluginsupport/abi/abi_support.h"
#include "pluginsupport/abi/vrm_plugin_abi.h"
#include "pluginsupport/sdk/auto_formatting.h"
#include "pluginsupport/sdk/draw_list.h"
#include "pluginsupport/sdk/info_jogo.h"
#include "pluginsupport/sdk/plugin_settings.h"
#include "pluginsupport/sdk/product_folders.h"
#include "pluginsupport/sdk/window_services.h"
#include "shared/core/results_database.h"

using pluginsupport::assignWideText;
using pluginsupport::booleanArgument;
using pluginsupport::byteArgument;
using pluginsupport::guardExport;
using pluginsupport::textOf;

namespace {

// Every failure this file logs goes to the "vrm.plgsdk" category.
Q_LOGGING_CATEGORY(plgsdkLog, "vrm.plgsdk")

// A failure that an export answers with its "nothing" result; the log keeps
// its reason.
void logFailure(const platform::Error& error) {
    // noquote writes the message as it is, without the quotes QDebug puts around a string.
    qCWarning(plgsdkLog).noquote() << QString::fromStdString(error.message);
}

// Logs a failed status and gives whether it succeeded, so one expression in an export can both
// test a write and keep its reason.
bool succeeded(const platform::Status& status) {
    if (!status) logFailure(status.error());
    return status.ok();
}

// The window caption of the product's task dialogs.
const VrmWideChar kProductCaption[] = u"Velmora Devezezevize 2.9";

// The caption as a text of the binary interface, freed when it goes.
class ProductCaption {
public:
    // Allocated for each dialog call and freed when that call's lambda returns, so the caption
    // outlives the dialog it is passed to.
    ProductCaption()
        : text_(VrmWideStringAlloc(kProductCaption,
                                   std::char_traits<char16_t>::length(kProductCaption))) {}
    ~ProductCaption() { VrmWideStringFree(text_); }
    // Copying is disabled so that the allocated text is freed only once.
    ProductCaption(const ProductCaption&) = delete;
    ProductCaption& operator=(const ProductCaption&) = delete;
    const VrmWideChar* text() const { return text_; }

private:
    VrmWideString text_;
};

std::string utf8Of(const VrmWideChar* text) {
    return textOf(text).toStdString();
}

// The settings of the plug-in that the record names, or nothing when its
// file cannot be placed.
std::optional<plgsdk::PluginSettings> settingsOf(const TKVPluginInfo& plugin) {
    // The file is placed anew on every call, from the plug-in's identifier; an empty identifier
    // selects the shared Plugins.ini.
    platform::Result<std::filesystem::path> file =
        plgsdk::pluginSettingsFile(utf8Of(plugin.PluginID));
    if (!file) {
        logFailure(file.error());
        return std::nullopt;
    }
    // Only the path is kept; nothing is read or created until a value is read or written.
    return plgsdk::PluginSettings(file.value());
}

// Shared by the exports that answer with text. A null result is returned as it is and compute
// never runs. Otherwise compute's text is written into result, and result is also the value handed
// to guardExport for the failing case.
template <typename Compute>
VrmWideString* writeText(VrmWideString* result, Compute compute) {
    if (result == nullptr) return result;
    return guardExport(plgsdkLog(), __func__, result, [&] {
        assignWideText(result, compute());
        return result;
    });
}

// config.ini, or no settings when it cannot be read.
platform::IniFile configIni() {
    // An unreadable config.ini is logged and replaced by empty settings, so TInfoJogo::carregar
    // falls back to its defaults rather than failing.
    platform::Result<platform::IniFile> ini = plgsdk::readConfigIni();
    if (ini) return std::move(ini).value();
    logFailure(ini.error());
    return {};
}

// The results table of a game, read as the settings of config.ini name it.
std::optional<plgsdk::TDBResultadoLoterias> resultsOf(int32_t game, int32_t variant) {
    const plgsdk::TInfoJogo info =
        plgsdk::TInfoJogo::carregar(byteArgument(game), byteArgument(variant), configIni());
    // When the game's settings name no results table there is nothing to query, and the database
    // is not located at all.
    if (info.tabelaJogo.empty()) return std::nullopt;
    platform::Result<std::filesystem::path> database = shared::resultsDatabasePath();
    if (!database) {
        logFailure(database.error());
        return std::nullopt;
    }
    return plgsdk::TDBResultadoLoterias(database.value(), info.idJogo, info.tabelaJogo);
}

// The draws of a game in [first, last]; nothing when the game has no results
// or the database cannot be read.
std::optional<std::vector<plgsdk::DrawRecord>> drawsOf(int32_t game, int32_t variant, int32_t first,
                                                       int32_t last) {
    const std::optional<plgsdk::TDBResultadoLoterias> results = resultsOf(game, variant);
    if (!results) return std::nullopt;
    // Reads the range exactly as given; checking the span is left to the caller.
    platform::Result<std::vector<plgsdk::DrawRecord>> found = results->resultados(first, last);
    if (!found) {
        logFailure(found.error());
        return std::nullopt;
    }
    return std::move(found.value());
}

}  // namespace

extern "C" {

VrmWideString* AutoFormatting(VrmWideString* result, const VrmWideChar* text, int32_t sorted) {
    return writeText(result,
                     [&] { return plgsdk::AutoFormatting(textOf(text), booleanArgument(sorted)); });
}

void ExecuteFile(const VrmWideChar* fileName) {
    guardExport(plgsdkLog(), __func__, [&] { plgsdk::ExecuteFile(textOf(fileName)); });
}

void FormDialogCenter(VrmWindow form, VrmWindow parent) {
    guardExport(plgsdkLog(), __func__, [&] {
        plgsdk::FormDialogCenter(static_cast<QWidget*>(form), static_cast<QWidget*>(parent));
    });
}

VrmWideString* GetProgramDataVRM(VrmWideString* result, int32_t kind) {
    return writeText(result, [&] { return plgsdk::GetProgramDataVRM(byteArgument(kind)); });
}

VrmWideString* GetMyDocumentsVRM(VrmWideString* result, int32_t kind) {
    return writeText(result, [&] { return plgsdk::GetMyDocumentsVRM(byteArgument(kind)); });
}

VrmWideString* GetNameVRMComponent(VrmWideString* result, int32_t kind) {
    return writeText(result, [&] { return plgsdk::GetNameVRMComponent(byteArgument(kind)); });
}

uint8_t VRMTaskDlgSimple(VrmWindow parent, const VrmWideChar* instruction,
                         const VrmWideChar* content, int32_t iconKind, int32_t yesNoOnly) {
    // A throwing dialog is answered with VRM_ANSWER_CANCEL.
    return guardExport<uint8_t>(plgsdkLog(), __func__, VRM_ANSWER_CANCEL, [&] {
        const ProductCaption caption;
        return TaskDlgSimple(parent, caption.text(), instruction, content, iconKind, yesNoOnly);
    });
}

int32_t VRMTaskDlgButtonLinks(VrmWindow parent, const VrmWideChar* instruction,
                              const VrmWideChar* content, int32_t iconKind,
                              TListButtonsLinks links) {
    return guardExport<int32_t>(plgsdkLog(), __func__, VRM_DIALOG_CANCELLED, [&] {
        const ProductCaption caption;
        return TaskDlgButtonLinks(parent, caption.text(), instruction, content, iconKind, links);
    });
}

int32_t VRMTaskDlgButtonCustom(VrmWindow parent, const VrmWideChar* instruction,
                               const VrmWideChar* content, int32_t iconKind,
                               TListButtonsCustom captions) {
    return guardExport<int32_t>(plgsdkLog(), __func__, VRM_DIALOG_CANCELLED, [&] {
        const ProductCaption caption;
        return TaskDlgButtonCustom(parent, caption.text(), instruction, content, iconKind,
                                   captions);
    });
}

uint8_t SetValueStr(TKVPluginInfo plugin, const VrmWideChar* name, const VrmWideChar* text) {
    // Gives 1 only when the file could be placed and rewritten with the new value; every failure
    // gives 0, and its reason is logged.
    return guardExport<uint8_t>(plgsdkLog(), __func__, 0, [&]() -> uint8_t {
        std::optional<plgsdk::PluginSettings> settings = settingsOf(plugin);
        return settings && succeeded(settings->setText(utf8Of(name), utf8Of(text))) ? 1 : 0;
    });
}

uint8_t SetValueInt(TKVPluginInfo plugin, const VrmWideChar* name, int32_t value) {
    return guardExport<uint8_t>(plgsdkLog(), __func__, 0, [&]() -> uint8_t {
        std::optional<plgsdk::PluginSettings> settings = settingsOf(plugin);
        return settings && succeeded(settings->setInteger(utf8Of(name), value)) ? 1 : 0;
    });
}

VrmWideString* GetValueStr(VrmWideString* result, TKVPluginInfo plugin, const VrmWideChar* name) {
    return writeText(result, [&] {
        std::optional<plgsdk::PluginSettings> settings = settingsOf(plugin);
        // A missing setting, one stored as an integer, or a file that cannot be placed all give
        // the empty text.
        return settings ? QString::fromStdString(settings->readText(utf8Of(name))) : QString();
    });
}

int32_t GetValueInt(TKVPluginInfo plugin, const VrmWideChar* name) {
    return guardExport<int32_t>(plgsdkLog(), __func__, 0, [&] {
        std::optional<plgsdk::PluginSettings> settings = settingsOf(plugin);
        // A stored 0 cannot be told apart from a missing or non-integer value.
        return settings ? settings->readInteger(utf8Of(name)) : 0;
    });
}

int32_t GetDBResultsCount(int32_t game, int32_t variant) {
    // -1 stands for no table, a failed count, or a count above INT32_MAX (such as 3,000,000,000).
    // This keeps these cases apart from an empty table, which gives 0.
    return guardExport<int32_t>(plgsdkLog(), __func__, -1, [&]() -> int32_t {
        const std::optional<plgsdk::TDBResultadoLoterias> results = resultsOf(game, variant);
        if (!results) return -1;
        const platform::Result<std::int64_t> count = results->contar();
        if (!count) logFailure(count.error());
        return count && count.value() <= INT32_MAX ? static_cast<int32_t>(count.value()) : -1;
    });
}

TResultadoSorteio* GetDBResults(TResultadoSorteio* result, int32_t game, int32_t variant,
                                int32_t first, int32_t last) {
    if (result == nullptr) return result;
    return guardExport(plgsdkLog(), __func__, result, [&] {
        // Done in 64 bits because with first = INT32_MIN and last = INT32_MAX the span is
        // 4,294,967,296, which would overflow int32. With first = 10 and last = 12 the span is 3;
        // a last below first gives 0 or less.
        const std::int64_t span = static_cast<std::int64_t>(last) - first + 1;
        std::vector<plgsdk::DrawRecord> rows;
        std::size_t count = 0;
        // An empty, reversed or too wide range, or a failed read, leaves count at 0 and rows
        // empty; assignDrawList is still called with them.
        if (span >= 1 && span <= plgsdk::kMaxDrawSpan) {
            if (std::optional<std::vector<plgsdk::DrawRecord>> draws =
                    drawsOf(game, variant, first, last)) {
                rows = std::move(*draws);
                // count is set to the requested span, not to rows.size().
                count = static_cast<std::size_t>(span);
            }
        }
        plgsdk::assignDrawList(result, count, rows);
        return result;
    });
}

void FreeDBResults(TResultadoSorteio* results) {
    // A null list is ignored without entering guardExport.
    if (results == nullptr) return;
    guardExport(plgsdkLog(), __func__, [&] { plgsdk::releaseDrawList(results); });
}

}  // extern "C"
