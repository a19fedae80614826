#pragma once

// Every text the mirror bets plug-in shows: its description, its window and
// its messages.
namespace mirrorcard::texts {

// The plug-in as the host lists it.
inline constexpr const char* kDisplayName = "Mirror Card";
inline constexpr const char* kDescription = "Faz o jogo espelho da Lotomania em diversas opções";

// The one command and the title of the window it opens.
inline constexpr const char* kCaption = "Gerar Números Espelhos Lotomania";
inline constexpr const char* kHeader =
    "Gera os outros 50 números restantes da Lotomania, transformando - as em um espelho.";
inline constexpr const char* kFileLabel = "Informe o arquivo de seu jogo (Formato TXT)";
inline constexpr const char* kModesTitle = "Gerar Espelho";
// In the order of the mirror modes.
inline constexpr const char* kModes[] = {
    "Misto Linha (adiciona cartão espelho, após cada cartão da linha corrente)",
    "Misto Final (adiciona cartão espelho, após o final de todos os cartões)",
    "Espelho (gera apenas os cartões espelhos)",
};
inline constexpr const char* kRun = "&Gerar Espelho";
inline constexpr const char* kNote =
    "Atenção!\r\nOs arquivos são gerados na mesma pasta do arquivo TXT de origem, com o sufixo "
    "(_espelho)";
inline constexpr const char* kFileType = "Arquivo de Texto|*.txt";
inline constexpr const char* kWait = "Criando jogo espelho ... Aguarde";

// Messages.
inline constexpr const char* kNoFileTitle = "Arquivo não selecionado";
inline constexpr const char* kNoFileText =
    "Defina um arquivo para iniciar o processo de geração das dezenas espelho";
inline constexpr const char* kNoModeTitle = "Não Selecionado";
inline constexpr const char* kNoModeText =
    "Selecione o tipo de geração de espelho que deseja gerar";

}  // namespace mirrorcard::texts
