#pragma once

// Every text the covering-designs plug-in shows: its description, its
// window and the reasons of its failures, in one place for the code and the
// tests. The logic below the window reports failures too, so the texts live
// at its level.
namespace covernet::texts {

// The plug-in as the host lists it.
inline constexpr const char* kDisplayName = "Cover Net";
inline constexpr const char* kDescription =
    "Realiza jogos através das cover net através do site La Jolla";

inline constexpr const char* kCommandCaption = "Matriz La Jolla";
inline constexpr const char* kWindowCaption = "Matrizes La Jolla";
inline constexpr const char* kHeaderTitle = "Matrizes La Jolla";
inline constexpr const char* kHeaderText =
    "Lista as matrizes do site La Jolla. É necessário ter uma conexão com a internet ativa para "
    "utilizar este recurso";
inline constexpr const char* kListar = "Listar Cover Net";
inline constexpr const char* kAtualizacaoInicial = "Atualização:";
inline constexpr const char* kTotalInicial = "Total de Matrizes: 0";
inline constexpr const char* kAgradecimentos = "Agradecimentos ao site La Jolla";
inline constexpr const char* kPesquisa = "Pesquisa";
inline constexpr const char* kQtdeDez = "Qtde Dez";
inline constexpr const char* kDezCartao = "Dez. Cartão";
inline constexpr const char* kGarante = "Garante";
inline constexpr const char* kSpinHint =
    "Cada zero selecionado representa todas as condições. \nSe as 3 forem zero, será listada "
    "todas as matrizes disponíveis";
inline constexpr const char* kBuscar = "Buscar";
inline constexpr const char* kGerarMatriz = "Gerar Matriz";
inline constexpr const char* kTipo = "Tipo: ";
inline constexpr const char* kSelecaoDezenas = "Seleção de Dezenas";
inline constexpr const char* kDezenasBotao = "...";
inline constexpr const char* kDezenasHint = "Quadro de seleção de dezenas";
inline constexpr const char* kGerarSelecionada = "Gerar Matriz Selecionada";

// The grid's column titles.
inline constexpr const char* kColunaDezenas = "Qtde Dez.";
inline constexpr const char* kColunaCartao = "Dez. Cartão";
inline constexpr const char* kColunaGarante = "Garante";
inline constexpr const char* kColunaTotal = "Total";

// Progress and labels.
inline constexpr const char* kBuscandoMatrizes = "Buscando Matrizes ... Aguarde";
inline constexpr const char* kBuscando = "Buscando ...";
inline constexpr const char* kCarregando = "Carregando ...";
inline constexpr const char* kAtualizacao = "Atualização: %1";
inline constexpr const char* kProcessando = "Processando ... Aguarde";
inline constexpr const char* kNenhumaMatriz = "Nenhuma Matriz Selecionada";
inline constexpr const char* kTipoMatriz = "%1 Dezenas com %2 por cartão garantindo %3";
inline constexpr const char* kTotal = "Total: %1";

// The steps shown beside the grid.
inline constexpr const char* kInstrucoes =
    "1. Clique em Listar Cover Net para listar as matrizes (é necessário ter uma conexão com a "
    "internet ativa).\n"
    "2. Selecione uma matriz.\n"
    "3. Selecione as dezenas.\n"
    "4. Clique em Gerar Matriz Selecionada.";

// Messages.
inline constexpr const char* kSemListagem = "Sem Listagem";
inline constexpr const char* kSemListagemTexto =
    "Não há matrizes listada. Por favor, clique no botão Listar Cover Net";
inline constexpr const char* kQuantidadeErrada = "Quantidade de dezenas erradas";
inline constexpr const char* kQuantidadeErradaTexto =
    "A quantidade de dezenas escolhidas não confere com a matriz selecionada";
inline constexpr const char* kFalhaListagem = "Não foi possível listar as matrizes";
inline constexpr const char* kFalhaGeracao = "Não foi possível gerar a matriz";
inline constexpr const char* kFalhaInterna = "Erro interno";
inline constexpr const char* kMemoriaInsuficiente =
    "Memória insuficiente para concluir a operação.";
inline constexpr const char* kErroInesperado =
    "A operação foi interrompida por um erro inesperado.";

// Why a request, an answer or a mapping failed. A value quoted from an
// answer is cut short (kCorte), so a hostile answer cannot flood a message.
inline constexpr const char* kServico = "serviço de matrizes: ";
inline constexpr const char* kTokenInvalido =
    "o token de acesso (CoverNetToken) não está configurado ou não tem a forma esperada";
inline constexpr const char* kXmlInvalido =
    "a resposta do serviço não é um documento XML válido (linha %1)";
inline constexpr const char* kAninhadosDemais = "elementos aninhados demais";
inline constexpr const char* kValorInvalido = "valor inválido em <%1>: %2";
inline constexpr const char* kValorForaDoIntervalo =
    "valor fora do intervalo em <%1> da matriz %2 da lista: %3 (de %4 a %5)";
inline constexpr const char* kTotalNaoPositivo =
    "valor fora do intervalo em <total> da matriz %1 da lista: %2 (deve ser positivo)";
inline constexpr const char* kDezenasDemais = "foram escolhidas %1 dezenas; o limite é de 99";
inline constexpr const char* kCartaoForaDoIntervalo =
    "quantidade de dezenas por cartão fora do intervalo de 1 a 99: %1";
inline constexpr const char* kPontoInvalido = "ponto inválido no cartão %1 da matriz: %2";
inline constexpr const char* kPontoForaDoIntervalo =
    "ponto fora do intervalo de 1 a 99 no cartão %1 da matriz: %2";
inline constexpr const char* kCorte = "…";

// The public covering repository's table page, shown as the window's link.
inline constexpr const char* kRepositoryPage = "https://ljcr.dmgordon.org/cover/table.html";

// The save dialog's one file type.
inline constexpr const char* kTipoTexto = "Arquivo de Texto (*.txt)|*.txt";

}  // namespace covernet::texts
