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
inline constexpr char pluginsNaoCarregados[] = "Alguns plug-ins não foram carregados";
inline constexpr char falhaNoComando[] = "Falha no comando \"%1\"";

inline constexpr char tituloEnviarImpressao[] = "Enviar para impressão";
inline constexpr char arquivoDeJogos[] = "Arquivo de jogos:";
inline constexpr char procurar[] = "Procurar...";
inline constexpr char loteria[] = "Loteria:";
inline constexpr char descricao[] = "Descrição:";
inline constexpr char tiposArquivoTexto[] = "Arquivo de Texto (*.txt)";
inline constexpr char escolhaArquivo[] = "Escolha o arquivo de jogos.";
inline constexpr char tarefaEnviada[] = "Tarefa enviada para impressão";
inline constexpr char copiaEm[] = "O VRM Print imprimirá a cópia em:\n%1";
inline constexpr char falhaEnvio[] = "Não foi possível enviar a tarefa para impressão";

inline constexpr char uso[] =
    "Uso: velmora_devezezevize [--list | --queue <loteria> <arquivo de jogos> [<descrição>]]\n";
inline constexpr char opcaoDesconhecida[] = "Opção desconhecida: %1";
inline constexpr char listSemArgumentos[] = "--list não aceita argumentos";
inline constexpr char queueArgumentos[] =
    "--queue precisa da loteria e do arquivo de jogos, e aceita uma descrição";

}  // namespace host::texts
