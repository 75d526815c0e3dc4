// The trace window's boxes. Every message of the trace comes here, also those of a poll tick or of a
// capture's outcome, which may come while the user works in another window: each opens over the trace
// window and holds back only that window (openMessageText), so that every other window and the menus stay
// usable. One is open at a time: a further message waits for the answer, and one that repeats the text of
// a box open or waiting is dropped. While a box is open or waiting the trace's poll is held, so that the
// tick that raised it does not run again under it; the hold ends with the last answer, and with this
// object. The first line of a box names the window and the drives its trace reads.
//
// A message that comes while a modal window of the program is open (the settings sheet, a question)
// answers what the user did there: it is shown as the program's modal box, for the window that waits on
// it could not be left to answer one of the trace window's own. So is one that comes while a command that
// opens a modal window next holds a ModalScope. User-interface thread only.
#pragma once

#include "trace/acquisition/tracesession.h"

#include <deque>
#include <functional>
#include <string>

class QWidget;

namespace drovane {

class TraceBoxes {
public:
    struct Hooks {
        // The list entries of the drives the trace reads ("No. 1[  5] Pump"), empty when it has none.
        std::function<std::string()> drives;
        // Holds the trace's poll.
        std::function<TraceSession::PollHold()> holdPoll;
    };

    // window: the window the boxes stand over and hold back, named windowName on their first line. The
    // object lives no longer than window.
    TraceBoxes(QWidget& window, std::string windowName, Hooks hooks);
    TraceBoxes(const TraceBoxes&) = delete;
    TraceBoxes& operator=(const TraceBoxes&) = delete;
    ~TraceBoxes();

    // Shows text in the window's box, at once or after the boxes before it.
    void tell(const std::string& text);

    // True while a box is open or waiting.
    [[nodiscard]] bool asking() const noexcept { return open_; }

    // While one lives, messages are shown as the program's modal box: the command that holds it goes on
    // to a modal window of its own, which a box of the window's own would stand behind unanswered.
    class ModalScope {
    public:
        explicit ModalScope(TraceBoxes& boxes) : boxes_(boxes) { ++boxes_.modal_; }
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;
        ~ModalScope() { --boxes_.modal_; }

    private:
        TraceBoxes& boxes_;
    };

private:
    void next();

    QWidget& window_;
    std::string windowName_;
    Hooks hooks_;
    std::deque<std::string> waiting_;
    std::string shown_; // the text of the box open
    bool open_ = false;
    int modal_ = 0;
    TraceSession::PollHold hold_;
};

} // namespace drovane
