// The PDF file written by the program itself: complete or absent, A4 at the
// engine's orientation, and for every sample template a valid bet file
// printed to a real PDF whose rendering (pdftoppm) shows each mark where the
// template puts it, within half a millimetre, and no mark anywhere else.
#include "print/printing/pdf_export.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <filesystem>
#include <fstream>

#include "catalogue_fixture.h"
#include "pdf_marks.h"
#include "print/bets/bet_file_reader.h"
#include "print/bets/bet_line.h"
#include "print/bets/bet_validation.h"
#include "print/bets/placed_marks.h"
#include "print/core/template_model.h"
#include "print/core/vrm_functions.h"
#include "print/printing/a4_engine.h"
#include "print/printing/print_geometry.h"
#include "print/printing/print_job.h"
#include "print/printing/print_run.h"
#include "print/printing/slip_engine.h"
#include "shipped_template.h"
#include "test_environment.h"
#include "test_marks.h"
#include "valid_bet_lines.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using print_test::Box;
using print_test::darkAreas;
using print_test::expectA4;
using print_test::mark;
using print_test::PdfInfo;
using print_test::pdfInfo;
using print_test::within;

// Builds a slip engine with two pages, each holding one mark at a different place; the first page
// has a caption and nonzero footer values, the second an empty caption. Both tests that export it
// rely on there being exactly two pages.
TImpressaoJogos twoSlipPages() {
    TImpressaoJogos motor(0, 0);
    motor.AdicionarPagina({mark(1, 10, 10, 4, 4)}, "Cartão 1", 30, 5, 70, 7);
    motor.AdicionarPagina({mark(1, 20, 20, 4, 4)}, "", 0, 0, 0, 7);
    return motor;
}

TEST(PdfExport, WritesAnA4DocumentOfTheEnginesPagesAndOrientation) {
    const testing_support::TemporaryFolder folder;
    const fs::path slips = folder.path() / "volantes.pdf";
    // ExportPDF returns the number of pages it wrote, so for this engine the value must be 2 and
    // pdfinfo must agree, with the page in portrait A4.
    const auto written = twoSlipPages().ExportPDF(slips);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(written.value(), 2);
    PdfInfo info = pdfInfo(slips);
    EXPECT_EQ(info.pages, 2);
    expectA4(info, false);

    // Four slips with a page break after the third (i == 2), then a last AdicionarPagina that
    // closes the page holding the fourth. That gives two sheets, which must come out in landscape
    // A4.
    TImpressaoJogosA4 folhas(82, 190, 10, 25, 0);
    for (int i = 0; i < 4; ++i) {
        folhas.AdicionarVolante({mark(1, 10, 10, 4, 4)}, "", 0, 0, 0, 7);
        if (i == 2) folhas.AdicionarPagina();
    }
    folhas.AdicionarPagina();
    const fs::path sheets = folder.path() / "folhas.pdf";
    ASSERT_TRUE(folhas.ExportPDF(sheets).ok());
    info = pdfInfo(sheets);
    EXPECT_EQ(info.pages, 2);
    expectA4(info, true);
    // Nothing but the two files is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

// Only the result is checked here: an engine with nothing added still succeeds, and it reports a
// page count of 0.
TEST(PdfExport, AnEngineWithoutPagesWritesADocumentAndReportsNoPage) {
    const testing_support::TemporaryFolder folder;
    const auto written = TImpressaoJogos(0, 0).ExportPDF(folder.path() / "vazio.pdf");
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(written.value(), 0);
}

TEST(PdfExport, AFailedDocumentLeavesNoFileAndKeepsTheOldOne) {
    const testing_support::TemporaryFolder folder;
    const fs::path existing = folder.path() / "antigo.pdf";
    testing_support::writeFile(existing, "old bytes");
    // GravarPDF hands the callback a PageTarget and returns the callback's error with the path put
    // in front ("<path>: <message>"). The callback draws, opens a page and ends the document
    // before it fails, so the file already on disk must keep its old bytes and stay the folder's
    // only entry.
    const auto failed = GravarPDF(existing, [](PageTarget& alvo) -> platform::Result<int> {
        QPainter* tela = alvo.beginDocument(OrientacaoPagina::Retrato);
        EXPECT_NE(tela, nullptr);
        tela->fillRect(QRect(0, 0, 100, 100), Qt::black);
        // newPage's answer is ignored on purpose; the failure comes only from the Error the
        // callback returns.
        alvo.newPage();
        alvo.endDocument();
        return platform::Error{"A impressora não aceitou uma nova página."};
    });
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message,
              existing.string() + ": A impressora não aceitou uma nova página.");
    EXPECT_EQ(testing_support::readFile(existing), "old bytes");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    // When the target folder does not exist, the export is refused with a message that names the
    // path, and no file is created there.
    const fs::path missingFolder = folder.path() / "nao-existe" / "novo.pdf";
    const auto refused = twoSlipPages().ExportPDF(missingFolder);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find(missingFolder.string()), std::string::npos)
        << refused.error().message;
    EXPECT_FALSE(fs::exists(missingFolder));
}

