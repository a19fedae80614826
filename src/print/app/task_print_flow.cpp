/*
 * Runs the print command's steps apart from the widgets: counting a lottery's tasks in the tasks
 * file, holding the chosen task, checking the required block groups, showing the print dialog
 * through a callback and deleting the printed task. ImprimirJogos wraps ImprimirProjeto, turns
 * exceptions into a Failed outcome and clears the chosen task after every run.
 */
#include "print/app/task_print_flow.h"

#include <exception>
#include <system_error>
#include <utility>

#include "print/app/missing_blocks.h"
#include "print/core/vrm_functions.h"

namespace print {

using Kind = PrintCommandOutcome::Kind;

TaskPrintFlow::TaskPrintFlow(std::filesystem::path ArquivoJSON)
    : FArquivoJSON(std::move(ArquivoJSON)) {
    // An empty path leaves Manager null; task counts are then none and no task is removed.
    if (!FArquivoJSON.empty()) Manager = std::make_unique<TTaskManager>(FArquivoJSON);
}

std::optional<int> TaskPrintFlow::ContarTarefasLoteria(int LoteriaID) {
    std::error_code erro;
    if (Manager == nullptr || !std::filesystem::exists(FArquivoJSON, erro)) return std::nullopt;
    const std::string chave = ChaveLoteriaTarefas(LoteriaID);
    // A lottery id with no tasks key counts zero without touching the file.
    if (chave.empty()) return 0;
    // A file that cannot be read now counts what Refresh leaves: the tasks
    // read before (a half-written file) or none; the next poll reads again.
    static_cast<void>(Manager->Refresh());
    return Manager->GetTaskCount(chave);
}

void TaskPrintFlow::EscolherTarefa(TarefaEscolhida tarefa) {
    FTarefa = std::move(tarefa);
}

void TaskPrintFlow::LimparTarefaSelecionada() {
    FTarefa = {};
}

PrintCommandOutcome TaskPrintFlow::ImprimirJogos(TemplateModel& projeto, TSQLiteHelper* catalogo,
                                                 const ShowPrintDialog& mostrarDialogo) {
    PrintCommandOutcome desfecho;
    try {
        desfecho = ImprimirProjeto(projeto, catalogo, mostrarDialogo);
    } catch (const std::exception& erro) {
        desfecho = {Kind::Failed, {}, erro.what()};
    }
    LimparTarefaSelecionada();
    return desfecho;
}

PrintCommandOutcome TaskPrintFlow::ImprimirProjeto(TemplateModel& projeto, TSQLiteHelper* catalogo,
                                                   const ShowPrintDialog& mostrarDialogo) {
    TLoteriaInfo info;
    if (const platform::Status lido = CarregarInfoLoteria(catalogo, projeto.LoteriaID, info); !lido)
        return {Kind::Failed, {}, lido.error().message};
    std::vector<std::string> relatorio = RelatorioBlocosFaltantes(
        info.ParametrosIniciais, projeto.Parametros(), projeto.FComponentes());
    if (!relatorio.empty()) return {Kind::MissingBlocks, std::move(relatorio), {}};
    const bool impressa = mostrarDialogo(projeto, FTarefa.arquivo);
    // With no chosen task, or when nothing was printed, the outcome is Shown and no task is
    // removed.
    if (FTarefa.arquivo.empty() || !impressa) return {};
    return RemoverTarefaImpressa(projeto);
}

// The task goes only while the list still names its file.
PrintCommandOutcome TaskPrintFlow::RemoverTarefaImpressa(const TemplateModel& projeto) {
    if (Manager == nullptr) return {};
    // The task is named by lottery key, index and file; a failed DeleteTask becomes TaskNotRemoved
    // with its message.
    const platform::Result<bool> removida = Manager->DeleteTask(
        ChaveLoteriaTarefas(projeto.LoteriaID), FTarefa.indice, FTarefa.arquivo);
    if (removida) return {};
    return {Kind::TaskNotRemoved, {}, removida.error().message};
}

}  // namespace print
