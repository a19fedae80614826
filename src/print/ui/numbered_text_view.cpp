/*
 * A plain-text editor with a child gutter widget in its left viewport margin that shows line
 * numbers. The gutter holds no state of its own: it asks the view for its width and hands every
 * paint event to PaintGutter. The view reserves the margin, places the gutter over it on each
 * resize, and follows updateRequest to scroll or repaint it in step with the text.
 */
#include "print/ui/numbered_text_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace print {

namespace {

constexpr int kDigitos = 7;
constexpr int kFolga = 6;  // pixels between the numbers and the text

}  // namespace

// The gutter itself: it only asks its view to paint it.
class LineNumberGutter final : public QWidget {
public:
    // Its parent is the view, so it is destroyed with the view and drawn inside the view's frame.
    explicit LineNumberGutter(NumberedTextView& view) : QWidget(&view), view_(view) {
        setObjectName(QStringLiteral("Gutter"));
    }

    // Height 0 because the view sets the gutter's height itself in resizeEvent.
    QSize sizeHint() const override { return {view_.GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { view_.PaintGutter(event); }

private:
    NumberedTextView& view_;
};

NumberedTextView::NumberedTextView(QWidget* parent) : QPlainTextEdit(parent) {
    gutter_ = new LineNumberGutter(*this);
    // updateRequest fires both when the text scrolls (dy not 0) and when part of the viewport
    // repaints.
    connect(this, &QPlainTextEdit::updateRequest, this, &NumberedTextView::ScrollGutter);
    // The margin is reserved before the first resize, so the text never starts under the gutter.
    setViewportMargins(GutterWidth(), 0, 0, 0);
}

int NumberedTextView::GutterWidth() const {
    // Seven '9's plus kFolga on each side; with 8-pixel digits that gives 56 + 12 = 68 pixels.
    return fontMetrics().horizontalAdvance(QString(kDigitos, u'9')) + 2 * kFolga;
}

void NumberedTextView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // The font may have changed since the margins were set.
    setViewportMargins(GutterWidth(), 0, 0, 0);
    const QRect area = contentsRect();
    // contentsRect excludes the frame, so the gutter covers exactly the reserved margin from top
    // to bottom.
    gutter_->setGeometry(area.left(), area.top(), GutterWidth(), area.height());
}

void NumberedTextView::ScrollGutter(const QRect& rect, int dy) {
    // On a scroll the numbers already painted are shifted by dy. Otherwise only the band the text
    // repainted is redrawn.
    if (dy != 0) {
        gutter_->scroll(0, dy);
    } else {
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    }
}

void NumberedTextView::PaintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    painter.setPen(Qt::gray);
    painter.setFont(font());
    // The numbers are right-aligned to end kFolga pixels before the text.
    const int width = gutter_->width() - kFolga;
    const int height = fontMetrics().height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        // blockBoundingGeometry is in document coordinates. Adding contentOffset moves it to the
        // viewport's, which shares the gutter's top because the top margin is 0.
        const int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
        // The loop stops at the first block below the area being painted, so a long document costs
        // only its visible lines.
        if (top > event->rect().bottom()) break;
        // Hidden blocks get no number but keep counting; blockNumber is zero-based, so the first
        // line shows 1.
        if (block.isVisible()) {
            painter.drawText(0, top, width, height, Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        }
    }
}

}  // namespace print

#include "moc_numbered_text_view.cpp"
