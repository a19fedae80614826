// The print dialog's plain logic: its lists, status texts and option checks,
// and the print run's outcome, which alone decides whether a print task may
// be deleted afterwards.
#include "print/printing/print_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "image_page_target.h"
#include "print/core/print_texts.h"
#include "print/core/profile_manager.h"
#include "print/printing/print_geometry.h"
#include "test_environment.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Only block and component are set; every other field keeps its default.
TParametroItem marca(int bloco, const std::string& componente) {
    TParametroItem item;
    item.IdBloco = bloco;
    item.Componente = componente;
    return item;
}

// Numbers 1 to 6 of group `letra`, a 4 x 4 mm box each: number n of group A
// at (10 n, 10) mm, of group B at (10 n, 30) mm.
std::vector<TParametroItem> grupoDezenas(char letra) {
    // Every mark is on block 1, and ids start again at 1 in each group.
    std::vector<TParametroItem> marcas;
    for (int n = 1; n <= 6; ++n) {
        TParametroItem item;
        item.Id = n;
        item.IdBloco = 1;
        item.Grupo = std::string("Grupo Dezenas ") + letra;
        item.Tag = std::string("DZ_GR") + letra + "_0" + std::to_string(n);
        item.Topo = letra == 'A' ? 10 : 30;
        item.Esquerda = 10 * n;
        item.Altura = 4;
        item.Largura = 4;
        marcas.push_back(item);
    }
    return marcas;
}

// A Mega-Sena template with one group of numbers per letter of `letras`, an 82 x 190 mm slip and a
// footer box. Each extra letter lets one more line share a slip.
TemplateImpressao modeloDeTeste(const std::string& letras) {
    TemplateImpressao modelo;
    modelo.loteria = TLoteria::lMegaSena;
    for (const char letra : letras) {
        const auto grupo = grupoDezenas(letra);
        modelo.parametros.insert(modelo.parametros.end(), grupo.begin(), grupo.end());
    }
    modelo.valores.Largura = 82;
    modelo.valores.Altura = 190;
    modelo.rodape = {150, 5, 70, 20};
    return modelo;
}

// Options with only the line range set; paper, PDF and margins keep their defaults.
OpcoesImpressao linhasDe(int inicial, int fim) {
    OpcoesImpressao opcoes;
    opcoes.cartaoInicial = inicial;
    opcoes.cartaoFim = fim;
    return opcoes;
}

// Entries run from the larger of CotaInicial and 1 to the smaller of CotaFinal and 100, after a
// first "Nenhuma Cota Bolão" entry, and only when the template has a mark on kBlocoCotaBolao.
// Example: 95 to 200 gives Cota 95 to Cota 100, which is 6 entries plus the first, 7. A range of
// 120 to 150, or 5 to 3, leaves only the first entry.
TEST(PrintDialogLists, QuotaEntriesStopAtTheLastQuotaTheSlipCanMark) {
    struct Case {
        int inicial, fim;
        bool temBloco9;
        std::size_t entradas;  // "Nenhuma Cota Bolão" included
        std::string primeira, ultima;
    };
    const Case cases[] = {
        {1, 10, true, 11, "Cota 1", "Cota 10"},
        {1, 100, true, 101, "Cota 1", "Cota 100"},
        {1, 150, true, 101, "Cota 1", "Cota 100"},
        {95, 200, true, 7, "Cota 95", "Cota 100"},
        {0, 3, true, 4, "Cota 1", "Cota 3"},
        {120, 150, true, 1, "", ""},
        {5, 3, true, 1, "", ""},
        {1, 10, false, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inicial << " to " << c.fim);
        std::vector<TParametroItem> parametros{marca(1, "Dezena 01")};
        if (c.temBloco9) parametros.push_back(marca(kBlocoCotaBolao, "Cota"));
        TValoresTemplate valores;
        valores.CotaInicial = c.inicial;
        valores.CotaFinal = c.fim;
        const Lines lista = PreencherCotaBolao(parametros, valores);
        ASSERT_EQ(lista.size(), c.entradas);
        EXPECT_EQ(lista.front(), "Nenhuma Cota Bolão");
        if (c.entradas > 1) {
            EXPECT_EQ(lista[1], c.primeira);
            EXPECT_EQ(lista.back(), c.ultima);
        }
    }
}

