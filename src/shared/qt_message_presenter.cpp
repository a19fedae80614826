/*
 * Shows message requests in a QMessageBox and file requests in a QFileDialog. It translates the
 * request's buttons, icons and file types into Qt's terms. present records which widget stands for
 * which answer number, runs the box modally, and maps the clicked widget back; Esc, the close box,
 * or an unknown widget give the escape answer. presentFileDialog returns the first selected file
 * and the index of the chosen filter.
 */
#include "shared/qt_message_presenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCommandLinkButton>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <map>

namespace shared {
namespace {

// A message box whose Esc key and close box always answer the request's
// escape answer. QMessageBox by itself would map them to one of the buttons
// (OK, or No), which callers would read as a real choice.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool escaped() const { return escaped_; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            escaped_ = true;
            // done(0) closes the box without a clicked button; the flag is set first so that
            // present returns the escape answer.
            done(0);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // A close that follows a real button click is not counted as an escape.
        if (clickedButton() == nullptr) escaped_ = true;
        event->accept();
        done(0);
    }

private:
    bool escaped_ = false;
};

QMessageBox::StandardButton toQtButton(DialogButton button) {
    switch (button) {
        case DialogButton::Ok:
            return QMessageBox::Ok;
        case DialogButton::Cancel:
            return QMessageBox::Cancel;
        case DialogButton::Yes:
            return QMessageBox::Yes;
        case DialogButton::No:
            return QMessageBox::No;
        case DialogButton::Close:
            return QMessageBox::Close;
    }
    // This line is reached only for a value outside the enumeration.
    return QMessageBox::Ok;
}

void applyIcon(MessageBox& box, DialogIcon icon) {
    switch (icon) {
        case DialogIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case DialogIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case DialogIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case DialogIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case DialogIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case DialogIcon::Shield: {
            // Most Linux styles have no shield; the box then shows no icon.
            const QIcon shield = box.style()->standardIcon(QStyle::SP_VistaShield);
            if (shield.isNull())
                box.setIcon(QMessageBox::NoIcon);
            else
                box.setIconPixmap(shield.pixmap(48, 48));
            break;
        }
    }
}

QString nameFilter(const FileType& type) {
    // QFileDialog reads "Name (*.a *.b)"; keep the display name and make the
    // mask visible to it.
    if (type.name.contains('(')) return type.name;
    return type.name + " (" + type.mask + ")";
}

}  // namespace

int QtMessagePresenter::present(const DialogRequest& request) {
    MessageBox box(request.parent);
    box.setWindowTitle(request.caption);
    // Titles and messages are plain text (they may quote a file name or a
    // program's output); only the title's bold face is markup of our own.
    if (!request.title.isEmpty()) {
        // Rich text is needed for the bold face. Escaping makes a title such as "a<b" display
        // exactly as written.
        box.setTextFormat(Qt::RichText);
        box.setText("<b>" + request.title.toHtmlEscaped() + "</b>");
        if (!request.message.isEmpty())
            box.setInformativeText(Qt::convertFromPlainText(request.message, Qt::WhiteSpaceNormal));
    } else {
        box.setTextFormat(Qt::PlainText);
        box.setText(request.message);
    }
    applyIcon(box, request.icon);

    // The answers are keyed by widget because exec tells which widget was clicked, not which
    // answer it stands for.
    std::map<QAbstractButton*, int> answers;
    for (DialogButton button : request.buttons)
        answers[box.addButton(toQtButton(button))] = static_cast<int>(button);
    for (const DialogChoice& choice : request.choices) {
        QAbstractButton* widget = nullptr;
        if (request.choicesAsCommandLinks) {
            auto* link = new QCommandLinkButton(choice.caption, choice.note, &box);
            box.addButton(link, QMessageBox::ActionRole);
            widget = link;
        } else {
            widget = box.addButton(choice.caption, QMessageBox::ActionRole);
        }
        answers[widget] = choice.id;
    }
    // A request with neither buttons nor choices still gets an OK button, so that the box can be
    // answered.
    if (answers.empty())
        answers[box.addButton(QMessageBox::Ok)] = static_cast<int>(DialogButton::Ok);

    box.exec();
    if (box.escaped()) return request.escapeAnswer;
    const auto found = answers.find(box.clickedButton());
    // A clicked widget that present did not add gives the escape answer.
    return found != answers.end() ? found->second : request.escapeAnswer;
}

FileDialogAnswer QtMessagePresenter::presentFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(request.parent);
    // Saving accepts any name, while opening requires an existing file.
    dialog.setAcceptMode(request.mode == FileDialogMode::Save ? QFileDialog::AcceptSave
                                                              : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mode == FileDialogMode::Save ? QFileDialog::AnyFile
                                                            : QFileDialog::ExistingFile);
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
    if (!request.suggestedName.isEmpty()) dialog.selectFile(request.suggestedName);
    // Qt asks before overwriting by default; the question is turned off only when the request
    // declines it.
    if (request.mode == FileDialogMode::Save && !request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (request.mode == FileDialogMode::Save) dialog.setDefaultSuffix(request.defaultSuffix);

    QStringList filters;
    for (const FileType& type : request.types) filters << nameFilter(type);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // A selectedType out of range is ignored, and Qt keeps its first filter selected.
        if (request.selectedType >= 0 && request.selectedType < filters.size())
            dialog.selectNameFilter(filters.at(request.selectedType));
    }

    FileDialogAnswer answer;
    // A cancelled dialog, or one with no file selected, returns the answer as it was constructed.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
    answer.accepted = true;
    answer.fileName = dialog.selectedFiles().constFirst();
    // indexOf gives -1 when the filter is not in the list, for example when there were no filters;
    // this is reported as 0.
    answer.selectedType =
        std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    return answer;
}

}  // namespace shared
