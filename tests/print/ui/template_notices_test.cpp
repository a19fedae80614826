// A template model's message reaches the presenter with its caption, title,
// text and icon, after the wait panel has gone.

#include "print/ui/template_notices.h"

#include <gtest/gtest.h>

#include "print/ui/dialog_wait.h"
#include "scripted_presenter.h"

namespace print {
namespace {

TEST(TemplateNotices, EmptyComponentListMessageGoesThroughThePresenter) {
    testing_support::ScriptedPresenter presenter;
    // The scripted presenter answers Ok to the one dialog the notice raises, so showing it needs
    // no user.
    presenter.answerNext(shared::DialogButton::Ok);
    TemplateModel model(nullptr, ",");
    // Wiring OnAviso to MostrarAvisoTemplate is the path under test: the model raises a notice and
    // this handler turns it into a request to the presenter.
    model.OnAviso = [](const TAvisoTemplate& aviso) { MostrarAvisoTemplate(aviso, nullptr); };
    // The wait panel is up before listing starts, so the check below shows it is gone once the
    // notice has been raised.
    TDialogWait::ShowWaitMessage("Carregando ...");
    model.ListarComponentes();
    EXPECT_EQ(TDialogWait::Panel(), nullptr);
    // ASSERT rather than EXPECT, because the lines below index the first request.
    ASSERT_EQ(presenter.requests().size(), 1U);
    const shared::DialogRequest& request = presenter.requests()[0];
    EXPECT_EQ(request.caption, "Informação");
    EXPECT_EQ(request.title, "Componentes");
    EXPECT_EQ(request.message, "Nenhum componente encontrado para esta loteria.");
    EXPECT_EQ(request.icon, shared::DialogIcon::Information);
    EXPECT_EQ(request.buttons, std::vector<shared::DialogButton>{shared::DialogButton::Ok});
}

TEST(TemplateNotices, RefusedSaveIsAnError) {
    testing_support::ScriptedPresenter presenter;
    presenter.answerNext(shared::DialogButton::Ok);
    TemplateModel model(nullptr, ",");
    model.OnAviso = [](const TAvisoTemplate& aviso) { MostrarAvisoTemplate(aviso, nullptr); };
    // The save is refused, and the dialog text must equal UltimoErro, so the user sees the same
    // error the model records.
    EXPECT_FALSE(model.SalvarTemplate("/tmp/nao-importa.tivrm"));
    ASSERT_EQ(presenter.requests().size(), 1U);
    EXPECT_EQ(presenter.requests()[0].icon, shared::DialogIcon::Error);
    EXPECT_EQ(presenter.requests()[0].caption, "Erro");
    EXPECT_EQ(presenter.requests()[0].message.toStdString(), model.UltimoErro());
}

}  // namespace
}  // namespace print