// Each list keeps its block's marks in template order, unsorted, behind a fixed first entry;
// "Supresinha" is spelled as the code gives it.
TEST(PrintDialogLists, SurpresinhaAndTeimosinhaOfferTheirBlocksMarksInTemplateOrder) {
    const std::vector<TParametroItem> parametros{
        marca(kBlocoTeimosinha, "Teimosinha 8"), marca(kBlocoSurpresinha, "Surpresinha 2"),
        marca(1, "Dezena 01"), marca(kBlocoTeimosinha, "Teimosinha 2"),
        marca(kBlocoSurpresinha, "Surpresinha 1")};
    EXPECT_EQ(PreencherSurpresinha(parametros),
              (Lines{"Nenhuma Supresinha", "Surpresinha 2", "Surpresinha 1"}));
    EXPECT_EQ(PreencherTeimosinha(parametros),
              (Lines{"Nenhuma Teimosinha", "Teimosinha 8", "Teimosinha 2"}));
    EXPECT_EQ(PreencherSurpresinha({}), Lines{"Nenhuma Supresinha"});
}

// Blank and whitespace-only lines are not games. The first line's numbers are counted from its
// start, after a leading bar and spaces, and counting stops at a bar or at a token that is not a
// number: "01 02 x 03" gives 2 and "x 01 02" gives 0.
TEST(PrintDialogTotals, CountsGamesAndTheFirstLinesNumbers) {
    struct Case {
        Lines linhas;
        std::string total;
        int dezenas;  // 0: no "por Cartão" text and no print button
    };
    const Case cases[] = {
        {{}, "Nenhum Jogo", 0},
        {{"  ", ""}, "Nenhum Jogo", 0},
        {{"01 02 03 04 05 06"}, "1 Jogo", 6},
        {{"01 02 03", "04 05 06", "", "07 08 09"}, "3 Jogos", 3},
        // A first line that starts with a bar holds its numbers after it.
        {{"|01 02 03 04 05 06", "01 02 03 04 05 07"}, "2 Jogos", 6},
        {{" | 01 02 03 04 05", "01 02 03 04 05"}, "2 Jogos", 5},
        {{"01 02 03 04 05|FLAMENGO"}, "1 Jogo", 5},
        {{"01 02 x 03"}, "1 Jogo", 2},
        {{"x 01 02"}, "1 Jogo", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linhas.empty() ? std::string("no lines") : c.linhas.front());
        const TotaisJogos totais = AtualizarTotais(c.linhas);
        EXPECT_EQ(totais.total, c.total);
        EXPECT_EQ(totais.dezenasPrimeiraLinha, c.dezenas);
        // The per-slip text exists only when the first line has numbers.
        if (c.dezenas > 0) {
            EXPECT_EQ(totais.jogosPorCartao, std::to_string(c.dezenas) + " Jogos por Cartão");
        } else {
            EXPECT_FALSE(totais.jogosPorCartao.has_value());
        }
    }
}

TEST(PrintDialogTotals, TitleNamesTemplateVersionAndLottery) {
    TValoresTemplate valores;
    valores.Nome = "Mega";
    valores.Versao = "1.0";
    valores.LoteriaDescricao = "Mega-Sena";
    EXPECT_EQ(TituloJogo(valores), "Mega - 1.0 - [Mega-Sena]");
}

// The range is checked first, so first > last wins even with PDF on and no file name. The file
// name is needed only when imprimirPDF is set, and a name of spaces and tabs counts as none.
TEST(PrintOptions, TheRangeIsCheckedBeforeThePdfFile) {
    const AvisoOpcoes intervalo{"Intervalo Inválido",
                                "O cartão inicial não pode ser maior que o final!",
                                "Verifique os valores informados e tente novamente."};
    const AvisoOpcoes arquivo{
        "Exportar PDF", "Nome do arquivo",
        "Quando a opção \"Imprimir PDF\" está marcada, é obrigatório especificar o nome do "
        "arquivo PF. Clique no botão salvar do lado e informe o nome para exportação."};
    struct Case {
        int inicial, fim;
        bool pdf;
        std::string arquivo;
        std::optional<AvisoOpcoes> aviso;
    };
    const Case cases[] = {
        {1, 10, false, "", std::nullopt},
        {4, 4, false, "", std::nullopt},
        {5, 4, false, "", intervalo},
        {5, 4, true, "", intervalo},
        {1, 10, true, " \t ", arquivo},
        {1, 10, true, "", arquivo},
        {1, 10, true, "/tmp/a.pdf", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.inicial << "-" << c.fim << " pdf " << c.pdf << " '" << c.arquivo << "'");
        OpcoesImpressao opcoes = linhasDe(c.inicial, c.fim);
        opcoes.imprimirPDF = c.pdf;
        opcoes.arquivoPDF = c.arquivo;
        EXPECT_EQ(VerificarOpcoes(opcoes), c.aviso);
    }
}

