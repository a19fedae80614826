/*
 * Moves bet lines between a file, the bet view and validation. CarregarJogos reads the file inside
 * the wait panel's callback, shows the lines, strips blank lines and validates what the view then
 * holds. Errors are kept in captured variables and shown only after the panel has closed.
 * linhasDoVisor and RemoverLinhasVazias read and rewrite the view block by block.
 */
#include "print/ui/bet_file_loading.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include "print/bets/bet_file_reader.h"
#include "print/bets/bet_validation.h"
#include "print/core/print_texts.h"
#include "print/ui/dialog_wait.h"

namespace print {
namespace {

void showError(shared::MessagePresenter& presenter, const char* title, const std::string& message,
               QWidget* parent) {
    // One error dialog with a single OK button; the caption is fixed and the title comes from the
    // caller.
    shared::DialogRequest request;
    request.caption = QString::fromUtf8(texts::kLegendaErro);
    request.title = QString::fromUtf8(title);
    request.message = QString::fromStdString(message);
    request.icon = shared::DialogIcon::Error;
    request.buttons = {shared::DialogButton::Ok};
    request.parent = parent;
    shared::showDialog(presenter, request);
}

void showLines(QPlainTextEdit& view, const std::vector<std::string>& lines) {
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) text.append(QString::fromStdString(line));
    // Joining with '\n' turns each string into one block and replaces all the view's text.
    view.setPlainText(text.join(u'\n'));
}

}  // namespace

std::vector<std::string> linhasDoVisor(const QPlainTextEdit& SynEdtJogos) {
    std::vector<std::string> lines;
    // An empty document gives no lines rather than one empty line, although its document still has
    // a block.
    if (SynEdtJogos.document()->isEmpty()) return lines;
    for (QTextBlock block = SynEdtJogos.document()->begin(); block.isValid();
         block = block.next()) {
        lines.push_back(block.text().toStdString());
    }
    return lines;
}

void RemoverLinhasVazias(QPlainTextEdit& SynEdtJogos) {
    const std::vector<std::string> lines = linhasDoVisor(SynEdtJogos);
    const std::vector<std::string> kept = RemoverLinhasVazias(lines);
    // The view is rewritten only when a line was removed, and is otherwise left untouched.
    if (kept.size() != lines.size()) showLines(SynEdtJogos, kept);
}

std::optional<TValidacaoJogos> CarregarJogos(const QString& caminho, QPlainTextEdit& SynEdtJogos,
                                             TSQLiteHelper* catalogo, int idLoteria,
                                             IMainForm* formPrincipal,
                                             shared::MessagePresenter& presenter) {
    const TWaitMessageOptions options =
        formPrincipal != nullptr ? formPrincipal->ObterOpcoesEspera() : TWaitMessageOptions{};
    std::optional<platform::Error> fileError;
    // Validation starts as an error, so a callback that never reaches ValidarJogos gives no
    // result.
    platform::Result<TValidacaoJogos> validation = platform::Error{};
    TDialogWait::ShowWaitMessage(
        QString::fromUtf8(texts::kValidando),
        [&] {
            auto lines = readBetFile(caminho.toStdString());
            // On a read failure the view is not touched, so it keeps its old lines.
            if (!lines) {
                fileError = lines.error();
                return;
            }
            showLines(SynEdtJogos, lines.value());
            RemoverLinhasVazias(SynEdtJogos);
            // Validation reads the view after blank lines are removed, so the lines checked are
            // exactly those shown and later printed.
            validation = ValidarJogos(catalogo, idLoteria, linhasDoVisor(SynEdtJogos));
        },
        options);
    // The panel is gone by now, so the messages are not hidden behind it.
    if (fileError) {
        // The file error is checked first; in that case validation never ran.
        showError(presenter, texts::kTituloAbrirJogos, fileError->message, SynEdtJogos.window());
        return std::nullopt;
    }
    if (!validation) {
        // When the rules cannot be read, the new lines stay in the view but no result is returned.
        showError(presenter, texts::kTituloValidarJogos, validation.error().message,
                  SynEdtJogos.window());
        return std::nullopt;
    }
    // The result is returned whatever it reports about the lines; printing decides what to do with
    // it.
    return std::move(validation).value();
}

}  // namespace print
