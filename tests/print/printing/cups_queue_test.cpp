// One print through a real CUPS queue: a slip printed through QPrinter to the
// cups-pdf queue that cups_queue.sh made ready, and its marks found in the
// spooled PDF where the template puts them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPrinter>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "pdf_marks.h"
#include "print/bets/bet_line.h"
#include "print/bets/bet_mapper.h"
#include "print/bets/bet_validation.h"
#include "print/bets/placed_marks.h"
#include "print/core/vrm_functions.h"
#include "print/printing/page_target.h"
#include "print/printing/print_job.h"
#include "shipped_template.h"
#include "test_environment.h"
#include "valid_bet_lines.h"

namespace print {
namespace {

namespace fs = std::filesystem;

// The NAME=value lines that the queue's setup wrote.
std::map<std::string, std::string> readQueueState() {
    std::map<std::string, std::string> state;
    std::ifstream file(fs::path(VRM_CUPS_STATE) / "queue.env");
    for (std::string line; std::getline(file, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) state[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return state;
}

// The PDF file whose name holds `documento` once cups-pdf has finished it
// (its size stands still between two looks); empty after `prazo`.
fs::path waitForPdf(const fs::path& pasta, const std::string& documento,
                    std::chrono::seconds prazo) {
    const auto fim = std::chrono::steady_clock::now() + prazo;
    std::uintmax_t tamanhoAnterior = 0;
    while (std::chrono::steady_clock::now() < fim) {
        std::error_code erro;
        for (const fs::directory_entry& entrada : fs::directory_iterator(pasta, erro)) {
            const std::string nome = entrada.path().filename().string();
            if (nome.find(documento) == std::string::npos || entrada.path().extension() != ".pdf")
                continue;
            const std::uintmax_t tamanho = fs::file_size(entrada.path(), erro);
            if (!erro && tamanho > 0 && tamanho == tamanhoAnterior) return entrada.path();
            tamanhoAnterior = tamanho;
        }
        QThread::msleep(200);
    }
    return {};
}

TEST(CupsQueue, ASlipPrintedToTheQueueHasItsMarksWhereTheTemplatePutsThem) {
    const std::map<std::string, std::string> state = readQueueState();
    if (state.count("VRM_CUPS_SKIP")) GTEST_SKIP() << state.at("VRM_CUPS_SKIP");
    ASSERT_TRUE(state.count("VRM_CUPS_QUEUE") && state.count("VRM_CUPS_OUT"))
        << "the queue's setup left no state in " << VRM_CUPS_STATE;

    const TLoteria loteria = TLoteria::lLotofacil;
    const std::unique_ptr<TemplateModel> modelo = print_test::openShippedTemplate(loteria);
    ASSERT_NE(modelo, nullptr);
    TLoteriaInfo regras;
    ASSERT_TRUE(CarregarInfoLoteria(modelo->FSQLite(), modelo->LoteriaID, regras).ok());
    TemplateImpressao impressao;
    impressao.loteria = loteria;
    impressao.parametros = CarregarParametros(*modelo);
    impressao.valores = modelo->ValoresTemplate;
    impressao.rodape = modelo->Rodape();
    const BetMapper mapeador(impressao.parametros);
    const std::size_t letras = letrasDaLoteria(loteria, mapeador.AgruparBlocos()).size();
    // The lines of one slip.
    std::vector<std::string> linhas = print_test::validLinesFor(regras, letras);
    linhas.resize(letras);
    ASSERT_TRUE(ValidarJogos(regras, linhas).Valido);

    const std::string documento = "vrm-cups-" + std::to_string(QCoreApplication::applicationPid());
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPrinterName(QString::fromStdString(state.at("VRM_CUPS_QUEUE")));
    ASSERT_TRUE(impressora.isValid()) << state.at("VRM_CUPS_QUEUE");
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setDocName(QString::fromStdString(documento));
    PagedDeviceTarget alvo(impressora);

    OpcoesImpressao opcoes;
    opcoes.cartaoFim = static_cast<int>(linhas.size());
    const ResultadoImpressao resultado =
        ImprimirCartoes(impressao, linhas, opcoes, [&alvo]() -> PageTarget* { return &alvo; });
    ASSERT_TRUE(resultado.Impresso()) << resultado.erro;
    ASSERT_EQ(resultado.paginas, 1);

    const fs::path pdf = waitForPdf(state.at("VRM_CUPS_OUT"), documento, std::chrono::seconds(45));
    ASSERT_FALSE(pdf.empty()) << "no spooled PDF in " << state.at("VRM_CUPS_OUT");

    print_test::SlipRun run;
    SlipRunOptions execucao;
    execucao.loteria = loteria;
    execucao.dezenasPorLinha = ContarDezenasPrimeiraLinha(linhas);
    execucao.extras = opcoes.extras;
    auto cartoes = mapeador.MontarCartoes(linhas, execucao);
    ASSERT_TRUE(cartoes.ok()) << cartoes.error().message;
    run.slips = std::move(cartoes).value();
    run.largura = static_cast<double>(impressao.valores.Largura);
    run.altura = static_cast<double>(impressao.valores.Altura);
    run.rodape = impressao.rodape;
    // The slip engine centres the A4 page on the printable area, so the marks
    // lie at their template places from the paper's corner whatever margins
    // the printer keeps.
    const testing_support::TemporaryFolder pasta;
    print_test::expectMarksInPdf(pdf, run, pasta.path());
    fs::remove(pdf);
}

}  // namespace
}  // namespace print
