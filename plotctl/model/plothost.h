// What the plot model asks of the window around it. The Qt shell implements it; a model without a
// window (tests, a control not yet shown) gets one that does nothing.
#pragma once

namespace wavomat {

class PlotHost {
public:
    virtual ~PlotHost() = default;

    // Redraw the whole control, background first.
    virtual void invalidate() = 0;
    // The cursor of every control window of this kind: the wait cursor, or the arrow.
    virtual void setClassCursor(bool wait) = 0;
    // Show the About box, modal.
    virtual void showAboutBox() = 0;
};

} // namespace wavomat
