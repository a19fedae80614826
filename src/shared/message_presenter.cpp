/*
 * Sends every dialog through one presenter: the last one installed, or else a Qt presenter built
 * on first use. Before each message or file dialog, the registered opening hooks run in the order
 * of their ids, which is also the order they were added.
 */
#include "shared/message_presenter.h"

#include <map>

#include "shared/qt_message_presenter.h"

namespace shared {
namespace {

QtMessagePresenter& qtPresenter() {
    // As a function-local static, it is built on the first dialog shown, not at program start.
    static QtMessagePresenter presenter;
    return presenter;
}

// This pointer does not own the presenter; the caller must keep it alive while it is installed.
MessagePresenter* installedPresenter = nullptr;

std::map<int, std::function<void()>>& openingHooks() {
    static std::map<int, std::function<void()>> hooks;
    return hooks;
}

MessagePresenter& currentPresenter() {
    return installedPresenter != nullptr ? *installedPresenter : qtPresenter();
}

void runOpeningHooks() {
    // A hook may remove itself while it runs, so walk a copy.
    const auto hooks = openingHooks();
    for (const auto& [id, hook] : hooks) hook();
}

}  // namespace

// The previous presenter is returned so that the caller can put it back. Installing nullptr falls
// back to the Qt presenter.
MessagePresenter* installPresenter(MessagePresenter* presenter) {
    MessagePresenter* previous = installedPresenter;
    installedPresenter = presenter;
    return previous;
}

int addDialogOpeningHook(std::function<void()> hook) {
    // Ids start at 1 and are never reused, so removing an old id cannot drop a newer hook. Erasing
    // an unknown id does nothing.
    static int nextId = 1;
    const int id = nextId++;
    openingHooks().emplace(id, std::move(hook));
    return id;
}

void removeDialogOpeningHook(int id) {
    openingHooks().erase(id);
}

int showDialog(const DialogRequest& request) {
    runOpeningHooks();
    return currentPresenter().present(request);
}

FileDialogAnswer chooseFile(const FileDialogRequest& request) {
    runOpeningHooks();
    return currentPresenter().presentFileDialog(request);
}

}  // namespace shared
