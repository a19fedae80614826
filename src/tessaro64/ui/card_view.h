#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace tessaro64 {

// A read-only view of the cards, one per line, with a gutter of line
// numbers (five digits, leading zeros) that can be shown or hidden.
class CardView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CardView(QWidget* parent = nullptr);

    bool holdsLines() const { return !document()->isEmpty(); }
    QStringList lines() const;
    void appendLines(const QStringList& lines);
    // Scrolls back to the first line and puts the cursor there.
    void showFirstLine();

    void setLineNumbersVisible(bool visible);
    bool lineNumbersVisible() const { return lineNumbersVisible_; }
    // The gutter's text for a line (1-based): "00001".
    static QString lineNumberText(int line);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Gutter;
    int gutterWidth() const;
    void updateGutterGeometry();
    void paintGutter(QPaintEvent* event);

    Gutter* gutter_;
    bool lineNumbersVisible_ = false;
};

}  // namespace tessaro64