TEST(PdfExport, AFullDiskIsReportedAndNothingIsCommitted) {
    // A character device is written in place: every write fails with ENOSPC.
    const auto written = twoSlipPages().ExportPDF("/dev/full");
    ASSERT_FALSE(written.ok());
    // The failed write must be classified as diskFull, not as a general error, so the message
    // alone cannot satisfy this check.
    EXPECT_EQ(written.error().kind, platform::ErrorKind::diskFull) << written.error().message;
}

TEST(PrinterTarget, APrinterGetsTheEnginesPagesInItsOrientation) {
    // A printer that writes its own PDF: the same target a print dialog's
    // printer gets, without a print queue.
    const testing_support::TemporaryFolder folder;
    const fs::path file = folder.path() / "impressora.pdf";
    // A high-resolution QPrinter set to PdfFormat with an output file prints to a PDF instead of a
    // queue, so pdfinfo can count its pages.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    TImpressaoJogosA4 folhas(82, 190, 10, 25, 0);
    for (int i = 0; i < 3; ++i) {
        folhas.AdicionarVolante({mark(1, 10, 10, 4, 4)}, "", 0, 0, 0, 7);
        folhas.AdicionarPagina();
    }
    // Each slip is followed by AdicionarPagina, so there are three sheets. The target must report
    // the printer's own resolution and a printable size wider than tall, that is landscape,
    // matching the sheets engine.
    PagedDeviceTarget alvo(printer);
    const auto drawn = folhas.Imprimir(alvo);
    ASSERT_TRUE(drawn.ok()) << drawn.error().message;
    EXPECT_EQ(drawn.value(), 3);
    EXPECT_EQ(alvo.resolution(), printer.resolution());
    EXPECT_GT(alvo.printableSize().width(), alvo.printableSize().height());
    const PdfInfo info = pdfInfo(file);
    EXPECT_EQ(info.pages, 3);
    expectA4(info, true);
}

// A sample template as the print dialog gets it (placed marks, clubs, slip
// size, footer box) and its lottery's bet rules.
struct ShippedTemplate {
    // What the print dialog gets from the template: lottery, placed marks (parametros), clubs
    // (times), slip size (valores) and footer box (rodape).
    TemplateImpressao modelo;
    // The lottery's bet rules, read from the template's database; used to build valid lines and to
    // validate them.
    TLoteriaInfo rules;
};

