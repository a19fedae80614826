#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "shared/ui/message_presenter.h"

namespace testing_support {

// A presenter for tests: answers from a queue of scripted replies and
// records every request, so a test drives a window without a modal loop.
// It installs itself on construction and restores the previous presenter
// when it goes.
class ScriptedPresenter final : public shared::MessagePresenter {
public:
    ScriptedPresenter();
    ~ScriptedPresenter() override;

    // Queues the answer of the next dialog (a button id). `whileOpen` runs
    // while that dialog is open, before it answers, as events run under a
    // modal dialog.
    void answerNext(int id, std::function<void()> whileOpen = {});
    void answerNext(shared::DialogButton button, std::function<void()> whileOpen = {}) {
        answerNext(static_cast<int>(button), std::move(whileOpen));
    }
    // Queues the answer of the next file dialog.
    void answerNextFile(const shared::FileDialogAnswer& answer);

    int present(const shared::DialogRequest& request) override;
    shared::FileDialogAnswer presentFileDialog(const shared::FileDialogRequest& request) override;

    const std::vector<shared::DialogRequest>& requests() const { return requests_; }
    const std::vector<shared::FileDialogRequest>& fileRequests() const { return fileRequests_; }
    void clear();

private:
    shared::MessagePresenter* previous_ = nullptr;
    struct Answer {
        int id;
        std::function<void()> whileOpen;
    };
    std::deque<Answer> answers_;
    std::deque<shared::FileDialogAnswer> fileAnswers_;
    std::vector<shared::DialogRequest> requests_;
    std::vector<shared::FileDialogRequest> fileRequests_;
};

}  // namespace testing_support
