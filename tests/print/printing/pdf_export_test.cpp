// The PDF file written by the program itself: complete or absent, A4 at the
// engine's orientation, and for every sample template a valid bet file
// printed to a real PDF whose rendering (pdftoppm) shows each mark where the
// template puts it, within half a millimetre, and no mark anywhere else.
#include "print/printing/pdf_export.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "catalogue_fixture.h"
#include "print/bets/bet_file_reader.h"
#include "print/bets/bet_line.h"
#include "print/bets/bet_validation.h"
#include "print/bets/placed_marks.h"
#include "print/core/template_file.h"
#include "print/core/template_model.h"
#include "print/core/vrm_functions.h"
#include "print/printing/a4_engine.h"
#include "print/printing/print_geometry.h"
#include "print/printing/print_job.h"
#include "print/printing/print_run.h"
#include "print/printing/slip_engine.h"
#include "test_environment.h"
#include "test_marks.h"
#include "valid_bet_lines.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using print_test::mark;

struct PdfInfo {
    int pages = 0;
    double width = 0;  // points
    double height = 0;
};

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

PdfInfo pdfInfo(const fs::path& pdf) {
    const QString text = run("pdfinfo", {QString::fromStdString(pdf.string())});
    PdfInfo info;
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(text);
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(text);
    EXPECT_TRUE(pages.hasMatch() && size.hasMatch()) << text.toStdString();
    info.pages = pages.captured(1).toInt();
    info.width = size.captured(1).toDouble();
    info.height = size.captured(2).toDouble();
    return info;
}

constexpr double kA4LarguraPts = 595.276;
constexpr double kA4AlturaPts = 841.89;

void expectA4(const PdfInfo& info, bool paisagem) {
    EXPECT_NEAR(info.width, paisagem ? kA4AlturaPts : kA4LarguraPts, 0.5);
    EXPECT_NEAR(info.height, paisagem ? kA4LarguraPts : kA4AlturaPts, 0.5);
}

TImpressaoJogos twoSlipPages() {
    TImpressaoJogos motor(0, 0);
    motor.AdicionarPagina({mark(1, 10, 10, 4, 4)}, "Cartão 1", 30, 5, 70, 7);
    motor.AdicionarPagina({mark(1, 20, 20, 4, 4)}, "", 0, 0, 0, 7);
    return motor;
}

TEST(PdfExport, WritesAnA4DocumentOfTheEnginesPagesAndOrientation) {
    const testing_support::TemporaryFolder folder;
    const fs::path slips = folder.path() / "volantes.pdf";
    const auto written = twoSlipPages().ExportPDF(slips);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(written.value(), 2);
    PdfInfo info = pdfInfo(slips);
    EXPECT_EQ(info.pages, 2);
    expectA4(info, false);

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
    const auto failed = GravarPDF(existing, [](PageTarget& alvo) -> platform::Result<int> {
        QPainter* tela = alvo.beginDocument(OrientacaoPagina::Retrato);
        EXPECT_NE(tela, nullptr);
        tela->fillRect(QRect(0, 0, 100, 100), Qt::black);
        alvo.newPage();
        alvo.endDocument();
        return platform::Error{"A impressora não aceitou uma nova página."};
    });
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message,
              existing.string() + ": A impressora não aceitou uma nova página.");
    EXPECT_EQ(testing_support::readFile(existing), "old bytes");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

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
    EXPECT_EQ(written.error().kind, platform::ErrorKind::diskFull) << written.error().message;
}

TEST(PrinterTarget, APrinterGetsTheEnginesPagesInItsOrientation) {
    // A printer that writes its own PDF: the same target a print dialog's
    // printer gets, without a print queue.
    const testing_support::TemporaryFolder folder;
    const fs::path file = folder.path() / "impressora.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    TImpressaoJogosA4 folhas(82, 190, 10, 25, 0);
    for (int i = 0; i < 3; ++i) {
        folhas.AdicionarVolante({mark(1, 10, 10, 4, 4)}, "", 0, 0, 0, 7);
        folhas.AdicionarPagina();
    }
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

// A dark area of a rendered page, in millimetres.
struct Box {
    double left, top, right, bottom;
};

// The bounding boxes of the connected dark areas of a page rendered at `dpi`.
std::vector<Box> darkAreas(const QImage& page, int dpi) {
    const int w = page.width();
    const int h = page.height();
    std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    std::vector<Box> areas;
    std::vector<std::pair<int, int>> stack;
    const double mm = 25.4 / dpi;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[static_cast<std::size_t>(y * w + x)] || !dark(x, y)) continue;
            int x0 = x, x1 = x, y0 = y, y1 = y;
            stack.push_back({x, y});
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
            areas.push_back({x0 * mm, y0 * mm, (x1 + 1) * mm, (y1 + 1) * mm});
        }
    }
    return areas;
}

