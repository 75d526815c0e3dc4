// The boxes a monitor window asks about its drives while it goes on living: each opens over the window
// and holds back only the window (platqt::openMessageBox), one at a time, and names the window and the
// drive on its first line. The window holds its own reading while one is open or waiting
// (whenAnswered), so that it never asks a second box over one unanswered. A drive about which a box of
// any window is open is not asked about again meanwhile. User-interface thread only.
#pragma once

#include "kestrom/connectedset.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace drovane {

class DriveBoxHold;

// One box about a drive: its text, its style, and what its answer does.
struct DriveQuestion {
    std::string text;
    unsigned style = 0;
    std::function<void(int)> answered;
};

class WindowBoxes {
public:
    // window: the window the boxes hold back and belong to, named windowName in them. The object lives
    // no longer than window.
    WindowBoxes(QWidget& window, std::string windowName);
    WindowBoxes(const WindowBoxes&) = delete;
    WindowBoxes& operator=(const WindowBoxes&) = delete;
    ~WindowBoxes();

    // Asks questions about the drive of row of table, one box after the other, after those asked before.
    // Dropped when a box about the drive is open (of any window) by the time they come up: then skipped
    // runs in place of the answers.
    void ask(CConnectedSetData& table, int row, std::vector<DriveQuestion> questions,
             std::function<void()> skipped = {});

    // Tells text in a box that names the window alone, in turn with the questions about drives.
    void tell(std::string text, unsigned style);

    // text below the first line that names the window and the drive of row of table, for a box about the
    // drive that the window shows and waits for itself.
    [[nodiscard]] std::string named(CConnectedSetData& table, int row, std::string_view text) const;

    // True while a box is open or waiting.
    [[nodiscard]] bool asking() const noexcept { return asking_; }
    // Runs done at once when no box is open or waiting, else once the last is answered.
    void whenAnswered(std::function<void()> done);

private:
    static constexpr int kNoDrive = -1;

    struct Asked {
        int station = kNoDrive;
        std::string drive;
        std::vector<DriveQuestion> questions;
        std::function<void()> skipped;
    };

    void next();
    void askOne(std::shared_ptr<Asked> asked, std::size_t index, std::shared_ptr<DriveBoxHold> hold);

    QWidget& window_;
    std::string windowName_;
    std::deque<Asked> waiting_;
    bool asking_ = false;
    std::vector<std::function<void()>> answeredWaiters_;
};

} // namespace drovane
