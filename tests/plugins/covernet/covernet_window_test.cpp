// The covering-designs window against the loopback fake of the service, its
// dialogs answered through the test presenter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "cover_net_fake.h"
#include "desktop_catcher.h"
#include "find_child.h"
#include "plugins/covernet/core/covernet_texts.h"
#include "plugins/covernet/ui/form_matriz_razoruz.h"
#include "scripted_presenter.h"
#include "test_environment.h"
#include "text_literals.h"

using shared::DialogButton;
using shared::DialogIcon;
using testing_support::readFile;
using testing_support::ScriptedPresenter;
using testing_support::TemporaryFolder;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

// Every dialog request the window raises must carry this caption.
constexpr const char* kProductCaption = "Velmora Devezezevize 2.9";

// Each text constant is checked against its literal, so a changed wording fails here before it
// shows in the window tests.
TEST(CoverNetTexts, MatchTheirLiterals) {
    namespace t = covernet::texts;
    testing_support::expectTextsMatchLiterals({
        {t::kCommandCaption, "Matriz La Jolla"},
        {t::kWindowCaption, "Matrizes La Jolla"},
        {t::kHeaderText,
         "Lista as matrizes do site La Jolla. É necessário ter uma conexão com a internet ativa "
         "para utilizar este recurso"},
        {t::kListar, "Listar Cover Net"},
        {t::kAtualizacaoInicial, "Atualização:"},
        {t::kTotalInicial, "Total de Matrizes: 0"},
        {t::kAgradecimentos, "Agradecimentos ao site La Jolla"},
        {t::kSpinHint,
         "Cada zero selecionado representa todas as condições. \nSe as 3 forem zero, será "
         "listada todas as matrizes disponíveis"},
        {t::kBuscar, "Buscar"},
        {t::kTipo, "Tipo: "},
        {t::kSelecaoDezenas, "Seleção de Dezenas"},
        {t::kDezenasHint, "Quadro de seleção de dezenas"},
        {t::kGerarSelecionada, "Gerar Matriz Selecionada"},
        {t::kColunaDezenas, "Qtde Dez."},
        {t::kColunaCartao, "Dez. Cartão"},
        {t::kColunaGarante, "Garante"},
        {t::kColunaTotal, "Total"},
        {t::kBuscandoMatrizes, "Buscando Matrizes ... Aguarde"},
        {t::kBuscando, "Buscando ..."},
        {t::kCarregando, "Carregando ..."},
        {t::kProcessando, "Processando ... Aguarde"},
        {t::kNenhumaMatriz, "Nenhuma Matriz Selecionada"},
        {t::kTipoMatriz, "%1 Dezenas com %2 por cartão garantindo %3"},
        {t::kSemListagem, "Sem Listagem"},
        {t::kSemListagemTexto,
         "Não há matrizes listada. Por favor, clique no botão Listar Cover Net"},
        {t::kQuantidadeErrada, "Quantidade de dezenas erradas"},
        {t::kQuantidadeErradaTexto,
         "A quantidade de dezenas escolhidas não confere com a matriz selecionada"},
        {t::kTipoTexto, "Arquivo de Texto (*.txt)|*.txt"},
    });
}

// Members are built in declaration order. The folder comes before the paths built from it, and the
// fake and settings come before the window that reads them. The window is declared last, so it is
// destroyed first, while the presenter and desktop catcher it may call still exist.
class CoverNetWindow : public testing::Test {
protected:
    CoverNetWindow() {
        fake_.writeCertificate(caFile_);
        settings_ = {{"CoverNetServiceAddress", fake_.address()},
                     {"CoverNetToken", CoverNetFake::kToken},
                     {"CoverNetCaFile", QString::fromStdString(caFile_.string())}};
        // The designs are sent unsorted. The listing shows them reordered (6/3/3, 6/3/2, 8/4/3,
        // 10/5/3), while a search keeps this order, and the tests tell the two apart by it.
        fake_.setList("10/01/2018", "14:05",
                      {{10, 5, 3, 20}, {6, 3, 3, 2}, {8, 4, 3, 14}, {6, 3, 2, 6}});
        // Only 6/3/3 has a detail, so generation works only with that design selected.
        fake_.setDetail(6, 3, 3, "Créditos: Dan Gordon", {"1 3 6", "2 4 5"});
        window_.show();
    }

