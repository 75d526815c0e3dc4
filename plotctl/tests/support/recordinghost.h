// A window side for the plot model that records what the model asks of it.
#pragma once

#include "plothost.h"

#include <vector>

namespace wavomat {

class RecordingHost final : public PlotHost {
public:
    void invalidate() override { ++invalidations; }
    void invalidateRect(const RectXY& part) override { invalidatedParts.push_back(part); }
    bool requestPlacement(const ObjectRect& rect) override {
        placements.push_back(rect);
        return placementAnswer;
    }
    void setClassCursor(bool wait) override { cursors.push_back(wait); }
    void showAboutBox() override { ++aboutBoxes; }
    void beginWaitCursor() override { waitCursor.push_back(true); }
    void endWaitCursor() override { waitCursor.push_back(false); }

    int invalidations = 0;                // of the whole control
    std::vector<RectXY> invalidatedParts; // and of parts of it
    std::vector<ObjectRect> placements;   // asked for
    bool placementAnswer = true;
    std::vector<bool> cursors;
    int aboutBoxes = 0;
    std::vector<bool> waitCursor; // true for each begin, false for each end
};

} // namespace wavomat
