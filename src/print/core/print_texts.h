#pragma once

// The texts the print manager shows the user, in one place, so the code and
// the tests use the same strings. "%1", "%2", ... are filled by fillText.

#include <initializer_list>
#include <string>
#include <string_view>

namespace print::texts {

// Validation report; "Linha %1" is the line number, counted without the
// blank lines.
inline constexpr const char* kExtrasObrigatorios =
    "Linha %1: Itens adicionais são obrigatórios para esta loteria.";
inline constexpr const char* kDezenaRepetida = "Linha %1: Dezena \"%2\" está repetida.";
inline constexpr const char* kQuantidadeDezenas =
    "Linha %1: Número de dezenas inválido. Esperado entre %2 e %3.";
inline constexpr const char* kDezenaInvalida = "Linha %1: Dezena \"%2\" não é um número válido.";
inline constexpr const char* kDezenaForaIntervalo =
    "Linha %1: Dezena \"%2\" fora do intervalo permitido [%3, %4].";
inline constexpr const char* kExtrasNaoPermitidos =
    "Linha %1: Itens adicionais não são permitidos para esta loteria.";
inline constexpr const char* kQuantidadeExtras =
    "Linha %1: Número de itens adicionais inválido. Esperado entre %2 e %3.";
inline constexpr const char* kExtraRepetido = "Linha %1: Item adicional \"%2\" está repetido.";
inline constexpr const char* kExtraInvalido = "Linha %1: Item adicional \"%2\" não é válido.";
inline constexpr const char* kQuantidadesInconsistentes =
    "As quantidades de dezenas por linha não são consistentes. Todas as linhas devem ter a mesma "
    "quantidade de números.";

// Mapping of bets to slip marks.
inline constexpr const char* kTimeNaoCadastrado = "Time não cadastrado: %1";
inline constexpr const char* kMesInvalido = "Mês inválido: %1";
inline constexpr const char* kNumeroInvalido = "Número inválido: %1";
inline constexpr const char* kSemGrupos =
    "O template não possui grupos para distribuir os jogos: nenhuma marca pertence a um grupo "
    "cujo nome termine com uma letra maiúscula.";
inline constexpr const char* kCotaInvalida =
    "Cota de bolão inválida: %1. O volante só aceita cotas de 1 a 100.";

// Entries of the print dialog's lists that choose nothing.
inline constexpr const char* kNenhumaSurpresinha = "Nenhuma Supresinha";
inline constexpr const char* kNenhumaTeimosinha = "Nenhuma Teimosinha";
inline constexpr const char* kNenhumaCotaBolao = "Nenhuma Cota Bolão";

// Footers; "<br>" breaks a footer into lines.
inline constexpr const char* kQuebraRodape = "<br>";
inline constexpr const char* kRodapeCartao = "Cartão %1";
inline constexpr const char* kRodapeJogo = "Jogo %1 - %2";

// Loading a bet file: the wait text, the titles of its error messages and
// the validation report window.
inline constexpr const char* kValidando = "Validando ...";
inline constexpr const char* kTituloAbrirJogos = "Abrir Jogos";
inline constexpr const char* kTituloValidarJogos = "Validar Jogos";
inline constexpr const char* kErroValidacaoLegenda = "Erro de Validação de Jogos";
inline constexpr const char* kErroValidacaoInfo =
    "Foram identificados erros na validação dos jogos, conforme detalhado abaixo:";

// Captions of the message windows.
inline constexpr const char* kLegendaInformacao = "Informação";
inline constexpr const char* kLegendaAviso = "Aviso";
inline constexpr const char* kLegendaErro = "Erro";

// The template editor: count labels (followed by the count) and the empty
// component list.
inline constexpr const char* kTotalComponentes = "Total de Componentes: ";
inline constexpr const char* kTotalParametros = "Total de Parâmetros: ";
inline constexpr const char* kTituloComponentes = "Componentes";
inline constexpr const char* kNenhumComponente = "Nenhum componente encontrado para esta loteria.";

// A template file holding a measure outside the range every template keeps
// ("%1": the key, "%2": its value, "%3" and "%4": the range's ends).
inline constexpr const char* kMedidaForaDoIntervalo =
    "A medida %1 do template vale %2 mm, fora do intervalo aceito de %3 a %4 mm.";

// Saving a template.
inline constexpr const char* kTituloSalvarTemplate = "Salvar Template";
inline constexpr const char* kSalvarSemConexao =
    "Sem conexão com o banco de dados de componentes, os parâmetros do template não podem ser "
    "conferidos. O template não foi salvo.";
inline constexpr const char* kSalvarLoteriaInvalida =
    "O cabeçalho do template não indica uma loteria válida (id_loteria %1). O valor deve estar "
    "entre 1 e 9. O template não foi salvo.";
inline constexpr const char* kSalvarFalhou = "Não foi possível gravar o template: %1";
inline constexpr const char* kParametrosDescartados =
    "%1 parâmetro(s) não foram salvos pois não existem mais nos componentes da loteria.";

// Printing: a slip size the paper cannot hold, refused before anything is
// printed, and the PDF file that the program writes itself.
inline constexpr const char* kVolanteSemTamanho =
    "O volante do template tem largura %1 mm e altura %2 mm. A largura e a altura do volante "
    "devem ser maiores que zero.";
inline constexpr const char* kVolanteLargoDemais =
    "O volante do template tem %1 mm de largura e não cabe na folha, que tem %2 mm de largura.";
inline constexpr const char* kVolanteAltoDemais =
    "O volante do template tem %1 mm de altura e não cabe na folha, que tem %2 mm de altura.";
// The note under the print options' PDF check box and the text of the PDF
// error message of the print run ("%1": the reason, naming the file).
inline constexpr const char* kNotaImprimirPDF =
    "O próprio programa grava o arquivo PDF (folha A4, 600 dpi), sem usar uma impressora.";
inline constexpr const char* kErroExportarPDF = "Não foi possível gravar o arquivo PDF. %1";
inline constexpr const char* kPaginaNaoIniciada = "A impressora não aceitou uma nova página.";
inline constexpr const char* kImpressaoNaoIniciada = "A impressora não pôde iniciar o documento.";
inline constexpr const char* kImpressaoNaoConcluida = "A impressora não pôde concluir o documento.";

// The print dialog: its caption, title pane, game count, quota entries and
// the print options window's checks (caption, instruction, text).
inline constexpr const char* kTituloImprimirJogos = "Imprimir Jogos";
inline constexpr const char* kTituloJogo = "%1 - %2 - [%3]";
inline constexpr const char* kNenhumJogo = "Nenhum Jogo";
inline constexpr const char* kUmJogo = "1 Jogo";
inline constexpr const char* kTotalJogos = "%1 Jogos";
inline constexpr const char* kJogosPorCartao = "%1 Jogos por Cartão";
inline constexpr const char* kCotaBolao = "Cota %1";
inline constexpr const char* kIntervaloInvalidoLegenda = "Intervalo Inválido";
inline constexpr const char* kIntervaloInvalidoInstrucao =
    "O cartão inicial não pode ser maior que o final!";
inline constexpr const char* kIntervaloInvalidoTexto =
    "Verifique os valores informados e tente novamente.";
// A range beyond the bet view ("%1": its number of lines).
inline constexpr const char* kIntervaloForaDosJogos =
    "Os cartões escolhidos devem estar entre 1 e %1, o número de linhas dos jogos.";
inline constexpr const char* kExportarPDFLegenda = "Exportar PDF";
inline constexpr const char* kNomeArquivoPDFInstrucao = "Nome do arquivo";
inline constexpr const char* kNomeArquivoPDFTexto =
    "Quando a opção \"Imprimir PDF\" está marcada, é obrigatório especificar o nome do arquivo "
    "PF. Clique no botão salvar do lado e informe o nome para exportação.";
// The print run's error message: caption and instruction.
inline constexpr const char* kErroNaImpressao = "Erro na Impressão";
inline constexpr const char* kImpressaoVirtualPDF = "Impressão Virtual PDF";
// A run whose chosen lines put no mark on any slip.
inline constexpr const char* kNenhumCartaoImpresso =
    "Os jogos escolhidos não marcam nenhum volante deste template. Nada foi impresso.";

// The margin profiles window.
inline constexpr const char* kProfilesLegenda = "Profiles de Medidas";
inline constexpr const char* kRotuloDescricao = "Descrição";
inline constexpr const char* kRotuloMargemEsquerda = "Marg. Esq.";
inline constexpr const char* kRotuloMargemTopo = "Marg. Topo";
inline constexpr const char* kProfilesInfo = "Para editar dê dois clique no item do profile";
inline constexpr const char* kBotaoSelecionar = "Selecionar";
inline constexpr const char* kBotaoFechar = "Fechar";
inline constexpr const char* kMenuEditar = "Editar";
inline constexpr const char* kMenuDeletar = "Deletar";
inline constexpr const char* kMenuSetarPadrao = "Setar como default (padrão)";
inline constexpr const char* kSufixoPadrao = " (Padrão)";
inline constexpr const char* kTituloCampoVazio = "Campo vazio";
inline constexpr const char* kDescricaoVazia = "O campo descrição não pode ficar vazio.";

// Reading and writing profiles.json; each is followed by the reason.
inline constexpr const char* kErroBloquearProfiles =
    "Não foi possível reservar o arquivo de profiles para alteração: ";
inline constexpr const char* kErroGuardarProfiles =
    "O arquivo de profiles não pôde ser lido nem guardado à parte: ";
inline constexpr const char* kErroGravarProfiles = "Não foi possível gravar os profiles: ";
// A profiles file that could not be read was moved aside ("%1" its new path).
inline constexpr const char* kProfilesGuardados =
    "O arquivo de profiles não pôde ser lido e foi guardado como \"%1\". A lista de profiles "
    "começa vazia.";

// The wait panel's text when it is given none.
inline constexpr const char* kProcessando = "Processando ...";

// Reading and writing tasks.json ("%1": the file, "%2": the lottery's key);
// the prefixes are followed by the reason.
inline constexpr const char* kErroLerTarefas = "Não foi possível ler o arquivo de tarefas: ";
inline constexpr const char* kErroGravarTarefas = "Não foi possível gravar o arquivo de tarefas: ";
inline constexpr const char* kErroBloquearTarefas =
    "Não foi possível bloquear o arquivo de tarefas: ";
inline constexpr const char* kArquivoNaoObjetoJson = "O arquivo não contém um objeto JSON.";
inline constexpr const char* kTarefasNaoObjeto =
    "%1: o membro \"tarefas\" não é um objeto; o arquivo não foi alterado.";
inline constexpr const char* kTarefasLoteriaNaoLista =
    "%1: as tarefas da loteria \"%2\" não formam uma lista; o arquivo não foi alterado.";
inline constexpr const char* kLoteriaDesconhecida = "Loteria desconhecida: \"%1\".";

// Queueing a bet file as a task ("%1": the key given, "%2": the keys
// accepted); the prefixes are followed by the reason.
inline constexpr const char* kLoteriaDesconhecidaAceitas =
    "Loteria desconhecida: \"%1\". As loterias aceitas são: %2.";
inline constexpr const char* kErroLerJogos = "Não foi possível ler o arquivo de jogos: ";
inline constexpr const char* kErroPastaTarefas = "Não foi possível criar a pasta das tarefas: ";
inline constexpr const char* kErroCopiarJogos = "Não foi possível copiar o arquivo de jogos: ";

// JSON files that do not hold what they should.
inline constexpr const char* kArquivoNaoJson = "O arquivo não contém um JSON válido.";
inline constexpr const char* kProfilesForaDaForma =
    "O arquivo não contém profiles de medidas na forma esperada.";

// Reading a template file ("%1": where the key is, "template.volante." or
// the like, followed by the key; "%2": a mark's number, from 1).
inline constexpr const char* kChaveAusente = "Chave obrigatória ausente no template: %1.";
inline constexpr const char* kValorInvalidoChave = "Valor inválido no template para a chave %1.";
inline constexpr const char* kItemNaoObjeto =
    "Valor inválido no template: o item %1 de template.parametros não é um objeto.";
inline constexpr const char* kTemplateNaoJson = "O arquivo de template não contém um JSON válido.";
inline constexpr const char* kTemplateSemObjeto =
    "O arquivo de template não contém o objeto \"template\".";
inline constexpr const char* kTemplateLoteriaInvalida =
    "O template indica uma loteria inválida (id_loteria %1). O valor deve estar entre 1 e 9.";

// The components database and the data folders; the prefixes are followed
// by the path or the reason.
inline constexpr const char* kBancoNaoEncontrado = "Arquivo de banco de dados não encontrado: ";
inline constexpr const char* kErroAbrirBanco = "Erro ao abrir banco de dados: ";
inline constexpr const char* kColunaRepetida = "Coluna repetida no resultado da consulta: ";
inline constexpr const char* kRegrasNaoObjeto =
    "As regras da loteria no banco de dados não são um objeto JSON.";
inline constexpr const char* kParametrosIniciaisNaoLista =
    "Os parâmetros iniciais da loteria no banco de dados não são uma lista JSON.";
inline constexpr const char* kLoteriaNaoEncontrada =
    "Loteria não encontrada no banco de dados (id %1).";
inline constexpr const char* kPastaDadosComunsIndeterminada =
    "A pasta de dados comuns não pôde ser determinada.";
inline constexpr const char* kPastaProgramaIndeterminada =
    "A pasta do programa não pôde ser determinada.";

// The tasks window ("%1": the number of pending tasks). The cancel button is
// also the print options window's.
inline constexpr const char* kLegendaJanelaTarefas = "Tarefas VRM";
inline constexpr const char* kLegendaTarefas = "Tarefas";
inline constexpr const char* kColunaDescricao = "Descrição";
inline constexpr const char* kGrupoPendentes = "Pendentes";
inline constexpr const char* kTotalTarefas = "Total de Tarefas: %1";
inline constexpr const char* kBotaoCancelar = "Cancelar";
inline constexpr const char* kMenuImprimir = "Imprimir";
inline constexpr const char* kMenuExcluir = "Excluir";
inline constexpr const char* kSelecioneTarefa =
    "Por favor, selecione uma tarefa antes de continuar.";
inline constexpr const char* kConfirmarExclusao = "Deseja realmente excluir a tarefa selecionada?";

// The history window ("%1": the reason the file could not be read).
inline constexpr const char* kTituloHistoria = "História";
inline constexpr const char* kFalhaLeituraHistoria = "Não foi possível ler o histórico: %1";

// The program's name, as the main window's caption and toolbar, the history
// window's messages, the update road and the about box show it.
inline constexpr const char* kNomeProduto = "VRM Print";
inline constexpr const char* kTituloSobre = "VRM Print 1.0";
inline constexpr const char* kDescricaoSobre =
    "Gerenciador de templates de impressão do Velmora Devezezevize";
inline constexpr const char* kVersaoSobre = "Versão: 1.0.0.0";
inline constexpr const char* kDataSobre = "Data: 12/03/2025";

// `pattern` with each "%n" (n from 1 to 9) replaced by the n-th argument, in
// one pass, so an argument that itself holds "%2" stays as it is.
std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace print::texts