    template <typename Widget>
    Widget* child(const char* name) {
        return testing_support::child<Widget>(window_, name);
    }
    QString label(const char* name) { return child<QLabel>(name)->text(); }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

    // The designs the grid shows, as "dezenas/cartao/garante" rows.
    QStringList gridRows() {
        const QAbstractItemModel* model = child<QTableView>("gridMatrizes")->model();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows << QStringLiteral("%1/%2/%3")
                        .arg(model->index(row, 0).data().toInt())
                        .arg(model->index(row, 1).data().toInt())
                        .arg(model->index(row, 2).data().toInt());
        return rows;
    }
    void selectRow(int row) { child<QTableView>("gridMatrizes")->selectRow(row); }
    // Zero in a box means any value. The search runs on the button click, not on the spin boxes'
    // changes.
    void search(int dezenas, int cartao, int garante) {
        child<QSpinBox>("dezena")->setValue(dezenas);
        child<QSpinBox>("cartao")->setValue(cartao);
        child<QSpinBox>("garante")->setValue(garante);
        click("bt_buscar");
    }
    void list() {
        click("bt_listar");
        // front() is reached only when the assertion fails, so the list is non-empty then. The
        // ASSERT returns only from this helper, so callers go on after a failure.
        ASSERT_TRUE(presenter_.requests().empty())
            << presenter_.requests().front().message.toStdString();
    }
    // Lists, selects the 6/3/3 design and chooses the six numbers.
    void prepareGeneration() {
        list();
        // The 6/3/3 search leaves one row, which becomes the selected design, and six numbers
        // match its count of 6.
        search(6, 3, 3);
        child<QLineEdit>("dezenas_matriz")->setText("03 08 15 22 41 57");
    }
    void answerSaveDialog(const fs::path& file) {
        presenter_.answerNextFile({true, QString::fromStdString(file.string()), 0});
    }
    void expectMessage(std::size_t index, DialogIcon icon, const QString& title,
                       const QString& message) {
        // This guards the indexing below. Comparing messages as std::string makes gtest print them
        // readably when they differ.
        ASSERT_GT(presenter_.requests().size(), index);
        const shared::DialogRequest& request = presenter_.requests()[index];
        EXPECT_EQ(request.caption, kProductCaption);
        EXPECT_EQ(request.icon, icon);
        EXPECT_EQ(request.title, title);
        EXPECT_EQ(request.message.toStdString(), message.toStdString());
    }

    TemporaryFolder folder_;
    const fs::path caFile_ = folder_.path() / "ca.pem";
    const fs::path betFile_ = folder_.path() / "jogos.txt";
    CoverNetFake fake_;
    std::map<QString, QString> settings_;
    ScriptedPresenter presenter_;
    DesktopCatcher desktop_;
    // Settings are looked up at each read, not copied at construction. A change to settings_
    // inside a test, such as the bad token, therefore reaches the next request.
    Tform_matriz_razoruz window_{[this](const QString& name) {
        const auto found = settings_.find(name);
        return found != settings_.end() ? found->second : QString();
    }};
};

TEST_F(CoverNetWindow, StartsEmptyWithItsCaptionAndTheRepositoryLink) {
    EXPECT_EQ(window_.windowTitle(), "Matrizes La Jolla");
    EXPECT_EQ(window_.size(), QSize(708, 496));
    EXPECT_EQ(label("data_update"), "Atualização:");
    EXPECT_EQ(label("label_total"), "Total de Matrizes: 0");
    EXPECT_TRUE(child<QLineEdit>("dezenas_matriz")->isReadOnly());
    EXPECT_EQ(label("site_razoruz"), "https://ljcr.dmgordon.org/cover/table.html");
    // The link label is clickable itself. The desktop catcher records the URL instead of opening a
    // browser.
    QTest::mouseClick(child<QLabel>("site_razoruz"), Qt::LeftButton);
    EXPECT_EQ(desktop_.opened, QList<QUrl>{QUrl("https://ljcr.dmgordon.org/cover/table.html")});
}

