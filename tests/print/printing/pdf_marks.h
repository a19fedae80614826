#pragma once

// Reading printed PDF files back: page count and size (pdfinfo), pages
// rendered to images (pdftoppm), the dark areas of a page, and the check that
// a print run's marks landed where the template puts them.

#include <QImage>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <vector>

#include "print/bets/bet_mapper.h"
#include "print/core/vrm_types.h"

namespace print_test {

// Runs a tool to its end; a failure or a non-zero exit fails the test.
QString runTool(const QString& program, const QStringList& arguments);

struct PdfInfo {
    int pages = 0;
    double width = 0;  // points
    double height = 0;
};

PdfInfo pdfInfo(const std::filesystem::path& pdf);

// Expects an A4 page, landscape or portrait.
void expectA4(const PdfInfo& info, bool paisagem);

// An area of a page, in millimetres from its top-left corner.
struct Box {
    double left, top, right, bottom;
};

// The bounding boxes of the connected dark areas of a page rendered at `dpi`.
std::vector<Box> darkAreas(const QImage& page, int dpi);

bool within(const Box& a, const Box& b, double tolerance);

// Page `page` (from 1) of `pdf`, which has `pages` pages, rendered in grey at
// `dpi` through `folder`; a null image when it could not be rendered.
QImage renderPage(const std::filesystem::path& pdf, int page, int pages, int dpi,
                  const std::filesystem::path& folder);

// The slips a print run was given and the page they were laid out for.
struct SlipRun {
    std::vector<print::SlipContent> slips;
    print::TTipoPapel papel = print::TTipoPapel::pVolante;
    double largura = 0;  // the slip, in mm
    double altura = 0;
    print::TRodapeJogo rodape;
};

// The number of pages `run` takes.
int expectedPages(const SlipRun& run);

// Checks that `pdf` holds the pages of `run` on A4 in the paper's orientation,
// and that on its first two pages every mark lies where the template puts it
// (within half a millimetre) and there is no ink but marks and footers.
void expectMarksInPdf(const std::filesystem::path& pdf, const SlipRun& run,
                      const std::filesystem::path& folder);

}  // namespace print_test