bool within(const Box& a, const Box& b, double tolerance) {
    return std::abs(a.left - b.left) <= tolerance && std::abs(a.top - b.top) <= tolerance &&
           std::abs(a.right - b.right) <= tolerance && std::abs(a.bottom - b.bottom) <= tolerance;
}

// A sample template as the print dialog gets it (placed marks, clubs, slip
// size, footer box) and its lottery's bet rules.
struct ShippedTemplate {
    TemplateImpressao modelo;
    TLoteriaInfo rules;
};

void loadShippedTemplate(TLoteria loteria, ShippedTemplate& shipped) {
    auto opened = TSQLiteHelper::Create(VRM_SHIPPED_CATALOGUE);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    TSQLiteHelper* catalogue = opened.value().get();
    TemplateModel model(std::move(opened).value(), ",");
    model.LoteriaID = IdCatalogo(loteria);
    model.ListarComponentes();
    const std::string path =
        std::string(VRM_SHIPPED_TEMPLATES) + "/" + ObterChaveLoteria(loteria) + ".tivrm";
    ASSERT_TRUE(model.CarregarTemplate(path)) << model.UltimoErro();
    const auto arquivo = LerArquivoTemplate(path);
    ASSERT_TRUE(arquivo.ok() && arquivo.value().Volante && arquivo.value().Rodape);
    TLoteriaInfo rules;
    ASSERT_TRUE(CarregarInfoLoteria(catalogue, model.LoteriaID, rules).ok());
    shipped.rules = rules;
    shipped.modelo.loteria = loteria;
    shipped.modelo.parametros = CarregarParametros(model);
    shipped.modelo.times = CarregarTimes(catalogue);
    shipped.modelo.valores.Largura = arquivo.value().Volante->Largura;
    shipped.modelo.valores.Altura = arquivo.value().Volante->Altura;
    shipped.modelo.rodape = *arquivo.value().Rodape;
}

class ShippedTemplatePdf : public ::testing::TestWithParam<std::tuple<TLoteria, TTipoPapel>> {};

