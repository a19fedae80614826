#pragma once

// TemplateModel: one template as its editor tab holds it (the logic behind
// the template editor): the lottery's catalogue components, the header, the
// footer box and the placed-mark rows with their measure texts, and the
// operations ListarComponentes, SalvarTemplate, CarregarTemplate,
// SincronizarComponentes and SetModificado. It opens no window: messages go
// out through OnAviso, the main window is reached through IMainForm.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/core/main_form.h"
#include "print/core/sqlite_helper.h"
#include "print/core/template_file.h"
#include "print/core/vrm_types.h"

namespace print {

// One placed-mark row, as the editor's list shows it. Measures are texts in
// the row forms of measure_text.h with the model's decimal separator.
struct TLinhaParametro {
    std::string Id;      // the component's id in decimal
    std::string Rotulo;  // "<descricao> - [<grupo>]"
    int ImagemIndex = 0;
    std::string Topo;
    std::string Esquerda;
    std::string Altura;
    std::string Largura;

    bool operator==(const TLinhaParametro&) const = default;
};

enum class TTipoAviso { Informacao, Aviso, Erro };

// A message for the user, shown by the window that owns the model.
struct TAvisoTemplate {
    TTipoAviso Tipo = TTipoAviso::Informacao;
    std::string Legenda;  // window caption
    std::string Titulo;
    std::string Texto;
};

class TemplateModel {
public:
    using TModificadoEvent = std::function<void(TemplateModel& sender, bool modificado)>;

    // `conexao` may be null when the catalogue could not be opened; the
    // component list then stays empty. `separadorDecimal` is the user's
    // decimal separator, used by every measure text of the rows.
    TemplateModel(std::unique_ptr<TSQLiteHelper> conexao, std::string separadorDecimal);

    // Set by the creator.
    int LoteriaID = -1;
    IMainForm* FormPrincipal = nullptr;
    std::string Arquivo;
    TValoresTemplate ValoresTemplate;

    // Fired by SetModificado with the new value, also when it did not change.
    // Starts as the model's own handler, which marks the tab modified.
    TModificadoEvent OnModificadoChange;
    // Receives the messages of ListarComponentes and SalvarTemplate.
    std::function<void(const TAvisoTemplate&)> OnAviso;

    TSQLiteHelper* FSQLite() const { return FConexao.get(); }
    const std::vector<TComponenteItem>& FComponentes() const { return FComponentesLista; }
    // The distinct component groups in order of first appearance.
    std::vector<std::string> GruposComponentes() const;

    std::vector<TLinhaParametro>& Parametros() { return FParametros; }
    const std::vector<TLinhaParametro>& Parametros() const { return FParametros; }
    const std::string& SeparadorDecimal() const { return FSeparador; }

    // The footer box; each value is kept rounded to two decimals within
    // kMenorMedida to kMaiorMedida. A change of any value sets Modificado.
    const TRodapeJogo& Rodape() const { return FRodape; }
    void DefinirRodape(const TRodapeJogo& rodape);

    bool Modificado() const { return FModificado; }
    void SetModificado(bool valor);

    // Count labels: "Total de Componentes: N" and "Total de Parâmetros: N".
    const std::string& RotuloTotalComponentes() const { return FRotuloComponentes; }
    const std::string& RotuloTotalParametros() const { return FRotuloParametros; }
    void AtualizarTotalParametros();

    // Reloads FComponentes for LoteriaID; an empty list is announced through OnAviso.
    void ListarComponentes();

    // Writes the template file (temporary file, then rename). Refuses
    // without a catalogue connection or a lottery id of 1 to 9; rows whose component the catalogue
    // no longer has are left out and their count announced. Modificado and Arquivo are left to the
    // caller. False on failure, see UltimoErro.
    bool SalvarTemplate(const std::string& caminho);

    // Loads header, slip size, footer and rows from a file. On failure the
    // template stays as it was and UltimoErro tells why.
    bool CarregarTemplate(const std::string& caminho);

    // Deletes the rows whose id matches no component; returns how many.
    int SincronizarComponentes();

    // The message of the last failed save or load.
    const std::string& UltimoErro() const { return FUltimoErro; }

    // The row for a component added from the catalogue: top and left 0,
    // the component's default size.
    TLinhaParametro LinhaDoComponente(const TComponenteItem& componente) const;

    // The row label of a component ("%s - [%s]").
    static std::string RotuloComponente(const std::string& descricao, const std::string& grupo);

    // The template as the file would hold it, and how many rows were left
    // out because their component is unknown.
    TTemplateArquivo MontarArquivo(int& descartados) const;

private:
    void QuandoModificado(bool valor);
    const TComponenteItem* ComponentePorId(int id) const;
    void Avisar(TTipoAviso tipo, const std::string& legenda, const std::string& titulo,
                const std::string& texto) const;
    void AtualizarTotalComponentes();
    // Announces why a save was refused; always false.
    bool RecusarGravacao(const std::string& motivo);

    std::unique_ptr<TSQLiteHelper> FConexao;
    std::string FSeparador;
    bool FModificado = false;
    std::vector<TComponenteItem> FComponentesLista;
    std::vector<TLinhaParametro> FParametros;
    TRodapeJogo FRodape;
    std::string FRotuloComponentes;
    std::string FRotuloParametros;
    std::string FUltimoErro;
};

}  // namespace print
