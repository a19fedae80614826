/*
 * Holds only constants, with no logic. A message is put together from a caption, a title and a
 * body taken from separate constants, and some bodies carry numbered placeholders.
 */
#pragma once

// The texts of the template editor, its dialogs, the slip preview and the
// template commands, in one place so the windows and the tests use the same
// strings. "%1", "%2", ... are filled by texts::fillText.

namespace print::editor_texts {

// Captions shared by the messages of these windows.
inline constexpr const char* kConfirmacao = "Confirmação";
inline constexpr const char* kSucesso = "Sucesso";
inline constexpr const char* kValidacao = "Validação";
inline constexpr const char* kAtencao = "Atenção";
// Set on the Cancel button of every EditorDialog; the OK button keeps a literal text.
inline constexpr const char* kCancelar = "Cancelar";

// The template header dialog.
inline constexpr const char* kNovoTemplate = "Novo Template";
// Window title the wizard takes when it is reopened to edit an existing template's header.
inline constexpr const char* kEditarInformacoes = "Editar Informações";
inline constexpr const char* kRotuloNome = "Nome do Template:";
inline constexpr const char* kRotuloVersao = "Versão do Template:";
inline constexpr const char* kRotuloLoteria = "Loteria:";
inline constexpr const char* kRotuloVolanteAltura = "Altura Volante (mm)";
inline constexpr const char* kRotuloVolanteLargura = "Largura Volante (mm)";
inline constexpr const char* kRotuloCotaInicial = "Cota Inicial";
inline constexpr const char* kRotuloCotaFinal = "Cota Final";
inline constexpr const char* kTituloLoterias = "Loterias";
inline constexpr const char* kNenhumaLoteria = "Nenhuma loteria encontrada.";
inline constexpr const char* kTituloTemplate = "Template";
inline constexpr const char* kNomeEmBranco = "O nome do template não pode ficar em branco.";
inline constexpr const char* kTituloVersao = "Versão";
inline constexpr const char* kVersaoEmBranco = "A versão do template não pode ficar em branco.";
inline constexpr const char* kTituloLoteria = "Loteria";
inline constexpr const char* kSelecioneLoteria = "Por favor, selecione uma loteria.";
inline constexpr const char* kTituloAlturaVolante = "Altura do Volante";
inline constexpr const char* kAlturaVolanteZero = "A altura do volante deve ser maior que zero.";
inline constexpr const char* kTituloLarguraVolante = "Largura do Volante";
inline constexpr const char* kLarguraVolanteZero = "A largura do volante deve ser maior que zero.";
inline constexpr const char* kTituloCotas = "Cotas";
inline constexpr const char* kCotasInvertidas =
    "A cota inicial não pode ser maior que a cota final.";

// The mark dialog.
inline constexpr const char* kEditar = "Editar";
inline constexpr const char* kTopoMm = "Topo (mm)";
inline constexpr const char* kEsquerdoMm = "Esquerdo (mm)";
// Differs from kEsquerdoMm by one letter; the two are separate constants, so editing one leaves
// the other as it is.
inline constexpr const char* kEsquerdaMm = "Esquerda (mm)";
inline constexpr const char* kAlturaMm = "Altura (mm)";
inline constexpr const char* kLarguraMm = "Largura (mm)";

// The increment dialog.
inline constexpr const char* kIncrementarValor = "Incrementar Valor (mm)";
inline constexpr const char* kSelecione = "Selecione";
inline constexpr const char* kTopo = "Topo";
inline constexpr const char* kEsquerda = "Esquerda";
// The size command uses this both as its dialog's prompt and as the caption of its refusal, and
// likewise kLargura.
inline constexpr const char* kAltura = "Altura";
inline constexpr const char* kLargura = "Largura";
inline constexpr const char* kIniciarCom = "Iniciar com";
inline constexpr const char* kIncrementar = "Incrementar";
inline constexpr const char* kTituloSelecioneItem = "Selecione um item";
inline constexpr const char* kSelecioneItem = "Selecione pelo menos um item para continuar.";
inline constexpr const char* kTituloValorInicial = "Valor inicial inválido";
inline constexpr const char* kValorInicialZero = "O valor inicial não pode ser zero.";
inline constexpr const char* kTituloIncremento = "Valor de incremento inválido";
inline constexpr const char* kIncrementoZero = "O valor de incremento não pode ser zero.";
// Values that would take the last mark beyond the range of a measure ("%1":
// the number of marks, "%2": the measure, "%3": the last value, "%4" and
// "%5": the range's ends).
inline constexpr const char* kTituloForaDoIntervalo = "Valor fora do intervalo";
// With the values 4, Topo, 1001.5, 0 and 999 this reads: "Com 4 itens selecionados, Topo chegaria
// a 1001.5 mm no último deles. Cada medida deve ficar entre 0 e 999 mm."
inline constexpr const char* kIncrementoForaDoIntervalo =
    "Com %1 itens selecionados, %2 chegaria a %3 mm no último deles. Cada medida deve ficar "
    "entre %4 e %5 mm.";

// The one-value dialog until its caller names it.
inline constexpr const char* kLoteLegenda = "Lote XXX";
inline constexpr const char* kLoteInfo = "Info XXX";

// The template list.
inline constexpr const char* kCarregar = "Carregar";
inline constexpr const char* kTemplates = "Templates";
// Carries no placeholder and ends in a space, unlike the texts filled through "%1".
inline constexpr const char* kTotalTemplates = "Total de Templates: ";
// Two placeholders: for example, "Modelo" and "2" give "Modelo (2)".
inline constexpr const char* kEntradaTemplate = "%1 (%2)";
inline constexpr const char* kTituloSelecao = "Seleção";
inline constexpr const char* kSelecioneTemplate = "Selecione um template para carregar.";
inline constexpr const char* kTituloPastaTemplates = "Templates";
// Its one placeholder stands where the text names the folder that was not found.
inline constexpr const char* kPastaTemplatesAusente = "A pasta de templates não foi encontrada: %1";

// The editor's screen.
inline constexpr const char* kGrupoComponentes = "Componentes";
inline constexpr const char* kColunaItens = "Itens";
inline constexpr const char* kGrupoParametros = "Parâmetros de Impressão";
inline constexpr const char* kColunaId = "ID";
inline constexpr const char* kColunaComponente = "Componente";
inline constexpr const char* kColunaTopo = "Topo (mm)";
inline constexpr const char* kColunaEsquerda = "Esq. (mm)";
inline constexpr const char* kColunaAltura = "Altura (mm)";
inline constexpr const char* kColunaLargura = "Larg. (mm)";
inline constexpr const char* kGrupoRodape = "Rodapé de Impressão Textos Informativos";
inline constexpr const char* kDeletar = "Deletar";

// The editor's commands.
inline constexpr const char* kIncluirItens = "Incluir Itens";
inline constexpr const char* kInserirItens = "Inserir Itens Posicionados";
inline constexpr const char* kSelecionarTudo = "Selecionar Tudo";
inline constexpr const char* kDesmarcarTodos = "Desmarcar Todos";
inline constexpr const char* kReordenar = "Reordenar Componentes";
inline constexpr const char* kAtualizarNomes = "Atualizar Nomes Componentes";
inline constexpr const char* kMoverCima = "Mover Bloco Cima";
inline constexpr const char* kMoverBaixo = "Mover Bloco Baixo";
inline constexpr const char* kAplicarLote = "Aplicar Lote";
inline constexpr const char* kIncluindo = "Incluindo parâmetros ...";
inline constexpr const char* kInserindo = "Inserindo parâmetros ...";
inline constexpr const char* kComponenteNaoEncontrado = "Componente não encontrado";
inline constexpr const char* kLoteTopo = "Informe o valor de topo (mm)";
inline constexpr const char* kLoteEsquerda = "Informe o valor de esquerda (mm)";
inline constexpr const char* kLoteAltura = "Informe o valor de altura (mm)";
inline constexpr const char* kLoteLargura = "Informe o valor de largura (mm)";
inline constexpr const char* kTituloDeletarItens = "Deletar itens";
inline constexpr const char* kConfirmarDeletar =
    "Tem certeza que deseja deletar os itens selecionados?";
inline constexpr const char* kTituloItensDeletados = "Itens deletados";
// Filled with 12, this gives "12 itens deletados com sucesso."
inline constexpr const char* kItensDeletados = "%1 itens deletados com sucesso.";
inline constexpr const char* kTituloErroEditar = "Erro ao editar parâmetros";
// Title of the notice shown when an editor window cannot open the catalogue.
inline constexpr const char* kTituloCatalogo = "Catálogo";

// The slip preview.
inline constexpr const char* kVisualizacao = "Visualização";
inline constexpr const char* kImprimir = "Imprimir";
inline constexpr const char* kNaoImprimirBarras =
    "Não imprimir barra de colunas horizontais/verticais";
inline constexpr const char* kImprimirBorda = "Imprimir a borda delimitadora";
// The lines of this sample footer are separated by "<br>" rather than by newline characters.
inline constexpr const char* kRodapeExemplo = "RODAPE<br>INFORMAÇÃO<br>DEZENAS XX XX XX XX XX XX";
inline constexpr const char* kTituloImpressaoTeste = "Impressão de Teste";

// The template commands.
inline constexpr const char* kCriandoTemplate = "Criando template ...";
// Wait message while a template file is imported into a new tab.
inline constexpr const char* kCarregando = "Carregando ...";
// Wait message while the template list dialog is built.
inline constexpr const char* kCarregandoTemplates = "Carregando templates...";
inline constexpr const char* kAtualizandoTemplate = "Atualizando template ...";
// The filter, the mask and the extension go together: kMascaraTemplate is the pattern inside
// kFiltroTemplate.
inline constexpr const char* kFiltroTemplate = "Template Impressão VRM (*.tivrm)";
inline constexpr const char* kMascaraTemplate = "*.tivrm";
// Has no leading dot: ComExtensaoTemplate compares it with QFileInfo's suffix and adds the dot
// itself, and the file dialog takes it as the default suffix.
inline constexpr const char* kExtensaoTemplate = "tivrm";
// Caption for both duplicate-path notices, with kTituloArquivo as their title.
inline constexpr const char* kArquivoJaAberto = "Arquivo já aberto";
inline constexpr const char* kTituloArquivo = "Arquivo";
// Body used when opening a path a tab already holds; kAbertoEmOutraAba is the body when Save As
// targets a path another tab holds.
inline constexpr const char* kAbertoEmUmaAba = "O arquivo já está aberto em uma aba.";
inline constexpr const char* kAbertoEmOutraAba = "O arquivo já está aberto em outra aba.";
// Title both for a file that fails to read as a template and for one that fails to load into a
// tab; the body is the reason given.
inline constexpr const char* kErroImportar = "Erro ao importar template";
// Title used when building the template list, or opening its choice, throws; the body is the
// exception's text.
inline constexpr const char* kErroCarregar = "Erro ao carregar o template";
// Title used when a save fails; the body is the model's last error.
inline constexpr const char* kErroSalvar = "Erro ao salvar o template";
inline constexpr const char* kTituloParametrosRemovidos = "Parâmetros removidos";
// "%1" is the count of dropped parameters, so 2 gives "2 parâmetro(s) foram removidos ..."; the
// message appears only when the count is above zero.
inline constexpr const char* kParametrosRemovidos =
    "%1 parâmetro(s) foram removidos pois não existem mais nos componentes da loteria.";
// Window title of the one-value dialog when it edits the slip's height or width.
inline constexpr const char* kVolanteTamanho = "Volante Tamanho";
inline constexpr const char* kTituloTamanhoVolante = "Tamanho Volante";
// Bodies of the size refusals for values of zero or less, captioned kAltura or kLargura and titled
// kTituloTamanhoVolante.
inline constexpr const char* kAlturaMaiorQueZero = "A altura deve ser maior que zero.";
inline constexpr const char* kLarguraMaiorQueZero = "A largura deve ser maior que zero.";
inline constexpr const char* kTituloTemplateModificado = "Template";
// "%1" takes the tab's caption, so 'Loto 2' gives 'O template "Loto 2" foi modificado ...'. Yes
// saves, No closes without saving, and Cancel keeps the tab.
inline constexpr const char* kTemplateModificado =
    "O template \"%1\" foi modificado. Deseja salvar as alterações?";
inline constexpr const char* kTituloFecharTodos = "Fechar todos";
// Yes here closes every tab without saving; any other answer keeps them all.
inline constexpr const char* kFecharTodosModificados =
    "Existem templates modificados. Deseja fechar todos sem salvar as alterações?";

}  // namespace print::editor_texts
