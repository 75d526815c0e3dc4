/*
 * Queues message boxes and opens them one at a time: ask and tell append to waiting_, and next
 * takes the front entry, then either skips it because its drive is already held by another box or
 * passes it to askOne. Each answer leads to the following question of the same entry, and after
 * the last one back to next. asking_ stays true until the queue is empty, so entries added
 * meanwhile are only appended, and the waiters run after it has turned false.
 */
#include "monitor/windowboxes.h"

#include "messages/messages.h"
#include "monitor/driveboxes.h"
#include "ui/controls/connectionlist.h"

#include <utility>

namespace drovane {

WindowBoxes::WindowBoxes(QWidget& window, std::string windowName)
    : window_(window), windowName_(std::move(windowName)) {}

WindowBoxes::~WindowBoxes() = default;

void WindowBoxes::ask(CConnectedSetData& table, int row, std::vector<DriveQuestion> questions,
                      std::function<void()> skipped) {
    // An empty list is not queued at all, so skipped does not run for it either.
    if (questions.empty()) {
        return;
    }
    waiting_.push_back(
        {stationOfRow(table, row), driveEntryText(table, row), std::move(questions), std::move(skipped)});
    if (!asking_) {
        next();
    }
}

void WindowBoxes::tell(std::string text, unsigned style) {
    waiting_.push_back({kNoDrive, {}, {{std::move(text), style, {}}}, {}});
    if (!asking_) {
        next();
    }
}

std::string WindowBoxes::named(CConnectedSetData& table, int row, std::string_view text) const {
    return windowDriveText(windowName_, driveEntryText(table, row), text);
}

void WindowBoxes::whenAnswered(std::function<void()> done) {
    if (!asking_) {
        done();
        return;
    }
    answeredWaiters_.push_back(std::move(done));
}

void WindowBoxes::next() {
    // Questions asked meanwhile (by a skipped one) wait in turn.
    asking_ = true;
    while (!waiting_.empty()) {
        auto asked = std::make_shared<Asked>(std::move(waiting_.front()));
        waiting_.pop_front();
        // Entries from tell carry kNoDrive and get no hold, so an open box about a drive never
        // drops them.
        auto hold = asked->station != kNoDrive ? std::make_shared<DriveBoxHold>(asked->station) : nullptr;
        if (!hold || hold->engaged()) {
            askOne(std::move(asked), 0, std::move(hold));
            return;
        }
        // A box about this drive is open already: its answer decides.
        if (asked->skipped) {
            asked->skipped();
        }
    }
    asking_ = false;
    // The list is emptied first, so a waiter that registers again does not change the vector being
    // walked.
    for (auto& done : std::exchange(answeredWaiters_, {})) {
        done();
    }
}

void WindowBoxes::askOne(std::shared_ptr<Asked> asked, std::size_t index,
                         std::shared_ptr<DriveBoxHold> hold) {
    const DriveQuestion& question = asked->questions[index];
    openStyledMessage(&window_, windowDriveText(windowName_, asked->drive, question.text), question.style,
                      [this, asked, index, hold](int answer) mutable {
                          if (const auto& answered = asked->questions[index].answered) {
                              answered(answer);
                          }
                          if (index + 1 < asked->questions.size()) {
                              askOne(std::move(asked), index + 1, std::move(hold));
                              return;
                          }
                          // Released before next, which may take another entry about the same
                          // drive and would otherwise find it still held.
                          hold.reset();
                          next();
                      });
}

} // namespace drovane
