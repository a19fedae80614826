/*
 * Holds the Portuguese texts shown by the update check, the download dialog and the about box as
 * constexpr character arrays. A caller fills the %1 and %2 placeholders in some of them before
 * showing the text.
 */
#pragma once

// The texts of the update check, the download dialog and the about box,
// shared by the generator and the print manager.
namespace shared::texts {

inline constexpr char tituloAtualizacao[] = "Atualização";
inline constexpr char ultimaVersao[] = "Você já está utilizando a última versão do sistema";
// %1 receives the detail of why the check failed.
inline constexpr char falhaVerificacao[] = "Não foi possível verificar se há atualização: %1";

// This holds the same text as botaoAtualizar, but the two are separate constants, so changing one
// leaves the other alone.
inline constexpr char dialogoAtualizar[] = "Atualizar";
inline constexpr char baixandoPacotes[] = "Baixando pacotes de atualização ....";
// This takes two placeholders: %1 follows the version label and %2 follows the dash.
inline constexpr char versaoData[] = "Versão: %1 - %2";
inline constexpr char botaoAtualizar[] = "Atualizar";
inline constexpr char botaoFechar[] = "Fechar";
inline constexpr char botaoCancelar[] = "Cancelar";
inline constexpr char perguntaCancelar[] = "Tem certeza que deseja cancelar a atualização?";
inline constexpr char pastaNaoCriada[] = "Não foi possível criar o diretório de atualização";
inline constexpr char erroAtualizacao[] = "Ocorreu erro no processo de atualização %1";
inline constexpr char atualizacaoCancelada[] = "A atualização foi cancelada";
inline constexpr char threadNaoTerminou[] = "Thread não terminou no tempo esperado";
inline constexpr char atualizadorNaoIniciou[] = "Não foi possível iniciar a atualização: %1";

inline constexpr char sobre[] = "Sobre";
inline constexpr char versaoLinha[] = "Versão: %1";
inline constexpr char dataLinha[] = "Data: %1";

}  // namespace shared::texts
