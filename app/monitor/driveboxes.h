// The boxes a monitor window opens about one drive's failed read: the text that names the drive, and a
// hold that keeps a second box about the same drive from opening over one still open, from this window
// or another. User-interface thread only.
#pragma once

#include "kestrom/connectedset.h"

#include <string>
#include <string_view>

namespace drovane {

class DriveBoxHold {
public:
    // Holds station while this object lives, unless a box about it is already open.
    explicit DriveBoxHold(int station);
    DriveBoxHold(const DriveBoxHold&) = delete;
    DriveBoxHold& operator=(const DriveBoxHold&) = delete;
    ~DriveBoxHold();

    // False when another box about the drive is open: then no box is to be opened now.
    [[nodiscard]] bool engaged() const noexcept { return engaged_; }

private:
    int station_;
    bool engaged_;
};

// text below the list entry of row ("No. 3[  3] Pump"), so that a box says which drive it is about.
[[nodiscard]] std::string namedDriveText(CConnectedSetData& table, int row, std::string_view text);

} // namespace drovane
