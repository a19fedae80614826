// The template editor in the real main window: "Novo" opens an editor tab,
// the marks placed there are the window's template, and the tab's close
// button asks before closing a modified template.
#include "print/app/template_editing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "editor_test_support.h"
#include "print/app/vrm_print_app.h"
#include "print/ui/editor/form_projeto.h"
#include "print/ui/editor/form_wizard_novo_projeto.h"
#include "scripted_presenter.h"

namespace print {
namespace {

using print_test::ScriptedDialogs;
using shared::DialogButton;

// Runs the real editor in the real window, using the shipped catalogue installed for the program.
TEST(TemplateEditingInTheWindow, NewTemplateIsEditedInItsTabAndClosingAsks) {
    print_test::installProgramCatalogue();
    testing_support::ScriptedPresenter presenter;
    ScriptedDialogs dialogs;
    VRMPrintSettings settings;
    settings.caminhoCatalogo = VRM_SHIPPED_CATALOGUE;
    // The editor is the tabs' view maker and wires its commands into the window, so
    // ActTemplateNovo opens the new-template wizard.
    settings.criarVista = CriarEditorTemplate;
    settings.ligarComandosTemplate = LigarComandosTemplate;
    TVRMPrintApp janela(settings, nullptr, presenter);
    auto* abas = janela.findChild<QTabWidget*>("RzPgProjetos");
    ASSERT_NE(abas, nullptr);

    // Queues a handler for the next wizard. It fills name, version, the first lottery and a 190 x
    // 82 mm slip, then presses OK.
    dialogs.next<TFormWizardNovoProjeto>([](TFormWizardNovoProjeto& wizard) {
        wizard.RzEditNomeTemplate->setText("Meu");
        wizard.RzEditVersaoTemplate->setText("1");
        wizard.RzImgCbxLoteria->setCurrentIndex(0);
        wizard.RzSpnEdtVolanteAltura->setValue(190);
        wizard.RzSpnEdtVolanteLargura->setValue(82);
        return ScriptedDialogs::pressOk(wizard);
    });
    janela.ActTemplateNovo->trigger();
    ASSERT_EQ(abas->count(), 1);
    auto* editor = abas->widget(0)->findChild<TFormProjeto*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(janela.ObterProjetoAtivo(), &editor->Modelo());
    // The trailing " *" shows that a new, unsaved template counts as modified.
    EXPECT_EQ(abas->tabText(0), "Meu - 1 - [Mega-Sena] *");
    EXPECT_EQ(janela.findChild<QLabel*>("RzStPnVolante")->text(),
              "Volante 190,00 mm (Altura) x 82,00 mm (Largura)");

    // Selecting all components and including them places three marks on the window's active
    // template.
    editor->ActCompSelecionarTudo->trigger();
    editor->ActCompIncluir->trigger();
    EXPECT_EQ(janela.ObterProjetoAtivo()->Parametros().size(), 3U);

    // Cancel keeps the tab open. "No" (don't save) closes it. Each close asks once through the
    // presenter, so two requests are recorded.
    presenter.answerNext(DialogButton::Cancel);
    emit abas->tabCloseRequested(0);
    EXPECT_EQ(abas->count(), 1);
    presenter.answerNext(DialogButton::No);
    emit abas->tabCloseRequested(0);
    EXPECT_EQ(abas->count(), 0);
    ASSERT_EQ(presenter.requests().size(), 2U);
    EXPECT_EQ(presenter.requests()[1].message,
              "O template \"Meu - 1 - [Mega-Sena] *\" foi modificado. Deseja salvar as "
              "alterações?");
    print_test::removeProgramCatalogue();
}

}  // namespace
}  // namespace print
