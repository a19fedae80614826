// The "Profiles de Medidas" window driven as a user would: typing, clicking,
// double-clicking and the list's context menu, with every message answered
// by the scripted presenter and every change checked in profiles.json.

#include "print/ui/form_profiles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "find_child.h"
#include "scripted_presenter.h"
#include "test_environment.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using testing_support::child;

class FormProfilesTest : public ::testing::Test {
protected:
    testing_support::TemporaryFolder data;
    testing_support::ScopedVariable dataHome{"VRM_DATA_HOME", data.path()};
    testing_support::ScriptedPresenter presenter;
    const fs::path file = data.path() / "Brisklow/Velmora Devezezevize/VRM Print/profiles.json";

    // The window gets the scripted presenter, so any message box it raises is recorded and
    // answered from the presenter's queue instead of waiting for a user. Answers must therefore be
    // queued before the action that raises the box. The lottery is set before show(). The default,
    // Quina, matches the "quina" key that seed() and saved() use.
    std::unique_ptr<TFormProfiles> open(TLoteria loteria = TLoteria::lQuina) {
        auto form = std::make_unique<TFormProfiles>(nullptr, presenter);
        form->SetLoteria(loteria);
        form->show();
        return form;
    }

    static QListWidget* list(TFormProfiles& form) {
        return child<QListWidget>(form, "RzListBxItens");
    }
    static QPushButton* selecionar(TFormProfiles& form) {
        return child<QPushButton>(form, "BtnOK");
    }

    // The fields are set directly rather than keyed in. Values still pass through the spin boxes,
    // so their decimals apply: 12.3456 is stored as 12.35 in AddSavesAtOnceAndClearsTheFields.
    static void type(TFormProfiles& form, const QString& descricao, double esquerda, double topo) {
        child<QLineEdit>(form, "RzEditDescricao")->setText(descricao);
        child<QDoubleSpinBox>(form, "RzSpnEdtMEsquerda")->setValue(esquerda);
        child<QDoubleSpinBox>(form, "RzSpnEdtMTopo")->setValue(topo);
    }

    static void clickAdd(TFormProfiles& form) {
        QTest::mouseClick(child<QPushButton>(form, "RzBitBtnAddGenerico"), Qt::LeftButton);
    }

    // QTest mouse events land where they are aimed, not on an item. Rows are therefore hit at the
    // centre of their rectangle, which is in the viewport's coordinates, the same widget the
    // clicks are sent to.
    static QPoint rowCentre(TFormProfiles& form, int row) {
        return list(form)->visualItemRect(list(form)->item(row)).center();
    }

    static void clickRow(TFormProfiles& form, int row) {
        QTest::mouseClick(list(form)->viewport(), Qt::LeftButton, {}, rowCentre(form, row));
    }

    // The single click selects the row before the double click arrives, as a real double click
    // would.
    static void doubleClickRow(TFormProfiles& form, int row) {
        clickRow(form, row);
        QTest::mouseDClick(list(form)->viewport(), Qt::LeftButton, {}, rowCentre(form, row));
    }

    // Right-clicks the list; the context menu when it opened.
    static QMenu* contextMenu(TFormProfiles& form) {
        QWidget* viewport = list(form)->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                viewport->mapToGlobal(QPoint(5, 5)));
        // sendEvent delivers the event synchronously. The menu can only be seen as visible
        // afterwards if the form opens it without a nested event loop. When the form shows no
        // menu, for example on an empty list, null is returned.
        QApplication::sendEvent(viewport, &event);
        auto* menu = form.findChild<QMenu*>(QStringLiteral("PMMenuLista"));
        return menu != nullptr && menu->isVisible() ? menu : nullptr;
    }

    // An ASSERT failing here returns only from this helper, and the calling test goes on. The
    // triggered action runs its slot at once. Hiding the menu afterwards makes the next
    // contextMenu() call start from a hidden menu, so its visibility check means something.
    static void chooseFromMenu(TFormProfiles& form, const char* item) {
        QMenu* menu = contextMenu(form);
        ASSERT_NE(menu, nullptr);
        auto* action = form.findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        menu->hide();
    }

    // The texts are as displayed, so the default profile carries its " (Padrão)" suffix here.
    static QStringList rows(TFormProfiles& form) {
        QStringList texts;
        for (int row = 0; row < list(form)->count(); ++row)
            texts.append(list(form)->item(row)->text());
        return texts;
    }

    // Each call reads the file through a fresh TProfileManager, so the checks see what reached
    // disk, not what the form holds in memory.
    std::vector<TProfile> saved(const char* loteria = "quina") const {
        return TProfileManager(file).ListarProfiles(loteria);
    }

    // The file is written before open(), so the window lists these profiles when it loads.
    void seed(std::initializer_list<TProfile> profiles) const {
        TProfileManager manager(file);
        for (const TProfile& profile : profiles)
            ASSERT_TRUE(manager.AdicionarProfile("quina", profile));
    }
};

