/*
 * Holds the process-wide presenter choice and the dialog-opening hooks. Every dialog goes through
 * showDialog or chooseFile, which run all hooks in id order and then hand the request to a
 * presenter. With nothing installed, installedPresenter falls back to a QtMessagePresenter created
 * on first use.
 */
#include "shared/ui/message_presenter.h"

#include <map>

#include "shared/ui/qt_message_presenter.h"

namespace shared {
namespace {

QtMessagePresenter& qtPresenter() {
    static QtMessagePresenter presenter;
    return presenter;
}

MessagePresenter* installed = nullptr;

// Keyed by id, so hooks run in the order they were added and each one is removed by the id it got.
std::map<int, std::function<void()>>& openingHooks() {
    static std::map<int, std::function<void()>> hooks;
    return hooks;
}

void runOpeningHooks() {
    // A hook may remove itself while it runs, so walk a copy.
    const auto hooks = openingHooks();
    for (const auto& [id, hook] : hooks) hook();
}

}  // namespace

MessagePresenter* installPresenter(MessagePresenter* presenter) {
    MessagePresenter* previous = installed;
    installed = presenter;
    return previous;
}

MessagePresenter& installedPresenter() {
    return installed != nullptr ? *installed : qtPresenter();
}

int addDialogOpeningHook(std::function<void()> hook) {
    // Ids start at 1 and are never handed out twice in a process.
    static int nextId = 1;
    const int id = nextId++;
    openingHooks().emplace(id, std::move(hook));
    return id;
}

void removeDialogOpeningHook(int id) {
    openingHooks().erase(id);
}

int showDialog(MessagePresenter& presenter, const DialogRequest& request) {
    runOpeningHooks();
    return presenter.present(request);
}

FileDialogAnswer chooseFile(MessagePresenter& presenter, const FileDialogRequest& request) {
    runOpeningHooks();
    return presenter.presentFileDialog(request);
}

int showDialog(const DialogRequest& request) {
    return showDialog(installedPresenter(), request);
}

FileDialogAnswer chooseFile(const FileDialogRequest& request) {
    return chooseFile(installedPresenter(), request);
}

}  // namespace shared
