#pragma once

// The texts of the print manager's main window, in one place, so the window
// and its tests use the same strings. "%1", "%2", ... are filled by
// print::texts::fillText.

namespace print::app_texts {

// Captions: "%1 %2" with the program's name (texts::kNomeProduto) and version.
inline constexpr const char* kVersaoPrograma = "1.0";
inline constexpr const char* kVersaoCompleta = "1.0.0.0";
inline constexpr const char* kTituloPrograma = "%1 %2";

// Tab captions: name, version, lottery, then the file name and the mark.
inline constexpr const char* kTituloAba = "%1 - %2 - [%3]";
inline constexpr const char* kSeparadorArquivo = " | ";
inline constexpr const char* kMarcaModificado = " *";

// The status pane of the active template's slip size, and its hint.
inline constexpr const char* kVolanteTamanho = "Volante %1 mm (Altura) x %2 mm (Largura)";
inline constexpr const char* kDicaVolante = "Clique com botão direito para editar os valores";

// Menus, actions and toolbar buttons.
inline constexpr const char* kMenuTemplate = "Template";
inline constexpr const char* kMenuImpressao = "Impressão";
inline constexpr const char* kMenuAjuda = "Ajuda";
inline constexpr const char* kNovo = "Novo";
inline constexpr const char* kAbrir = "Abrir";
inline constexpr const char* kCarregar = "Carregar";
inline constexpr const char* kSalvar = "Salvar";
inline constexpr const char* kSalvarComo = "Salvar Como";
inline constexpr const char* kEditarInformacoes = "Editar Informações";
inline constexpr const char* kVisualizar = "Visualizar";
inline constexpr const char* kFechar = "Fechar";
inline constexpr const char* kFecharTodos = "Fechar Todos";
inline constexpr const char* kSair = "Sair";
inline constexpr const char* kImprimirJogos = "Imprimir Jogos";
inline constexpr const char* kImprimir = "Imprimir";
inline constexpr const char* kTarefasVRM = "Tarefas VRM";
inline constexpr const char* kAjuda = "Ajuda";
inline constexpr const char* kAtualizar = "Atualizar";
inline constexpr const char* kHistoria = "História";
inline constexpr const char* kSobre = "Sobre";
inline constexpr const char* kAlterarAltura = "Alterar Altura";
inline constexpr const char* kAlterarLargura = "Alterar Largura";
inline constexpr const char* kListaAbas = "Templates abertos";

// The check of the required block groups before printing.
inline constexpr const char* kBlocosFaltantesLegenda = "Blocos Faltantes";
inline constexpr const char* kBlocosFaltantesTitulo =
    "É necessário ter pelo menos um item dos seguintes blocos:";
inline constexpr const char* kBlocoFaltante = "Bloco %1:";
inline constexpr const char* kGrupoFaltante = "  - %1";
inline constexpr const char* kBlocoSemComponentes = "  - Bloco sem componentes identificados";

// Printing and the print tasks.
inline constexpr const char* kErroImprimirJogos = "Erro ao imprimir jogos";
inline constexpr const char* kTarefasLegenda = "Tarefas";
inline constexpr const char* kSemTarefas = "Não existem tarefas de impressão";
// A printed task that could not be taken off the list ("%1": the reason).
inline constexpr const char* kTarefaNaoRemovida =
    "Os jogos da tarefa foram impressos, mas a tarefa não pôde ser removida da lista: %1";

// The question before closing with modified templates.
inline constexpr const char* kConfirmacaoLegenda = "Confirmação";
inline constexpr const char* kSairTitulo = "Sair";
inline constexpr const char* kSairSemSalvar =
    "Existem templates modificados. Deseja sair sem salvar as alterações?";

// A catalogue that cannot be opened at start: the window stays usable
// without printing. "%1" is the reason.
inline constexpr const char* kCatalogoIndisponivelTitulo =
    "O banco de dados de loterias não pôde ser aberto";
inline constexpr const char* kCatalogoIndisponivel =
    "%1\n\nOs templates podem ser abertos e consultados, mas a impressão de jogos e de tarefas "
    "fica desativada até que o programa seja reiniciado com o banco de dados disponível.";

}  // namespace print::app_texts