// imageIndex 0 is the picture the add button shows in adding mode; editing switches it to 4. The
// profiles file is created just by opening the window, and opening raises no message.
TEST_F(FormProfilesTest, WindowShowsItsControlsWithTheirTexts) {
    auto form = open();
    EXPECT_EQ(form->windowTitle(), "Profiles de Medidas");
    EXPECT_EQ(form->size(), QSize(418, 264));
    EXPECT_EQ(child<QLabel>(*form, "LblInfo")->text(),
              "Para editar dê dois clique no item do profile");
    EXPECT_EQ(selecionar(*form)->text(), "Selecionar");
    EXPECT_EQ(child<QPushButton>(*form, "BtnCancel")->text(), "Fechar");
    EXPECT_EQ(child<QAction>(*form, "Editar1")->text(), "Editar");
    EXPECT_EQ(child<QAction>(*form, "Deletar1")->text(), "Deletar");
    EXPECT_EQ(child<QAction>(*form, "Setarcomodefaultpadro1")->text(),
              "Setar como default (padrão)");
    EXPECT_EQ(form->Modo(), TModoProfile::pAdicionar);
    EXPECT_EQ(child<QPushButton>(*form, "RzBitBtnAddGenerico")->property("imageIndex"), 0);
    EXPECT_FALSE(selecionar(*form)->isEnabled());
    EXPECT_TRUE(fs::exists(file)) << "a new installation gets its profiles file";
    EXPECT_TRUE(presenter.requests().empty());
}

// Two adds are checked in order. The left margin 12.3456 comes back as 12.35, two decimals, while
// -2.5 and 3.3 keep their values. After each add the three fields are back to empty and zero.
TEST_F(FormProfilesTest, AddSavesAtOnceAndClearsTheFields) {
    auto form = open();
    type(*form, "Impressora da sala", 12.3456, -2.5);
    clickAdd(*form);
    type(*form, "Ação", 0, 3.3);
    clickAdd(*form);
    EXPECT_EQ(rows(*form), QStringList({"Impressora da sala", "Ação"}));
    const std::vector<TProfile> expected = {{"Impressora da sala", false, 12.35, -2.5},
                                            {"Ação", false, 0, 3.3}};
    EXPECT_EQ(saved(), expected);
    EXPECT_EQ(child<QLineEdit>(*form, "RzEditDescricao")->text(), "");
    EXPECT_EQ(child<QDoubleSpinBox>(*form, "RzSpnEdtMEsquerda")->value(), 0);
    EXPECT_EQ(child<QDoubleSpinBox>(*form, "RzSpnEdtMTopo")->value(), 0);

    // Reopened, the accented description reads back unchanged.
    form.reset();
    // The old window is destroyed before the new one opens, so the second list comes only from the
    // file.
    form = open();
    EXPECT_EQ(rows(*form), QStringList({"Impressora da sala", "Ação"}));
}

// A description of only spaces counts as empty. The information box is shown, nothing is listed
// and nothing is saved.
TEST_F(FormProfilesTest, EmptyDescriptionIsRefusedWithAMessage) {
    auto form = open();
    presenter.answerNext(shared::DialogButton::Ok);
    type(*form, "   ", 1, 2);
    clickAdd(*form);
    ASSERT_EQ(presenter.requests().size(), 1U);
    const shared::DialogRequest& request = presenter.requests()[0];
    EXPECT_EQ(request.caption, "Informação");
    EXPECT_EQ(request.title, "Campo vazio");
    EXPECT_EQ(request.message, "O campo descrição não pode ficar vazio.");
    EXPECT_EQ(request.icon, shared::DialogIcon::Information);
    EXPECT_EQ(list(*form)->count(), 0);
    EXPECT_TRUE(saved().empty());
}

