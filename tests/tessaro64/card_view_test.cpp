#include "tessaro64/ui/card_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <vector>

namespace {

using tessaro64::CardView;

// The first row of each run of rows that hold ink between columns `left`
// and `right`: one per line of text drawn there.
std::vector<int> inkedLineTops(const QImage& image, int left, int right) {
    const QColor background = image.pixelColor(left, image.height() - 2);
    std::vector<int> tops;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = left; x < right && !inked; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            inked = std::abs(pixel.lightness() - background.lightness()) > 80;
        }
        if (inked && !inLine) tops.push_back(y);
        inLine = inked;
    }
    return tops;
}

class CardViewGutterTest : public ::testing::TestWithParam<bool> {};

// Each line number is drawn level with its line: the top of the digits in the
// gutter and of the digits of the card agree, from the first line shown to the
// last, wherever the view is scrolled. Lines a fraction of a pixel high (the
// font's design metrics, unhinted) show any drift. The two ways of drawing
// text may round a baseline apart by one pixel, never more.
TEST_P(CardViewGutterTest, LineNumbersStayLevelWithTheirLines) {
    CardView view;
    const bool fractionalLineHeights = GetParam();
    if (fractionalLineHeights) {
        QFont font = view.font();
        font.setHintingPreference(QFont::PreferNoHinting);
        view.setFont(font);
        view.document()->setUseDesignMetrics(true);
    }
    view.resize(300, 1200);
    QStringList cards;
    for (int card = 1; card <= 400; ++card) cards << "10 20 30 40 50 60";
    view.appendLines(cards);
    view.setLineNumbersVisible(true);
    view.showFirstLine();

    for (int scrolledLines : {0, 37, 200}) {
        SCOPED_TRACE(scrolledLines);
        view.verticalScrollBar()->setValue(scrolledLines);
        const QImage image = view.grab().toImage();
        const QRect text = view.viewport()->geometry();
        const std::vector<int> numbers =
            inkedLineTops(image, view.contentsRect().left(), text.left());
        const std::vector<int> lines = inkedLineTops(image, text.left(), text.right());
        ASSERT_GE(lines.size(), 60u);
        ASSERT_EQ(numbers.size(), lines.size());
        for (size_t line = 0; line < lines.size(); ++line)
            EXPECT_NEAR(numbers[line], lines[line], 1) << "line " << line + 1 << " of those shown";
    }
}

INSTANTIATE_TEST_SUITE_P(Hinting, CardViewGutterTest, ::testing::Values(false, true));

TEST(CardViewTest, LineNumberTextHasFiveDigits) {
    EXPECT_EQ(CardView::lineNumberText(1), "00001");
    EXPECT_EQ(CardView::lineNumberText(55), "00055");
    EXPECT_EQ(CardView::lineNumberText(12345), "12345");
}

}  // namespace
