// The "Tarefas VRM" window driven as a user would: choosing a task by OK, by
// its menu or by a double click, and deleting one, with every message
// answered by the scripted presenter and every deletion checked on disk.

#include "print/ui/form_tarefas.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "find_child.h"
#include "scripted_presenter.h"
#include "test_environment.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using shared::DialogButton;
using testing_support::child;
using testing_support::readFile;
using testing_support::writeFile;

// Whether the picture's ink is more than the outline of its bounding box: a
// sign missing from every font is drawn as an empty box.
bool inkedInside(const QIcon& icon) {
    // The icon is drawn at 16x16, and the ink's bounding box grows over every pixel whose alpha is
    // above 128. Shrinking that box by 2 pixels on each side leaves its inside. For example, a
    // one-pixel outline from 0 to 15 leaves an inside of 2 to 13 with no ink, so the result is
    // false. With no ink at all, the null rectangle's adjusted bounds give loops that never run,
    // which also yields false.
    const QImage image = icon.pixmap(16, 16).toImage();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) ink |= QRect(x, y, 1, 1);
    const QRect inside = ink.adjusted(2, 2, -2, -2);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) return true;
    return false;
}

// The fixture works like the profiles one but uses tasks.json. Each test gets its own temporary
// data folder and scripted presenter.
class FormTarefasTest : public ::testing::Test {
protected:
    testing_support::TemporaryFolder data;
    testing_support::ScopedVariable dataHome{"VRM_DATA_HOME", data.path()};
    testing_support::ScriptedPresenter presenter;
    const fs::path file = data.path() / "Brisklow/Velmora Devezezevize/VRM Print/tasks.json";

    // A one-line bet file with CRLF is written into the data folder, and its path is returned so a
    // task can point at it. Deleting a task removes this file, as
    // DeletingATaskAsksFirstAndKeepsTasksQueuedMeanwhile checks.
    fs::path betFile(const std::string& name) {
        const fs::path path = data.path() / name;
        writeFile(path, "01 02 03 04 05 06\r\n");
        return path;
    }

    // Three Mega-Sena tasks ("Primeira" on a.txt to "Terceira" on c.txt) and
    // one Quina task, queued through the manager as the host does.
    void queueTasks() {
        // Tasks are inserted under the keys "megasena" and "quina". The tests expect them listed
        // in insertion order.
        TTaskManager host(file);
        for (const auto& [descricao, name] :
             {std::pair{"Primeira", "a.txt"}, {"Segunda", "b.txt"}, {"Terceira", "c.txt"}})
            ASSERT_TRUE(host.InsertTask("megasena", descricao, betFile(name).string()));
        ASSERT_TRUE(host.InsertTask("quina", "Quina", betFile("q.txt").string()));
    }

    // In these tests id 1 lists the "megasena" tasks and id 5 lists the "quina" ones. The ids 0,
    // -1 and 10 list nothing.
    std::unique_ptr<TFormTarefas> open(int loteriaId) {
        auto form = std::make_unique<TFormTarefas>(nullptr, presenter);
        form->SetLoteriaID(loteriaId);
        form->show();
        return form;
    }

    // Every task row is a child of one top-level group item, which the list shows as "Pendentes".
    // Row numbers in these helpers count those children only.
    static QTreeWidgetItem* group(TFormTarefas& form) {
        return child<QTreeWidget>(form, "RzLvTarefas")->topLevelItem(0);
    }

    static QStringList rows(TFormTarefas& form) {
        QStringList texts;
        for (int row = 0; row < group(form)->childCount(); ++row)
            texts << group(form)->child(row)->text(0);
        return texts;
    }

    static QString total(TFormTarefas& form) {
        return child<QLabel>(form, "LblTotalTarefas")->text();
    }

