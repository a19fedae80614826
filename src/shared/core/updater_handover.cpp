/*
 * Prepares and performs the hand-over to the updater program. handOverFor fills the record from
 * the data folder, program name, archive and version. updaterArguments turns it into five
 * key=value arguments in a fixed order. startUpdater checks that the updater file exists and can
 * be run, then starts it detached with those arguments and reports any failure as a platform
 * error.
 */
#include "shared/core/updater_handover.h"

#include <QFileInfo>
#include <QProcess>

#include "shared/core/shared_texts.h"

namespace shared {
namespace {

// The updater takes off one pair of quotes that encloses a value
// (key="value") and keeps every other character; a value that itself starts
// and ends with a quote is given that pair, so that it arrives unchanged.
QString pair(const char* key, const QString& value) {
    // A lone '"' has size 1 and is sent as it is. The value "a b" written with its quotes becomes
    // ""a b"", and the updater strips the outer pair.
    const bool readsAsEnclosed = value.size() >= 2 && value.startsWith('"') && value.endsWith('"');
    return QString::fromLatin1(key) + '=' + (readsAsEnclosed ? '"' + value + '"' : value);
}

}  // namespace

UpdaterHandOver handOverFor(const std::filesystem::path& dataFolder, const QString& programFileName,
                            const QString& pathZip, const QString& version) {
    QString folder = QString::fromStdString(dataFolder.string());
    // The slash is added so that openUpdate is the folder plus the name: "/data/P" and "prog" give
    // "/data/P/prog".
    if (!folder.endsWith('/')) folder += '/';
    return {pathZip, folder, version, folder + programFileName, programFileName};
}

QStringList updaterArguments(const UpdaterHandOver& handOver) {
    return {pair("pathzip", handOver.pathZip), pair("pathupdate", handOver.pathUpdate),
            pair("version", handOver.version), pair("openupdate", handOver.openUpdate),
            pair("mainexe", handOver.mainExe)};
}

platform::Status startUpdater(const QString& updaterProgram, const UpdaterHandOver& handOver) {
    const std::string program = updaterProgram.toStdString();
    const QFileInfo file(updaterProgram);
    // A missing file is reported as notFound. A directory, or a file without execute permission,
    // is reported as permissionDenied.
    if (!file.exists())
        return platform::Error{texts::atualizadorNaoEncontrado + program,
                               platform::ErrorKind::notFound, program};
    if (!file.isFile() || !file.isExecutable())
        return platform::Error{texts::atualizadorNaoExecutavel + program,
                               platform::ErrorKind::permissionDenied, program};
    QProcess process;
    process.setProgram(updaterProgram);
    process.setArguments(updaterArguments(handOver));
    // The updater runs from its own folder, not from the caller's current directory.
    process.setWorkingDirectory(file.absolutePath());
    // On failure, QProcess's own error text is attached as the error's detail.
    if (!process.startDetached())
        return platform::Error{texts::atualizadorNaoIniciado + program, platform::ErrorKind::other,
                               program, process.errorString().toStdString()};
    return {};
}

}  // namespace shared
