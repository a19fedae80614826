/*
 * Drives the poppler command-line tools to inspect PDFs written by the tests: pdfinfo for the page
 * count and size, and pdftoppm to render one page as a grey PGM in the caller's folder. darkAreas
 * turns a rendered page into bounding boxes, in millimetres, of connected dark pixels.
 * expectMarksInPdf puts these together: it works out from a SlipRun which mark and footer boxes
 * each page should hold, renders the first two pages, and requires every dark area to match a mark
 * within half a millimetre or lie inside a footer box. Every expected mark must also be matched.
 */
#include "pdf_marks.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "print/printing/print_geometry.h"

namespace print_test {

namespace fs = std::filesystem;

namespace {

// A4 in PostScript points, the unit pdfinfo reports: 210 by 297 mm at 72 points per inch.
constexpr double kA4LarguraPts = 595.276;
constexpr double kA4AlturaPts = 841.89;
constexpr int kRenderDpi = 100;
constexpr double kTolerancia = 0.5;

}  // namespace

// Waits up to 120000 ms. A timeout or a nonzero exit only fails an expectation, so the tool's
// standard output is still returned and parsed.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

PdfInfo pdfInfo(const fs::path& pdf) {
    const QString text = runTool("pdfinfo", {QString::fromStdString(pdf.string())});
    PdfInfo info;
    // If either line is missing, the failed expectation prints the whole output, and the empty
    // captures convert to 0.
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(text);
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(text);
    EXPECT_TRUE(pages.hasMatch() && size.hasMatch()) << text.toStdString();
    info.pages = pages.captured(1).toInt();
    info.width = size.captured(1).toDouble();
    info.height = size.captured(2).toDouble();
    return info;
}

void expectA4(const PdfInfo& info, bool paisagem) {
    // Landscape swaps the expected width and height; each side may differ by half a point.
    EXPECT_NEAR(info.width, paisagem ? kA4AlturaPts : kA4LarguraPts, 0.5);
    EXPECT_NEAR(info.height, paisagem ? kA4LarguraPts : kA4AlturaPts, 0.5);
}

// A pixel is dark when its grey level is below 128. Each dark pixel not yet seen starts a
// 4-connected flood fill on an explicit stack, and the area's pixel bounds grow as it goes.
// Diagonal neighbours do not join an area.
std::vector<Box> darkAreas(const QImage& page, int dpi) {
    const int w = page.width();
    const int h = page.height();
    std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    std::vector<Box> areas;
    std::vector<std::pair<int, int>> stack;
    // Millimetres per pixel: 0.254 at 100 dpi.
    const double mm = 25.4 / dpi;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[static_cast<std::size_t>(y * w + x)] || !dark(x, y)) continue;
            int x0 = x, x1 = x, y0 = y, y1 = y;
            stack.push_back({x, y});
            // Pixels are flagged when pushed, not when popped, so none is pushed twice and each
            // belongs to one area only.
            seen[static_cast<std::size_t>(y * w + x)] = 1;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy),
                y1 = std::max(y1, cy);
                const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
                for (const auto& n : next) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                    const std::size_t i = static_cast<std::size_t>(n[1] * w + n[0]);
                    if (seen[i] || !dark(n[0], n[1])) continue;
                    seen[i] = 1;
                    stack.push_back({n[0], n[1]});
                }
            }
            // The right and bottom edges are exclusive (+1). For example, pixels 10 to 49 at 100
            // dpi give 2.54 to 12.7 mm.
            areas.push_back({x0 * mm, y0 * mm, (x1 + 1) * mm, (y1 + 1) * mm});
        }
    }
    return areas;
}

// All four edges must be within tolerance; overlapping is not enough.
bool within(const Box& a, const Box& b, double tolerance) {
    return std::abs(a.left - b.left) <= tolerance && std::abs(a.top - b.top) <= tolerance &&
           std::abs(a.right - b.right) <= tolerance && std::abs(a.bottom - b.bottom) <= tolerance;
}

QImage renderPage(const fs::path& pdf, int page, int pages, int dpi, const fs::path& folder) {
    const QString number = QString::number(page);
    // Giving the same page to -f and -l renders only that page, and -gray makes pdftoppm write a
    // PGM named after the "page" prefix.
    runTool("pdftoppm", {"-r", QString::number(dpi), "-gray", "-f", number, "-l", number,
                         QString::fromStdString(pdf.string()),
                         QString::fromStdString((folder / "page").string())});
    // pdftoppm pads the page number to the digits of the last page.
    const std::string padded =
        std::string(std::to_string(pages).size() - number.size(), '0') + number.toStdString();
    // For example, page 3 of 12 is read from page-03.pgm. If the file is missing, the returned
    // image is null.
    return QImage(QString::fromStdString((folder / ("page-" + padded + ".pgm")).string()));
}

