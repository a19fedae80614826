/*
 * Checks that pluginsupport::guardExport turns whatever an export body throws into a fallback
 * result and one warning naming the export. WarningCapture installs a message handler for its
 * lifetime. The handler appends warnings of the "vrm.test" category to a global list, and each
 * test compares that list after the call.
 */
#include "pluginsupport/abi/abi_support.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace {

Q_LOGGING_CATEGORY(testLog, "vrm.test")

QStringList* capturedWarnings = nullptr;

// Runs only while a WarningCapture is alive, because capturedWarnings is set and cleared together
// with this handler. Warnings of other categories and other message types are dropped.
void captureWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && QByteArray(context.category) == "vrm.test")
        capturedWarnings->append(message);
}

// Collects the warnings of the test category while it lives.
class WarningCapture {
public:
    // The member initializer installs the handler before the global points at this object's list.
    // The handler it replaces is kept so the destructor can put it back.
    WarningCapture() : previous_(qInstallMessageHandler(captureWarning)) {
        capturedWarnings = &warnings;
    }
    ~WarningCapture() {
        qInstallMessageHandler(previous_);
        capturedWarnings = nullptr;
    }
    QStringList warnings;

private:
    QtMessageHandler previous_;
};

TEST(GuardExport, WhatAnExportCatchesIsLoggedWithItsName) {
    struct Case {
        const char* name;
        std::function<int()> body;
        int answer;
        QString logged;
    };
    const Case cases[] = {
        {"no exception", [] { return 7; }, 7, {}},
        {"standard exception", []() -> int { throw std::runtime_error("tabela ausente"); }, -1,
         "GetDBResultsCount: exceção interceptada: tabela ausente"},
        {"any other value", []() -> int { throw 42; }, -1,
         "GetDBResultsCount: exceção desconhecida interceptada"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WarningCapture capture;
        // Both throwing cases give the fallback -1, while the body's 7 passes through unchanged
        // when nothing is thrown.
        EXPECT_EQ(pluginsupport::guardExport(testLog(), "GetDBResultsCount", -1, c.body), c.answer);
        EXPECT_EQ(capture.warnings, c.logged.isEmpty() ? QStringList() : QStringList{c.logged});
    }
}

TEST(GuardExport, ExportsWithoutAResultLogToo) {
    WarningCapture capture;
    // This overload takes no fallback value, so only the logged warning is checked.
    pluginsupport::guardExport(testLog(), "ExecuteFile",
                               [] { throw std::runtime_error("sem programa"); });
    EXPECT_EQ(capture.warnings, QStringList{"ExecuteFile: exceção interceptada: sem programa"});
}

}  // namespace