// Editing replaces the profile in place. The default flag of "A" carries over to "A2", so the row
// still shows " (Padrão)" and the file keeps true. The list is disabled while editing, so the
// selection cannot change until the edit is saved.
TEST_F(FormProfilesTest, DoubleClickEditsAndTheSavedEditKeepsTheDefaultMark) {
    seed({{"A", true, 1, 2}, {"B", false, 3, 4}});
    auto form = open();
    EXPECT_EQ(rows(*form), QStringList({"A (Padrão)", "B"}));

    doubleClickRow(*form, 0);
    EXPECT_EQ(form->Modo(), TModoProfile::pEditar);
    EXPECT_FALSE(list(*form)->isEnabled());
    EXPECT_EQ(child<QPushButton>(*form, "RzBitBtnAddGenerico")->property("imageIndex"), 4);
    EXPECT_EQ(child<QLineEdit>(*form, "RzEditDescricao")->text(), "A");
    EXPECT_EQ(child<QDoubleSpinBox>(*form, "RzSpnEdtMEsquerda")->value(), 1);
    EXPECT_EQ(child<QDoubleSpinBox>(*form, "RzSpnEdtMTopo")->value(), 2);

    type(*form, "A2", 5.25, 6);
    clickAdd(*form);
    EXPECT_EQ(form->Modo(), TModoProfile::pAdicionar);
    EXPECT_TRUE(list(*form)->isEnabled());
    EXPECT_EQ(child<QPushButton>(*form, "RzBitBtnAddGenerico")->property("imageIndex"), 0);
    EXPECT_EQ(rows(*form), QStringList({"A2 (Padrão)", "B"}));
    const std::vector<TProfile> expected = {{"A2", true, 5.25, 6}, {"B", false, 3, 4}};
    EXPECT_EQ(saved(), expected);
    EXPECT_EQ(child<QLineEdit>(*form, "RzEditDescricao")->text(), "");
}

// With no row selected, every menu item is disabled. Choosing "Setar como default" on the row that
// is already the default clears the mark, and GetDefaultProfile then returns an empty TProfile.
// Deleting the last row leaves a list that opens no menu at all.
TEST_F(FormProfilesTest, ContextMenuSetsTheDefaultAndDeletes) {
    seed({{"A", true, 1, 2}, {"B", false, 3, 4}});
    auto form = open();
    {
        QMenu* menu = contextMenu(*form);
        ASSERT_NE(menu, nullptr);
        for (const char* item : {"Editar1", "Deletar1", "Setarcomodefaultpadro1"})
            EXPECT_FALSE(form->findChild<QAction*>(item)->isEnabled()) << "nothing selected";
        menu->hide();
    }
    clickRow(*form, 1);
    chooseFromMenu(*form, "Setarcomodefaultpadro1");
    EXPECT_EQ(rows(*form), QStringList({"A", "B (Padrão)"}));
    EXPECT_EQ(TProfileManager(file).GetDefaultProfile("quina").Descricao, "B");

    clickRow(*form, 1);
    chooseFromMenu(*form, "Setarcomodefaultpadro1");
    EXPECT_EQ(rows(*form), QStringList({"A", "B"})) << "marking the default again clears it";
    EXPECT_EQ(TProfileManager(file).GetDefaultProfile("quina"), TProfile{});

    clickRow(*form, 0);
    chooseFromMenu(*form, "Deletar1");
    EXPECT_EQ(rows(*form), QStringList({"B"}));
    EXPECT_EQ(saved(), std::vector<TProfile>({{"B", false, 3, 4}}));

    clickRow(*form, 0);
    chooseFromMenu(*form, "Deletar1");
    EXPECT_EQ(list(*form)->count(), 0);
    EXPECT_TRUE(saved().empty());
    EXPECT_EQ(contextMenu(*form), nullptr) << "an empty list offers no menu";
}

// "Selecionar" with no profile selected would confirm margins of 0 and 0.
TEST_F(FormProfilesTest, SelecionarNeedsASelectedProfileAndGivesItsMargins) {
    // The profile is stored as left 3.5 and top -4.25. Medidas() gives them back in the other
    // order: top -4.25 first, then left 3.5.
    seed({{"A", false, 1, 2}, {"B", false, 3.5, -4.25}});
    auto form = open();
    EXPECT_EQ(list(*form)->count(), 2);
    EXPECT_FALSE(selecionar(*form)->isEnabled());
    clickRow(*form, 1);
    EXPECT_TRUE(selecionar(*form)->isEnabled());
    QTest::mouseClick(selecionar(*form), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->Medidas(), (MedidaProfile{-4.25, 3.5}));
}

