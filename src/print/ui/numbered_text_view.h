#pragma once

// A plain-text view with a gutter on its left that numbers its lines in grey,
// wide enough for seven digits.

#include <QPlainTextEdit>

namespace print {

class NumberedTextView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit NumberedTextView(QWidget* parent = nullptr);

    // The width of the gutter, in pixels.
    int GutterWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class LineNumberGutter;

    void PaintGutter(QPaintEvent* event);
    void ScrollGutter(const QRect& rect, int dy);

    QWidget* gutter_ = nullptr;
};

}  // namespace print
