/*
 * Shows one clickable tile per number from 1 to kNumberCount, in rows of ten, and disables tiles
 * above FLimiteDezenas. Each non-spontaneous show rebuilds the tiles and marks the numbers parsed
 * from FDezenasSelecionadas. Every toggle goes through marcar, which keeps the Selecionado flag
 * and the tile's look in step; AtualizarBotaoOK then shows the count on the OK button. OK writes
 * the marked tiles' texts back to FDezenasSelecionadas before accepting.
 */
#include "pluginsupport/dialogs/form_seletor_dezenas.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "pluginsupport/dialogs/dialog_texts.h"
#include "pluginsupport/dialogs/number_selection.h"

namespace kvdlg {
namespace {

// Tile i goes to column (i-1)%10 and row (i-1)/10. For example, 25 lands at column 4, row 2, so x
// = 10 + 32*4 = 138 and y = 10 + 22*2 = 54.
constexpr int kTilesPerRow = 10;
constexpr int kTileWidth = 30;
constexpr int kTileHeight = 20;
constexpr int kTileGap = 2;
constexpr int kTileMargin = 10;

const char* kUnmarkedLook = "background: white; color: black; border: 1px solid black;";
const char* kMarkedLook = "background: black; color: white; border: 1px solid yellow;";
const char* kDisabledLook = "background: #c0c0c0; color: black; border: 1px solid black;";

QPushButton* makeButton(QWidget* parent, const char* objectName, const QRect& geometry) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setGeometry(geometry);
    // With autoDefault off, a focused button does not become the dialog's default and take the
    // Enter key.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

void NumberTile::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A click counts only when the release happens inside the tile, so dragging off the tile
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TFormSeletorDezenas::TFormSeletorDezenas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormSeletorDezenas"));
    setWindowTitle(QString::fromUtf8(texts::kSelectorDesignedCaption));
    setFixedSize(365, 308);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    QFont formFont(QStringLiteral("Tahoma"));
    formFont.setPointSize(8);
    setFont(formFont);

    // No tiles are created here; CriarBotoes places them inside this panel each time the dialog is
    // shown.
    RzPnDezenas = new QFrame(this);
    RzPnDezenas->setObjectName(QStringLiteral("RzPnDezenas"));
    RzPnDezenas->setGeometry(13, 10, 340, 243);
    RzPnDezenas->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    RzPnDezenas->setStyleSheet(QStringLiteral("QFrame#RzPnDezenas { background: white; }"));

    RzBtnOK = makeButton(this, "RzBtnOK", {238, 262, 115, 33});
    RzBtnOK->setText(QString::fromUtf8(texts::kOk));
    RzBtnOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(RzBtnOK, &QPushButton::clicked, this, [this] { RzBtnOKClick(); });

    RzBtnCancelar = makeButton(this, "RzBtnCancelar", {118, 262, 115, 33});
    RzBtnCancelar->setText(QString::fromUtf8(texts::kCancelar));
    RzBtnCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(RzBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    RzBtnLimparTudo = makeButton(this, "RzBtnLimparTudo", {13, 262, 36, 33});
    RzBtnLimparTudo->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    RzBtnLimparTudo->setToolTip(QString::fromUtf8(texts::kLimparDezenas));
    connect(RzBtnLimparTudo, &QPushButton::clicked, this, [this] { RzBtnLimparTudoClick(); });
}

void TFormSeletorDezenas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring a minimized window.
    // Rebuilding on those would drop the marks made since the dialog opened.
    if (!event->spontaneous()) FormShow();
}

void TFormSeletorDezenas::FormShow() {
    CriarBotoes();
    for (int number : parseSelectedNumbers(FDezenasSelecionadas))
        if (BtnDezenas[static_cast<std::size_t>(number)].Botoes->isEnabled()) marcar(number, true);
    AtualizarBotaoOK();
}

void TFormSeletorDezenas::CriarBotoes() {
    for (int i = 1; i <= kNumberCount; ++i) {
        TBotaoDezenas& element = BtnDezenas[static_cast<std::size_t>(i)];
        // Deleting the previous tile (null the first time) keeps repeated shows from stacking
        // tiles, and also removes that tile's click connection.
        delete element.Botoes;
        auto* tile = new NumberTile(RzPnDezenas);
        tile->setObjectName(QStringLiteral("BTN_DEZ%1").arg(i));
        tile->setProperty("tag", i);
        tile->setAlignment(Qt::AlignCenter);
        tile->setCursor(Qt::PointingHandCursor);
        const int column = (i - 1) % kTilesPerRow;
        const int row = (i - 1) / kTilesPerRow;
        tile->setGeometry(kTileMargin + (kTileWidth + kTileGap) * column,
                          kTileMargin + (kTileHeight + kTileGap) * row, kTileWidth, kTileHeight);
        // The element is reset, so every tile starts unmarked; FormShow applies the saved
        // selection afterwards.
        element = {tile, tileText(i), false};
        tile->setText(element.Dezena);
        tile->setStyleSheet(QString::fromLatin1(kUnmarkedLook));
        if (i > FLimiteDezenas) {
            tile->setEnabled(false);
            tile->setStyleSheet(QString::fromLatin1(kDisabledLook));
        }
        connect(tile, &NumberTile::clicked, this, [this, i] { BotaoDezenaClick(i); });
        // A child added to a widget that is already visible stays hidden until it is shown
        // explicitly.
        tile->show();
    }
}

void TFormSeletorDezenas::marcar(int number, bool selected) {
    TBotaoDezenas& element = BtnDezenas[static_cast<std::size_t>(number)];
    element.Selecionado = selected;
    element.Botoes->setStyleSheet(QString::fromLatin1(selected ? kMarkedLook : kUnmarkedLook));
}

void TFormSeletorDezenas::BotaoDezenaClick(int number) {
    marcar(number, !BtnDezenas[static_cast<std::size_t>(number)].Selecionado);
    AtualizarBotaoOK();
}

int TFormSeletorDezenas::ContarSelecionadas() const {
    int count = 0;
    for (int i = 1; i <= kNumberCount; ++i)
        count += BtnDezenas[static_cast<std::size_t>(i)].Selecionado;
    return count;
}

void TFormSeletorDezenas::AtualizarBotaoOK() {
    const int count = ContarSelecionadas();
    QFont font = RzBtnOK->font();
    font.setBold(count > 0);
    RzBtnOK->setFont(font);
    // Three marked tiles give a bold "OK [3]"; with none marked, the button shows a plain "OK".
    RzBtnOK->setText(count > 0 ? QString::fromUtf8(texts::kOkWithCount).arg(count)
                               : QString::fromUtf8(texts::kOk));
}

void TFormSeletorDezenas::RzBtnLimparTudoClick() {
    for (int i = 1; i <= kNumberCount; ++i)
        if (BtnDezenas[static_cast<std::size_t>(i)].Selecionado) marcar(i, false);
    // The stored selection is cleared at once, not only when OK is pressed.
    FDezenasSelecionadas.clear();
    AtualizarBotaoOK();
}

void TFormSeletorDezenas::RzBtnOKClick() {
    QStringList marked;
    for (int i = 1; i <= kNumberCount; ++i)
        if (BtnDezenas[static_cast<std::size_t>(i)].Selecionado)
            marked << BtnDezenas[static_cast<std::size_t>(i)].Dezena;
    // Tiles are joined in ascending order with single spaces; for example, 5 and 12 marked give
    // tileText(5), a space, then tileText(12).
    FDezenasSelecionadas = marked.join(QLatin1Char(' '));
    accept();
}

}  // namespace kvdlg

#include "moc_form_seletor_dezenas.cpp"