// Every column title fits its column, wrapped at its blanks where it must
// be: no word is cut, in the header's font nor in bold, as a title is drawn
// while the selected row crosses its column.
TEST_F(CoverNetWindow, ColumnTitlesFitTheirColumns) {
    list();
    const QHeaderView* header = child<QTableView>("gridMatrizes")->horizontalHeader();
    // The header margin is taken on both sides of a section, horizontally and vertically, to get
    // the room a title can use.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QFont bold = header->font();
    bold.setBold(true);
    // Both fonts are tried because the header draws a title in bold while the selected row crosses
    // its column.
    for (const QFont& font : {header->font(), bold}) {
        for (int section = 0; section < header->count(); ++section) {
            const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
            SCOPED_TRACE(testing::Message() << title.toStdString() << (font.bold() ? " bold" : ""));
            const QRect room(0, 0, header->sectionSize(section) - 2 * margin,
                             header->height() - 2 * margin);
            // With word wrap, a title breaks only at blanks, so one word wider than the room makes
            // the needed width exceed it.
            const QRect needed =
                QFontMetrics(font).boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, title);
            EXPECT_LE(needed.width(), room.width());
            EXPECT_LE(needed.height(), room.height());
        }
    }
}

TEST_F(CoverNetWindow, ListingShowsTheDesignsOrderedWithTheStampAndTotal) {
    list();
    // This is the sorted listing order, not the service's order set in the fixture.
    EXPECT_EQ(gridRows(), (QStringList{"6/3/3", "6/3/2", "8/4/3", "10/5/3"}));
    EXPECT_EQ(label("data_update"), "Atualização: 10/01/2018 - 14:05");
    EXPECT_EQ(label("label_total"), "Total: 4");
    // The type label follows the selected row. The first row is selected after listing, and
    // selecting row 2 switches it to 8/4/3.
    EXPECT_EQ(label("label_tipo"), "6 Dezenas com 3 por cartão garantindo 3");
    selectRow(2);
    EXPECT_EQ(label("label_tipo"), "8 Dezenas com 4 por cartão garantindo 3");
}

TEST_F(CoverNetWindow, SearchFiltersByTheValuesAboveZeroInTheListsOrder) {
    list();
    search(0, 0, 0);
    // All zeros return every design in the service's order, unlike the sorted listing.
    EXPECT_EQ(gridRows(), (QStringList{"10/5/3", "6/3/3", "8/4/3", "6/3/2"}));
    // Card 3 with guarantee 3 leaves only 6/3/3, since 8/4/3 and 10/5/3 have cards of 4 and 5.
    search(0, 3, 3);
    EXPECT_EQ(gridRows(), (QStringList{"6/3/3"}));
    search(6, 0, 0);
    EXPECT_EQ(gridRows(), (QStringList{"6/3/3", "6/3/2"}));
    EXPECT_EQ(label("label_total"), "Total: 2");
    // No design has 7 numbers, so the grid empties, nothing is selected and the total reads 0.
    search(7, 0, 0);
    EXPECT_TRUE(gridRows().isEmpty());
    EXPECT_EQ(label("label_tipo"), "Nenhuma Matriz Selecionada");
    EXPECT_EQ(label("label_total"), "Total: 0");
}

TEST_F(CoverNetWindow, SearchAndGenerationRefuseBeforeAListing) {
    // One OK is queued for each of the two warnings that follow.
    presenter_.answerNext(DialogButton::Ok);
    presenter_.answerNext(DialogButton::Ok);
    click("bt_buscar");
    click("bt_gerar_matriz");
    const QString instruction = "Sem Listagem";
    const QString content = "Não há matrizes listada. Por favor, clique no botão Listar Cover Net";
    expectMessage(0, DialogIcon::Warning, instruction, content);
    expectMessage(1, DialogIcon::Warning, instruction, content);
    // A count of zero shows both refusals happen before any network request.
    EXPECT_EQ(fake_.requestCount(), 0);
}

