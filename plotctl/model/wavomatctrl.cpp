/*
 * Sets up the control, reacts to property writes, takes over the container's rectangle and moves
 * the graph mark with the Space key. Values are written straight into the property store, which
 * runs no notification, so onPropertyChanged can correct a value without being called again. The
 * mark follows the layout's display order, whose entries from 1 to 8 lead to the graph slots.
 */
#include "wavomatctrl.h"

#include "platform/text.h"

#include <algorithm>

namespace wavomat {

namespace {
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
} // namespace

CWavomatCtrl::CWavomatCtrl(PlotHost& host, const InitialPlacement& placement) : host_(host) {
    modified_ = true;
    versionText_ = plat::formatInt(kVersionMajor) + "." + plat::formatInt(kVersionMinor);
    if (const auto& rect = placement.containerRect) {
        OnSetObjectRects(rect->left, rect->top, rect->width, rect->height);
    } else {
        // An extent gives a size but no position, so Hidari and Ue are left as they are.
        props_.set<Prop::Haba>(placement.extentWidth);
        props_.set<Prop::Takasa>(placement.extentHeight);
    }
    GrpInitSlots();
}

void CWavomatCtrl::onPropertyChanged(Prop p) {
    switch (p) {
    case Prop::Version:
        // Read-only in effect: whatever was written, the control's own version stands.
        props_.set<Prop::Version>(versionText_);
        break;
    case Prop::MouseCursol:
        host_.setClassCursor(props_.get<Prop::MouseCursol>() != 0);
        break;
    case Prop::SubXAxisWd:
        props_.set<Prop::SubXAxisWdNow>(props_.get<Prop::SubXAxisWd>());
        break;
    default:
        // BackColor among them: a new background takes effect at the next full draw.
        break;
    }
    modified_ = true;
}

void CWavomatCtrl::OnSetObjectRects(std::int32_t left, std::int32_t top, std::int32_t width,
                                    std::int32_t height) {
    checkThread();
    props_.set<Prop::Hidari>(left);
    props_.set<Prop::Ue>(top);
    props_.set<Prop::Haba>(width);
    props_.set<Prop::Takasa>(height);
}

bool CWavomatCtrl::OnSpaceKey(bool autoRepeat) {
    checkThread();
    auto& order = layout_;
    // An empty order has no graph to carry the mark: the key does nothing then.
    if (props_.get<Prop::DispForm>() != 0 || props_.get<Prop::IndexCtl>() == 0 || autoRepeat ||
        order.orderCount <= 0) {
        return false;
    }
    // The count is cut to the array's length because it bounds the index into GraphOrder below.
    order.orderCount = std::min(order.orderCount, static_cast<std::int32_t>(order.GraphOrder.size()));
    if (order.orderCurrent < 0 || order.orderCurrent >= order.orderCount) {
        order.orderCurrent = 0;
    }
    // An entry outside 1 to 8 has no slot: the position still moves onto it, but no graph is
    // marked then.
    const auto slotOf = [this](std::int32_t graph) -> GraphSlot* {
        return graph >= 1 && graph <= 8 ? &slots_[static_cast<std::size_t>(graph - 1)] : nullptr;
    };
    const auto current = static_cast<std::size_t>(order.orderCurrent);
    if (auto* slot = slotOf(order.GraphOrder[current])) {
        slot->Marked = 0;
    }
    // Three graphs give positions 0, 1, 2 and 0 again; a single graph loses its mark and gets it
    // back.
    order.orderCurrent = order.orderCurrent + 1 < order.orderCount ? order.orderCurrent + 1 : 0;
    if (auto* slot = slotOf(order.GraphOrder[static_cast<std::size_t>(order.orderCurrent)])) {
        slot->Marked = 1;
    }
    // Settled before the repaint is asked for, so that the new mark already counts in the picture
    // generation.
    settlePassResults();
    host_.invalidate();
    return true;
}

} // namespace wavomat