// The inner scope ends the profile manager before AplicarPerfilPadrao reads the same file. Only
// the Mega-Sena profile flagged true supplies margins, which come back as {4.25, -2.5} from its
// values -2.5 and 4.25. Quina has no flagged profile, so its margins stay 0 and no file path is
// reported.
TEST(PrintDialogMargins, StartFromTheLotterysDefaultProfile) {
    const testing_support::TemporaryFolder folder;
    const fs::path arquivo = folder.path() / "profiles.json";
    {
        TProfileManager profiles(arquivo);
        ASSERT_TRUE(profiles.AdicionarProfile("megasena", {"Outra", false, 9, 9}));
        ASSERT_TRUE(profiles.AdicionarProfile("megasena", {"Minha", true, -2.5, 4.25}));
        ASSERT_TRUE(profiles.AdicionarProfile("quina", {"Sem padrão", false, 3, 3}));
    }
    EXPECT_EQ(AplicarPerfilPadrao(arquivo, TLoteria::lMegaSena).margens,
              (MargensImpressao{4.25, -2.5}));
    EXPECT_EQ(AplicarPerfilPadrao(arquivo, TLoteria::lQuina).margens, MargensImpressao{});
    EXPECT_EQ(AplicarPerfilPadrao(arquivo, TLoteria::lQuina).arquivoGuardado, fs::path());

    // A damaged file blocks nothing: no profile, margins 0.
    const fs::path danificado = folder.path() / "danificado.json";
    testing_support::writeFile(danificado, "{ \"profiles\": [");
    const PerfilInicial perfil = AplicarPerfilPadrao(danificado, TLoteria::lMegaSena);
    EXPECT_EQ(perfil.margens, MargensImpressao{});
    // A damaged file is reported through arquivoGuardado as its path with .bak appended, while the
    // margins stay 0.
    EXPECT_EQ(perfil.arquivoGuardado, danificado.string() + ".bak");
}

// A 100 dpi image printer, as the user's confirmed printer.
class PrintRun : public ::testing::Test {
protected:
    // At 100 dpi the 827 x 1169 target page is A4: 210 mm is 826.8 pixels and 297 mm is 1169.3.
    static constexpr int kDpi = 100;

    ConfirmarImpressora impressora() {
        // Each call counts as one confirmation and hands back the same image target, so tests can
        // count how often the printer was asked for.
        return [this]() -> PageTarget* {
            ++confirmacoes;
            return &alvo;
        };
    }

    // Whether the centre of number n's box of group `letra` is black on `pagina`.
    bool marcado(std::size_t pagina, char letra, int n) const {
        // Rebuilds the box the way a slip mark is placed, centring the A4 area with no margins,
        // and samples its centre, a pixel that even a centred economy core covers.
        const double fator = FatorMilimetros(kDpi);
        const QImage& imagem = alvo.paginas.at(pagina);
        const DeslocamentoPagina deslocamento =
            CalcularDeslocamento(imagem.width(), imagem.height(), fator, 0, 0);
        // Same place and size that grupoDezenas gives number n: top 10 or 30 mm, left 10 n mm, 4 x
        // 4 mm.
        TMarcaImpressa caixa{1, letra == 'A' ? 10.0 : 30.0, 10.0 * n, 4, 4};
        const PixelRect r = MarcaNoVolante(caixa, deslocamento, fator);
        return imagem.pixelColor(r.x + r.width / 2, r.y + r.height / 2) == Qt::black;
    }

    print_test::ImagePageTarget alvo{kDpi, QSize(827, 1169)};
    int confirmacoes = 0;
};

TEST_F(PrintRun, AConfirmedPrinterThatGotEveryPageIsAPrint) {
    const ResultadoImpressao r = ImprimirCartoes(modeloDeTeste("A"), {"01 02", "03 04", "05 06"},
                                                 linhasDe(1, 3), impressora());
    EXPECT_EQ(r.desfecho, DesfechoImpressao::Impresso) << r.erro;
    EXPECT_TRUE(r.Impresso());
    EXPECT_EQ(r.paginas, 3);
    EXPECT_EQ(confirmacoes, 1);
    EXPECT_EQ(alvo.paginas.size(), 3U);
    // The target is finalized once for the whole run.
    EXPECT_EQ(alvo.finalizados, 1);
    EXPECT_TRUE(marcado(1, 'A', 3) && marcado(1, 'A', 4));
    EXPECT_FALSE(marcado(1, 'A', 1));
}