namespace {

// Only A4 holds several slips, as many as the layout fits; every other paper takes one slip per
// page.
int slipsPerPage(const SlipRun& run) {
    if (run.papel != print::TTipoPapel::pA4) return 1;
    return print::CalcularLayoutA4(run.largura, run.altura, 0, 0).volantesPorFolha;
}

// The marks and footer boxes the slips of page `page` (from 0) put on it.
void expectedOnPage(const SlipRun& run, int page, std::vector<Box>& marks,
                    std::vector<Box>& footers) {
    // On A4, the slots sit side by side from the layout's left and top margins, one slip width
    // apart; on other paper each slip starts at 0,0. For example, with 3 per page, page 1 slot 2
    // holds slip 5 at margemEsquerda + 2 * largura.
    const bool a4 = run.papel == print::TTipoPapel::pA4;
    const print::LayoutFolhaA4 layout = print::CalcularLayoutA4(run.largura, run.altura, 0, 0);
    const int perPage = slipsPerPage(run);
    for (int slot = 0; slot < perPage; ++slot) {
        const std::size_t index = static_cast<std::size_t>(page * perPage + slot);
        // The last page may be only partly filled, so the loop stops at the final slip.
        if (index >= run.slips.size()) break;
        const double left = a4 ? layout.margemEsquerda + slot * run.largura : 0;
        const double top = a4 ? layout.margemTopo : 0;
        for (const print::TParametroItem& m : run.slips[index].marcas) {
            const double x = left + static_cast<double>(m.Esquerda);
            const double y = top + static_cast<double>(m.Topo);
            marks.push_back(
                {x, y, x + static_cast<double>(m.Largura), y + static_cast<double>(m.Altura)});
        }
        // The footer gets the same slip origin as the marks, widened by the tolerance on its left,
        // top and right.
        const double fx = left + static_cast<double>(run.rodape.Esquerda);
        const double fy = top + static_cast<double>(run.rodape.Topo);
        // The footer's text runs down as far as its lines need.
        footers.push_back({fx - kTolerancia, fy - kTolerancia,
                           fx + static_cast<double>(run.rodape.Largura) + kTolerancia,
                           print::kAlturaA4});
    }
}

}  // namespace

int expectedPages(const SlipRun& run) {
    const int perPage = slipsPerPage(run);
    // Rounds up. For example, 7 slips at 3 per page need 3 pages.
    return (static_cast<int>(run.slips.size()) + perPage - 1) / perPage;
}

void expectMarksInPdf(const fs::path& pdf, const SlipRun& run, const fs::path& folder) {
    const int pages = expectedPages(run);
    const PdfInfo info = pdfInfo(pdf);
    EXPECT_EQ(info.pages, pages);
    expectA4(info, run.papel == print::TTipoPapel::pA4);

    // Only the first two pages are rendered and checked: the first page and one after a page
    // break.
    for (int page = 0; page < std::min(pages, 2); ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page + 1);
        const QImage image = renderPage(pdf, page + 1, info.pages, kRenderDpi, folder);
        ASSERT_FALSE(image.isNull());
        std::vector<Box> marks;
        std::vector<Box> footers;
        expectedOnPage(run, page, marks, footers);
        // A page with no expected mark would let every check below pass without testing anything.
        ASSERT_FALSE(marks.empty());
        std::vector<bool> found(marks.size(), false);
        for (const Box& area : darkAreas(image, kRenderDpi)) {
            bool matched = false;
            for (std::size_t i = 0; i < marks.size(); ++i) {
                // One dark area can match several expected marks, and each of them is counted as
                // found.
                if (within(area, marks[i], kTolerancia)) matched = found[i] = true;
            }
            // An area counts as footer ink only if it lies wholly inside a footer box.
            const bool inFooter = std::any_of(footers.begin(), footers.end(), [&](const Box& f) {
                return area.left >= f.left && area.right <= f.right && area.top >= f.top &&
                       area.bottom <= f.bottom;
            });
            EXPECT_TRUE(matched || inFooter) << "ink at " << area.left << "," << area.top << " - "
                                             << area.right << "," << area.bottom << " mm";
        }
        // Each expected mark must be matched by at least one dark area, so a missing mark fails
        // even when no stray ink is found.
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_TRUE(found[i]) << "no mark at " << marks[i].left << "," << marks[i].top << " mm";
        }
    }
}

}  // namespace print_test
