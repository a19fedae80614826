/*
 * Tests the plug-in SDK exports end to end: number formatting, folder and component lookup by
 * kind, product-captioned dialogs, window centring, opening files, per-plug-in settings files,
 * config.ini game data, and draw results read from a SQLite database. Fixtures derived from
 * TemporaryFolders point the data, documents and config variables at a fresh temporary root, so
 * every path an export computes can be compared with a path under that root. Exports that return
 * text fill an AbiResult slot and return it, and textOfResult wraps that for lookups by kind.
 * DrawResults builds a results database in SetUp and hands each fetched list to a Draws holder
 * that frees it. Two helpers near the end gather Qt warnings of one category and put a time limit
 * on calls that could block.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDesktopServices>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "abi_text.h"
#include "platform/folders.h"
#include "platform/small_file.h"
#include "platform/sqlite_database.h"
#include "pluginsupport/sdk/config_ini.h"
#include "pluginsupport/sdk/info_jogo.h"
#include "pluginsupport/sdk/plugin_settings.h"
#include "scripted_presenter.h"
#include "suite_data_writer.h"
#include "test_environment.h"

namespace fs = std::filesystem;
using shared::DialogButton;
using testing_support::ScriptedPresenter;

namespace {

// Points the data, documents and config folders at a fresh temporary folder.
class TemporaryFolders : public testing::Test {
protected:
    // Resolves the suite data folder through the platform layer, under the variables this fixture
    // redirects; value() takes the lookup as successful.
    fs::path suite() const { return platform::suiteDataFolder().value(); }
    // Joins a relative path to the temporary root and returns it as a QString, so expectations can
    // compare whole strings with what the exports return; for example path("docs") is the root
    // followed by /docs.
    QString path(const QString& relative) const {
        return QString::fromStdString((root.path() / relative.toStdString()).string());
    }

    // Declared before the ScopedVariable members because members are built in declaration order
    // and each of them calls root.path(). They are destroyed in reverse order, so the variables go
    // before the root folder does.
    testing_support::TemporaryFolder root;
    // Each ScopedVariable holds its variable for the fixture's lifetime. Data, documents and
    // config each get their own subfolder, so a test can tell which of the three an export used.
    testing_support::ScopedVariable data{"VRM_DATA_HOME", root.path() / "data"};
    testing_support::ScopedVariable documents{"VRM_DOCUMENTS_DIR", root.path() / "docs"};
    // The plug-in settings files come from this variable: PluginSettings::pluginsFolder lies under
    // root/config.
    testing_support::ScopedVariable config{"XDG_CONFIG_HOME", root.path() / "config"};
};

// Calls a kind-indexed export with a fresh slot and returns the text left in it. The returned
// pointer is ignored here because AutoFormatting already checks that exports return the slot they
// were given.
QString textOfResult(VrmWideString* (*function)(VrmWideString*, int32_t), int32_t kind) {
    AbiResult result;
    function(result.slot(), kind);
    return result.text();
}

}  // namespace

// ---- AutoFormatting ----------------------------------------------------------

TEST(AutoFormatting, Examples) {
    // sorted is an int rather than a bool so the last case can pass a value with bits above the
    // low byte.
    struct Case {
        const char* input;
        int sorted;
        const char* expected;
    };
    // Traced: tokens are split on runs of spaces, with leading and trailing spaces dropped, and a
    // one-character token is padded with "0", so "5  3" gives "05 03". Sorting compares the padded
    // text, so "100 11 10" gives "10 100 11" and "b A a" gives "0A 0a 0b". A tab is no separator,
    // so "3\t1" is one three-character token and comes back unchanged.
    const Case cases[] = {
        {"1 2 10", 0, "01 02 10"},
        {"5  3", 0, "05 03"},
        {"5  3", 1, "03 05"},
        {"07 07 01", 1, "01 07 07"},
        {"", 1, ""},
        {"    ", 0, ""},
        {"100 5", 1, "05 100"},
        {"100 11 10", 1, "10 100 11"},
        {" 9 x 1 ", 0, "09 0x 01"},
        {"b A a", 1, "0A 0a 0b"},
        {"3\t1", 1, "3\t1"},
        {"2 1", 0x100, "02 01"},  // only the low byte of the flag counts
    };
    // SCOPED_TRACE labels each failure with its input, since every case runs in this one test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        AbiResult result;
        // The export must return the very slot it filled, as the other text exports also do.
        EXPECT_EQ(AutoFormatting(result.slot(), AbiText(c.input), c.sorted), result.slot());
        EXPECT_EQ(result.text(), c.expected);
    }
}

// ---- Folders and component names ------------------------------------------------

using Folders = TemporaryFolders;

// Kinds 0 to 6 name subfolders of the program data folder, each ending in "/". 0x105 answers like
// kind 5, so only the low byte of the kind counts; -1 has the low byte 255 and, like 7, 8 and 255,
// gives empty text.
TEST_F(Folders, ProgramDataByKind) {
    // Built from the data variable, with two fixed folder levels below it.
    const QString base = path("data/Brisklow/Velmora Devezezevize/");
    const char* expected[] = {"",          "Config/",     "Impressao/", "Tarnelo/",
                              "Matrizes/", "Resultados/", "Som/"};
    for (int kind = 0; kind < 7; ++kind)
        EXPECT_EQ(textOfResult(GetProgramDataVRM, kind), base + expected[kind]) << kind;
    EXPECT_EQ(textOfResult(GetProgramDataVRM, 0x105), base + "Resultados/");
    for (int kind : {7, 8, 255, -1})
        EXPECT_TRUE(textOfResult(GetProgramDataVRM, kind).isEmpty()) << kind;
}

// Kinds 0 to 4 name subfolders of the documents folder, and any other kind gives empty text. The
// lookup only computes paths.
TEST_F(Folders, DocumentsByKind) {
    const QString base = path("docs/Velmora Devezezevize/");
    const char* expected[] = {"", "Arquivo de Combinacoes/", "Atualizacoes/", "Jogos Exportados/",
                              "Meus Estudos/"};
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(textOfResult(GetMyDocumentsVRM, kind), base + expected[kind]) << kind;
    for (int kind : {5, 6, 200})
        EXPECT_TRUE(textOfResult(GetMyDocumentsVRM, kind).isEmpty()) << kind;
    EXPECT_FALSE(fs::exists(path("docs").toStdString()));  // nothing is created
}

// With no documents folder to be found the folder is given from the
// product's own folder on.
TEST(DocumentsWithoutHome, StartWithTheProductFolder) {
    // Both variables are given nullptr, so neither the home folder nor the override can place the
    // documents folder.
    testing_support::ScopedVariable home("HOME", nullptr);
    testing_support::ScopedVariable documents("VRM_DOCUMENTS_DIR", nullptr);
    // The answer falls back to a relative path that starts at the product folder, with the same
    // subfolders as usual.
    EXPECT_EQ(textOfResult(GetMyDocumentsVRM, 0), "Velmora Devezezevize/");
    EXPECT_EQ(textOfResult(GetMyDocumentsVRM, 3), "Velmora Devezezevize/Jogos Exportados/");
}

// Kinds 0 to 26 have component names, and 27 and above give empty text. -1 is empty too, which is
// consistent with reading only the low byte, as 255 shows.
TEST(ComponentNames, ByKind) {
    EXPECT_EQ(textOfResult(GetNameVRMComponent, 0), "comb_memo");
    EXPECT_EQ(textOfResult(GetNameVRMComponent, 3), "aleatorioslinha_linhas");
    EXPECT_EQ(textOfResult(GetNameVRMComponent, 13), "meus_jogos_memo");
    EXPECT_EQ(textOfResult(GetNameVRMComponent, 25), "time_coracao");
    EXPECT_EQ(textOfResult(GetNameVRMComponent, 26), "paginas_modulos");
    for (int kind : {27, 255, -1})
        EXPECT_TRUE(textOfResult(GetNameVRMComponent, kind).isEmpty()) << kind;
}

// ---- Product-titled dialogs, window placing, opening files -------------------------

TEST(ProductDialogs, CarryTheProductCaptionAndPassTheRestOn) {
    // The presenter stands in for real dialogs: each answerNext queues the answer for the next
    // dialog, and requests() records every dialog asked for, in order.
    ScriptedPresenter presenter;
    presenter.answerNext(DialogButton::No);
    // Icon code 2 becomes a Question icon and code 4 (used below) an Error icon, as the checks
    // further down confirm. The No button is mapped to the VRM_ANSWER_NO code the caller expects.
    EXPECT_EQ(VRMTaskDlgSimple(nullptr, AbiText("Instrução"), AbiText("Texto"), 2, 0),
              VRM_ANSWER_NO);
    presenter.answerNext(201);
    const AbiText caption("Ligação"), second("Outra");
    // Two link buttons are passed as a pointer and a count. The value 201 queued above comes back
    // unchanged, so button answers pass straight through.
    const TButtonsLinks links[] = {{caption, nullptr}, {second, nullptr}};
    EXPECT_EQ(VRMTaskDlgButtonLinks(nullptr, AbiText("I"), nullptr, 4, {links, 2}), 201);
    presenter.answerNext(100);
    const AbiTextList captions{"Sim"};
    // Custom button captions become the dialog's choices, and the queued 100 is returned as is.
    EXPECT_EQ(VRMTaskDlgButtonCustom(nullptr, nullptr, AbiText("C"), 1, captions.captions()), 100);

    // All three dialogs carry the same product caption with its version, whatever title each
    // caller passed. The instruction text goes into title and the body into message.
    ASSERT_EQ(presenter.requests().size(), 3u);
    for (const shared::DialogRequest& request : presenter.requests())
        EXPECT_EQ(request.caption, "Velmora Devezezevize 2.9");
    EXPECT_EQ(presenter.requests()[0].title, "Instrução");
    EXPECT_EQ(presenter.requests()[0].message, "Texto");
    EXPECT_EQ(presenter.requests()[0].icon, shared::DialogIcon::Question);
    EXPECT_EQ(presenter.requests()[1].icon, shared::DialogIcon::Error);
    EXPECT_EQ(presenter.requests()[1].choices.size(), 2u);
    EXPECT_EQ(presenter.requests()[2].choices.front().caption, "Sim");
}

// With the host area 400 by 300, a 200-wide form lands (400-200)/2 = 100 pixels in. The odd height
// 101 checks the rounding: (300-101)/2 = 99. The form also becomes a top-level window owned by the
// host.
TEST(FormDialogCenter, CentresTheFormOverItsNewParent) {
    QWidget host;
    host.setGeometry(200, 150, 400, 300);
    QWidget form;
    form.resize(200, 101);
    FormDialogCenter(&form, &host);
    EXPECT_EQ(form.parentWidget(), &host);
    EXPECT_TRUE(form.isWindow());
    const QRect area = host.frameGeometry();
    EXPECT_EQ(form.pos(), QPoint(area.left() + (area.width() - 200) / 2,
                                 area.top() + (area.height() - 101) / 2));

    // A form wider than the host gets a negative offset, which shows that the position is not
    // clamped to the parent's left edge.
    QWidget wide;
    wide.resize(area.width() + 100, 50);
    FormDialogCenter(&wide, &host);
    EXPECT_LT(wide.x(), area.left());
}

// Shown windows have frames: the form's frame, not its inside, sits in the
// middle of the parent's frame, whether the form has been shown before or
// not (then its frame is taken as thick as the parent's).
TEST(FormDialogCenter, CentresTheFormsFrameOverTheParentsFrame) {
    // The host is shown so that the window system gives it a frame, making frameGeometry differ
    // from its inside.
    QWidget host;
    host.setGeometry(200, 150, 400, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QRect area = host.frameGeometry();
    // On a platform that draws no frames this fails outright rather than passing without testing
    // anything.
    ASSERT_NE(area.size(), host.size()) << "the platform draws no frames";
    // A form that was never shown has no frame of its own yet, while one shown before has a real
    // frame; both must end up centred.
    for (const bool shownBefore : {false, true}) {
        SCOPED_TRACE(shownBefore ? "shown before" : "never shown");
        QWidget form;
        form.resize(200, 100);
        if (shownBefore) {
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            form.hide();
        }
        FormDialogCenter(&form, &host);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QRect frame = form.frameGeometry();
        // Equal gaps on opposite sides mean the frame is centred. The gaps are compared rather
        // than absolute coordinates because the frame thickness is not known in advance.
        EXPECT_EQ(frame.left() - area.left(), area.right() - frame.right());
        EXPECT_EQ(frame.top() - area.top(), area.bottom() - frame.bottom());
    }
}

// A null parent or a null form makes FormDialogCenter return without reparenting or moving
// anything.
TEST(FormDialogCenter, NothingWithoutAParent) {
    QWidget form;
    form.move(12, 34);
    FormDialogCenter(&form, nullptr);
    FormDialogCenter(nullptr, &form);
    EXPECT_EQ(form.parentWidget(), nullptr);
    EXPECT_EQ(form.pos(), QPoint(12, 34));
}

namespace {

// Receives file URLs in place of the desktop. QDesktopServices calls a handler slot by name, and
// Q_OBJECT needs the moc output included at the end of the file.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

}  // namespace

TEST(ExecuteFile, OpensTheLocalFileWithTheDesktop) {
    UrlCatcher catcher;
    // Sends every QDesktopServices::openUrl for the file scheme to catcher.open instead of
    // launching an application.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    ExecuteFile(AbiText("/tmp/jogos gerados.txt"));
    // A null path must open nothing, which the count of one checks.
    ExecuteFile(nullptr);
    // The handler is removed before the assertions, so a failed ASSERT cannot leave Qt holding a
    // pointer to the destroyed catcher.
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(catcher.opened.size(), 1);
    // The path, space included, arrives as a local-file URL.
    EXPECT_EQ(catcher.opened.front(), QUrl::fromLocalFile("/tmp/jogos gerados.txt"));
}

// ---- Plug-in settings ---------------------------------------------------------------

namespace {

// Settings are stored per PluginID as "<id>.ini" in pluginsFolder. plugin() builds the info record
// an export takes, and readText reads text through a result slot.
class PluginSettings : public TemporaryFolders {
protected:
    // The info record is value-initialised first, so every field apart from the two set here is
    // zero.
    TKVPluginInfo plugin(const AbiText& id) {
        TKVPluginInfo info{};
        info.PluginID = id;
        info.DisplayName = other;  // ignored by the settings
        return info;
    }
    // Lies under the config variable, which is why XDG_CONFIG_HOME is redirected in
    // TemporaryFolders.
    fs::path pluginsFolder() const {
        return root.path() / "config/Korvane/Velmora Devezezevize/Plugins";
    }
    QString readText(const AbiText& id, const char* name) {
        AbiResult result;
        GetValueStr(result.slot(), plugin(id), AbiText(name));
        return result.text();
    }

    // Two different identifiers show that each one gets a separate file; other is only a display
    // name.
    AbiText coverNet{"{92CE8D6C37604026AFC49516EB44A44F}"};
    AbiText mirror{"{0B97DE30D91C4560AD0AB41F9AAC1E59}"};
    AbiText other{"Outro"};
};

}  // namespace

// Non-ASCII text, a negative number and INT32_MIN all survive a save. The other identifier reads
// empty text and 0, because it has its own file, which does not exist.
TEST_F(PluginSettings, RoundTripPerPlugin) {
    EXPECT_EQ(SetValueStr(plugin(coverNet), AbiText("CoverNetToken"), AbiText("tøken é ✓")), 1);
    EXPECT_EQ(SetValueInt(plugin(coverNet), AbiText("Contagem"), -7), 1);
    EXPECT_EQ(SetValueInt(plugin(coverNet), AbiText("Mínimo"), INT32_MIN), 1);
    EXPECT_EQ(readText(coverNet, "CoverNetToken"), "tøken é ✓");
    EXPECT_EQ(GetValueInt(plugin(coverNet), AbiText("Contagem")), -7);
    EXPECT_EQ(GetValueInt(plugin(coverNet), AbiText("Mínimo")), INT32_MIN);
    EXPECT_EQ(readText(mirror, "CoverNetToken"), "");
    EXPECT_EQ(GetValueInt(plugin(mirror), AbiText("Contagem")), 0);

    const fs::path file = pluginsFolder() / "{92CE8D6C37604026AFC49516EB44A44F}.ini";
    // stat gives the mode bits; masking with 0777 drops the file-type bits so that only the
    // permissions are compared.
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A settings file written by hand with the usual mode can hold a token: the
// first read makes it private.
TEST_F(PluginSettings, ReadingMakesAWiderFilePrivate) {
    // Uses the stored layout, a [Plugin] section and name=str:value lines, as the parse tests
    // below also show.
    const fs::path file = pluginsFolder() / "{92CE8D6C37604026AFC49516EB44A44F}.ini";
    fs::create_directories(file.parent_path());
    testing_support::writeFile(file, "[Plugin]\nCoverNetToken=str:segredo\n");
    // 0644 lets group and others read the file; after one read through the export it must be 0600.
    fs::permissions(file, fs::perms(0644));
    EXPECT_EQ(readText(coverNet, "CoverNetToken"), "segredo");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A value read as the other type gives the default, so the stored text "42" is not turned into a
// number, and missing names read as 0 or empty.
TEST_F(PluginSettings, OtherTypeAndMissingValuesReadAsNothing) {
    ASSERT_EQ(SetValueStr(plugin(coverNet), AbiText("Texto"), AbiText("42")), 1);
    ASSERT_EQ(SetValueInt(plugin(coverNet), AbiText("Numero"), 42), 1);
    EXPECT_EQ(GetValueInt(plugin(coverNet), AbiText("Texto")), 0);
    EXPECT_EQ(readText(coverNet, "Numero"), "");
    EXPECT_EQ(GetValueInt(plugin(coverNet), AbiText("Ausente")), 0);
    EXPECT_EQ(readText(coverNet, "Ausente"), "");
}

// A later save replaces both the value and its type: after the integer save the old text no longer
// reads, and a text save takes over again.
TEST_F(PluginSettings, WritingAgainReplacesAlsoTheType) {
    ASSERT_EQ(SetValueStr(plugin(coverNet), AbiText("Valor"), AbiText("texto")), 1);
    ASSERT_EQ(SetValueInt(plugin(coverNet), AbiText("Valor"), 5), 1);
    EXPECT_EQ(GetValueInt(plugin(coverNet), AbiText("Valor")), 5);
    EXPECT_EQ(readText(coverNet, "Valor"), "");
    ASSERT_EQ(SetValueStr(plugin(coverNet), AbiText("Valor"), AbiText("de novo")), 1);
    EXPECT_EQ(readText(coverNet, "Valor"), "de novo");
}

// Reads of a file that was never written create nothing, not even the folders above it. After
// another plug-in's file exists, a read of mirror still leaves neither its file nor a lock file
// beside it.
TEST_F(PluginSettings, ReadingANeverWrittenPluginCreatesNothing) {
    EXPECT_EQ(readText(mirror, "Nunca"), "");
    EXPECT_EQ(GetValueInt(plugin(mirror), AbiText("Nunca")), 0);
    EXPECT_EQ(readText(AbiText(), "Nunca"), "");
    EXPECT_FALSE(fs::exists(pluginsFolder().parent_path())) << "nor the folders above the file";
    ASSERT_EQ(SetValueInt(plugin(coverNet), AbiText("N"), 1), 1);
    EXPECT_EQ(readText(mirror, "Nunca"), "");
    EXPECT_FALSE(fs::exists(pluginsFolder() / "{0B97DE30D91C4560AD0AB41F9AAC1E59}.ini"));
    EXPECT_FALSE(fs::exists(pluginsFolder() / "{0B97DE30D91C4560AD0AB41F9AAC1E59}.ini.lock"));
}

// Each value is written through the exports and read back as its own type
// and as the other one; the empty name is the plug-in's default value, a
// name of its own beside the others.
TEST_F(PluginSettings, EveryValueNameReadsBackWhatWasWritten) {
    // isText picks which export writes; text or number holds the value for that type.
    struct Case {
        const char* name;
        bool isText;
        const char* text;
        int32_t number;
    };
    // The names include an empty name, a space, "=" and "[Plugin]", all of which could be confused
    // with the file's own syntax. "Nome" is written twice, the second time as empty text; the
    // empty name is written three times, as text, a number, then text.
    const Case cases[] = {
        {"", true, "valor padrão", 0}, {"Nome", true, "outro", 0}, {" ", false, "", 9},
        {"=", true, "igual", 0},       {"", false, "", -3},        {"Nome", true, "", 0},
        {"[Plugin]", false, "", 12},   {"", true, "de novo", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.name + "'");
        const AbiText name(c.name);
        if (c.isText)
            ASSERT_EQ(SetValueStr(plugin(coverNet), name, AbiText(c.text)), 1);
        else
            ASSERT_EQ(SetValueInt(plugin(coverNet), name, c.number), 1);
        // After each save both reads must agree with the latest type: the other type reads as
        // empty text or 0.
        EXPECT_EQ(readText(coverNet, c.name), c.isText ? QString::fromUtf8(c.text) : QString());
        EXPECT_EQ(GetValueInt(plugin(coverNet), name), c.isText ? 0 : c.number);
    }
    // The final reads show that later saves replaced earlier ones with the same name and left the
    // other names untouched.
    EXPECT_EQ(readText(coverNet, "Nome"), "");
    EXPECT_EQ(GetValueInt(plugin(coverNet), AbiText(" ")), 9);
    EXPECT_EQ(readText(coverNet, "="), "igual");
    EXPECT_EQ(GetValueInt(plugin(coverNet), AbiText("[Plugin]")), 12);
    EXPECT_EQ(readText(coverNet, ""), "de novo");
}

// An empty PluginID is stored in Plugins.ini beside the Plugins folder rather than inside it.
TEST_F(PluginSettings, EmptyIdentifierUsesThePluginsFileItself) {
    const AbiText empty;
    ASSERT_EQ(SetValueInt(plugin(empty), AbiText("Geral"), 3), 1);
    EXPECT_EQ(GetValueInt(plugin(empty), AbiText("Geral")), 3);
    EXPECT_TRUE(fs::exists(pluginsFolder().parent_path() / "Plugins.ini"));
}

// Each identifier in hostile must still work for saves and reads, and pluginSettingsFile must map
// it to a file directly inside pluginsFolder whose name does not start with a dot.
TEST_F(PluginSettings, IdentifiersNeverLeaveTheSettingsFolder) {
    const char* hostile[] = {"../../escape", "..",       ".",       "/etc/passwd",
                             "a/../../b",    "sub\\key", ".oculto", "nul\x01"};
    for (const char* id : hostile) {
        SCOPED_TRACE(id);
        const AbiText identifier(id);
        ASSERT_EQ(SetValueInt(plugin(identifier), AbiText("v"), 1), 1);
        EXPECT_EQ(GetValueInt(plugin(identifier), AbiText("v")), 1);
        const fs::path file = plgsdk::pluginSettingsFile(id).value();
        EXPECT_EQ(file.parent_path(), pluginsFolder());
        EXPECT_NE(file.filename().string().front(), '.');
    }
    std::size_t entries = 0;
    // Walks the whole temporary root: every non-folder entry must sit directly in pluginsFolder,
    // so no identifier wrote anywhere else.
    for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
        EXPECT_TRUE(entry.path().parent_path() == pluginsFolder() || fs::is_directory(entry.path()))
            << entry.path();
        ++entries;
    }
    // Makes sure the walk saw at least one entry, so the loop above did not pass with nothing to
    // check.
    EXPECT_GT(entries, 0u);
}

// Both save exports answer 0 when the file path is a folder. Reads answer empty, and the folder
// with its contents stays where it was.
TEST_F(PluginSettings, UnreadableFileIsNeverOverwritten) {
    // A folder where the settings file should be cannot be read as one.
    fs::create_directories(pluginsFolder() / "{0B97DE30D91C4560AD0AB41F9AAC1E59}.ini" / "keep");
    EXPECT_EQ(SetValueStr(plugin(mirror), AbiText("Token"), AbiText("x")), 0);
    EXPECT_EQ(SetValueInt(plugin(mirror), AbiText("N"), 1), 0);
    EXPECT_EQ(readText(mirror, "Token"), "");
    EXPECT_TRUE(fs::exists(pluginsFolder() / "{0B97DE30D91C4560AD0AB41F9AAC1E59}.ini" / "keep"));
}

// Each "%" is stored as three bytes: a value that fits in memory can still
// make a file its reader refuses. Such a save fails and the values stored
// before it, the service token among them, stay readable and writable.
TEST_F(PluginSettings, AValueTooLargeToReadBackIsRefusedAndTheOthersStay) {
    // Stores a value first so the test can show it outlives the failed save.
    ASSERT_EQ(SetValueStr(plugin(coverNet), AbiText("CoverNetToken"), AbiText("segredo")), 1);
    const fs::path file = pluginsFolder() / "{92CE8D6C37604026AFC49516EB44A44F}.ini";
    const std::string before = testing_support::readFile(file);
    // Since each "%" takes three bytes, kLargestSettingsFile/3 + 1 of them already exceed the
    // limit; with a limit of 10, for instance, 4 percent signs take 12 bytes.
    const QString percents(static_cast<qsizetype>(plgsdk::kLargestSettingsFile / 3 + 1), '%');

    EXPECT_EQ(SetValueStr(plugin(coverNet), AbiText("Filtro"), AbiText(percents)), 0);
    // The refused save leaves the file byte for byte as it was.
    EXPECT_EQ(testing_support::readFile(file), before);
    EXPECT_EQ(readText(coverNet, "CoverNetToken"), "segredo");
    // The refusal leaves nothing stuck behind: later saves succeed and the earlier value still
    // reads.
    EXPECT_EQ(SetValueInt(plugin(coverNet), AbiText("Contagem"), 3), 1);
    EXPECT_EQ(GetValueInt(plugin(coverNet), AbiText("Contagem")), 3);
    EXPECT_EQ(readText(coverNet, "CoverNetToken"), "segredo");
}

// Calls the serializer and parser directly, without files. Each awkward name yields a text entry
// whose value holds "=", a CRLF, "%41" and a trailing space, and an integer entry numbered -1 down
// to -8, giving 16 entries in all.
TEST(PluginSettingsFile, AwkwardNamesAndValuesSurviveTheRoundTrip) {
    plgsdk::SettingValues values;
    const char* names[] = {"a=b",  "[secao]",  ";comentario", "#x", "linha\nquebrada",
                           "100%", " espaço ", "ação"};
    int number = 0;
    for (const char* name : names) {
        values[std::string(name) + "-texto"] = {plgsdk::SettingValue::Type::Text,
                                                std::string("v=") + name + "\r\n%41 fim ", 0};
        // Integer entries keep empty text, so the text comparison below also checks that parsing
        // adds none.
        values[std::string(name) + "-numero"] = {plgsdk::SettingValue::Type::Integer, "", --number};
    }
    // Serializing what was parsed must give the same bytes again, so the format stays stable from
    // one save to the next.
    const std::string bytes = plgsdk::serializeSettings(values);
    const plgsdk::SettingValues read = plgsdk::parseSettings(bytes);
    ASSERT_EQ(read.size(), values.size());
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name);
        ASSERT_EQ(read.count(name), 1u);
        EXPECT_EQ(read.at(name).type, value.type);
        EXPECT_EQ(read.at(name).text, value.text);
        EXPECT_EQ(read.at(name).number, value.number);
    }
    EXPECT_EQ(plgsdk::serializeSettings(read), bytes);
}

// Lines without a str: or int: prefix, an integer too large for 32 bits such as 99999999999, and
// "1x" with trailing characters are all dropped. "=str:padrao" is kept under the empty name,
// leaving exactly three entries.
TEST(PluginSettingsFile, LinesThatDoNotReadAreSkipped) {
    const plgsdk::SettingValues read = plgsdk::parseSettings(
        "[Plugin]\r\nbom=int:12\r\nsemtipo=12\r\n=semtipo\r\nmuito=int:99999999999\r\n"
        "meio=int:1x\r\ntexto=str:ok\r\n=str:padrao\r\n");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read.at("bom").number, 12);
    EXPECT_EQ(read.at("texto").text, "ok");
    EXPECT_EQ(read.at("").text, "padrao");
}

// Two helper processes save 30 values each into the same plug-in file at once. All 60 must read
// back, so each save has to keep whatever the other process saved before it.
TEST_F(PluginSettings, TwoWriterProcessesLoseNoValue) {
    constexpr int kValuesPerWriter = 30;
    QProcess writers[2];
    for (int i = 0; i < 2; ++i) {
        // The helpers' output goes straight to the test log, and by default they inherit this
        // process's environment, including the redirected config folder.
        writers[i].setProcessChannelMode(QProcess::ForwardedChannels);
        // The arguments are the identifier, a name prefix unique to each writer, and the number of
        // values to save.
        writers[i].start(PLUGIN_SETTINGS_WRITER,
                         {"{92CE8D6C37604026AFC49516EB44A44F}",
                          QStringLiteral("escritor%1-").arg(i), QString::number(kValuesPerWriter)});
    }
    for (QProcess& writer : writers) {
        // Waits up to 60 seconds for each writer; a crash or a non-zero exit fails the test before
        // any values are checked.
        ASSERT_TRUE(writer.waitForFinished(60000));
        ASSERT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), 0);
    }
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < kValuesPerWriter; ++k) {
            const QString name = QStringLiteral("escritor%1-%2").arg(i).arg(k);
            // Writer i must have saved the value k under the name "escritor<i>-<k>".
            EXPECT_EQ(GetValueInt(plugin(coverNet), AbiText(name)), k) << name.toStdString();
        }
}

// ---- config.ini -------------------------------------------------------------------

TEST(ConfigIni, ReadingsOfValues) {
    using platform::colourOr;
    using platform::decimalOr;
    using platform::integerOr;
    // integerOr ignores surrounding spaces and reads "0x" and "$" hexadecimal. "$FFFFFFFF" wraps
    // to -1 as a 32-bit value, while "2147483648", one past INT32_MAX, returns the fallback, as do
    // trailing letters, an empty string and a missing value.
    EXPECT_EQ(integerOr("42", 0), 42);
    EXPECT_EQ(integerOr(" -7 ", 0), -7);
    EXPECT_EQ(integerOr("0x10", 0), 16);
    EXPECT_EQ(integerOr("$FF", 0), 255);
    EXPECT_EQ(integerOr("$FFFFFFFF", 0), -1);
    EXPECT_EQ(integerOr("2147483648", 9), 9);
    EXPECT_EQ(integerOr("12abc", 9), 9);
    EXPECT_EQ(integerOr("", 9), 9);
    EXPECT_EQ(integerOr(std::nullopt, 9), 9);
    // decimalOr takes either a comma or a dot as the decimal separator.
    EXPECT_DOUBLE_EQ(decimalOr("1,5", 0), 1.5);
    EXPECT_DOUBLE_EQ(decimalOr("2.25", 0), 2.25);
    EXPECT_DOUBLE_EQ(decimalOr("x", 7), 7);
    // colourOr takes "cl" names in any case, "$" hexadecimal or plain decimal. clRed gives
    // 0x0000FF, so red sits in the low byte. An unknown name gives the fallback.
    EXPECT_EQ(colourOr("clRed", 0), 0x0000FF);
    EXPECT_EQ(colourOr("CLWHITE", 0), 0xFFFFFF);
    EXPECT_EQ(colourOr("$00FF00", 0), 0x00FF00);
    EXPECT_EQ(colourOr("255", 0), 255);
    EXPECT_EQ(colourOr("azul-claro", 0x123456), 0x123456);
}

// The game's own section supplies its settings, while media_rateio comes from Config. Key "26"
// lies past max 25 and is not checked.
TEST(ConfigIni, GameSettingsFromTheirSection) {
    testing_support::ConfigIniWriter writer;
    writer.set("Config", "media_rateio", "7")
        .set("Lotofácil", "inicio", "15")
        .set("Lotofácil", "fim", "20")
        .set("Lotofácil", "dezena", "1")
        .set("Lotofácil", "max", "25")
        .set("Lotofácil", "cor", "clYellow")
        .set("Lotofácil", "corgrad", "não é cor")
        .set("Lotofácil", "1", "0,5")
        .set("Lotofácil", "25", "2.5")
        .set("Lotofácil", "26", "9");
    // Parses both the writer's text and the bytes of a file written with the legacy flag, so that
    // both encodings of the section name must be found.
    for (bool legacy : {false, true}) {
        SCOPED_TRACE(legacy);
        std::string bytes = writer.text();
        if (legacy) {
            const testing_support::TemporaryFolder folder;
            const fs::path file = folder.path() / "config.ini";
            writer.writeTo(file, true);
            bytes = platform::readSmallFile(file, 1 << 20).value();
            ASSERT_NE(bytes.find("[Lotof\xE1"
                                 "cil]"),
                      std::string::npos);  // Windows-1252
        }
        // Game 4 with variant 0 picks this section and the table name.
        const plgsdk::TInfoJogo info =
            plgsdk::TInfoJogo::carregar(4, 0, platform::IniFile::parse(bytes));
        EXPECT_EQ(info.nomeJogo, "Lotofácil");
        EXPECT_EQ(info.tabelaJogo, "lotofacil");
        EXPECT_EQ(info.mediaRateio, 7);
        EXPECT_EQ(info.inicio, 15);
        EXPECT_EQ(info.fim, 20);
        EXPECT_EQ(info.max, 25);
        // clYellow becomes 0x00FFFF in the same byte order as clRed above.
        EXPECT_EQ(info.cor, 0x00FFFF);
        EXPECT_EQ(info.corGrad, 0xFFFFFF);  // a bad colour falls back to the default
        EXPECT_DOUBLE_EQ(info.valoresDezenas[1], 0.5);
        EXPECT_DOUBLE_EQ(info.valoresDezenas[25], 2.5);
        // Index 0 has no key in the section and stays 0.
        EXPECT_DOUBLE_EQ(info.valoresDezenas[0], 0);
    }
}

// dezena -50, max INT32_MAX and the keys 100 and -1 all lie outside game 3's values table. Loading
// must skip them without writing outside the table, while 0 and 99, the latter with a comma
// decimal, are still read.
TEST(ConfigIni, NumbersOutsideTheTableAreNotKept) {
    const platform::IniFile config = platform::IniFile::parse(
        "[Lotomania]\ndezena=-50\nmax=2147483647\n0=1\n99=3,5\n100=4\n-1=5\n");
    const plgsdk::TInfoJogo info = plgsdk::TInfoJogo::carregar(3, 0, config);
    EXPECT_DOUBLE_EQ(info.valoresDezenas[0], 1);
    EXPECT_DOUBLE_EQ(info.valoresDezenas[99], 3.5);
}

// Only Dupla Sena depends on the variant: 1 picks the _01 table and 0 or 2 pick _02. Games 7 and
// above have no table.
TEST(ConfigIni, TablesByGameAndVariant) {
    const platform::IniFile empty;
    struct Case {
        int game;
        int variant;
        const char* table;
    };
    const Case cases[] = {{0, 0, "mega_sena"},
                          {1, 0, "quina"},
                          {2, 1, "dupla_sena_01"},
                          {2, 0, "dupla_sena_02"},
                          {2, 2, "dupla_sena_02"},
                          {3, 0, "lotomania"},
                          {4, 0, "lotofacil"},
                          {5, 0, "timemania"},
                          {6, 0, "dia_sorte"},
                          {7, 0, ""},
                          {8, 0, ""},
                          {255, 0, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(plgsdk::TInfoJogo::carregar(c.game, c.variant, empty).tabelaJogo, c.table)
            << c.game << "/" << c.variant;
}

// ---- Draw results -------------------------------------------------------------------

namespace {

class DrawResults : public TemporaryFolders {
protected:
    // Writes the results database before each test: Mega Sena draws 100 to 109 without 105, one
    // draw for each of the other games, and three Lotofácil rows, one of them with the non-numeric
    // number "abc".
    void SetUp() override {
        TemporaryFolders::SetUp();
        testing_support::ResultsDatabaseWriter writer(testing_support::resultsDatabaseIn(suite()));
        std::vector<testing_support::DrawRow> mega;
        // The last number is draw - 90 and the date starts with "0" followed by draw - 99, so draw
        // 100 gets "... 10" and "01/02/2021".
        for (int draw = 100; draw <= 109; ++draw)
            if (draw != 105)
                mega.push_back({std::to_string(draw), "01 02 03 04 05 " + std::to_string(draw - 90),
                                "0" + std::to_string(draw - 99) + "/02/2021", ""});
        writer.addDraws("mega_sena", mega);
        writer.addDraws("dupla_sena_01", {{"2000", "01 02 03 04 05 06", "01/01/2020", ""}});
        writer.addDraws("dupla_sena_02", {{"2000", "11 12 13 14 15 16", "01/01/2020", ""}});
        writer.addDraws("timemania",
                        {{"50", "01 02 03 04 05 06 07", "05/05/2015", "SÃO PAULO/SP"}});
        writer.addDraws("dia_sorte", {{"30", "01 02 03 04 05 06 07", "06/06/2019", "Março"}});
        writer.addDraws("quina", {{"7", "01 02 03 04 05", "07/07/2017", ""}});
        writer.addDraws("lotofacil", {{"1", "01", "01/01/2003", ""},
                                      {"2", "02", "02/01/2003", ""},
                                      {"abc", "03", "03/01/2003", ""}});
    }

    // Owns one fetched list and hands it to FreeDBResults when it goes out of scope, so no test
    // has to free it itself.
    struct Draws {
        TResultadoSorteio list{};
        ~Draws() { FreeDBResults(&list); }
        int size() const { return list.Count; }
        const TInfoSorteio& operator[](int k) const { return list.Items[k]; }
    };

    // GetDBResults must return the list it filled. EXPECT rather than ASSERT lets a test's later
    // checks still run.
    void fetch(Draws& draws, int game, int variant, int first, int last) {
        EXPECT_EQ(GetDBResults(&draws.list, game, variant, first, last), &draws.list);
    }
};

// Turns the exported Dezenas field into a QString through the support layer.
QString dezenas(const TInfoSorteio& draw) {
    return pluginsupport::textOf(draw.Dezenas);
}
// Maps a null field to empty text, so checks on fields that may be null can compare strings.
std::string narrow(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

// The list has one element per number from first to last, 10 here, and rows fill it in draw order.
// With 105 missing, 106 to 109 move up to indexes 5 to 8 and the last element stays zero and null.
TEST_F(DrawResults, MissingDrawLeavesTheLastElementEmpty) {
    Draws draws;
    fetch(draws, 0, 0, 100, 109);
    ASSERT_EQ(draws.size(), 10);
    EXPECT_EQ(draws[0].Concurso, 100);
    EXPECT_EQ(dezenas(draws[0]), "01 02 03 04 05 10");
    EXPECT_EQ(narrow(draws[0].Data), "01/02/2021");
    EXPECT_EQ(draws[5].Concurso, 106);
    EXPECT_EQ(draws[8].Concurso, 109);
    EXPECT_EQ(draws[9].Concurso, 0);
    EXPECT_EQ(draws[9].Dezenas, nullptr);
    EXPECT_EQ(draws[9].Data, nullptr);
    EXPECT_EQ(draws[9].TimeMes, nullptr);
}

TEST_F(DrawResults, DuplaSenaVariantPicksTheDraw) {
    // The variant's low byte decides, as it does for kinds: 1 and 0x101 give the _01 table, while
    // 0 and 2 give _02.
    for (int variant : {1, 0, 2, 0x101}) {
        SCOPED_TRACE(variant);
        Draws draws;
        fetch(draws, 2, variant, 2000, 2000);
        ASSERT_EQ(draws.size(), 1);
        EXPECT_EQ(dezenas(draws[0]),
                  variant == 1 || variant == 0x101 ? "01 02 03 04 05 06" : "11 12 13 14 15 16");
    }
}

// TimeMes holds the club or month for the games that have one and is null for others, such as
// Quina.
TEST_F(DrawResults, ClubsAndMonths) {
    Draws timeMania, diaDeSorte, quina;
    fetch(timeMania, 5, 0, 50, 50);
    fetch(diaDeSorte, 6, 0, 30, 30);
    fetch(quina, 1, 0, 7, 7);
    ASSERT_EQ(timeMania.size(), 1);
    EXPECT_EQ(narrow(timeMania[0].TimeMes), "SÃO PAULO/SP");
    std::uint32_t length = 0;
    // The four bytes just before the text hold its length in bytes, which for this UTF-8 text is
    // longer than its character count.
    std::memcpy(&length, timeMania[0].TimeMes - 4, 4);
    EXPECT_EQ(length, std::string("SÃO PAULO/SP").size());
    ASSERT_EQ(diaDeSorte.size(), 1);
    EXPECT_EQ(narrow(diaDeSorte[0].TimeMes), "Março");
    ASSERT_EQ(quina.size(), 1);
    EXPECT_EQ(quina[0].Concurso, 7);
    EXPECT_EQ(quina[0].TimeMes, nullptr);
}

// Counts every row, the non-numeric Lotofácil draw included. A game with no draws written answers
// 0, unlike the -1 for unknown games and missing tables.
TEST_F(DrawResults, CountsEveryRow) {
    EXPECT_EQ(GetDBResultsCount(4, 0), 3);
    EXPECT_EQ(GetDBResultsCount(0, 0), 9);
    EXPECT_EQ(GetDBResultsCount(3, 0), 0);
}

TEST_F(DrawResults, RangesThatGiveAnEmptyList) {
    struct Case {
        int game;
        int first;
        int last;
    };
    // Cases: first after last, a span of 100001 numbers, the full int range, and unknown games 7,
    // 8 and 255. Each gives Count 0 and null Items.
    const Case cases[] = {{0, 109, 100}, {0, 1, 100001}, {0, INT32_MIN, INT32_MAX},
                          {7, 1, 10},    {8, 1, 10},     {255, 100, 109}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << c.first << ".." << c.last);
        Draws draws;
        fetch(draws, c.game, 0, c.first, c.last);
        EXPECT_EQ(draws.size(), 0);
        EXPECT_EQ(draws.list.Items, nullptr);
    }
    // An unknown game answers -1, not 0.
    EXPECT_EQ(GetDBResultsCount(7, 0), -1);
    EXPECT_EQ(GetDBResultsCount(200, 0), -1);
}

TEST_F(DrawResults, LargestSpanIsServed) {
    Draws draws;
    // 100..100099 is a span of exactly 100000 numbers, the largest one served; draw 109 sits at
    // index 8 once 105 is skipped, and the tail stays empty.
    fetch(draws, 0, 0, 100, 100 + 99999);
    ASSERT_EQ(draws.size(), 100000);
    EXPECT_EQ(draws[8].Concurso, 109);
    EXPECT_EQ(draws[99999].Concurso, 0);
}

// A range with first equal to last is one element, not an empty list.
TEST_F(DrawResults, FirstEqualToLastGivesOneElement) {
    Draws draws;
    fetch(draws, 0, 0, 101, 101);
    ASSERT_EQ(draws.size(), 1);
    EXPECT_EQ(draws[0].Concurso, 101);
}

TEST_F(DrawResults, MoreRowsThanTheRangeHoldsAreCutOff) {
    // Adds a second row numbered 7 plus row 8, giving three rows; the two-element range takes the
    // first two in order, both numbered 7, and drops row 8.
    testing_support::ResultsDatabaseWriter(testing_support::resultsDatabaseIn(suite()))
        .addDraws("quina", {{"7", "repetido", "", ""}, {"8", "oito", "", ""}});
    Draws draws;
    fetch(draws, 1, 0, 7, 8);
    ASSERT_EQ(draws.size(), 2);
    EXPECT_EQ(draws[0].Concurso, 7);
    EXPECT_EQ(draws[1].Concurso, 7);
}

TEST_F(DrawResults, ReusingTheResultReleasesTheEarlierList) {
    Draws draws;
    fetch(draws, 0, 0, 100, 109);
    // A second fetch into the same list must release the first one before filling it again.
    fetch(draws, 0, 0, 100, 101);  // the sanitizer build reports the first list if it leaks
    EXPECT_EQ(draws.size(), 2);
}

// Without the database the count answers -1 and the list is empty, and opening must not create the
// file.
TEST_F(DrawResults, MissingDatabaseIsNeverCreated) {
    const fs::path file = testing_support::resultsDatabaseIn(suite());
    fs::remove(file);
    EXPECT_EQ(GetDBResultsCount(0, 0), -1);
    Draws draws;
    fetch(draws, 0, 0, 100, 109);
    EXPECT_EQ(draws.size(), 0);
    EXPECT_FALSE(fs::exists(file));
}

// A table lacking the expected columns gives an empty list, and a dropped table makes the count
// answer -1.
TEST_F(DrawResults, BrokenTableGivesAnEmptyList) {
    testing_support::ResultsDatabaseWriter writer(testing_support::resultsDatabaseIn(suite()));
    writer.execute("DROP TABLE timemania");
    writer.execute("CREATE TABLE timemania (CONCURSO TEXT, DEZENAS TEXT, DATA TEXT)");
    Draws draws;
    fetch(draws, 5, 0, 50, 50);
    EXPECT_EQ(draws.size(), 0);
    writer.execute("DROP TABLE quina");
    EXPECT_EQ(GetDBResultsCount(1, 0), -1);
}

TEST_F(DrawResults, AFifoInPlaceOfTheDatabaseAnswersAsAMissingFile) {
    // Opening a FIFO for reading would wait for a writer for ever.
    const fs::path file = testing_support::resultsDatabaseIn(suite());
    fs::remove(file);
    // With a FIFO in its place the exports must answer as for a missing file, and the FIFO stays.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(GetDBResultsCount(0, 0), -1);
    Draws draws;
    fetch(draws, 0, 0, 100, 109);
    EXPECT_EQ(draws.size(), 0);
    EXPECT_TRUE(fs::is_fifo(file));
}

// A media_rateio that is not a number and colours that cannot be read must not stop the results
// from being served.
TEST_F(DrawResults, ConfigWithoutTheSectionOrWithBadColoursStillServes) {
    testing_support::ConfigIniWriter()
        .set("Config", "media_rateio", "x")
        .set("Mega Sena", "cor", "verde-bandeira")
        .set("Mega Sena", "corgrad", "$GG")
        .writeTo(testing_support::configIniIn(suite()));
    EXPECT_EQ(GetDBResultsCount(0, 0), 9);
    EXPECT_EQ(GetDBResultsCount(1, 0), 1);  // no "Quina" section at all
}

TEST_F(DrawResults, WaitsForAWriterThatHoldsTheDatabase) {
    // A second connection takes an exclusive lock and releases it after 300 ms. The count must
    // wait for the lock and answer 9 rather than fail.
    platform::Result<platform::SqliteDatabase> writer = platform::SqliteDatabase::open(
        testing_support::resultsDatabaseIn(suite()), platform::SqliteAccess::ReadWrite);
    ASSERT_TRUE(writer.ok()) << writer.error().message;
    ASSERT_TRUE(writer.value().execute("BEGIN EXCLUSIVE").ok());
    platform::Status committed;
    // The thread captures by reference; the join below comes before committed is read.
    std::thread release([&writer, &committed] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        committed = writer.value().execute("COMMIT");
    });
    EXPECT_EQ(GetDBResultsCount(0, 0), 9);
    release.join();
    EXPECT_TRUE(committed.ok());
}

// Fetching and counting must leave the file's time and size unchanged and leave no journal file,
// which shows the database was opened only for reading.
TEST_F(DrawResults, DatabaseIsOnlyRead) {
    const fs::path file = testing_support::resultsDatabaseIn(suite());
    const auto before = fs::last_write_time(file);
    const auto size = fs::file_size(file);
    Draws draws;
    fetch(draws, 0, 0, 100, 109);
    EXPECT_EQ(GetDBResultsCount(0, 0), 9);
    EXPECT_EQ(fs::last_write_time(file), before);
    EXPECT_EQ(fs::file_size(file), size);
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
}

// Warnings of the vrm.plgsdk category, gathered for one scope.
class PlgsdkWarnings {
public:
    // Makes itself the active instance before installing the handler, so the very first message is
    // caught. Keeps the previous handler to restore later. Only one instance can be active at a
    // time.
    PlgsdkWarnings() {
        active() = this;
        previous_ = qInstallMessageHandler(&PlgsdkWarnings::handle);
    }
    // Restores the previous handler before clearing active, so handle never runs once this
    // instance is gone.
    ~PlgsdkWarnings() {
        qInstallMessageHandler(previous_);
        active() = nullptr;
    }
    // Returns a copy under the lock, because handle may be adding a warning from another thread,
    // such as the one answerWithin starts.
    std::vector<std::string> texts() const {
        std::lock_guard lock(mutex_);
        return texts_;
    }

private:
    static PlgsdkWarnings*& active() {
        static PlgsdkWarnings* instance = nullptr;
        return instance;
    }
    // Keeps only warning-level messages whose category is vrm.plgsdk and drops all the others
    // without passing them to the previous handler.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        PlgsdkWarnings* warnings = active();
        if (warnings == nullptr || type != QtWarningMsg || context.category == nullptr ||
            std::strcmp(context.category, "vrm.plgsdk") != 0)
            return;
        std::lock_guard lock(warnings->mutex_);
        warnings->texts_.push_back(text.toStdString());
    }

    // The handler in place before this one, put back by the destructor.
    QtMessageHandler previous_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
};

// Runs `call` on a thread of its own and waits at most 20 seconds: a call
// that hangs fails the test instead of holding up the whole suite.
std::optional<int> answerWithin(std::function<int()> call) {
    // The task is shared with the thread, so it stays alive even if the wait below gives up and
    // this function returns first.
    auto task = std::make_shared<std::packaged_task<int()>>(std::move(call));
    std::future<int> answer = task->get_future();
    // Detached so a hung call is left behind instead of joined, which would block here too.
    std::thread([task] { (*task)(); }).detach();
    // nullopt never equals an int, so a timeout fails the caller's EXPECT_EQ.
    if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) return std::nullopt;
    return answer.get();
}

// A FIFO or an endless device in the place of the results database or of
// config.ini reads as a missing file, with a warning that names it.
TEST_F(DrawResults, FifoOrDeviceInPlaceOfAFileReadsAsMissing) {
    // file picks which path is replaced, and count is what the database answers: -1 when the
    // database itself is replaced, 9 when only config.ini is.
    struct Case {
        const char* name;
        fs::path (*file)(const fs::path& suite);
        bool fifo;  // else a link to /dev/zero
        int count;  // what GetDBResultsCount(0, 0) answers
    };
    const Case cases[] = {
        {"results database as a FIFO", testing_support::resultsDatabaseIn, true, -1},
        {"results database as /dev/zero", testing_support::resultsDatabaseIn, false, -1},
        {"config.ini as a FIFO", testing_support::configIniIn, true, 9},
        {"config.ini as /dev/zero", testing_support::configIniIn, false, 9},
    };
    const fs::path database = testing_support::resultsDatabaseIn(suite());
    // Keeps the original database under another name and copies it back before each case, since
    // the database cases replace it.
    const fs::path kept = database.string() + ".kept";
    fs::rename(database, kept);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::copy_file(kept, database, fs::copy_options::overwrite_existing);
        const fs::path file = c.file(suite());
        // Creates the folder above the path, which config.ini may not have yet.
        fs::create_directories(file.parent_path());
        fs::remove(file);
        if (c.fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else
            fs::create_symlink("/dev/zero", file);
        // Gathers warnings only around this one count, which must log exactly one warning naming
        // the replaced path.
        PlgsdkWarnings warnings;
        EXPECT_EQ(answerWithin([] { return GetDBResultsCount(0, 0); }), c.count);
        const std::vector<std::string> texts = warnings.texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts.front(), file.string() + ": não é um arquivo comum");
        // Removes the FIFO or link so the next case starts without it.
        fs::remove(file);
    }
}

#include "plgsdk_vrm_test.moc"