TEST_F(PrintRun, ARangeIsPrintedFromItsFirstLineWithTheFirstGroupLetter) {
    Lines linhas;
    for (int i = 1; i <= 10; ++i) linhas.push_back("0" + std::to_string((i - 1) % 6 + 1));
    const ResultadoImpressao r =
        ImprimirCartoes(modeloDeTeste("AB"), linhas, linhasDe(3, 5), impressora());
    ASSERT_TRUE(r.Impresso()) << r.erro;
    // Lines 3 and 4 share the first slip (letters A and B), line 5 has the second.
    ASSERT_EQ(alvo.paginas.size(), 2U);
    EXPECT_TRUE(marcado(0, 'A', 3));
    EXPECT_TRUE(marcado(0, 'B', 4));
    EXPECT_TRUE(marcado(1, 'A', 5));
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(marcado(0, 'A', n), n == 3);
        EXPECT_FALSE(marcado(1, 'B', n));
    }
}

TEST_F(PrintRun, TheSheetsGetTheChosenOutlineAndEconomyMode) {
    OpcoesImpressao opcoes = linhasDe(1, 1);
    opcoes.tipoPapel = TTipoPapel::pA4;
    opcoes.corBorda = QColor(255, 0, 0);
    opcoes.margemTopo = 10;
    opcoes.margemEsquerda = 20;
    const auto borda = [&](bool economica) {
        opcoes.impressaoEconomica = economica;
        alvo.paginas.clear();
        const ResultadoImpressao r =
            ImprimirCartoes(modeloDeTeste("A"), {"01"}, opcoes, impressora());
        EXPECT_TRUE(r.Impresso()) << r.erro;
        const QImage& folha = alvo.paginas.at(0);
        const double fator = FatorMilimetros(kDpi);
        // The slip's top-left corner at the margins, and number 1's box.
        const QColor canto =
            folha.pixelColor(MilimetrosParaPixels(20, fator), MilimetrosParaPixels(10, fator) + 10);
        const PixelRect caixa = MarcaNaFolha({1, 10, 10, 4, 4}, 20, 10, fator);
        return std::pair(canto, folha.pixelColor(caixa.x, caixa.y));
    };
    const auto [cheioCanto, cheioMarca] = borda(false);
    EXPECT_EQ(cheioCanto, QColor(255, 0, 0));
    EXPECT_EQ(cheioMarca, QColor(Qt::black));
    // Economy mode leaves the mark's edge unpainted and keeps only its core.
    const auto [economicoCanto, economicoMarca] = borda(true);
    EXPECT_EQ(economicoCanto, QColor(255, 0, 0));
    EXPECT_NE(economicoMarca, QColor(Qt::black));
}

