// What the boxes of the monitor windows about one drive's failed read share, without widgets: a hold that
// keeps a second box about the same drive from opening over one still open, from this window or
// another, and the drive's name as its list shows it. User-interface thread only.
#pragma once

#include "kestrom/connectedset.h"

#include <string>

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

// The list entry of row ("No. 3[  3] Pump"); empty when the table does not have the row.
[[nodiscard]] std::string driveEntryText(CConnectedSetData& table, int row);

} // namespace drovane
