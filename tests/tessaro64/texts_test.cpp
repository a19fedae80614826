// The generator's texts that were written down word for word for the
// product, against those literals.

#include <gtest/gtest.h>

#include <string>

#include "tessaro64/core/tessaro64_texts.h"
#include "text_literals.h"

namespace tessaro64 {
namespace {

// Each text constant is compared with its literal through expectTextsMatchLiterals, so any change
// to a visible word, accent or punctuation mark fails here.
TEST(GeneratorTexts, MatchTheirLiterals) {
    // The filter is checked as filtroTexto and mascaraTexto joined by "|"; the window tests
    // compare the first part with the save dialog's type name.
    const std::string exportFilter = std::string(texts::filtroTexto) + "|" + texts::mascaraTexto;
    // Each pair lists the constant first and the expected text second. Texts the window fills with
    // arguments, such as geradorCodigoSaida and falhaExportacao, are not listed and are checked
    // through the window tests.
    testing_support::expectTextsMatchLiterals({
        {texts::appTitle, "Tessaro 64"},
        {texts::grupoConfiguracoes, "Configurações"},
        {texts::totalNumeros, "Total Números:"},
        {texts::numerosCartao, "Números Cartão:"},
        {texts::garantia, "Garantia:"},
        {texts::gerarFechamento, "Gerar Fechamento"},
        {texts::cancelarFechamento, "Cancelar Fechamento"},
        {texts::memoria, "Memória"},
        {texts::cpu, "CPU"},
        {texts::verificarAtualizacoes, "Verificar Atualizações"},
        {texts::menuFechamento, "Fechamento"},
        {texts::menuSair, "Sair"},
        {texts::menuSobre, "Sobre"},
        {texts::menuAtualizar, "Atualizar"},
        {texts::menuVersao, "Versão"},
        {texts::categoriaAcoes, "Fechamento"},
        {texts::acaoGerar, "Gerar"},
        {texts::acaoParar, "Parar"},
        {texts::acaoResetar, "Resetar"},
        {texts::acaoExportar, "Exportar"},
        {texts::tituloMemoria, "Memória"},
        {texts::avisoMemoria,
         "Para utilizar o Tessaro 64, é recomendada uma memória RAM de pelo menos 8GB. Embora seja "
         "possível usar com menos, o fechamento dos conjuntos desejados pode não ser concluído "
         "corretamente"},
        {texts::tituloQuantidade, "Quantidade"},
        {texts::tresIguais, "A quantidade de valores de fechamento não pode serem os 3 iguais"},
        {texts::cartaoMaiorQueConjunto,
         "A quantidade de números no cartão não pode ser maior que o conjunto de números"},
        {texts::garantiaMaiorQueCartao,
         "A quantidade de garantia não pode ser maior que o total de números no cartão"},
        {texts::tituloCancelar, "Cancelar Operação"},
        {texts::perguntaCancelar, "Tem certeza que deseja cancelar essa operação?"},
        {texts::tituloExportar, "Exportar"},
        {texts::extensaoTexto, "txt"},
        {texts::tituloExportacao, "Exportação"},
        {texts::semItens, "Não há como exportar sem itens"},
        {texts::threadNaoTerminou, "Thread não terminou no tempo esperado"},
        {exportFilter, "Arquivo de texto (*.txt)|*.txt"},
    });
}

}  // namespace
}  // namespace tessaro64
