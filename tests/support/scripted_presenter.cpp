/*
 * Stands in for the dialog presenter in tests: construction installs it and keeps the previous
 * presenter, and destruction reinstates that one. Each request is recorded, then answered from its
 * queue in first-in, first-out order. An empty queue records a gtest failure but still returns,
 * with the escape answer or a default file answer, so the test runs on.
 */
#include "scripted_presenter.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedPresenter::ScriptedPresenter() {
    previous_ = shared::installPresenter(this);
}

ScriptedPresenter::~ScriptedPresenter() {
    shared::installPresenter(previous_);
}

void ScriptedPresenter::answerNext(int id, std::function<void()> whileOpen) {
    answers_.push_back({id, std::move(whileOpen)});
}

void ScriptedPresenter::answerNextFile(const shared::FileDialogAnswer& answer) {
    fileAnswers_.push_back(answer);
}

int ScriptedPresenter::present(const shared::DialogRequest& request) {
    requests_.push_back(request);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << request.title.toStdString() << " / "
                      << request.message.toStdString();
        return request.escapeAnswer;
    }
    // The answer is copied before the pop. whileOpen runs after the request is recorded, so it can
    // already inspect requests().
    const Answer answer = answers_.front();
    answers_.pop_front();
    if (answer.whileOpen) answer.whileOpen();
    return answer.id;
}

shared::FileDialogAnswer ScriptedPresenter::presentFileDialog(
    const shared::FileDialogRequest& request) {
    fileRequests_.push_back(request);
    if (fileAnswers_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return {};
    }
    shared::FileDialogAnswer answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer;
}

// Clears queues and records but leaves this presenter installed.
void ScriptedPresenter::clear() {
    answers_.clear();
    fileAnswers_.clear();
    requests_.clear();
    fileRequests_.clear();
}

}  // namespace testing_support
