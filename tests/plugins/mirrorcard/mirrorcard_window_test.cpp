// The mirror bets window in-process, its dialogs answered through the test
// presenter (the support libraries' dialogs reach it too).
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "plugins/mirrorcard/ui/form_mirror_card.h"
#include "plugins/mirrorcard/ui/mirrorcard_texts.h"
#include "scripted_presenter.h"
#include "test_environment.h"
#include "text_literals.h"

namespace fs = std::filesystem;

using mirrorcard::Tform_mirror_card;
using testing_support::readFile;
using testing_support::ScriptedPresenter;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

namespace {

// Each text constant is compared with its literal. kModes 0 to 2 follow the order of the radio
// buttons.
TEST(MirrorCardTexts, MatchTheirLiterals) {
    namespace t = mirrorcard::texts;
    testing_support::expectTextsMatchLiterals({
        {t::kDisplayName, "Mirror Card"},
        {t::kDescription, "Faz o jogo espelho da Lotomania em diversas opções"},
        {t::kCaption, "Gerar Números Espelhos Lotomania"},
        {t::kHeader,
         "Gera os outros 50 números restantes da Lotomania, transformando - as em um espelho."},
        {t::kFileLabel, "Informe o arquivo de seu jogo (Formato TXT)"},
        {t::kModesTitle, "Gerar Espelho"},
        {t::kModes[0], "Misto Linha (adiciona cartão espelho, após cada cartão da linha corrente)"},
        {t::kModes[1], "Misto Final (adiciona cartão espelho, após o final de todos os cartões)"},
        {t::kModes[2], "Espelho (gera apenas os cartões espelhos)"},
        {t::kRun, "&Gerar Espelho"},
        {t::kNote,
         "Atenção!\r\nOs arquivos são gerados na mesma pasta do arquivo TXT de origem, com o "
         "sufixo (_espelho)"},
        {t::kFileType, "Arquivo de Texto|*.txt"},
        {t::kWait, "Criando jogo espelho ... Aguarde"},
        {t::kNoFileTitle, "Arquivo não selecionado"},
        {t::kNoFileText,
         "Defina um arquivo para iniciar o processo de geração das dezenas espelho"},
        {t::kNoModeTitle, "Não Selecionado"},
        {t::kNoModeText, "Selecione o tipo de geração de espelho que deseja gerar"},
    });
}

// presenter is declared before window, so it is constructed first and destroyed after it.
struct MirrorWindowTest : testing::Test {
    ScriptedPresenter presenter;
    Tform_mirror_card window;
    QStringList opened;

    MirrorWindowTest() {
        // A finished run calls openWrittenFile, and here it only records the path instead of
        // opening the file.
        window.openWrittenFile = [this](const QString& path) { opened << path; };
    }
    void chooseSource(const fs::path& source) {
        // The answer is queued before the click that opens the file dialog: accepted, the path and
        // 0.
        presenter.answerNextFile({true, QString::fromStdString(source.string()), 0});
        QTest::mouseClick(window.b01, Qt::LeftButton);
    }
    void pickMode(int index) {
        // The buttons are found by object names tipo_gerar_0 to tipo_gerar_2. A failed ASSERT here
        // returns from this helper only.
        auto* item = window.findChild<QRadioButton*>(QStringLiteral("tipo_gerar_%1").arg(index));
        ASSERT_NE(item, nullptr);
        item->click();
    }
    // Each dialog request becomes "title / message", so a whole sequence of dialogs compares as
    // one list.
    QStringList messages() const {
        QStringList shown;
        for (const shared::DialogRequest& request : presenter.requests())
            shown << request.title + " / " + request.message;
        return shown;
    }
};

TEST_F(MirrorWindowTest, ShowsItsTextsWithNoModeChosen) {
    EXPECT_EQ(window.windowTitle(), "Gerar Números Espelhos Lotomania");
    EXPECT_EQ(window.size(), QSize(573, 372));
    EXPECT_EQ(window.tipo_gerar->title(), "Gerar Espelho");
    EXPECT_EQ(window.bt_gerar->text(), "&Gerar Espelho");
    const char* items[] = {
        "Misto Linha (adiciona cartão espelho, após cada cartão da linha corrente)",
        "Misto Final (adiciona cartão espelho, após o final de todos os cartões)",
        "Espelho (gera apenas os cartões espelhos)",
    };
    // The loop also checks that no mode starts chosen.
    for (int index = 0; index < 3; ++index) {
        auto* item = window.findChild<QRadioButton*>(QStringLiteral("tipo_gerar_%1").arg(index));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), items[index]);
        EXPECT_FALSE(item->isChecked());
    }
    auto* note = window.findChild<QLabel*>("lbl_atencao");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(),
              "Atenção!\r\nOs arquivos são gerados na mesma pasta do arquivo TXT de origem, com o "
              "sufixo (_espelho)");
}

TEST_F(MirrorWindowTest, ARunNeedsAFileAndAMode) {
    // Two Ok answers are queued, one for each warning below. The first click has no file and warns
    // about that. The second has a file but no mode and warns about the mode.
    presenter.answerNext(shared::DialogButton::Ok);
    presenter.answerNext(shared::DialogButton::Ok);
    window.bt_gerar->click();
    chooseSource("/bets/jogos.txt");
    window.bt_gerar->click();
    EXPECT_EQ(messages(),
              (QStringList{"Arquivo não selecionado / Defina um arquivo para iniciar o processo de "
                           "geração das dezenas espelho",
                           "Não Selecionado / Selecione o tipo de geração de espelho que deseja "
                           "gerar"}));
    ASSERT_EQ(presenter.fileRequests().size(), 1u);
    // The only file dialog opened in a folder ending in "Jogos Exportados/". No run finished, so
    // nothing was opened.
    EXPECT_TRUE(presenter.fileRequests()[0].folder.endsWith("Jogos Exportados/"));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MirrorWindowTest, WritesTheMirrorFileBesideTheSourceAndOpensIt) {
    TemporaryFolder folder;
    const fs::path source = folder.path() / "jogos.txt";
    writeFile(source,
              "00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 "
              "24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 "
              "49");
    chooseSource(source);
    // Mode 2 writes only the mirrors, so the 00 to 49 line gives one line of 50 to 99.
    pickMode(2);
    window.bt_gerar->click();
    // A good run shows no dialog at all. Any messages are printed if it does.
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    const fs::path output = folder.path() / "jogos_espelho.txt";
    EXPECT_EQ(readFile(output),
              "50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65 66 67 68 69 70 71 72 73 74 75 76 "
              "77 78 79 80 81 82 83 84 85 86 87 88 89 90 91 92 93 94 95 96 97 98 99\r\n");
    // The written file was handed to openWrittenFile exactly once, with the output path.
    EXPECT_EQ(opened, QStringList{QString::fromStdString(output.string())});
}

TEST_F(MirrorWindowTest, AnUnreadableSourceIsReportedAndNothingOpened) {
    TemporaryFolder folder;
    const fs::path source = folder.path() / "missing.txt";
    chooseSource(source);
    pickMode(0);
    // The one Ok answer is for the error dialog, which must name the missing file.
    presenter.answerNext(shared::DialogButton::Ok);
    window.bt_gerar->click();
    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_TRUE(presenter.requests()[0].message.contains(QString::fromStdString(source.string())));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MirrorWindowTest, EscCloses) {
    window.show();
    // Esc must hide the window with no other input.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
