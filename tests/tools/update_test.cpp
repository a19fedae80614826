/*
 * Drives the update command end to end against an in-process HTTPS server that serves a JSON
 * manifest, a program file and its detached signature. The fixture plants an old program in a
 * temporary folder and points the tool at the server, its public key and its certificate authority
 * through environment variables; each test then publishes answers with publish and runs update.
 * In-process runs record the program file the tool would start instead of starting it. One test
 * runs the built program as a child process to see it replace its own file and start the new
 * build, and the last test checks the manifest parser on its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <fstream>

#include "application_environment.h"
#include "https_test_server.h"
#include "tool_test_support.h"
#include "tools/core/update_manifest.h"

using testing_support::readFile;
using testing_support::writeFile;
using tools_test::ScopedVariable;
using tools_test::TemporaryFolder;
namespace fs = std::filesystem;

namespace {

// Installs a QCoreApplication for the whole suite, so the Qt-based HTTPS server and the QProcess
// test have an application object and event dispatch.
testing::Environment* const kQtApplication = testing::AddGlobalTestEnvironment(
    new testing_support::ApplicationEnvironment<QCoreApplication>);

// A shell script that prints a line with its argument count, so a started copy can be recognised
// in the child process's output.
const QByteArray kNewProgram = "#!/bin/sh\necho nova versao iniciada \"$#\"\n";
const QString kManifestPath = "/update/vrm_tools_version.json";
const QString kProgramPath = "/files/vrm_tools";

class Update : public testing::Test {
protected:
    // The old program gets mode 0755 so the successful update can check that the mode carries over
    // to the new file; the server's certificate is written where VRM_UPDATE_CA_FILE points.
    Update() {
        fs::create_directories(programFile_.parent_path());
        writeFile(programFile_, kOldProgram);
        fs::permissions(programFile_, fs::perms(0755));
        server_.writeCertificate(QString::fromStdString(caFile_.string()));
    }

    void publish(int idVersion, const QByteArray& program, const QByteArray& signature) {
        server_.answer(kManifestPath,
                       {200,
                        R"({"version": "2.1.0.7", "idVersion": )" + QByteArray::number(idVersion) +
                            R"(, "url": ")" + (server_.address() + kProgramPath).toUtf8() + "\"}",
                        {}});
        server_.answer(kProgramPath, {200, program, {}});
        server_.answer(kProgramPath + ".sig", {200, signature, {}});
    }

    tools_test::ToolRun update() {
        // Passed as the tool's way to start a program: it only records the path and reports
        // success, so in-process runs never execute anything and startedProgram_ stays empty
        // unless a start was requested.
        return tools_test::runTool({"update"}, programFile_, [this](const fs::path& started) {
            startedProgram_ = started;
            return platform::Status();
        });
    }

    // The program folder holds the program file and nothing else (no leftovers).
    void expectOnlyTheProgramIn(const std::string& contents) {
        EXPECT_EQ(readFile(programFile_), contents);
        // Exactly one directory entry means no temporary download or backup was left beside the
        // program.
        EXPECT_EQ(std::distance(fs::directory_iterator(programFile_.parent_path()),
                                fs::directory_iterator()),
                  1);
    }

    const std::string kOldProgram = "old program";
    // Member order matters: programFile_ and caFile_ are built from folder_, and the three
    // ScopedVariable members read server_ and key_, so those must be declared before them.
    TemporaryFolder folder_;
    const fs::path programFile_ = folder_.path() / "bin" / "vrm_tools";
    const fs::path caFile_ = folder_.path() / "ca.pem";
    HttpsTestServer server_;
    TestSigningKey key_;
    ScopedVariable service_{"VRM_UPDATE_SERVICE", server_.address().toUtf8().constData()};
    ScopedVariable publicKey_{"VRM_UPDATE_PUBLIC_KEY", key_.publicKeyBase64().constData()};
    ScopedVariable caVariable_{"VRM_UPDATE_CA_FILE", caFile_};
    fs::path startedProgram_;
};

// Ids 1, 0 and -5 all report up to date while 2 counts as newer in the tests below, so the running
// build's id lies at or above 1 and below 2.
TEST_F(Update, SameOrOlderBuildIsUpToDate) {
    for (int idVersion : {1, 0, -5}) {
        publish(idVersion, kNewProgram, key_.sign(kNewProgram));
        const tools_test::ToolRun run = update();
        EXPECT_EQ(run.output, "Você já está com a versão mais recente\n");
        EXPECT_EQ(run.exitStatus, 0);
    }
    // Three manifest fetches, one per loop pass, and no request for the program or its signature.
    EXPECT_EQ(server_.requests(), QStringList(3, kManifestPath));  // nothing downloaded
    expectOnlyTheProgramIn(kOldProgram);
}

// Every bad manifest ends the check with exit status 1 and the same prefix; 4294967297 is 2^32 + 1
// and is refused like a string id, the 70 KiB body is over the response limit, and a redirect to
// plain HTTP is refused with its target quoted.
TEST_F(Update, ManifestProblemsAreCheckErrors) {
    const struct {
        HttpsTestServer::Answer manifest;
        std::string error;
    } cases[] = {
        {{200, R"({"version": "2", "idVersion": 1})", {}},
         "a chave \"url\" falta ou não é um texto"},
        {{200, R"({"version": "2", "idVersion": "9", "url": "x"})", {}},
         "a chave \"idVersion\" falta ou não é um número inteiro"},
        {{200, R"({"version": "2", "idVersion": 4294967297, "url": "x"})", {}},
         "a chave \"idVersion\" falta ou não é um número inteiro"},
        {{200, R"(["version"])", {}}, "a resposta não é um objeto JSON"},
        {{200, "{", {}}, "a resposta não é um objeto JSON"},
        {{404, "", {}}, "resposta HTTP 404"},
        {{200, QByteArray(70 * 1024, ' '), {}}, "a resposta excede o tamanho permitido"},
        {{302, "", "http://example.invalid/manifest.json"},
         "redirecionamento recusado: endereço recusado (somente HTTPS é aceito): "
         "http://example.invalid/manifest.json"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.error);
        server_.answer(kManifestPath, testCase.manifest);
        const tools_test::ToolRun run = update();
        EXPECT_EQ(run.output, "Erro ao verificar atualizações: " + testCase.error + "\n");
        EXPECT_EQ(run.exitStatus, 1);
    }
    expectOnlyTheProgramIn(kOldProgram);
}

TEST_F(Update, PlainHttpServiceIsRefusedBeforeAnyConnection) {
    // Overrides the fixture's service variable for this test only; the refused address is the
    // service with the manifest path appended.
    ScopedVariable plain("VRM_UPDATE_SERVICE", "http://example.invalid");
    const tools_test::ToolRun run = update();
    EXPECT_EQ(run.output,
              "Erro ao verificar atualizações: endereço recusado (somente HTTPS é aceito): "
              "http://example.invalid/update/vrm_tools_version.json\n");
    EXPECT_EQ(run.exitStatus, 1);
}

TEST_F(Update, UntrustedCertificateIsRefused) {
    // Unsetting the CA variable leaves only the system authorities, which do not trust the test
    // server, so the TLS handshake fails before the server records any request.
    ScopedVariable noExtraAuthority("VRM_UPDATE_CA_FILE", nullptr);
    const tools_test::ToolRun run = update();
    // rfind from position 0 is a starts-with test; only the prefix is compared because the rest of
    // the text comes from the TLS library.
    EXPECT_EQ(run.output.rfind("Erro ao verificar atualizações: ", 0), 0u) << run.output;
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(Update, DownloadWithoutValidSignatureLeavesTheProgramAlone) {
    // A second key whose signatures must not verify against the published public key.
    TestSigningKey otherKey;
    const struct {
        const char* name;
        QByteArray signature;
        int signatureStatus;
        std::string error;
    } cases[] = {
        {"missing", {}, 404, "assinatura: resposta HTTP 404"},
        {"other key", otherKey.sign(kNewProgram), 200,
         "a assinatura do arquivo baixado não confere"},
        {"other bytes", key_.sign(kNewProgram + "x"), 200,
         "a assinatura do arquivo baixado não confere"},
        {"truncated", key_.sign(kNewProgram).left(63), 200,
         "a assinatura do arquivo não tem o tamanho de uma assinatura Ed25519"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        publish(2, kNewProgram, testCase.signature);
        // publish serves every signature with status 200, so this replaces the .sig answer with
        // the case's status; 63 bytes is one short of an Ed25519 signature's 64.
        server_.answer(kProgramPath + ".sig", {testCase.signatureStatus, testCase.signature, {}});
        const tools_test::ToolRun run = update();
        EXPECT_EQ(run.output,
                  "Nova versão disponível: 2.1.0.7\n"
                  "Iniciando download ...\n"
                  "Erro ao baixar ou preparar atualização: " +
                      testCase.error + "\n");
        EXPECT_EQ(run.exitStatus, 1);
        expectOnlyTheProgramIn(kOldProgram);
        // startedProgram_ is shared across passes, but since no pass starts anything it must still
        // be empty each time.
        EXPECT_TRUE(startedProgram_.empty());
    }
}

TEST_F(Update, ProgramAddressMustBeHttps) {
    // The manifest itself comes over HTTPS, but its url names plain HTTP; the refusal comes after
    // the new version is announced and leaves the old program in place.
    server_.answer(
        kManifestPath,
        {200, R"({"version": "3", "idVersion": 3, "url": "http://example.invalid/p"})", {}});
    const tools_test::ToolRun run = update();
    EXPECT_EQ(run.output,
              "Nova versão disponível: 3\nIniciando download ...\n"
              "Erro ao baixar ou preparar atualização: endereço recusado (somente HTTPS é aceito): "
              "http://example.invalid/p\n");
    expectOnlyTheProgramIn(kOldProgram);
}

TEST_F(Update, SignedNewerBuildReplacesTheProgramAndStartsIt) {
    publish(2, kNewProgram, key_.sign(kNewProgram));
    const tools_test::ToolRun run = update();
    EXPECT_EQ(run.output,
              "Nova versão disponível: 2.1.0.7\n"
              "Iniciando download ...\n"
              "Download concluído com sucesso\n"
              "Preparando atualização...\n"
              "Atualização preparada. O programa será reiniciado.\n"
              "Por favor, aguarde...\n");
    EXPECT_EQ(run.exitStatus, 0);
    expectOnlyTheProgramIn(kNewProgram.toStdString());
    struct stat info {};
    ASSERT_EQ(::stat(programFile_.c_str(), &info), 0);
    // Masking with 07777 keeps only permission and special bits; the new file must have the old
    // program's 0755.
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    EXPECT_EQ(startedProgram_, programFile_);
}

TEST_F(Update, ProgramThatCannotBeReplacedIsRefused) {
    // A missing program file cannot be replaced, so the tool refuses before any network request;
    // no start function is passed because none is reached.
    const tools_test::ToolRun run = tools_test::runTool({"update"}, folder_.path() / "missing");
    EXPECT_EQ(run.output, "Essa função necessita ser executada em modo administrativo\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(server_.requests().isEmpty());
}

// The real program replaces its own file and runs the new build in its place.
TEST_F(Update, InstalledProgramRestartsAsTheNewBuild) {
    std::error_code error;
    // Overwrites the fixture's old program with the built tool, so the child process updates its
    // own file.
    fs::copy_file(VRM_TOOLS_PROGRAM, programFile_, fs::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << error.message();
    publish(2, kNewProgram, key_.sign(kNewProgram));

    QProcess process;
    process.setProgram(QString::fromStdString(programFile_.string()));
    process.setArguments({"update"});
    // Blocking waits would stall the server, so the loop runs until the process's finished signal
    // quits it.
    QEventLoop loop;  // the server answers on this thread while the program runs
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start();
    ASSERT_TRUE(process.waitForStarted());
    loop.exec();
    // The last line comes from the new script, so the old process started the new file in its
    // place; the 0 shows it was given no arguments.
    EXPECT_EQ(process.readAllStandardOutput().toStdString(),
              "Nova versão disponível: 2.1.0.7\n"
              "Iniciando download ...\n"
              "Download concluído com sucesso\n"
              "Preparando atualização...\n"
              "Atualização preparada. O programa será reiniciado.\n"
              "Por favor, aguarde...\n"
              "nova versao iniciada 0\n");
    EXPECT_EQ(process.exitCode(), 0);
    expectOnlyTheProgramIn(kNewProgram.toStdString());
}

// parseToolManifest checks each key's type: a fractional idVersion and a numeric url are both
// refused.
TEST(ToolManifest, ReadsTheThreeKeys) {
    const auto manifest =
        tools::parseToolManifest(R"({"url": "https://h/p", "idVersion": 7, "version": "v"})");
    ASSERT_TRUE(manifest.ok());
    EXPECT_EQ(manifest.value().version, "v");
    EXPECT_EQ(manifest.value().idVersion, 7);
    EXPECT_EQ(manifest.value().url, "https://h/p");
    EXPECT_FALSE(
        tools::parseToolManifest(R"({"url": "u", "idVersion": 7.5, "version": "v"})").ok());
    EXPECT_FALSE(tools::parseToolManifest(R"({"url": 1, "idVersion": 7, "version": "v"})").ok());
}

}  // namespace
