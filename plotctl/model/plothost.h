// What the plot model asks of the window around it. The Qt shell implements it; a model without a
// window (tests, a control not yet shown) gets one that does nothing.
#pragma once

#include "initialplacement.h"
#include "olecolor.h"
#include "platform/component/classiccolors.h"
#include "plotgeometry.h"

#include <cstdint>
#include <optional>

namespace wavomat {

class PlotHost {
public:
    virtual ~PlotHost() = default;

    // Redraw the whole control, background first.
    virtual void invalidate() = 0;
    // Redraw the part of the control from (left, top) to (right, bottom), right and bottom excluded, in the
    // window's pixels; background first. A host without parts redraws the whole.
    virtual void invalidateRect(const RectXY& /*part*/) { invalidate(); }
    // Ask the container to place the control at rect (its left and top in the container, its width and
    // height). True when the container placed it there; it then reports the placement to the control. A
    // control without container or window counts as placed.
    [[nodiscard]] virtual bool requestPlacement(const ObjectRect& /*rect*/) { return true; }
    // The cursor of every control window of this kind: the wait cursor, or the arrow.
    virtual void setClassCursor(bool wait) = 0;
    // Show the About box, modal.
    virtual void showAboutBox() = 0;
    // The application's wait cursor, from begin to the matching end; pairs may nest. A call from a thread
    // other than the user-interface thread shows nothing.
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;
    // The RGB value of a system colour (an index of OLE colours such as 5, the window background); nullopt
    // for an index that names none. A host without a desktop of its own answers with the classic scheme.
    [[nodiscard]] virtual std::optional<std::uint32_t> systemColor(std::uint32_t index) const {
        return plat::com::classicSystemColor(index);
    }
};

// The host's wait cursor for the life of the object, when asked for.
class HostWaitCursor {
public:
    HostWaitCursor(PlotHost& host, bool wanted) : host_(wanted ? &host : nullptr) {
        if (host_ != nullptr) {
            host_->beginWaitCursor();
        }
    }
    ~HostWaitCursor() {
        if (host_ != nullptr) {
            host_->endWaitCursor();
        }
    }
    HostWaitCursor(const HostWaitCursor&) = delete;
    HostWaitCursor& operator=(const HostWaitCursor&) = delete;

private:
    PlotHost* host_;
};

} // namespace wavomat