// Uses ASSERT_ macros, so it returns void, and callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// the test when the template or its rules fail to load. The rules go into a local first and are
// copied only after loading succeeds.
void loadShippedTemplate(TLoteria loteria, ShippedTemplate& shipped) {
    const std::unique_ptr<TemplateModel> model = print_test::openShippedTemplate(loteria);
    ASSERT_NE(model, nullptr);
    TLoteriaInfo rules;
    ASSERT_TRUE(CarregarInfoLoteria(model->FSQLite(), model->LoteriaID, rules).ok());
    shipped.rules = rules;
    shipped.modelo.loteria = loteria;
    shipped.modelo.parametros = CarregarParametros(*model);
    shipped.modelo.times = CarregarTimes(model->FSQLite());
    shipped.modelo.valores = model->ValoresTemplate;
    shipped.modelo.rodape = model->Rodape();
}

// One instance for each lottery and paper pair that everyLotteryAndPaper yields.
class ShippedTemplatePdf : public ::testing::TestWithParam<print_test::LotteryAndPaper> {};

TEST_P(ShippedTemplatePdf, MarksLandWhereTheTemplatePutsThem) {
    const auto [loteria, papel] = GetParam();
    ShippedTemplate shipped;
    ASSERT_NO_FATAL_FAILURE(loadShippedTemplate(loteria, shipped));
    const TLoteriaInfo& rules = shipped.rules;

    // A valid bet file, read and validated as the print dialog does.
    const BetMapper mapper(shipped.modelo.parametros, shipped.modelo.times);
    // One letter for each group AgruparBlocos returns. The number of letters sets how many valid
    // lines validLinesFor generates.
    const auto letters = letrasDaLoteria(loteria, mapper.AgruparBlocos());
    const testing_support::TemporaryFolder folder;
    const fs::path betFile = folder.path() / "jogos.txt";
    // Lines are joined with CRLF and written in binary mode, so the reader gets those line ends
    // exactly.
    std::ofstream(betFile, std::ios::binary)
        << print_test::joined(print_test::validLinesFor(rules, letters.size()), "\r\n");
    const auto lines = readBetFile(betFile.string());
    ASSERT_TRUE(lines.ok()) << lines.error().message;
    // The file must pass the same validation the dialog runs before mapping, or the PDF check
    // would test invalid input.
    ASSERT_TRUE(ValidarJogos(rules, lines.value()).Valido);

    SlipRunOptions options;
    options.loteria = loteria;
    options.tipoPapel = papel;
    // The count of numbers per line is taken from the file's first line, as the dialog does.
    options.dezenasPorLinha = ContarDezenasPrimeiraLinha(lines.value());
    const TRodapeJogo& rodape = shipped.modelo.rodape;
    ConfiguracaoImpressao configuracao;
    configuracao.tipoPapel = papel;
    configuracao.larguraVolante = static_cast<double>(shipped.modelo.valores.Largura);
    configuracao.alturaVolante = static_cast<double>(shipped.modelo.valores.Altura);
    configuracao.rodape = rodape;
    // The assembly is started from the paper type, slip size and footer. Each slip the mapper
    // yields is both added to it and kept in expected, so the PDF is checked against the very
    // marks that were laid out. Concluir then gives the engine that writes the file.
    auto montagem = MontagemImpressao::Iniciar(configuracao);
    ASSERT_TRUE(montagem.ok()) << montagem.error().message;
    std::vector<SlipContent> expected;
    const platform::Status mapped =
        mapper.MontarCartoes(lines.value(), options, [&](SlipContent slip) {
            montagem.value().AdicionarCartao(slip);
            expected.push_back(std::move(slip));
        });
    ASSERT_TRUE(mapped.ok()) << mapped.error().message;
    const std::unique_ptr<PrintEngine> motor = montagem.value().Concluir();
    const fs::path pdf = folder.path() / "jogos.pdf";
    const auto written = motor->ExportPDF(pdf);
    ASSERT_TRUE(written.ok()) << written.error().message;

    // SlipRun carries the slips and geometry that expectMarksInPdf needs to work out where each
    // mark and footer lands on each page.
    print_test::SlipRun run;
    run.slips = std::move(expected);
    run.papel = papel;
    run.largura = configuracao.larguraVolante;
    run.altura = configuracao.alturaVolante;
    run.rodape = rodape;
    // The count ExportPDF reports must equal the count derived from the slips and the slips per
    // page.
    EXPECT_EQ(written.value(), print_test::expectedPages(run));
    print_test::expectMarksInPdf(pdf, run, folder.path());
}