    static void select(TFormTarefas& form, int row) {
        auto* list = child<QTreeWidget>(form, "RzLvTarefas");
        const QRect rect = list->visualItemRect(group(form)->child(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        ASSERT_TRUE(group(form)->child(row)->isSelected());
    }

    static void clickOk(TFormTarefas& form) {
        QTest::mouseClick(child<QPushButton>(form, "BtnOK"), Qt::LeftButton);
    }

    // Right-clicks the list; the popup menu when it opened.
    static QMenu* popup(TFormTarefas& form) {
        QWidget* viewport = child<QTreeWidget>(form, "RzLvTarefas")->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &event);
        auto* menu = child<QMenu>(form, "PMTarefas");
        return menu->isVisible() ? menu : nullptr;
    }

    static void chooseFromPopup(TFormTarefas& form, const char* item) {
        QMenu* menu = popup(form);
        ASSERT_NE(menu, nullptr);
        auto* action = child<QAction>(form, item);
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        menu->hide();
    }

    // Texts are compared as std::string so a failure prints readable text. The ASSERT stops only
    // this helper when there are too few requests.
    void expectRequest(std::size_t index, shared::DialogIcon icon, const char* caption,
                       const char* title, const char* message) {
        ASSERT_GT(presenter.requests().size(), index);
        const shared::DialogRequest& request = presenter.requests()[index];
        EXPECT_EQ(request.icon, icon);
        EXPECT_EQ(request.caption.toStdString(), caption);
        EXPECT_EQ(request.title.toStdString(), title);
        EXPECT_EQ(request.message.toStdString(), message);
    }
};

TEST_F(FormTarefasTest, ListsTheTasksOfItsLotteryInOrder) {
    queueTasks();
    auto form = open(1);
    EXPECT_EQ(form->windowTitle().toStdString(), "Tarefas VRM");
    EXPECT_EQ(form->size(), QSize(428, 432));
    EXPECT_EQ(child<QGroupBox>(*form, "RzGrpBxTarefas")->title().toStdString(), "Tarefas");
    EXPECT_EQ(child<QPushButton>(*form, "BtnCancel")->text().toStdString(), "Cancelar");
    auto* list = child<QTreeWidget>(*form, "RzLvTarefas");
    EXPECT_TRUE(list->isHeaderHidden());
    EXPECT_EQ(list->headerItem()->text(0).toStdString(), "Descrição");
    EXPECT_EQ(group(*form)->text(0).toStdString(), "Pendentes");
    EXPECT_EQ(rows(*form), (QStringList{"Primeira", "Segunda", "Terceira"}));
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(group(*form)->child(row)->icon(0).isNull());
    EXPECT_EQ(total(*form).toStdString(), "Total de Tarefas: 3");

    // Each open(5) builds a separate window that is destroyed at the end of its statement. Neither
    // call should raise any message.
    EXPECT_EQ(rows(*open(5)), (QStringList{"Quina"}));
    EXPECT_EQ(total(*open(5)).toStdString(), "Total de Tarefas: 1");
    EXPECT_TRUE(presenter.requests().empty());
}

TEST_F(FormTarefasTest, ALotteryOutsideTheNineOrAMissingFileShowsNoTasks) {
    // The bet file is emptied. The tasks file then holds an entry under an empty key and an empty
    // megasena task, and the out-of-range ids must list neither of them.
    writeFile(betFile("x.txt"), "");
    fs::create_directories(file.parent_path());
    writeFile(file,
              "{\"tarefas\":{\"\":[{\"descricao\":\"x\",\"arquivo\":\"\"}],\"megasena\":[{}]}}");
    for (const int id : {0, -1, 10}) {
        SCOPED_TRACE(id);
        auto form = open(id);
        EXPECT_TRUE(rows(*form).isEmpty());
        EXPECT_EQ(total(*form).toStdString(), "Total de Tarefas: 0");
    }
    // With the file removed, a valid id shows an empty list and a total of zero without any
    // message.
    fs::remove(file);
    auto form = open(1);
    EXPECT_TRUE(rows(*form).isEmpty());
    EXPECT_EQ(total(*form).toStdString(), "Total de Tarefas: 0");
    EXPECT_TRUE(presenter.requests().empty());
}

// OK with no task chosen raises the warning, and the window stays open with result Rejected.
// Choosing the third row then accepts with c.txt and index 2, the row's position among this
// lottery's tasks. No second message is raised.
TEST_F(FormTarefasTest, OkWithoutATaskWarnsAndStaysOpen) {
    queueTasks();
    auto form = open(1);
    presenter.answerNext(DialogButton::Ok);
    clickOk(*form);
    ASSERT_EQ(presenter.requests().size(), 1U);
    expectRequest(0, shared::DialogIcon::Warning, "Tarefas", "Tarefas VRM",
                  "Por favor, selecione uma tarefa antes de continuar.");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);

    select(*form, 2);
    clickOk(*form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->ArquivoSelecionado(), (data.path() / "c.txt").string());
    EXPECT_EQ(form->IndexSelecionado(), 2);
    EXPECT_EQ(presenter.requests().size(), 1U);
}

