// Times a print run of Lotofácil bets to PDF: the bet file read and
// validated, the bets mapped to slips and the slips written to a PDF file, on
// slip paper and on A4 sheets, for 1,000 and 10,000 bets. Each case runs in a
// child process of its own, so that its peak memory is its own; the peak for
// 10,000 bets should stay near the one for 1,000, since pages are streamed to
// the file and not held.
#include <unistd.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "child_case.h"
#include "print/bets/bet_file_reader.h"
#include "print/bets/bet_line.h"
#include "print/bets/bet_mapper.h"
#include "print/bets/bet_validation.h"
#include "print/bets/placed_marks.h"
#include "print/core/template_file.h"
#include "print/core/template_model.h"
#include "print/core/vrm_functions.h"
#include "print/printing/print_run.h"

namespace {

namespace fs = std::filesystem;
using print::TTipoPapel;

// Lotofácil bets of 15 numbers from 1 to 25, the same ones every run.
void writeBetFile(const fs::path& file, int count) {
    std::mt19937 random(20261214);
    std::vector<int> numbers(25);
    for (int i = 0; i < 25; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
    std::ofstream out(file, std::ios::binary);
    for (int bet = 0; bet < count; ++bet) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        for (int k = 0; k < 15; ++k) out << (k ? " " : "") << numbers[static_cast<std::size_t>(k)];
        out << "\r\n";
    }
}

// One print run; returns the pages written, or -1 after saying why on stderr.
int printRun(TTipoPapel papel, const fs::path& betFile, const fs::path& pdf) {
    const print::TLoteria loteria = print::TLoteria::lLotofacil;
    auto opened = print::TSQLiteHelper::Create(VRM_SHIPPED_CATALOGUE);
    if (!opened) return std::fprintf(stderr, "%s\n", opened.error().message.c_str()), -1;
    print::TSQLiteHelper* catalogue = opened.value().get();
    print::TemplateModel model(std::move(opened).value(), ",");
    model.LoteriaID = print::IdCatalogo(loteria);
    model.ListarComponentes();
    const std::string path = std::string(VRM_SHIPPED_TEMPLATES) + "/lotofacil.tivrm";
    const auto arquivo = print::LerArquivoTemplate(path);
    if (!model.CarregarTemplate(path) || !arquivo || !arquivo.value().Volante ||
        !arquivo.value().Rodape)
        return std::fprintf(stderr, "template %s unreadable\n", path.c_str()), -1;
    print::TLoteriaInfo rules;
    if (!print::CarregarInfoLoteria(catalogue, model.LoteriaID, rules))
        return std::fprintf(stderr, "no rules\n"), -1;

    const auto lines = print::readBetFile(betFile.string());
    if (!lines) return std::fprintf(stderr, "%s\n", lines.error().message.c_str()), -1;
    if (!print::ValidarJogos(rules, lines.value()).Valido)
        return std::fprintf(stderr, "bets invalid\n"), -1;

    const print::BetMapper mapper(print::CarregarParametros(model),
                                  print::CarregarTimes(catalogue));
    print::SlipRunOptions options;
    options.loteria = loteria;
    options.tipoPapel = papel;
    options.dezenasPorLinha = print::ContarDezenasPrimeiraLinha(lines.value());
    print::ConfiguracaoImpressao configuracao;
    configuracao.tipoPapel = papel;
    configuracao.larguraVolante = static_cast<double>(arquivo.value().Volante->Largura);
    configuracao.alturaVolante = static_cast<double>(arquivo.value().Volante->Altura);
    configuracao.rodape = *arquivo.value().Rodape;
    auto montagem = print::MontagemImpressao::Iniciar(configuracao);
    if (!montagem) return std::fprintf(stderr, "%s\n", montagem.error().message.c_str()), -1;
    // Each slip goes into the engine as it is made; no list of slips is held.
    const platform::Status mapped = mapper.MontarCartoes(
        lines.value(), options,
        [&montagem](print::SlipContent slip) { montagem.value().AdicionarCartao(slip); });
    if (!mapped) return std::fprintf(stderr, "%s\n", mapped.error().message.c_str()), -1;
    const std::unique_ptr<print::PrintEngine> motor = montagem.value().Concluir();
    const auto written = motor->ExportPDF(pdf);
    if (!written) return std::fprintf(stderr, "%s\n", written.error().message.c_str()), -1;
    return written.value();
}

int runCase(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const TTipoPapel papel = std::string(argv[2]) == "a4" ? TTipoPapel::pA4 : TTipoPapel::pVolante;
    const fs::path folder = argv[4];
    fs::create_directories(folder);
    const fs::path betFile = folder / ("jogos-" + std::string(argv[3]) + ".txt");
    writeBetFile(betFile, std::atoi(argv[3]));
    const auto start = std::chrono::steady_clock::now();
    const int pages = printRun(papel, betFile, folder / ("jogos-" + std::string(argv[2]) + ".pdf"));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (pages < 0) return 1;
    std::printf("%d %.3f\n", pages, seconds);
    return 0;
}

struct Figures {
    int pages = 0;
    double seconds = 0;
    double peakMiB = 0;
};

// Runs one case in a child process and reads its figures and peak memory.
bool runChild(const char* self, const char* paper, int bets, const fs::path& folder, Figures& out) {
    const auto result =
        bench_support::runChildCase(self, {"--case", paper, std::to_string(bets), folder.string()});
    if (!result) return false;
    out.peakMiB = result->peakMiB;
    return std::sscanf(result->output.c_str(), "%d %lf", &out.pages, &out.seconds) == 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--case") return runCase(argc, argv);
    const fs::path folder = fs::temp_directory_path() / ("print_bench." + std::to_string(getpid()));
    fs::create_directories(folder);
    int failures = 0;
    for (const char* paper : {"volante", "a4"}) {
        Figures small;
        Figures large;
        if (!runChild(argv[0], paper, 1000, folder, small) ||
            !runChild(argv[0], paper, 10000, folder, large)) {
            std::printf("%s: the print run failed\n", paper);
            ++failures;
            continue;
        }
        for (const auto& [bets, figures] : {std::pair{1000, small}, std::pair{10000, large}}) {
            std::printf("%-8s %6d bets: %5d pages, %7.2f s, peak %7.1f MiB\n", paper, bets,
                        figures.pages, figures.seconds, figures.peakMiB);
        }
        const double ratio = large.peakMiB / small.peakMiB;
        const bool met = large.seconds < 10 && large.peakMiB < 300 && ratio <= 1.5;
        std::printf("%-8s peak 10,000 / 1,000: %.2f; targets (< 10 s, < 300 MiB, <= 1.5): %s\n",
                    paper, ratio, met ? "met" : "NOT met");
        failures += met ? 0 : 1;
    }
    fs::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
