#include "shared/ui/qt_message_presenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>
#include <map>
#include <optional>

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
            done(0);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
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

// Command links stand one below the other between the text and the buttons,
// as in a task dialog; the message box itself would squeeze them into its
// row of buttons, which is where they go should its layout ever change.
void addCommandLinks(MessageBox& box, const std::vector<DialogChoice>& choices,
                     std::optional<int>& chosen) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    auto* links = new QWidget(&box);
    // The box sizes itself to its minimum: give the notes room to breathe.
    links->setMinimumWidth(420);
    auto* column = new QVBoxLayout(links);
    column->setContentsMargins(0, 8, 0, 8);
    for (const DialogChoice& choice : choices) {
        auto* link = new QCommandLinkButton(choice.caption, choice.note, links);
        QObject::connect(link, &QCommandLinkButton::clicked, &box, [&box, &chosen, id = choice.id] {
            chosen = id;
            box.done(0);
        });
        if (grid == nullptr || buttons == nullptr)
            box.addButton(link, QMessageBox::ActionRole);
        else
            column->addWidget(link);
    }
    if (grid == nullptr || buttons == nullptr) return;
    grid->removeWidget(buttons);
    const int row = grid->rowCount();
    grid->addWidget(links, row, 1, 1, grid->columnCount() - 1);
    grid->addWidget(buttons, row + 1, 0, 1, grid->columnCount());
}

// Characters of message text that fit on one line of a message box.
constexpr int kLineCharacters = 60;
// Room that the window manager takes beside a caption (icon and buttons).
constexpr int kTitleBarControlsWidth = 120;

// QMessageBox makes itself as narrow as its layout allows, and a wrapped
// message then runs down a thin column under a caption that the window
// manager cuts short. A spacer in the text column, as wide as a line of
// text or as the caption with the title bar's controls, keeps the box from
// getting narrower.
void keepMinimumWidth(MessageBox& box, const QString& caption) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int textIndex = grid != nullptr && text != nullptr ? grid->indexOf(text) : -1;
    if (textIndex < 0) return;
    int row = 0, textColumn = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(textIndex, &row, &textColumn, &rowSpan, &columnSpan);
    const QFontMetrics metrics(box.font());
    int width = std::max(metrics.averageCharWidth() * kLineCharacters,
                         metrics.horizontalAdvance(caption) + kTitleBarControlsWidth);
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), textColumn, 1, columnSpan);
}

// A plain message as rich text that keeps its spaces, so an indented line
// of a report stays indented, and still wraps where a line is too long.
QString plainTextKeepingSpaces(const QString& message) {
    return "<p style=\"white-space:pre-wrap\">" + message.toHtmlEscaped().replace('\n', "<br>") +
           "</p>";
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
    const bool richMessage = request.messageFormat == Qt::RichText;
    if (!request.title.isEmpty()) {
        box.setTextFormat(Qt::RichText);
        box.setText("<b>" + request.title.toHtmlEscaped() + "</b>");
        if (!request.message.isEmpty()) {
            box.setInformativeText(richMessage ? request.message
                                               : plainTextKeepingSpaces(request.message));
            // The box leaves the format of this label to a guess.
            if (auto* label = box.findChild<QLabel*>("qt_msgbox_informativelabel"))
                label->setTextFormat(Qt::RichText);
        }
    } else {
        box.setTextFormat(richMessage ? Qt::RichText : Qt::PlainText);
        box.setText(request.message);
    }
    applyIcon(box, request.icon);

    std::map<QAbstractButton*, int> answers;
    for (DialogButton button : request.buttons)
        answers[box.addButton(toQtButton(button))] = static_cast<int>(button);
    const bool withLinks = request.choicesAsCommandLinks && !request.choices.empty();
    if (!withLinks) {
        for (const DialogChoice& choice : request.choices)
            answers[box.addButton(choice.caption, QMessageBox::ActionRole)] = choice.id;
    }
    if (answers.empty() && !withLinks)
        answers[box.addButton(QMessageBox::Ok)] = static_cast<int>(DialogButton::Ok);
    // Links are the answers; the box must not add an OK button of its own.
    if (answers.empty()) box.setStandardButtons(QMessageBox::NoButton);
    std::optional<int> chosenLink;
    // Both added last: the message box rebuilds its layout whenever a text is set.
    if (withLinks) addCommandLinks(box, request.choices, chosenLink);
    keepMinimumWidth(box, request.caption);

    box.exec();
    if (box.escaped()) return request.escapeAnswer;
    if (chosenLink) return *chosenLink;
    const auto found = answers.find(box.clickedButton());
    return found != answers.end() ? found->second : request.escapeAnswer;
}

FileDialogAnswer QtMessagePresenter::presentFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(request.parent);
    dialog.setAcceptMode(request.mode == FileDialogMode::Save ? QFileDialog::AcceptSave
                                                              : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mode == FileDialogMode::Save ? QFileDialog::AnyFile
                                                            : QFileDialog::ExistingFile);
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
    if (!request.suggestedName.isEmpty()) dialog.selectFile(request.suggestedName);
    if (request.mode == FileDialogMode::Save && !request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (request.mode == FileDialogMode::Save) dialog.setDefaultSuffix(request.defaultSuffix);

    QStringList filters;
    for (const FileType& type : request.types) filters << nameFilter(type);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (request.selectedType >= 0 && request.selectedType < filters.size())
            dialog.selectNameFilter(filters.at(request.selectedType));
    }

    FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
    answer.accepted = true;
    answer.fileName = dialog.selectedFiles().constFirst();
    answer.selectedType =
        std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    return answer;
}

}  // namespace shared