// Three separate windows are used, one for each way of choosing. A double click on the group's own
// row leaves the window open with IndexSelecionado() at -1. In the popup, both items are disabled
// until a task is selected.
TEST_F(FormTarefasTest, ADoubleClickOrThePopupChoosesATask) {
    queueTasks();
    auto byDoubleClick = open(1);
    auto* list = child<QTreeWidget>(*byDoubleClick, "RzLvTarefas");
    const QRect second = list->visualItemRect(group(*byDoubleClick)->child(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(byDoubleClick->result(), QDialog::Accepted);
    EXPECT_EQ(byDoubleClick->ArquivoSelecionado(), (data.path() / "b.txt").string());
    EXPECT_EQ(byDoubleClick->IndexSelecionado(), 1);

    // A double click on the group's own row chooses nothing.
    auto onGroup = open(1);
    auto* groupList = child<QTreeWidget>(*onGroup, "RzLvTarefas");
    const QPoint groupRow = groupList->visualItemRect(group(*onGroup)).center();
    QTest::mouseClick(groupList->viewport(), Qt::LeftButton, {}, groupRow);
    QTest::mouseDClick(groupList->viewport(), Qt::LeftButton, {}, groupRow);
    EXPECT_TRUE(onGroup->isVisible());
    EXPECT_EQ(onGroup->IndexSelecionado(), -1);

    auto byPopup = open(1);
    QMenu* menu = popup(*byPopup);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(child<QAction>(*byPopup, "Imprimir1")->isEnabled());
    EXPECT_FALSE(child<QAction>(*byPopup, "Excluir1")->isEnabled());
    menu->hide();
    select(*byPopup, 0);
    chooseFromPopup(*byPopup, "Imprimir1");
    EXPECT_EQ(byPopup->result(), QDialog::Accepted);
    EXPECT_EQ(byPopup->ArquivoSelecionado(), (data.path() / "a.txt").string());
    EXPECT_EQ(byPopup->IndexSelecionado(), 0);
    EXPECT_TRUE(presenter.requests().empty());
}

// Answering No keeps the row and its bet file. Before the second deletion the host adds "Quarta"
// to the file. The list shown after deleting with Yes includes it, so the deletion works from the
// file as it is on disk, not from the rows loaded when the window opened.
TEST_F(FormTarefasTest, DeletingATaskAsksFirstAndKeepsTasksQueuedMeanwhile) {
    queueTasks();
    auto form = open(1);
    select(*form, 1);
    presenter.answerNext(DialogButton::No);
    chooseFromPopup(*form, "Excluir1");
    expectRequest(0, shared::DialogIcon::Information, "Tarefas", "Tarefas VRM",
                  "Deseja realmente excluir a tarefa selecionada?");
    EXPECT_EQ(presenter.requests()[0].buttons,
              (std::vector<DialogButton>{DialogButton::Yes, DialogButton::No}));
    EXPECT_EQ(rows(*form).size(), 3);
    EXPECT_TRUE(fs::exists(data.path() / "b.txt"));

    // The host queues a task while the window is open.
    TTaskManager host(file);
    ASSERT_TRUE(host.InsertTask("megasena", "Quarta", betFile("d.txt").string()));

    select(*form, 1);
    presenter.answerNext(DialogButton::Yes);
    chooseFromPopup(*form, "Excluir1");
    EXPECT_EQ(rows(*form), (QStringList{"Primeira", "Terceira", "Quarta"}));
    EXPECT_EQ(total(*form).toStdString(), "Total de Tarefas: 3");
    // The bet file of the deleted task is removed too. The window stays open, and on disk only the
    // "megasena" count drops, from 4 to 3.
    EXPECT_FALSE(fs::exists(data.path() / "b.txt"));
    EXPECT_TRUE(form->isVisible());
    TTaskManager reader(file);
    EXPECT_EQ(reader.GetTaskCount("megasena"), 3);
    EXPECT_EQ(reader.GetTaskCount("quina"), 1);
}

// The pictures must not only exist but draw something inside their outline, as inkedInside()
// checks, rather than the empty box used for missing signs.
TEST_F(FormTarefasTest, ThePopupsItemsShowTheirPictures) {
    const auto form = open(1);
    for (const char* item : {"Imprimir1", "Excluir1"}) {
        SCOPED_TRACE(item);
        const QIcon icon = child<QAction>(*form, item)->icon();
        ASSERT_FALSE(icon.isNull());
        EXPECT_TRUE(inkedInside(icon));
    }
}

// Unlike profiles.json, a damaged tasks file is neither moved nor rewritten. Its exact bytes are
// still there after the error, which names the file's path, and the list stays empty.
TEST_F(FormTarefasTest, ADamagedFileIsReportedAndKept) {
    fs::create_directories(file.parent_path());
    const std::string damaged = "{\"tarefas\":{\"megasena\":[{\"descricao\":";
    writeFile(file, damaged);
    presenter.answerNext(DialogButton::Ok);
    auto form = open(1);
    ASSERT_EQ(presenter.requests().size(), 1U);
    EXPECT_EQ(presenter.requests()[0].caption.toStdString(), "Erro");
    EXPECT_EQ(presenter.requests()[0].title.toStdString(), "Tarefas VRM");
    EXPECT_NE(presenter.requests()[0].message.toStdString().find(file.string()), std::string::npos);
    EXPECT_TRUE(rows(*form).isEmpty());
    EXPECT_EQ(readFile(file), damaged);
}

}  // namespace
}  // namespace print
