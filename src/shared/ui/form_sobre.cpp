/*
 * Builds the about box: a fixed-size white dialog whose grid holds the picture, the title, the
 * description, the version and date lines, a notice, two underlined links and a close control. A
 * link click emits clicked, and the box passes the matching address to the opener given at
 * construction, which is openInBrowser by default. The two close variants differ only in widget,
 * and both accept the dialog.
 */
#include "shared/ui/form_sobre.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>

#include "shared/ui/update_dialog_texts.h"

namespace shared {
namespace {

QLabel* newLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

ClickableLabel* newLink(const char* name, const QUrl& address, QWidget* parent) {
    // The link shows the address itself as its text.
    auto* link = new ClickableLabel(address.toString(), parent);
    link->setObjectName(name);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setCursor(Qt::PointingHandCursor);
    // Underlining and the pointing-hand cursor mark the label as a link; it is right-aligned
    // within its grid cell.
    link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return link;
}

}  // namespace

bool openInBrowser(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The click counts only if the left button is released over the label, so pressing and then
    // dragging off does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TFormSobre::TFormSobre(const AboutContents& contents, AboutLinks links, LinkOpener opener,
                       QWidget* parent)
    : QDialog(parent), links_(std::move(links)), opener_(std::move(opener)) {
    setObjectName("FormSobre");
    setWindowTitle(texts::sobre);
    // A fixed size keeps the grid's layout from being resized by the user.
    setFixedSize(contents.clientSize);
    // Without autoFillBackground the white Window colour of the palette would not be painted.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // The picture label's object name comes from the contents, "ImgIcone" unless set otherwise.
    QLabel* picture = newLabel(contents.pictureName, {}, this);
    picture->setPixmap(contents.picture);
    QLabel* title = newLabel("LblTitulo", contents.title, this);
    QFont bold("Arial");
    bold.setPixelSize(15);
    bold.setBold(true);
    title->setFont(bold);
    QLabel* description = newLabel("LblDescricao", contents.description, this);
    description->setWordWrap(true);
    // adjustSize fits the description to its text before the grid places it.
    if (contents.descriptionSizedToText) description->adjustSize();
    QLabel* version = newLabel("LblVersao", contents.versionLine, this);
    QLabel* date = newLabel("LblDataVersao", contents.dateLine, this);
    // The notice is empty in this release; the label keeps its place.
    QLabel* notice = newLabel("LblInformacao", {}, this);
    QFont small("Arial");
    small.setPixelSize(11);
    notice->setFont(small);
    notice->setWordWrap(true);
    ClickableLabel* family = newLink("LblSiteVRM", links_.family, this);
    ClickableLabel* maker = newLink("LblKV", links_.maker, this);
    connect(family, &ClickableLabel::clicked, this, &TFormSobre::LblSiteVRMClick);
    connect(maker, &ClickableLabel::clicked, this, &TFormSobre::LblKVClick);

    auto* grid = new QGridLayout(this);
    // The picture spans rows 0 to 3 of column 0 and sits at the top, beside the four text lines.
    grid->addWidget(picture, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(title, 0, 1);
    grid->addWidget(description, 1, 1);
    grid->addWidget(version, 2, 1);
    grid->addWidget(date, 3, 1);
    // The notice runs across both columns, and row 4's stretch gives it any leftover height.
    grid->addWidget(notice, 4, 0, 1, 2);
    grid->addWidget(family, 5, 1);
    grid->addWidget(maker, 6, 1);
    // The generator's "Fechar" button sits right-aligned in column 1; the button bar instead spans
    // both columns.
    if (contents.closeWithButtonBar) {
        auto* bar = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        bar->setObjectName("RzDlgBtnAcoes");
        connect(bar, &QDialogButtonBox::accepted, this, &QDialog::accept);
        grid->addWidget(bar, 7, 0, 1, 2);
    } else {
        auto* close = new QPushButton(texts::botaoFechar, this);
        close->setObjectName("RzBitBtnFechar");
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        grid->addWidget(close, 7, 1, Qt::AlignRight);
    }
    grid->setRowStretch(4, 1);
}

// The outcome is not looked at: without a browser the box stays as it is.
void TFormSobre::LblKVClick() {
    opener_(links_.maker);
}

// The family link goes to the product family's page and, like the maker link, ignores the opener's
// result.
void TFormSobre::LblSiteVRMClick() {
    opener_(links_.family);
}

}  // namespace shared

#include "moc_form_sobre.cpp"
