#include "trace/view/traceboxes.h"

#include "messages/messages.h"

#include <algorithm>
#include <QApplication>
#include <utility>

namespace drovane {

TraceBoxes::TraceBoxes(QWidget& window, std::string windowName, Hooks hooks)
    : window_(window), windowName_(std::move(windowName)), hooks_(std::move(hooks)) {}

TraceBoxes::~TraceBoxes() = default;

void TraceBoxes::tell(const std::string& text) {
    if (modal_ > 0 || QApplication::activeModalWidget() != nullptr) {
        const TraceSession::PollHold hold = hooks_.holdPoll ? hooks_.holdPoll() : TraceSession::PollHold();
        ShowMessageBox(text);
        return;
    }
    std::string named = windowDriveText(windowName_, hooks_.drives ? hooks_.drives() : std::string(), text);
    // The same news twice in a row tells the user nothing new.
    if ((open_ && named == shown_) || std::find(waiting_.begin(), waiting_.end(), named) != waiting_.end()) {
        return;
    }
    waiting_.push_back(std::move(named));
    if (!open_) {
        open_ = true;
        if (hooks_.holdPoll) {
            hold_ = hooks_.holdPoll();
        }
        next();
    }
}

void TraceBoxes::next() {
    if (waiting_.empty()) {
        shown_.clear();
        open_ = false;
        // The poll goes on, and the outcome of a capture that came meanwhile is taken.
        hold_ = TraceSession::PollHold();
        return;
    }
    shown_ = std::move(waiting_.front());
    waiting_.pop_front();
    openMessageText(&window_, shown_, [this](int) { next(); });
}

} // namespace drovane