TEST_P(ShippedTemplatePdf, MarksLandWhereTheTemplatePutsThem) {
    const auto [loteria, papel] = GetParam();
    ShippedTemplate shipped;
    ASSERT_NO_FATAL_FAILURE(loadShippedTemplate(loteria, shipped));
    const TLoteriaInfo& rules = shipped.rules;

    // A valid bet file, read and validated as the print dialog does.
    const BetMapper mapper(shipped.modelo.parametros, shipped.modelo.times);
    const auto letters = letrasDaLoteria(loteria, mapper.AgruparBlocos());
    const testing_support::TemporaryFolder folder;
    const fs::path betFile = folder.path() / "jogos.txt";
    std::ofstream(betFile, std::ios::binary)
        << print_test::joined(print_test::validLinesFor(rules, letters.size()), "\r\n");
    const auto lines = readBetFile(betFile.string());
    ASSERT_TRUE(lines.ok()) << lines.error().message;
    ASSERT_TRUE(ValidarJogos(rules, lines.value()).Valido);

    SlipRunOptions options;
    options.loteria = loteria;
    options.tipoPapel = papel;
    options.dezenasPorLinha = ContarDezenasPrimeiraLinha(lines.value());
    const TRodapeJogo& rodape = shipped.modelo.rodape;
    ConfiguracaoImpressao configuracao;
    configuracao.tipoPapel = papel;
    configuracao.larguraVolante = static_cast<double>(shipped.modelo.valores.Largura);
    configuracao.alturaVolante = static_cast<double>(shipped.modelo.valores.Altura);
    configuracao.rodape = rodape;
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

    const bool a4 = papel == TTipoPapel::pA4;
    const LayoutFolhaA4 layout =
        CalcularLayoutA4(configuracao.larguraVolante, configuracao.alturaVolante, 0, 0);
    const int perPage = a4 ? layout.volantesPorFolha : 1;
    const int pages = static_cast<int>((expected.size() + perPage - 1) / perPage);
    const PdfInfo info = pdfInfo(pdf);
    EXPECT_EQ(info.pages, pages);
    EXPECT_EQ(written.value(), pages);
    expectA4(info, a4);

    // The first two pages, rendered at 100 dpi.
    constexpr int kRenderDpi = 100;
    const int rendered = std::min(pages, 2);
    run("pdftoppm", {"-r", QString::number(kRenderDpi), "-gray", "-f", "1", "-l",
                     QString::number(rendered), QString::fromStdString(pdf.string()),
                     QString::fromStdString((folder.path() / "page").string())});
    for (int page = 0; page < rendered; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page + 1);
        // pdftoppm pads the page number to the digits of the last page.
        const std::string number = std::to_string(page + 1);
        const std::string padded =
            std::string(std::to_string(pages).size() - number.size(), '0') + number;
        const QImage image(
            QString::fromStdString((folder.path() / ("page-" + padded + ".pgm")).string()));
        ASSERT_FALSE(image.isNull());
        std::vector<Box> marks;
        std::vector<Box> footers;
        for (int slot = 0; slot < perPage; ++slot) {
            const std::size_t index = static_cast<std::size_t>(page * perPage + slot);
            if (index >= expected.size()) break;
            const double left = a4 ? layout.margemEsquerda + slot * configuracao.larguraVolante : 0;
            const double top = a4 ? layout.margemTopo : 0;
            for (const TParametroItem& m : expected[index].marcas) {
                const double x = left + static_cast<double>(m.Esquerda);
                const double y = top + static_cast<double>(m.Topo);
                marks.push_back(
                    {x, y, x + static_cast<double>(m.Largura), y + static_cast<double>(m.Altura)});
            }
            const double fx = left + static_cast<double>(rodape.Esquerda);
            const double fy = top + static_cast<double>(rodape.Topo);
            // The footer's text runs down as far as its lines need.
            footers.push_back(
                {fx - 0.5, fy - 0.5, fx + static_cast<double>(rodape.Largura) + 0.5, kAlturaA4});
        }
        ASSERT_FALSE(marks.empty());
        std::vector<bool> found(marks.size(), false);
        for (const Box& area : darkAreas(image, kRenderDpi)) {
            bool matched = false;
            for (std::size_t i = 0; i < marks.size(); ++i) {
                if (within(area, marks[i], 0.5)) matched = found[i] = true;
            }
            const bool inFooter = std::any_of(footers.begin(), footers.end(), [&](const Box& f) {
                return area.left >= f.left && area.right <= f.right && area.top >= f.top &&
                       area.bottom <= f.bottom;
            });
            EXPECT_TRUE(matched || inFooter) << "ink at " << area.left << "," << area.top << " - "
                                             << area.right << "," << area.bottom << " mm";
        }
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_TRUE(found[i]) << "no mark at " << marks[i].left << "," << marks[i].top << " mm";
        }
    }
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
    constexpr int kRenderDpi = 100;
    run("pdftoppm", {"-r", QString::number(kRenderDpi), "-gray", "-f", "1", "-l", "1",
                     QString::fromStdString(opcoes.arquivoPDF.string()),
                     QString::fromStdString((folder.path() / "page").string())});
    const std::string padded = std::string(std::to_string(pages).size() - 1, '0') + "1";
    const QImage image(
        QString::fromStdString((folder.path() / ("page-" + padded + ".pgm")).string()));
    ASSERT_FALSE(image.isNull());
    const std::vector<Box> areas = darkAreas(image, kRenderDpi);
    for (const std::string& tag : tags.value()) {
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

INSTANTIATE_TEST_SUITE_P(
    EveryLottery, ShippedTemplatePdf,
    ::testing::Combine(::testing::Values(TLoteria::lMegaSena, TLoteria::lDuplaSena,
                                         TLoteria::lLotofacil, TLoteria::lLotomania,
                                         TLoteria::lQuina, TLoteria::lTimeMania,
                                         TLoteria::lDiaSorte, TLoteria::lSuperSete,
                                         TLoteria::lMilionaria),
                       ::testing::Values(TTipoPapel::pVolante, TTipoPapel::pA4)),
    [](const auto& info) {
        return ObterChaveLoteria(std::get<0>(info.param)) +
               (std::get<1>(info.param) == TTipoPapel::pA4 ? "_A4" : "_Volante");
    });

}  // namespace
}  // namespace print
