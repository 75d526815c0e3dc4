// A window side for the plot model that records what the model asks of it.
#pragma once

#include "plothost.h"

#include <vector>

namespace wavomat {

class RecordingHost final : public PlotHost {
public:
    void invalidate() override { ++invalidations; }
    void setClassCursor(bool wait) override { cursors.push_back(wait); }
    void showAboutBox() override { ++aboutBoxes; }
    void beginWaitCursor() override { waitCursor.push_back(true); }
    void endWaitCursor() override { waitCursor.push_back(false); }

    int invalidations = 0;
    std::vector<bool> cursors;
    int aboutBoxes = 0;
    std::vector<bool> waitCursor; // true for each begin, false for each end
};

} // namespace wavomat
