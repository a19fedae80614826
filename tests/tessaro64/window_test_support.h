/*
 * Builds the windows that the generator tests drive. quietSettings fills GeneratorSettings with
 * fixed answers: a solver path and its extra arguments, 16 GiB of memory, fixed system info and a
 * fixed load sample, so no test depends on the host machine. WindowHandles owns the window and
 * looks up each control by its object name on every call.
 */
#pragma once

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <memory>

#include "find_child.h"
#include "scripted_presenter.h"
#include "tessaro64/core/solver_runner.h"
#include "tessaro64/ui/card_view.h"
#include "tessaro64/ui/tessaro64_app.h"

namespace tessaro64_testing {

// Settings for a window under test: a fixed machine with plenty of memory
// and a load sampler that answers at once.
inline tessaro64::GeneratorSettings quietSettings(const QString& solver, QStringList extra) {
    tessaro64::GeneratorSettings settings;
    settings.solverProgram = solver;
    settings.solverExtraArguments = std::move(extra);
    // 16 GiB is above the 8 GB limit of the memory notice, so a window built from these settings
    // raises no memory dialog on activation.
    settings.totalPhysicalMemory = [] { return std::int64_t{16} << 30; };
    settings.systemInfo = [] {
        return shared::TSystemInfo{"Debian GNU/Linux 12 (bookworm)", "Test CPU", "16,00 GB"};
    };
    // These fractions become bar values of 37 and 52 in the load test.
    settings.loadSampler = [] { return tessaro64::LoadSample{37.9, 52.2}; };
    return settings;
}

// A window and handles on its controls, found by name as a user finds them.
struct WindowHandles {
    // The window lives in a unique_ptr, so destroying the handles destroys the window, and the
    // destruction test expects that to end any solver it started.
    explicit WindowHandles(tessaro64::GeneratorSettings settings)
        : window(std::make_unique<tessaro64::TTessaro64App>(std::move(settings))) {}

    template <typename T>
    T* child(const char* name) const {
        return testing_support::child<T>(*window, name);
    }

    QSpinBox* totalNumeros() const { return child<QSpinBox>("RzSpnEdtTotalNumeros"); }
    QSpinBox* numerosCartao() const { return child<QSpinBox>("RzSpnEdtNumerosCartao"); }
    QSpinBox* garantia() const { return child<QSpinBox>("RzSpnEdtGarantia"); }
    QPushButton* gerarFechamento() const { return child<QPushButton>("RzBitBtnGerarFechamento"); }
    QToolButton* gerar() const { return child<QToolButton>("RzBitBtnGerar"); }
    QProgressBar* indicator() const { return child<QProgressBar>("ActivIndProgresso"); }
    tessaro64::CardView* view() const { return child<tessaro64::CardView>("SynEdtJogos"); }
    tessaro64::SolverRunner* runner() const {
        return child<tessaro64::SolverRunner>("KvCMDTessaro");
    }
    QAction* action(const char* name) const { return child<QAction>(name); }

    // Values go in the order total, card, guarantee; QSpinBox clamps each one to its 1..64 range.
    void setInputs(int x, int y, int z) const {
        totalNumeros()->setValue(x);
        numerosCartao()->setValue(y);
        garantia()->setValue(z);
    }

    std::unique_ptr<tessaro64::TTessaro64App> window;
};

}  // namespace tessaro64_testing
