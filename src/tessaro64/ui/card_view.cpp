/*
 * Implements the read-only card list as a plain text edit with a gutter child that sits in its
 * left viewport margin. gutterWidth is zero while numbers are hidden. updateGutterGeometry
 * reserves that margin and places the gutter over it; it runs on construction, on resize and on
 * each change of visibility. The view's updateRequest signal scrolls or repaints the gutter in
 * step with the text, and paintGutter draws a right-aligned, zero-padded number for each visible
 * block.
 */
#include "tessaro64/ui/card_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

namespace tessaro64 {

// Keeps no state of its own: it asks the view for its width and hands its painting back to the
// view.
class CardView::Gutter : public QWidget {
public:
    explicit Gutter(CardView* view) : QWidget(view), view_(view) {}
    QSize sizeHint() const override { return {view_->gutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { view_->paintGutter(event); }

private:
    CardView* view_;
};

CardView::CardView(QWidget* parent) : QPlainTextEdit(parent), gutter_(new Gutter(this)) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font("DejaVu Sans Mono");
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    setFont(font);
    // A non-zero dy means the text scrolled, so the gutter scrolls by the same pixels; otherwise
    // only the changed band is repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            gutter_->scroll(0, dy);
        else
            gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    });
    updateGutterGeometry();
}

QStringList CardView::lines() const {
    // An empty document gives an empty list, not the single empty string that split would return.
    if (!holdsLines()) return {};
    return toPlainText().split('\n');
}

void CardView::appendLines(const QStringList& lines) {
    if (lines.isEmpty()) return;
    // Each entry becomes one new line after the text already shown.
    appendPlainText(lines.join('\n'));
}

void CardView::showFirstLine() {
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
}

void CardView::setLineNumbersVisible(bool visible) {
    lineNumbersVisible_ = visible;
    updateGutterGeometry();
}

QString CardView::lineNumberText(int line) {
    // Pads to at least five digits: 7 gives 00007. 123456 keeps all six digits and is wider than
    // the gutter.
    return QString("%1").arg(line, 5, 10, QChar('0'));
}

int CardView::gutterWidth() const {
    if (!lineNumbersVisible_) return 0;
    // Five digits' width plus 8 pixels; the numbers end 4 pixels from the gutter's right edge.
    return 8 + fontMetrics().horizontalAdvance(lineNumberText(0));
}

void CardView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    updateGutterGeometry();
}

void CardView::updateGutterGeometry() {
    const int width = gutterWidth();
    // The margin keeps text from running under the gutter; with numbers hidden it is zero.
    setViewportMargins(width, 0, 0, 0);
    const QRect area = contentsRect();
    gutter_->setGeometry(area.left(), area.top(), width, area.height());
    gutter_->setVisible(lineNumbersVisible_);
}

void CardView::paintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QFontMetricsF metrics(font());
    const qreal right = gutter_->width() - 4;
    // Each number stands on its line's own baseline, where the view lays the
    // line out. Adding up rounded line heights instead drifts a pixel every
    // few lines.
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF place = blockBoundingGeometry(block).translated(contentOffset());
        // Blocks run downward, so the first one below the repaint area ends the loop.
        if (place.top() > event->rect().bottom()) break;
        if (!block.isVisible() || place.bottom() < event->rect().top()) continue;
        // With NoWrap each block is laid out as one line.
        const QTextLine line = block.layout()->lineAt(0);
        const QString number = lineNumberText(block.blockNumber() + 1);
        painter.drawText(QPointF(right - metrics.horizontalAdvance(number),
                                 place.top() + line.y() + line.ascent()),
                         number);
    }
}

}  // namespace tessaro64

#include "moc_card_view.cpp"