// Even with a row selected, "Fechar" rejects the dialog and leaves Medidas() at its default value.
TEST_F(FormProfilesTest, FecharClosesWithoutMargins) {
    seed({{"A", false, 1, 2}});
    auto form = open();
    clickRow(*form, 0);
    QTest::mouseClick(child<QPushButton>(*form, "BtnCancel"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(form->Medidas(), MedidaProfile{});
}

// Profiles are kept per lottery key. The Mega-Sena window lists none of the Quina profiles and
// saves its own under "megasena", leaving the single "quina" entry untouched.
TEST_F(FormProfilesTest, OtherLotteriesProfilesAreNotListed) {
    seed({{"Quina", false, 1, 2}});
    auto form = open(TLoteria::lMegaSena);
    EXPECT_EQ(list(*form)->count(), 0);
    type(*form, "Mega", 1, 1);
    clickAdd(*form);
    EXPECT_EQ(saved("megasena").size(), 1U);
    EXPECT_EQ(saved("quina").size(), 1U);
}

// The warning is raised while the window opens, so its answer is queued before open(). The damaged
// content is moved, unchanged, to profiles.json.bak, and the message names that path. Adding
// afterwards writes a fresh file that holds one profile.
TEST_F(FormProfilesTest, DamagedFileIsKeptAsideAndTheUserIsTold) {
    fs::create_directories(file.parent_path());
    testing_support::writeFile(file, "{ isto não é JSON");
    presenter.answerNext(shared::DialogButton::Ok);
    auto form = open();
    ASSERT_EQ(presenter.requests().size(), 1U);
    const shared::DialogRequest& request = presenter.requests()[0];
    EXPECT_EQ(request.caption, "Aviso");
    EXPECT_EQ(request.icon, shared::DialogIcon::Warning);
    EXPECT_TRUE(request.message.contains(QString::fromStdString(file.string() + ".bak")))
        << request.message.toStdString();
    EXPECT_EQ(testing_support::readFile(file.string() + ".bak"), "{ isto não é JSON");
    EXPECT_EQ(list(*form)->count(), 0);
    type(*form, "Novo", 1, 1);
    clickAdd(*form);
    EXPECT_EQ(saved().size(), 1U);
}

// Another program damaged the file while the window was open: the next change
// keeps it aside and says so, once.
TEST_F(FormProfilesTest, FileDamagedWhileOpenIsKeptAsideAndTheUserIsToldOnce) {
    // The form does not notice the damage until it next writes. The add reads the file again,
    // keeps the damaged text in the .bak file and warns once. The second add finds valid JSON and
    // saves silently, so the file then holds two profiles.
    auto form = open();
    testing_support::writeFile(file, "{ isto não é JSON");
    presenter.answerNext(shared::DialogButton::Ok);
    type(*form, "Novo", 1, 1);
    clickAdd(*form);
    ASSERT_EQ(presenter.requests().size(), 1U);
    EXPECT_EQ(presenter.requests()[0].icon, shared::DialogIcon::Warning);
    EXPECT_TRUE(
        presenter.requests()[0].message.contains(QString::fromStdString(file.string() + ".bak")))
        << presenter.requests()[0].message.toStdString();
    EXPECT_EQ(testing_support::readFile(file.string() + ".bak"), "{ isto não é JSON");
    EXPECT_EQ(saved().size(), 1U);

    presenter.clear();
    type(*form, "Outro", 2, 2);
    clickAdd(*form);
    EXPECT_TRUE(presenter.requests().empty());
    EXPECT_EQ(saved().size(), 2U);
}

TEST_F(FormProfilesTest, FailedSaveIsReportedAndTheListStaysAsItWas) {
    auto form = open();
    // A folder in the lock file's place: no change can be saved.
    fs::remove(file.string() + ".lock");
    // The lock file's path is file plus ".lock". An existing lock is removed first so a directory
    // can be created there.
    fs::create_directories(file.string() + ".lock");
    presenter.answerNext(shared::DialogButton::Ok);
    type(*form, "Perdido?", 1, 1);
    clickAdd(*form);
    ASSERT_EQ(presenter.requests().size(), 1U);
    EXPECT_EQ(presenter.requests()[0].caption, "Erro");
    EXPECT_EQ(presenter.requests()[0].icon, shared::DialogIcon::Error);
    // Only the fixed start of the message is checked; whatever follows the colon is left open. The
    // list stays empty and the typed description stays in its field.
    EXPECT_TRUE(presenter.requests()[0].message.startsWith(
        "Não foi possível reservar o arquivo de profiles para alteração: "))
        << presenter.requests()[0].message.toStdString();
    EXPECT_EQ(list(*form)->count(), 0);
    EXPECT_EQ(child<QLineEdit>(*form, "RzEditDescricao")->text(), "Perdido?")
        << "what the user typed is kept";
}

}  // namespace
}  // namespace print