TEST_F(CoverNetWindow, FailedListingSaysWhyAndLeavesNothingListed) {
    // The fake rejects this token with 401. The change takes effect because the settings are read
    // at request time.
    settings_["CoverNetToken"] = "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee";
    presenter_.answerNext(DialogButton::Ok);
    click("bt_listar");
    expectMessage(0, DialogIcon::Error, "Não foi possível listar as matrizes",
                  "serviço de matrizes: resposta HTTP 401");
    // The waiting text set when listing began stays after the failure; it is not put back to the
    // initial stamp.
    EXPECT_EQ(label("data_update"), "Buscando ...");
    EXPECT_TRUE(gridRows().isEmpty());

    // Search still refuses, so a failed listing leaves no partial list behind.
    presenter_.answerNext(DialogButton::Ok);
    click("bt_buscar");
    expectMessage(1, DialogIcon::Warning, "Sem Listagem",
                  "Não há matrizes listada. Por favor, clique no botão Listar Cover Net");
}

TEST_F(CoverNetWindow, GenerationWritesTheBetsShowsTheCreditsAndOpensTheFile) {
    prepareGeneration();
    answerSaveDialog(betFile_);
    presenter_.answerNext(DialogButton::Ok);
    click("bt_gerar_matriz");

    // Positions 1 3 6 and 2 4 5 of 03 08 15 22 41 57 give these lines, each ended by CRLF.
    EXPECT_EQ(readFile(betFile_), "03 15 57\r\n08 22 41\r\n");
    ASSERT_EQ(presenter_.fileRequests().size(), 1u);
    const shared::FileDialogRequest& save = presenter_.fileRequests().front();
    EXPECT_EQ(save.mode, shared::FileDialogMode::Save);
    EXPECT_TRUE(save.folder.endsWith("Velmora Devezezevize/Jogos Exportados/"));
    expectMessage(0, DialogIcon::Information, "Matriz La Jolla", "Créditos: Dan Gordon");
    EXPECT_EQ(desktop_.opened,
              QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(betFile_.string()))});
    // The detail request carries the selected design's numbers, card size and guarantee as x, y
    // and z.
    EXPECT_EQ(fake_.server().receivedRequests().last().path, "/razoruz/list/detail?x=6&y=3&z=3");
}

TEST_F(CoverNetWindow, WrongCountWarnsAndSendsNoRequest) {
    prepareGeneration();
    const int requestsBefore = fake_.requestCount();
    // The two cases are five numbers for a 6-number design and none at all. The presenter is
    // cleared each time so index 0 is this round's warning.
    for (const QString& numbers : {QString("03 08 15 22 41"), QString()}) {
        SCOPED_TRACE(numbers.toStdString());
        presenter_.clear();
        child<QLineEdit>("dezenas_matriz")->setText(numbers);
        presenter_.answerNext(DialogButton::Ok);
        click("bt_gerar_matriz");
        expectMessage(0, DialogIcon::Warning, "Quantidade de dezenas erradas",
                      "A quantidade de dezenas escolhidas não confere com a matriz selecionada");
        EXPECT_TRUE(presenter_.fileRequests().empty());
    }
    // Neither wrong count reaches the service, and no save dialog is opened.
    EXPECT_EQ(fake_.requestCount(), requestsBefore);
    EXPECT_FALSE(fs::exists(betFile_));
}

