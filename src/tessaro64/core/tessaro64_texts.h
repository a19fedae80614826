/*
 * Holds every text the window, its dialogs and the load monitor show, as compile-time character
 * arrays in one namespace. Widgets and tests therefore read the same strings. Entries holding %1
 * or %2 are patterns the caller fills with QString::arg; the rest are shown as they stand.
 */
#pragma once

// Every text the generator shows, in one place, so the window and its tests
// read the same strings.
namespace tessaro64::texts {

// Window title and the title passed with every message, the about box and the update check.
inline constexpr char appTitle[] = "Tessaro 64";
// The program's name as passed to the update check.
inline constexpr char programName[] = "tessaro64";

// The about box.
inline constexpr char descricaoSobre[] =
    "Sistema de cobertura de ánalise combinatória de conjuntos de números";
// %1 receives versaoPrograma when the about contents are built.
inline constexpr char versaoSobre[] = "Versão: %1";
inline constexpr char versaoPrograma[] = "1.0.0.0";
// %1 receives dataPrograma when the about contents are built.
inline constexpr char dataSobre[] = "Data: %1";
inline constexpr char dataPrograma[] = "13/09/2024";

// Title of the left column's group box.
inline constexpr char grupoConfiguracoes[] = "Configurações";
// Row labels of the three number inputs, in their order on the form.
inline constexpr char totalNumeros[] = "Total Números:";
inline constexpr char numerosCartao[] = "Números Cartão:";
inline constexpr char garantia[] = "Garantia:";
// The main button shows this text while idle and cancelarFechamento while a run is processing.
inline constexpr char gerarFechamento[] = "Gerar Fechamento";
inline constexpr char cancelarFechamento[] = "Cancelar Fechamento";
inline constexpr char memoria[] = "Memória";
inline constexpr char cpu[] = "CPU";
inline constexpr char verificarAtualizacoes[] = "Verificar Atualizações";

// The menu's title; categoriaAcoes repeats the same text.
inline constexpr char menuFechamento[] = "Fechamento";
inline constexpr char menuSair[] = "Sair";
inline constexpr char menuSobre[] = "Sobre";
inline constexpr char menuAtualizar[] = "Atualizar";
inline constexpr char menuVersao[] = "Versão";
inline constexpr char categoriaAcoes[] = "Fechamento";
// Gerar and Parar swap as the small run button's tooltip when a run starts and ends.
inline constexpr char acaoGerar[] = "Gerar";
inline constexpr char acaoParar[] = "Parar";
inline constexpr char acaoResetar[] = "Resetar";
inline constexpr char acaoExportar[] = "Exportar";

inline constexpr char tituloMemoria[] = "Memória";
// Shown once, at the window's first activation, when physical memory is below the recommended
// amount.
inline constexpr char avisoMemoria[] =
    "Para utilizar o Tessaro 64, é recomendada uma memória RAM de pelo menos 8GB. Embora seja "
    "possível usar com menos, o fechamento dos conjuntos desejados pode não ser concluído "
    "corretamente";

// Title of the warning shown when the three input values are refused.
inline constexpr char tituloQuantidade[] = "Quantidade";
inline constexpr char tresIguais[] =
    "A quantidade de valores de fechamento não pode serem os 3 iguais";
inline constexpr char cartaoMaiorQueConjunto[] =
    "A quantidade de números no cartão não pode ser maior que o conjunto de números";
inline constexpr char garantiaMaiorQueCartao[] =
    "A quantidade de garantia não pode ser maior que o total de números no cartão";

// Title and Yes/No question asked when the run button is pressed while a run is processing.
inline constexpr char tituloCancelar[] = "Cancelar Operação";
inline constexpr char perguntaCancelar[] = "Tem certeza que deseja cancelar essa operação?";

inline constexpr char tituloExportar[] = "Exportar";
// Filter, mask and default suffix of the export save dialog.
inline constexpr char filtroTexto[] = "Arquivo de texto (*.txt)";
inline constexpr char mascaraTexto[] = "*.txt";
inline constexpr char extensaoTexto[] = "txt";
inline constexpr char tituloExportacao[] = "Exportação";
// Shown instead of the dialog when the card view is empty.
inline constexpr char semItens[] = "Não há como exportar sem itens";
// %1 receives the chosen file name and %2 the reason the write failed.
inline constexpr char falhaExportacao[] = "Não foi possível salvar o arquivo %1: %2";

// The solver's own failures.
inline constexpr char solverProgramName[] = "tessaro64-cli";
// Title of the error shown when a finished run reports a failure.
inline constexpr char tituloErroGerador[] = "Erro ao gerar o fechamento";
inline constexpr char geradorNaoIniciou[] = "Não foi possível iniciar o gerador %1: %2";
inline constexpr char geradorCodigoSaida[] = "O gerador terminou com o código de saída %1.";
inline constexpr char geradorInterrompido[] = "O gerador foi encerrado de forma inesperada.";
// Shown when a start is refused because a cancelled run is still stopping.
inline constexpr char geradorAindaParando[] =
    "A operação cancelada ainda está sendo encerrada. Tente novamente em instantes.";

// Debug output of the load monitor.
inline constexpr char threadNaoTerminou[] = "Thread não terminou no tempo esperado";

}  // namespace tessaro64::texts
