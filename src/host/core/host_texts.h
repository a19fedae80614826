/*
 * Holds the host's Portuguese texts as UTF-8 character arrays: menu and dialog captions,
 * message-box titles and bodies, reasons a plug-in was not loaded or a command failed, and the
 * command-line usage texts. Being inline constexpr, each array is one object shared by every file
 * that includes the header. The bytes are UTF-8, so code turns them into QString with fromUtf8, as
 * text() in the plug-in loader and parseHostArguments do; any other decoding would garble the
 * accented letters.
 */
#pragma once

// Every text the host program shows or prints, in one place, so the window,
// the command line and their tests read the same strings.
namespace host::texts {

inline constexpr char appTitle[] = "Velmora Devezezevize";

inline constexpr char menuArquivo[] = "Arquivo";
inline constexpr char menuEnviarImpressao[] = "Enviar para impressão...";
inline constexpr char menuSair[] = "Sair";
inline constexpr char menuPlugins[] = "Plug-ins";
inline constexpr char nenhumPlugin[] = "Nenhum plug-in carregado";
inline constexpr char escolhaComando[] = "Escolha um comando no menu Plug-ins.";

inline constexpr char captionErro[] = "Erro";
inline constexpr char captionAviso[] = "Aviso";
inline constexpr char captionInformacao[] = "Informação";
inline constexpr char hostJaAberto[] = "O Velmora Devezezevize já está aberto";
inline constexpr char fecheOutraJanela[] =
    "Feche a outra janela do programa (ou espere o vrm_tools terminar) e tente de novo.";
inline constexpr char falhaAoAbrir[] = "Não foi possível abrir o Velmora Devezezevize";
// Ends with a colon and a blank, ready for a reason to follow.
inline constexpr char pastasNaoCriadas[] =
    "Não foi possível criar as pastas do Velmora Devezezevize nos documentos: ";
inline constexpr char pluginsNaoCarregados[] = "Alguns plug-ins não foram carregados";
// %1 is a QString::arg placeholder.
inline constexpr char falhaNoComando[] = "Falha no comando \"%1\"";

inline constexpr char tituloEnviarImpressao[] = "Enviar para impressão";
inline constexpr char arquivoDeJogos[] = "Arquivo de jogos:";
inline constexpr char procurar[] = "Procurar...";
inline constexpr char loteria[] = "Loteria:";
inline constexpr char descricao[] = "Descrição:";
inline constexpr char tiposArquivoTexto[] = "Arquivo de Texto (*.txt)";
inline constexpr char escolhaArquivo[] = "Escolha o arquivo de jogos.";
inline constexpr char tarefaEnviada[] = "Tarefa enviada para impressão";
// %1 is a QString::arg placeholder; the newline puts it on a line of its own.
inline constexpr char copiaEm[] = "O VRM Print imprimirá a cópia em:\n%1";
inline constexpr char falhaEnvio[] = "Não foi possível enviar a tarefa para impressão";

// Why a plug-in file was not loaded, or a command did not run.
inline constexpr char naoEBiblioteca[] = "o arquivo não é uma biblioteca";
// The adjacent literals join into one array.
inline constexpr char bibliotecaNaoCarregada[] =
    "a biblioteca não pôde ser carregada (falta uma biblioteca de que ela depende, ou foi feita "
    "para outro sistema)";
// The loader fills %1 with the missing exported symbol, InfoPlugin or RegisterPlugin.
inline constexpr char faltaFuncaoExportada[] = "não é um plug-in: falta a função exportada %1";
inline constexpr char semObjeto[] = "o plug-in não criou o seu objeto (RegisterPlugin)";
inline constexpr char outraVersaoInterface[] =
    "o plug-in foi feito para outra versão da interface de plug-ins";
// The loader fills %1 with the name of the first null function in the plug-in's table.
inline constexpr char faltaFuncaoTabela[] = "a tabela do plug-in não tem a função %1";
// %1 is the count the plug-in declared and %2 is kMostPluginCommands.
inline constexpr char comandosDemais[] =
    "o plug-in declara %1 comandos, fora do que se aceita (de 0 a %2)";
inline constexpr char falhaAoCarregar[] = "o plug-in falhou ao ser carregado";
inline constexpr char naoInicializado[] = "o plug-in não foi inicializado";
inline constexpr char semEsseComando[] = "o plug-in não tem esse comando";
inline constexpr char comandoFalhou[] = "o comando falhou";
// %1 receives the unrecognised answer code from Execute.
inline constexpr char codigoDesconhecido[] = "o plug-in respondeu com um código desconhecido (%1)";
inline constexpr char erroInesperado[] = "o plug-in falhou por um erro inesperado";

// Ends with a newline, so it can be written out as it stands.
inline constexpr char uso[] =
    "Uso: velmora_devezezevize [--list | --queue <loteria> <arquivo de jogos> [<descrição>]]\n";
inline constexpr char opcaoDesconhecida[] = "Opção desconhecida: %1";
inline constexpr char listSemArgumentos[] = "--list não aceita argumentos";
inline constexpr char queueArgumentos[] =
    "--queue precisa da loteria e do arquivo de jogos, e aceita uma descrição";

}  // namespace host::texts
