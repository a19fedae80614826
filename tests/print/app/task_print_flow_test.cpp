// The main window's printing commands without a window: the task count of a
// lottery, the block check before the print dialog, and the removal of a
// printed task, with the print dialog played by a function that records what
// it was given.

#include "print/app/task_print_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "shipped_template.h"
#include "test_environment.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using Kind = PrintCommandOutcome::Kind;

// Each test gets a temporary folder with tasks.json inside it, a TaskPrintFlow bound to that path,
// and the shipped Mega-Sena template.
class TaskPrintFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT failing in SetUp ends the test before its body runs, so no test runs without
        // the template.
        megasena = print_test::openShippedTemplate(TLoteria::lMegaSena);
        ASSERT_NE(megasena, nullptr);
    }

    // A task of `loteria` on a new bet file, queued as the host queues it.
    fs::path enfileirar(const char* loteria, const std::string& descricao) {
        // The bet file is named after the description, so descriptions must differ within a test
        // or a later task would overwrite an earlier bet file.
        const fs::path jogos = pasta.path() / (descricao + ".txt");
        testing_support::writeFile(jogos, "01 02 03 04 05 06\r\n");
        // A fresh TTaskManager per insert writes tasks.json as a separate program would. The flow
        // under test must therefore read the file from disk rather than share state with the
        // writer.
        TTaskManager host(tarefas);
        const platform::Status inserida = host.InsertTask(loteria, descricao, jogos.string());
        EXPECT_TRUE(inserida) << inserida.error().message;
        return jogos;
    }

    std::vector<TPairDescArquivo> tarefasMegaSena() const {
        // Reads the Mega-Sena tasks as tasks.json holds them at the moment of the call.
        return TTaskManager(tarefas).ListTasksByLotery("megasena");
    }

    // The print dialog: records each showing and answers `imprime`.
    ShowPrintDialog dialogo(bool imprime) {
        // The lambda captures `this`: it records into this fixture's `mostrados` and must not
        // outlive the fixture.
        return [this, imprime](TemplateModel& projeto, const std::string& arquivoTarefa) {
            mostrados.push_back({&projeto, arquivoTarefa});
            return imprime;
        };
    }

    // Takes the marks of blocks 4 and 5 off the template: a required group is unmet.
    void tirarMarcasDeControle() {
        auto& linhas = megasena->Parametros();
        const auto antes = linhas.size();
        // A line is dropped only when its Id equals the decimal text of a block-4 or block-5
        // component's Id. Lines with no matching component stay.
        std::erase_if(linhas, [&](const TLinhaParametro& linha) {
            const TComponenteItem* item = nullptr;
            for (const TComponenteItem& componente : megasena->FComponentes())
                if (std::to_string(componente.Id) == linha.Id) item = &componente;
            return item != nullptr && (item->IdBloco == 4 || item->IdBloco == 5);
        });
        // Guards against a test passing only because the sample had no such marks to remove.
        ASSERT_LT(linhas.size(), antes) << "the sample template has marks of blocks 4 and 5";
    }

    struct Mostrado {
        const TemplateModel* projeto;
        std::string arquivoTarefa;
    };

    testing_support::TemporaryFolder pasta;
    const fs::path tarefas = pasta.path() / "tasks.json";
    // Built after `tarefas`, which it uses; members initialize in declaration order, so these
    // declarations must keep their order.
    TaskPrintFlow fluxo{tarefas};
    std::unique_ptr<TemplateModel> megasena;
    std::vector<Mostrado> mostrados;
};

TEST_F(TaskPrintFlowTest, CountsALotterysTasksFromTheFileAsItIsNow) {
    // Before anything is queued there is no file, and the count is nullopt rather than 0.
    EXPECT_EQ(fluxo.ContarTarefasLoteria(5), std::nullopt) << "no tasks file yet";
    enfileirar("quina", "quina-1");
    enfileirar("megasena", "mega");
    enfileirar("quina", "quina-2");
    struct Caso {
        int loteria;
        int tarefas;
    };
    // Two quina tasks count under 5 and one megasena task under 1. Once the file exists, every
    // other id, including 0, 10 and -1, gives 0 rather than nullopt.
    for (const Caso caso :
         {Caso{5, 2}, Caso{1, 1}, Caso{2, 0}, Caso{0, 0}, Caso{10, 0}, Caso{-1, 0}}) {
        SCOPED_TRACE(caso.loteria);
        EXPECT_EQ(fluxo.ContarTarefasLoteria(caso.loteria), caso.tarefas);
    }
    // Deleting the file brings nullopt back, so the count rereads the file on each call.
    fs::remove(tarefas);
    EXPECT_EQ(fluxo.ContarTarefasLoteria(5), std::nullopt);

    // A flow with an empty path behaves as if no file exists.
    TaskPrintFlow semPasta{fs::path()};
    EXPECT_EQ(semPasta.ContarTarefasLoteria(5), std::nullopt);
}