// Each case must end before the printer is asked for, and across all cases no document is started
// on the target.
TEST_F(PrintRun, RunsThatPrintNothingAreNotAPrint) {
    const TemplateImpressao modelo = modeloDeTeste("A");
    struct Case {
        const char* nome;
        TemplateImpressao modelo;
        Lines linhas;
        OpcoesImpressao opcoes;
        ConfirmarImpressora confirmar;
        DesfechoImpressao desfecho;
        std::string erro;  // its start
    };
    TemplateImpressao semTamanho = modelo;
    semTamanho.valores.Largura = 0;
    TemplateImpressao semGrupos = modelo;
    for (TParametroItem& item : semGrupos.parametros) item.Grupo = "Outro";
    // Numbers 07 to 10 are not in a group of 1 to 6, so those lines mark nothing. Ranges that
    // start at 0 or pass the last line are refused, and the message gives the bounds 1 and the
    // line count.
    const Case cases[] = {
        {"printer choice cancelled",
         modelo,
         {"01 02"},
         linhasDe(1, 1),
         [] { return static_cast<PageTarget*>(nullptr); },
         DesfechoImpressao::Cancelado,
         ""},
        {"no slip gets a mark",
         modelo,
         {"07 08", "09 10"},
         linhasDe(1, 2),
         impressora(),
         DesfechoImpressao::SemPaginas,
         "Os jogos escolhidos não marcam nenhum volante"},
        {"slip of no width",
         semTamanho,
         {"01 02"},
         linhasDe(1, 1),
         impressora(),
         DesfechoImpressao::Falhou,
         "O volante do template tem largura 0 mm"},
        {"no group letters",
         semGrupos,
         {"01 02"},
         linhasDe(1, 1),
         impressora(),
         DesfechoImpressao::Falhou,
         "O template não possui grupos"},
        {"first after last",
         modelo,
         {"01", "02"},
         linhasDe(2, 1),
         impressora(),
         DesfechoImpressao::Falhou,
         "O cartão inicial não pode ser maior que o final!"},
        {"range from 0",
         modelo,
         {"01", "02"},
         linhasDe(0, 2),
         impressora(),
         DesfechoImpressao::Falhou,
         "Os cartões escolhidos devem estar entre 1 e 2"},
        {"range past the lines",
         modelo,
         {"01", "02"},
         linhasDe(1, 3),
         impressora(),
         DesfechoImpressao::Falhou,
         "Os cartões escolhidos devem estar entre 1 e 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // Reset per case, because the fixture's counter carries over from one case to the next.
        confirmacoes = 0;
        const ResultadoImpressao r = ImprimirCartoes(c.modelo, c.linhas, c.opcoes, c.confirmar);
        EXPECT_EQ(r.desfecho, c.desfecho) << r.erro;
        EXPECT_FALSE(r.Impresso());
        // Only the start of the error is compared, so an empty expected start accepts any text.
        EXPECT_EQ(r.erro.substr(0, c.erro.size()), c.erro);
        // The user is never asked for a printer when there is nothing to print.
        EXPECT_EQ(confirmacoes, 0);
    }
    EXPECT_EQ(alvo.documentos, 0);
}

TEST_F(PrintRun, APrinterThatRefusesAPageIsNotAPrint) {
    // The target accepts only one page, so the second of the two slips fails with
    // kPaginaNaoIniciada, and the target is still finalized once.
    alvo.paginasAceitas = 1;
    const ResultadoImpressao r =
        ImprimirCartoes(modeloDeTeste("A"), {"01", "02"}, linhasDe(1, 2), impressora());
    EXPECT_EQ(r.desfecho, DesfechoImpressao::Falhou);
    EXPECT_EQ(r.erro, texts::kPaginaNaoIniciada);
    EXPECT_EQ(alvo.finalizados, 1);
}

// PDF output goes to the file without asking for a printer. Writing to /dev/full and into a folder
// that does not exist both end as FalhouPDF, and the missing folder is not created.
TEST(PrintRunPdf, OnlyAPdfWrittenWholeIsAPrint) {
    const testing_support::TemporaryFolder folder;
    struct Case {
        const char* nome;
        fs::path arquivo;
        DesfechoImpressao desfecho;
    };
    const Case cases[] = {
        {"written", folder.path() / "jogos.pdf", DesfechoImpressao::Impresso},
        {"full disk", "/dev/full", DesfechoImpressao::FalhouPDF},
        {"missing folder", folder.path() / "nao-existe" / "jogos.pdf",
         DesfechoImpressao::FalhouPDF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        OpcoesImpressao opcoes = linhasDe(1, 2);
        opcoes.tipoPapel = TTipoPapel::pA4;
        opcoes.imprimirPDF = true;
        opcoes.arquivoPDF = c.arquivo;
        bool perguntou = false;
        const ResultadoImpressao r =
            ImprimirCartoes(modeloDeTeste("A"), {"01", "02"}, opcoes, [&perguntou] {
                perguntou = true;
                return static_cast<PageTarget*>(nullptr);
            });
        EXPECT_EQ(r.desfecho, c.desfecho) << r.erro;
        EXPECT_FALSE(perguntou);
        if (c.desfecho == DesfechoImpressao::Impresso) {
            // Two slips on one A4 sheet.
            EXPECT_EQ(r.paginas, 1);
            EXPECT_TRUE(fs::is_regular_file(c.arquivo));
        } else {
            // The error starts with the fixed sentence and names the file.
            EXPECT_EQ(r.erro.rfind("Não foi possível gravar o arquivo PDF. ", 0), 0U) << r.erro;
            EXPECT_NE(r.erro.find(c.arquivo.string()), std::string::npos) << r.erro;
        }
    }
    EXPECT_FALSE(fs::exists(folder.path() / "nao-existe"));
}

}  // namespace
}  // namespace print