// The print dialog's run over a shipped template: a valid file from its
// second line on goes to a PDF, one slip per page, the range's first line in
// the first group's area.
TEST(ShippedTemplatePrintRun, PrintsARangeOfLinesToAPdf) {
    const TLoteria loteria = TLoteria::lLotofacil;
    ShippedTemplate shipped;
    ASSERT_NO_FATAL_FAILURE(loadShippedTemplate(loteria, shipped));
    const TLoteriaInfo& rules = shipped.rules;

    const TemplateImpressao& modelo = shipped.modelo;
    const BetMapper mapper(modelo.parametros, modelo.times);
    const std::vector<std::string> letters = letrasDaLoteria(loteria, mapper.AgruparBlocos());
    const std::vector<std::string> lines = print_test::validLinesFor(rules, letters.size());
    ASSERT_TRUE(ValidarJogos(rules, lines).Valido);
    const int last = static_cast<int>(lines.size());
    const int pages =
        (last - 1 + static_cast<int>(letters.size()) - 1) / static_cast<int>(letters.size());
    // At least two pages, so the range truly spans a page break.
    ASSERT_GE(pages, 2);

    const testing_support::TemporaryFolder folder;
    OpcoesImpressao opcoes;
    opcoes.cartaoInicial = 2;
    opcoes.cartaoFim = last;
    opcoes.imprimirPDF = true;
    opcoes.arquivoPDF = folder.path() / "intervalo.pdf";
    const ResultadoImpressao result = ImprimirCartoes(modelo, lines, opcoes, nullptr);
    ASSERT_TRUE(result.Impresso()) << result.erro;
    EXPECT_EQ(result.paginas, pages);
    const PdfInfo info = pdfInfo(opcoes.arquivoPDF);
    EXPECT_EQ(info.pages, pages);
    expectA4(info, false);

    // Every number of line 2 is marked in the first group's area of page 1.
    const auto tags = mapper.MontarTagsJogo(loteria, lines[1], letters.front());
    ASSERT_TRUE(tags.ok() && !tags.value().empty());
    // At 100 dpi one pixel is 0.254 mm, so the 0.5 mm tolerance is about two pixels.
    constexpr int kRenderDpi = 100;
    const QImage image =
        print_test::renderPage(opcoes.arquivoPDF, 1, info.pages, kRenderDpi, folder.path());
    ASSERT_FALSE(image.isNull());
    const std::vector<Box> areas = darkAreas(image, kRenderDpi);
    for (const std::string& tag : tags.value()) {
        // Id -1 means no placed mark has this tag. Each box is the template's own coordinates with
        // no page offset, the same origin expectedOnPage uses for non-A4 paper.
        const TParametroItem m = mapper.ObterParametroPorTag(tag);
        ASSERT_NE(m.Id, -1) << tag;
        const double x = static_cast<double>(m.Esquerda);
        const double y = static_cast<double>(m.Topo);
        const Box box{x, y, x + static_cast<double>(m.Largura), y + static_cast<double>(m.Altura)};
        EXPECT_TRUE(std::any_of(areas.begin(), areas.end(),
                                [&](const Box& area) { return within(area, box, 0.5); }))
            << "no mark " << tag;
    }
}

// Test names come from lotteryAndPaperName, one per lottery and paper pair.
INSTANTIATE_TEST_SUITE_P(EveryLottery, ShippedTemplatePdf, print_test::everyLotteryAndPaper(),
                         print_test::lotteryAndPaperName);

}  // namespace
}  // namespace print