TEST_F(TaskPrintFlowTest, APrintedTaskIsRemovedWithItsBetFileAndServesOneRunOnly) {
    const fs::path primeira = enfileirar("megasena", "primeira");
    const fs::path segunda = enfileirar("megasena", "segunda");
    // Makes the second task's bet file the one the next print uses.
    fluxo.EscolherTarefa({segunda.string(), 1});
    const PrintCommandOutcome desfecho =
        fluxo.ImprimirJogos(*megasena, megasena->FSQLite(), dialogo(true));

    EXPECT_EQ(desfecho.kind, Kind::Shown);
    ASSERT_EQ(mostrados.size(), 1u);
    EXPECT_EQ(mostrados[0].projeto, megasena.get());
    EXPECT_EQ(mostrados[0].arquivoTarefa, segunda.string());
    // A dialog that reports printing removes the chosen bet file and its entry and leaves the
    // other task untouched.
    EXPECT_FALSE(fs::exists(segunda));
    EXPECT_TRUE(fs::exists(primeira));
    EXPECT_EQ(tarefasMegaSena(), (std::vector<TPairDescArquivo>{{"primeira", primeira.string()}}));

    // The choice serves one run only. The next ImprimirJogos shows the dialog with an empty task
    // path and removes nothing.
    EXPECT_TRUE(fluxo.ArquivoTarefa().empty());
    EXPECT_EQ(fluxo.ImprimirJogos(*megasena, megasena->FSQLite(), dialogo(true)).kind, Kind::Shown);
    ASSERT_EQ(mostrados.size(), 2u);
    EXPECT_TRUE(mostrados[1].arquivoTarefa.empty()) << "the next print has no task";
    EXPECT_EQ(tarefasMegaSena().size(), 1u);
}

TEST_F(TaskPrintFlowTest, ATaskIsKeptWhenItsFileWasNotPrinted) {
    const fs::path tarefa = enfileirar("megasena", "tarefa");
    const std::string antes = testing_support::readFile(tarefas);
    // The dialog here answers false, meaning nothing was printed.
    fluxo.EscolherTarefa({tarefa.string(), 0});
    EXPECT_EQ(fluxo.ImprimirJogos(*megasena, megasena->FSQLite(), dialogo(false)).kind,
              Kind::Shown);
    ASSERT_EQ(mostrados.size(), 1u);
    // An unprinted task leaves tasks.json identical to what it was before the run.
    EXPECT_EQ(testing_support::readFile(tarefas), antes);
    EXPECT_TRUE(fs::exists(tarefa));
    EXPECT_TRUE(fluxo.ArquivoTarefa().empty());
}

TEST_F(TaskPrintFlowTest, AMissingBlockGroupStopsBeforeTheDialogAndDropsTheTask) {
    const fs::path tarefa = enfileirar("megasena", "tarefa");
    // The template is trimmed before the print, so the block check fails before the dialog is
    // reached.
    tirarMarcasDeControle();
    fluxo.EscolherTarefa({tarefa.string(), 0});
    const PrintCommandOutcome desfecho =
        fluxo.ImprimirJogos(*megasena, megasena->FSQLite(), dialogo(true));

    EXPECT_EQ(desfecho.kind, Kind::MissingBlocks);
    // The report is a block header followed by the missing group names, each indented by two
    // spaces.
    EXPECT_EQ(desfecho.missingBlocks,
              (std::vector<std::string>{"Bloco 1:", "  - Marcas de Sincronismo",
                                        "  - Marcas de Controle"}));
    EXPECT_TRUE(mostrados.empty());
    // Even a refused print clears the choice, while the task itself stays queued.
    EXPECT_TRUE(fluxo.ArquivoTarefa().empty());
    EXPECT_EQ(tarefasMegaSena().size(), 1u);
}

TEST_F(TaskPrintFlowTest, FailuresAreReportedWithTheirReasonAndDropTheTask) {
    const fs::path tarefa = enfileirar("megasena", "tarefa");
    struct Caso {
        const char* nome;
        TSQLiteHelper* catalogo;
        ShowPrintDialog dialogo;
        std::string motivo;
    };
    // A null catalogue fails before the dialog, with the lottery id in the reason. A throwing
    // dialog's exception text becomes the reason.
    const Caso casos[] = {
        {"no catalogue", nullptr, dialogo(true),
         "Loteria não encontrada no banco de dados (id 1)."},
        {"the dialog throws", megasena->FSQLite(),
         [](TemplateModel&, const std::string&) -> bool {
             throw std::runtime_error("falha ao desenhar");
         },
         "falha ao desenhar"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The choice is made again on each pass, because every failure clears it.
        fluxo.EscolherTarefa({tarefa.string(), 0});
        const PrintCommandOutcome desfecho =
            fluxo.ImprimirJogos(*megasena, caso.catalogo, caso.dialogo);
        EXPECT_EQ(desfecho.kind, Kind::Failed);
        EXPECT_EQ(desfecho.reason, caso.motivo);
        EXPECT_TRUE(fluxo.ArquivoTarefa().empty());
    }
    // Nothing is recorded: the first case fails before any dialog, and the second uses its own
    // lambda instead of dialogo().
    EXPECT_TRUE(mostrados.empty());
    EXPECT_TRUE(fs::exists(tarefa));
}

TEST_F(TaskPrintFlowTest, APrintedTaskThatCannotBeRemovedIsReported) {
    const fs::path tarefa = enfileirar("megasena", "tarefa");
    fluxo.EscolherTarefa({tarefa.string(), 0});
    // The host left the file unreadable as JSON: nothing may be written.
    const PrintCommandOutcome desfecho = fluxo.ImprimirJogos(
        *megasena, megasena->FSQLite(), [&](TemplateModel&, const std::string&) {
            // The dialog truncates tasks.json mid-run. The removal after a successful print then
            // finds JSON it cannot parse, and must leave both the bet file and the truncated text
            // as they were.
            testing_support::writeFile(tarefas, "{\"tarefas\":");
            return true;
        });
    EXPECT_EQ(desfecho.kind, Kind::TaskNotRemoved);
    EXPECT_FALSE(desfecho.reason.empty());
    EXPECT_TRUE(fs::exists(tarefa));
    EXPECT_EQ(testing_support::readFile(tarefas), "{\"tarefas\":");
}

}  // namespace
}  // namespace print
