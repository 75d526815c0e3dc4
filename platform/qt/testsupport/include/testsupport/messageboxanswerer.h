// Test helper: answers message boxes in place of the user and records every box, so that no test waits
// on a modal window. While an answerer lives it replaces the real box; the handler it replaced comes
// back when it goes.
#pragma once

#include "platform/qt/messagebox.h"

#include <deque>
#include <vector>

class QMessageBox;

namespace testsupport {

class MessageBoxAnswerer {
public:
    MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
    ~MessageBoxAnswerer();

    // Queues the answer to the next box. An answer that the box does not offer fails the test, and the
    // box then gets its back-out answer. Without a queued answer a box gets its back-out answer.
    void answer(int id) { answers_.push_back(id); }

    // Every box shown while the answerer lived, in order.
    [[nodiscard]] const std::vector<platqt::MessageBoxRequest>& boxes() const noexcept { return boxes_; }
    [[nodiscard]] std::size_t count() const noexcept { return boxes_.size(); }
    // The last box; fails the test when there was none.
    [[nodiscard]] const platqt::MessageBoxRequest& last() const;
    // The answers given, one per box.
    [[nodiscard]] const std::vector<int>& answersGiven() const noexcept { return given_; }
    // Answers queued but not used yet.
    [[nodiscard]] std::size_t pendingAnswers() const noexcept { return answers_.size(); }

private:
    int respond(const platqt::MessageBoxRequest& request);

    std::deque<int> answers_;
    std::vector<platqt::MessageBoxRequest> boxes_;
    std::vector<int> given_;
    platqt::MessageBoxHandler previous_;
};

// While it lives, boxes appear on the screen as they do for the user, to be answered with the mouse; the
// answerer or guard it set aside comes back when it goes, and boxes still open go unanswered. For boxes
// that do not wait (openMessageBox).
class RealMessageBoxes {
public:
    RealMessageBoxes();
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;
    ~RealMessageBoxes();

private:
    platqt::MessageBoxHandler previous_;
};

// The message boxes on the screen.
[[nodiscard]] std::vector<QMessageBox*> shownMessageBoxes();

// The answer that backs out of a box of this style: Cancel where the box has it, else OK for an OK box,
// No for Yes/No, Abort for Abort/Retry/Ignore. Never Retry, so a retry loop always ends.
[[nodiscard]] int backOutAnswer(unsigned style);

} // namespace testsupport
