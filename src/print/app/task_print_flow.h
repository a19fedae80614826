#pragma once

// The main window's printing commands without their widgets: the count of a
// lottery's tasks in tasks.json, the print task the user chose, the check
// that every block group a lottery requires has a placed mark, and the
// removal of a task once its bet file was printed. The window shows the
// dialogs and tells the user what the flow reports.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "print/core/sqlite_helper.h"
#include "print/core/task_manager.h"
#include "print/core/template_model.h"

namespace print {

// A print task the user chose: its bet file and its position in the
// lottery's list.
struct TarefaEscolhida {
    std::string arquivo;
    int indice = -1;
};

// How one "Imprimir Jogos" ended, for the window to tell the user.
struct PrintCommandOutcome {
    enum class Kind {
        Shown,           // the print dialog was shown; printed or not
        MissingBlocks,   // a required block group has no placed mark: `missingBlocks`
        Failed,          // the lottery's rules could not be read, or the run failed: `reason`
        TaskNotRemoved,  // the task's file was printed, the task stays listed: `reason`
    };
    Kind kind = Kind::Shown;
    std::vector<std::string> missingBlocks;  // the report's lines
    std::string reason;                      // Portuguese, for the user
};

// Shows the print dialog for `projeto`, which loads the print task's bet file
// `ArquivoTarefa` by itself when it is not empty. True when that task's file
// was printed.
using ShowPrintDialog =
    std::function<bool(TemplateModel& projeto, const std::string& ArquivoTarefa)>;

class TaskPrintFlow {
public:
    // `ArquivoJSON` is tasks.json; empty when the data folder is unknown, and
    // then no lottery has tasks.
    explicit TaskPrintFlow(std::filesystem::path ArquivoJSON);

    const std::filesystem::path& ArquivoJSON() const { return FArquivoJSON; }

    // The tasks that tasks.json holds for a catalogue lottery id (1 to 9; any
    // other id has none), read again; none when there is no tasks file.
    std::optional<int> ContarTarefasLoteria(int LoteriaID);

    // The task chosen in the tasks window serves the next print only.
    void EscolherTarefa(TarefaEscolhida tarefa);
    void LimparTarefaSelecionada();
    const std::string& ArquivoTarefa() const { return FTarefa.arquivo; }

    // "Imprimir Jogos" for `projeto` with the lottery rules of `catalogo`:
    // when a required block group lacks a placed mark nothing is shown;
    // otherwise the print dialog is, and a chosen task whose file it printed
    // is removed with its bet file. The chosen task is dropped whatever
    // happens.
    PrintCommandOutcome ImprimirJogos(TemplateModel& projeto, TSQLiteHelper* catalogo,
                                      const ShowPrintDialog& mostrarDialogo);

private:
    PrintCommandOutcome ImprimirProjeto(TemplateModel& projeto, TSQLiteHelper* catalogo,
                                        const ShowPrintDialog& mostrarDialogo);
    PrintCommandOutcome RemoverTarefaImpressa(const TemplateModel& projeto);

    std::filesystem::path FArquivoJSON;
    std::unique_ptr<TTaskManager> Manager;
    TarefaEscolhida FTarefa;
};

}  // namespace print