// A hostile listing says why in a few words, lists nothing, and leaves
// search and generation refusing as before any listing.
TEST_F(CoverNetWindow, ListOfDesignsThatCannotBeIsRefusedWithAShortReason) {
    list();
    // The number here is 8 MiB of the digit 9, far past any integer type, wrapped in an otherwise
    // valid one-design list.
    const QByteArray hugeNumber = "<r><matriz><number>" + QByteArray(8 * 1024 * 1024, '9') +
                                  "</number><group>3</group><guarante>2</guarante>"
                                  "<total>6</total></matriz></r>";
    const struct {
        const char* name;
        // Each entry is numbers, card size, guarantee and total, in the order the fixture uses.
        std::vector<CoverNetFake::ListedDesign> designs;
        QByteArray answer;
        QString message;
    } cases[] = {
        {"more than 99 numbers",
         {{100, 6, 5, 900}},
         {},
         "serviço de matrizes: valor fora do intervalo em <number> da matriz 1 da lista: 100 (de "
         "1 a 99)"},
        {"card size zero",
         {{6, 3, 2, 6}, {6, 0, 2, 6}},
         {},
         "serviço de matrizes: valor fora do intervalo em <group> da matriz 2 da lista: 0 (de 1 a "
         "6)"},
        {"negative total",
         {{6, 3, 2, -6}},
         {},
         "serviço de matrizes: valor fora do intervalo em <total> da matriz 1 da lista: -6 (deve "
         "ser positivo)"},
        {"8 MB number",
         {},
         hugeNumber,
         "serviço de matrizes: valor inválido em <number>: \"99999999999999999999…\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter_.clear();
        fake_.setList("d", "t", c.designs);
        // Only the raw case overrides the generated list body.
        if (!c.answer.isEmpty()) fake_.setListAnswer(c.answer);
        presenter_.answerNext(DialogButton::Ok);
        click("bt_listar");
        // The content reaches the message box as markup.
        expectMessage(0, DialogIcon::Error, "Não foi possível listar as matrizes",
                      c.message.toHtmlEscaped());
        EXPECT_TRUE(gridRows().isEmpty());

        presenter_.answerNext(DialogButton::Ok);
        click("bt_buscar");
        expectMessage(1, DialogIcon::Warning, "Sem Listagem",
                      "Não há matrizes listada. Por favor, clique no botão Listar Cover Net");
    }
}

// After a failure only the error is shown: the older file of the chosen
// name is neither announced nor opened, and it stays as it was.
TEST_F(CoverNetWindow, FailedGenerationShowsOnlyTheErrorAndKeepsTheOldFile) {
    // Point 120 in card 2 lies outside 1 to 99, so generation fails after the save dialog and the
    // overwrite question.
    fake_.setDetail(6, 3, 3, "Créditos", {"1 3 6", "2 4 120"});
    prepareGeneration();
    writeFile(betFile_, "anterior\r\n");
    answerSaveDialog(betFile_);
    // The file already exists, so the window asks whether to replace it. Yes is answered first,
    // and then OK for the error box.
    presenter_.answerNext(DialogButton::Yes);  // replace the existing file
    presenter_.answerNext(DialogButton::Ok);
    click("bt_gerar_matriz");

    // The two messages are the overwrite question and the error. No credits message is shown.
    ASSERT_EQ(presenter_.requests().size(), 2u);
    expectMessage(1, DialogIcon::Error, "Não foi possível gerar a matriz",
                  "ponto fora do intervalo de 1 a 99 no cartão 2 da matriz: 120");
    // The old content is expected to survive, and the file is not opened.
    EXPECT_EQ(readFile(betFile_), "anterior\r\n");
    EXPECT_TRUE(desktop_.opened.isEmpty());
}

TEST_F(CoverNetWindow, NextSaveDialogStartsInTheLastFilesFolderAndCancelSendsNothing) {
    prepareGeneration();
    const fs::path elsewhere = folder_.path() / "outra pasta";
    fs::create_directory(elsewhere);
    // The first save goes into a subfolder, so the remembered folder differs from the test folder
    // itself.
    answerSaveDialog(elsewhere / "primeiro.txt");
    presenter_.answerNext(DialogButton::Ok);
    click("bt_gerar_matriz");
    // The count is taken after the successful generation, so any later request would show up
    // against it.
    const int requestsBefore = fake_.requestCount();

    presenter_.answerNextFile({false, {}, 0});
    click("bt_gerar_matriz");
    // A second cancel checks that a cancelled dialog does not reset the remembered folder.
    presenter_.answerNextFile({false, {}, 0});
    click("bt_gerar_matriz");
    ASSERT_EQ(presenter_.fileRequests().size(), 3u);
    EXPECT_EQ(presenter_.fileRequests()[1].folder, QString::fromStdString(elsewhere.string()));
    EXPECT_EQ(presenter_.fileRequests()[2].folder, QString::fromStdString(elsewhere.string()));
    // Cancelling the save dialog sends nothing to the service.
    EXPECT_EQ(fake_.requestCount(), requestsBefore);
}

// The selector starts from the numbers shown, offers 01 to 00 (100), and
// only its OK changes them.
TEST_F(CoverNetWindow, NumbersButtonChoosesInTheSelectorFromTheNumbersShown) {
    // The selector starts from these two numbers, and a click adds 15 to them.
    child<QLineEdit>("dezenas_matriz")->setText("03 08");
    const auto onSelector = [](std::function<void(QWidget*)> use) {
        // The click below blocks while the modal selector runs. Queuing the actions with a zero
        // timer lets them run inside that modal loop. The ASSERT returns only from this lambda.
        QTimer::singleShot(0, [use = std::move(use)] {
            QWidget* selector = QApplication::activeModalWidget();
            ASSERT_NE(selector, nullptr) << "no selector";
            use(selector);
        });
    };
    onSelector([](QWidget* selector) {
        // The button for 100 exists and is enabled, so the range runs past 99.
        EXPECT_TRUE(selector->findChild<QWidget*>("BTN_DEZ100")->isEnabled());
        QTest::mouseClick(selector->findChild<QWidget*>("BTN_DEZ15"), Qt::LeftButton);
        QTest::mouseClick(selector->findChild<QPushButton*>("RzBtnOK"), Qt::LeftButton);
    });
    click("bt_dezenas");
    EXPECT_EQ(child<QLineEdit>("dezenas_matriz")->text(), "03 08 15");

    onSelector([](QWidget* selector) {
        QTest::mouseClick(selector->findChild<QWidget*>("BTN_DEZ20"), Qt::LeftButton);
        // Esc discards the click on 20, so the field keeps the numbers from the earlier OK.
        QTest::keyClick(selector, Qt::Key_Escape);
    });
    click("bt_dezenas");
    EXPECT_EQ(child<QLineEdit>("dezenas_matriz")->text(), "03 08 15");
}

TEST_F(CoverNetWindow, EscClosesTheWindow) {
    ASSERT_TRUE(window_.isVisible());
    // Esc on the window itself hides it; there is no confirmation.
    QTest::keyClick(&window_, Qt::Key_Escape);
    EXPECT_FALSE(window_.isVisible());
}

// The request lets events through while it waits: the wait window stands
// over the window, and a click or Esc that arrives then reaches no control
// and does not close the window.
TEST_F(CoverNetWindow, WhileARequestWaitsTheControlsAreOffAndEscIsIgnored) {
    QString waitText;
    // This callback runs while the window waits on the request, so it sees the wait window, the
    // disabled buttons and the effect of an Esc sent at that moment.
    fake_.server().respond([&](const HttpsTestServer::Request&) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "LoadingWait" && window->isVisible())
                waitText = window->findChild<QLabel*>("LoadingWaitText")->text();
        EXPECT_FALSE(child<QPushButton>("bt_listar")->isEnabled());
        EXPECT_FALSE(child<QPushButton>("bt_gerar_matriz")->isEnabled());
        QTest::keyClick(&window_, Qt::Key_Escape);
        EXPECT_TRUE(window_.isVisible());
        // A 500 answer makes the listing fail. The OK queued below closes the error box.
        return HttpsTestServer::Answer{500, "falha", {}};
    });
    presenter_.answerNext(DialogButton::Ok);
    click("bt_listar");
    EXPECT_EQ(waitText, "Buscando Matrizes ... Aguarde");
    EXPECT_TRUE(window_.isVisible());
    // After the failed request the buttons are enabled again and the window stays open.
    EXPECT_TRUE(child<QPushButton>("bt_listar")->isEnabled());
}

}  // namespace
