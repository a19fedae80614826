/*
 * Turns task-dialog texts and an icon kind into a shared::DialogRequest, picks its buttons or
 * choices for each dialog kind, shows it through shared::showDialog and hands back answer codes of
 * the binary interface. The simple and custom-button dialogs first pass the content through
 * withLinksInContent, which makes it rich text where only anchors remain links. The command-link
 * dialog keeps the content as given. The simple dialog maps the presenter's button to an answer
 * code, and the others return the presenter's id unchanged.
 */
#include "pluginsupport/dialogs/task_dialogs.h"

#include <QRegularExpression>

#include "pluginsupport/abi/vrm_plugin_abi.h"

namespace kvdlg {
namespace {

using shared::DialogButton;

// The instruction becomes the request's title and the content its message.
shared::DialogRequest taskDialogRequestOf(const TaskDialogTexts& texts, int iconKind,
                                          QWidget* parent) {
    shared::DialogRequest request;
    request.caption = texts.caption;
    request.title = texts.instruction;
    request.message = texts.content;
    request.icon = iconOfKind(iconKind);
    request.parent = parent;
    return request;
}

QString plainAsMarkup(const QString& text) {
    // Escaping comes first so that the inserted <br> tags are not themselves escaped, and line
    // breaks survive in rich text.
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

// The content with its hyperlink markup as links, as the task dialog's
// default options show it: every <a href="...">text</a> is kept as a link,
// everything else (other tags included) stays plain text.
shared::DialogRequest withLinksInContent(shared::DialogRequest request) {
    static const QRegularExpression link(
        QStringLiteral(R"re(<a\s+href\s*=\s*(?:"([^"]*)"|'([^']*)')\s*>(.*?)</a\s*>)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString markup;
    qsizetype plainFrom = 0;
    // Text between matches is escaped as plain text. For example, "See <a href='x'>here</a>\nok"
    // becomes "See <a href=\"x\">here</a><br>ok".
    for (const QRegularExpressionMatch& found : link.globalMatch(request.message)) {
        markup += plainAsMarkup(request.message.mid(plainFrom, found.capturedStart() - plainFrom));
        // Group 1 holds a double-quoted address and group 2 a single-quoted one.
        const QString address = found.hasCaptured(1) ? found.captured(1) : found.captured(2);
        markup += QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(address.toHtmlEscaped(), plainAsMarkup(found.captured(3)));
        plainFrom = found.capturedEnd();
    }
    // The tail after the last link is added, which is the whole message when it has no links.
    markup += plainAsMarkup(request.message.mid(plainFrom));
    request.message = markup;
    request.messageFormat = Qt::RichText;
    return request;
}

// Only Ok, Yes and No have their own answers; Cancel, an escape and any other id all read as
// cancel.
int simpleAnswerOf(int buttonId) {
    switch (static_cast<DialogButton>(buttonId)) {
        case DialogButton::Ok:
            return VRM_ANSWER_OK;
        case DialogButton::Yes:
            return VRM_ANSWER_YES;
        case DialogButton::No:
            return VRM_ANSWER_NO;
        default:
            return VRM_ANSWER_CANCEL;
    }
}

}  // namespace

shared::DialogIcon iconOfKind(int iconKind) {
    switch (iconKind) {
        case VRM_ICON_WARNING:
            return shared::DialogIcon::Warning;
        case VRM_ICON_QUESTION:
            return shared::DialogIcon::Question;
        case VRM_ICON_INFORMATION:
            return shared::DialogIcon::Information;
        case VRM_ICON_ERROR:
            return shared::DialogIcon::Error;
        default:
            return shared::DialogIcon::None;
    }
}

int taskDlgSimple(const TaskDialogTexts& texts, int iconKind, bool yesNoOnly, QWidget* parent) {
    shared::DialogRequest request =
        withLinksInContent(taskDialogRequestOf(texts, iconKind, parent));
    // A question offers Yes and No, plus Cancel unless yesNoOnly is set; every other icon kind
    // gets a single OK.
    if (iconKind == VRM_ICON_QUESTION) {
        request.buttons = {DialogButton::Yes, DialogButton::No};
        if (!yesNoOnly) request.buttons.push_back(DialogButton::Cancel);
    } else {
        request.buttons = {DialogButton::Ok};
    }
    // Escape yields the Cancel id, which simpleAnswerOf turns into VRM_ANSWER_CANCEL.
    request.escapeAnswer = static_cast<int>(DialogButton::Cancel);
    return simpleAnswerOf(shared::showDialog(request));
}

int taskDlgButtonLinks(const TaskDialogTexts& texts, int iconKind,
                       const std::vector<CommandLink>& links, QWidget* parent) {
    shared::DialogRequest request = taskDialogRequestOf(texts, iconKind, parent);
    // Link i answers VRM_FIRST_COMMAND_LINK + i, so the third link gives VRM_FIRST_COMMAND_LINK +
    // 2. The Close button and escape return their own ids unchanged.
    request.buttons = {DialogButton::Close};
    request.choicesAsCommandLinks = true;
    for (std::size_t i = 0; i < links.size(); ++i)
        request.choices.push_back(
            {links[i].caption, links[i].description, VRM_FIRST_COMMAND_LINK + static_cast<int>(i)});
    request.escapeAnswer = VRM_DIALOG_CANCELLED;
    return shared::showDialog(request);
}

int taskDlgButtonCustom(const TaskDialogTexts& texts, int iconKind, const QStringList& captions,
                        QWidget* parent) {
    shared::DialogRequest request =
        withLinksInContent(taskDialogRequestOf(texts, iconKind, parent));
    for (qsizetype i = 0; i < captions.size(); ++i)
        request.choices.push_back(
            {captions.at(i), {}, VRM_FIRST_CUSTOM_BUTTON + static_cast<int>(i)});
    // With no captions an OK button is added so the dialog can still be closed; otherwise only the
    // custom choices show.
    if (captions.empty()) request.buttons = {DialogButton::Ok};
    request.escapeAnswer = VRM_DIALOG_CANCELLED;
    // The result is VRM_FIRST_CUSTOM_BUTTON plus the chosen caption's index, or
    // VRM_DIALOG_CANCELLED on escape.
    return shared::showDialog(request);
}

}  // namespace kvdlg
