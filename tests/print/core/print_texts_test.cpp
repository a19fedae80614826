// The print manager's texts that were written down word for word for the
// product, against those literals. Placeholders "%1",
// "%2", ... are filled with the literal's own "%d" and "%s" so a texts
// header that drifts from its literal by one character fails here.

#include "print/core/print_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace print {
namespace {

// One text under test: its header constant, what goes in place of each numbered placeholder, and
// the product wording it must turn into.
struct LiteralCase {
    const char* text;
    // Entry 0 replaces "%1", entry 1 replaces "%2", and so on. Giving each entry the printf code
    // the literal has at that spot makes a correct text come out equal to the literal.
    std::vector<std::string_view> placeholders;  // in place of "%1", "%2", ...
    std::string literal;
};

// The literals are written here apart from the texts header, so changing a text in the header
// alone, even by one accent or space, makes this test fail.
TEST(PrintTexts, MatchTheirLiterals) {
    // Texts without placeholders get an empty list, so any "%1" left in them survives filling and
    // fails. kRodapeCartao is filled with an empty string, so its "%1" must vanish and leave the
    // trailing space of "Cartão ". kDezenaForaIntervalo uses all four slots the loop provides, and
    // kTituloJogo uses three "%s".
    const LiteralCase cases[] = {
        {texts::kExtrasObrigatorios,
         {"%d"},
         "Linha %d: Itens adicionais são obrigatórios para esta loteria."},
        {texts::kDezenaRepetida, {"%d", "%s"}, "Linha %d: Dezena \"%s\" está repetida."},
        {texts::kQuantidadeDezenas,
         {"%d", "%d", "%d"},
         "Linha %d: Número de dezenas inválido. Esperado entre %d e %d."},
        {texts::kDezenaInvalida, {"%d", "%s"}, "Linha %d: Dezena \"%s\" não é um número válido."},
        {texts::kDezenaForaIntervalo,
         {"%d", "%s", "%d", "%d"},
         "Linha %d: Dezena \"%s\" fora do intervalo permitido [%d, %d]."},
        {texts::kExtrasNaoPermitidos,
         {"%d"},
         "Linha %d: Itens adicionais não são permitidos para esta loteria."},
        {texts::kQuantidadeExtras,
         {"%d", "%d", "%d"},
         "Linha %d: Número de itens adicionais inválido. Esperado entre %d e %d."},
        {texts::kExtraRepetido, {"%d", "%s"}, "Linha %d: Item adicional \"%s\" está repetido."},
        {texts::kExtraInvalido, {"%d", "%s"}, "Linha %d: Item adicional \"%s\" não é válido."},
        {texts::kQuantidadesInconsistentes,
         {},
         "As quantidades de dezenas por linha não são consistentes. Todas as linhas devem ter a "
         "mesma quantidade de números."},
        {texts::kTimeNaoCadastrado, {"%s"}, "Time não cadastrado: %s"},
        {texts::kMesInvalido, {"%s"}, "Mês inválido: %s"},
        {texts::kNenhumaSurpresinha, {}, "Nenhuma Supresinha"},
        {texts::kNenhumaTeimosinha, {}, "Nenhuma Teimosinha"},
        {texts::kNenhumaCotaBolao, {}, "Nenhuma Cota Bolão"},
        {texts::kQuebraRodape, {}, "<br>"},
        {texts::kRodapeCartao, {""}, "Cartão "},
        {texts::kValidando, {}, "Validando ..."},
        {texts::kTituloAbrirJogos, {}, "Abrir Jogos"},
        {texts::kErroValidacaoLegenda, {}, "Erro de Validação de Jogos"},
        {texts::kErroValidacaoInfo,
         {},
         "Foram identificados erros na validação dos jogos, conforme detalhado abaixo:"},
        {texts::kLegendaInformacao, {}, "Informação"},
        {texts::kLegendaErro, {}, "Erro"},
        {texts::kTotalComponentes, {}, "Total de Componentes: "},
        {texts::kTotalParametros, {}, "Total de Parâmetros: "},
        {texts::kTituloComponentes, {}, "Componentes"},
        {texts::kNenhumComponente, {}, "Nenhum componente encontrado para esta loteria."},
        {texts::kProcessando, {}, "Processando ..."},
        {texts::kProfilesLegenda, {}, "Profiles de Medidas"},
        {texts::kRotuloDescricao, {}, "Descrição"},
        {texts::kRotuloMargemEsquerda, {}, "Marg. Esq."},
        {texts::kRotuloMargemTopo, {}, "Marg. Topo"},
        {texts::kProfilesInfo, {}, "Para editar dê dois clique no item do profile"},
        {texts::kBotaoSelecionar, {}, "Selecionar"},
        {texts::kBotaoFechar, {}, "Fechar"},
        {texts::kMenuEditar, {}, "Editar"},
        {texts::kMenuDeletar, {}, "Deletar"},
        {texts::kMenuSetarPadrao, {}, "Setar como default (padrão)"},
        {texts::kSufixoPadrao, {}, " (Padrão)"},
        {texts::kTituloCampoVazio, {}, "Campo vazio"},
        {texts::kDescricaoVazia, {}, "O campo descrição não pode ficar vazio."},
        {texts::kTituloImprimirJogos, {}, "Imprimir Jogos"},
        {texts::kTituloJogo, {"%s", "%s", "%s"}, "%s - %s - [%s]"},
        {texts::kNenhumJogo, {}, "Nenhum Jogo"},
        {texts::kUmJogo, {}, "1 Jogo"},
        {texts::kTotalJogos, {"%d"}, "%d Jogos"},
        {texts::kJogosPorCartao, {"%d"}, "%d Jogos por Cartão"},
        {texts::kCotaBolao, {"%d"}, "Cota %d"},
        {texts::kIntervaloInvalidoLegenda, {}, "Intervalo Inválido"},
        {texts::kIntervaloInvalidoInstrucao,
         {},
         "O cartão inicial não pode ser maior que o final!"},
        {texts::kIntervaloInvalidoTexto, {}, "Verifique os valores informados e tente novamente."},
        {texts::kExportarPDFLegenda, {}, "Exportar PDF"},
        {texts::kNomeArquivoPDFInstrucao, {}, "Nome do arquivo"},
        {texts::kNomeArquivoPDFTexto,
         {},
         "Quando a opção \"Imprimir PDF\" está marcada, é obrigatório especificar o nome do "
         "arquivo PF. Clique no botão salvar do lado e informe o nome para exportação."},
        {texts::kErroNaImpressao, {}, "Erro na Impressão"},
        {texts::kImpressaoVirtualPDF, {}, "Impressão Virtual PDF"},
        {texts::kErroAbrirBanco, {}, "Erro ao abrir banco de dados: "},
        {texts::kLegendaJanelaTarefas, {}, "Tarefas VRM"},
        {texts::kLegendaTarefas, {}, "Tarefas"},
        {texts::kColunaDescricao, {}, "Descrição"},
        {texts::kGrupoPendentes, {}, "Pendentes"},
        {texts::kTotalTarefas, {"%d"}, "Total de Tarefas: %d"},
        {texts::kBotaoCancelar, {}, "Cancelar"},
        {texts::kMenuImprimir, {}, "Imprimir"},
        {texts::kMenuExcluir, {}, "Excluir"},
        {texts::kSelecioneTarefa, {}, "Por favor, selecione uma tarefa antes de continuar."},
        {texts::kConfirmarExclusao, {}, "Deseja realmente excluir a tarefa selecionada?"},
        {texts::kTituloHistoria, {}, "História"},
        {texts::kNomeProduto, {}, "VRM Print"},
        {texts::kTituloSobre, {}, "VRM Print 1.0"},
        {texts::kDescricaoSobre,
         {},
         "Gerenciador de templates de impressão do Velmora Devezezevize"},
        {texts::kVersaoSobre, {}, "Versão: 1.0.0.0"},
        {texts::kDataSobre, {}, "Data: 12/03/2025"},
    };
    for (const LiteralCase& c : cases) {
        // The trace names the literal, so a failure shows which product wording the text drifted
        // from.
        SCOPED_TRACE(c.literal);
        // A placeholder the literal does not have stays "%n" and fails.
        std::vector<std::string> args;
        // Four slots cover the most placeholders any case uses. A slot past the case's list is
        // given its own name, "%3" for the third, so filling leaves that placeholder in the text.
        // The comparison then fails, because the literal holds none.
        for (std::size_t i = 0; i < 4; ++i)
            args.push_back(i < c.placeholders.size() ? std::string(c.placeholders[i])
                                                     : "%" + std::to_string(i + 1));
        // fillText takes the four slots as one braced list, and the result must equal the literal
        // character for character, accents and escaped quotes included.
        EXPECT_EQ(texts::fillText(c.text, {args[0], args[1], args[2], args[3]}), c.literal);
    }
}

}  // namespace
}  // namespace print
