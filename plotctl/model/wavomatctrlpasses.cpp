// The passes of CWavomatCtrl after the load: layout and points. Each marks the pictures of the control
// stale.
#include "graphproperties.h"
#include "wavomatctrl.h"

namespace wavomat {

LayoutPass CWavomatCtrl::layoutPass() noexcept {
    return LayoutPass(props_, store_, slots_, layout_, ranges_, sampleReads_);
}

PointBuilder CWavomatCtrl::pointBuilder() noexcept {
    return PointBuilder(
        {props_, store_, slots_, layout_, window_, points_, trigger_, pointCaches_, sampleReads_, host_});
}

std::int32_t CWavomatCtrl::GrpLayout() {
    checkThread();
    ++passRevision_;
    return layoutPass().run();
}

void CWavomatCtrl::GrpMakeXLabels() {
    checkThread();
    ++passRevision_;
    layoutPass().makeXLabels();
}

std::int32_t CWavomatCtrl::GrpRebuildPoints() {
    checkThread();
    ++passRevision_;
    pointBuilder().rebuild();
    return 1;
}

void CWavomatCtrl::GrpBuildPoints() {
    checkThread();
    ++passRevision_;
    pointBuilder().build();
}

void CWavomatCtrl::GrpReleasePoints() noexcept {
    ++passRevision_;
    pointBuilder().release();
}

void CWavomatCtrl::GrpErasePoints(std::int32_t graph) noexcept {
    ++passRevision_;
    pointBuilder().erase(graph);
}

void CWavomatCtrl::GrpPageWindow() {
    checkThread();
    ++passRevision_;
    pointBuilder().pageWindow();
}

void CWavomatCtrl::GrpInitSlots() noexcept {
    ++passRevision_;
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        slots_[k] = GraphSlot{};
        slots_[k].Number = static_cast<std::int32_t>(k + 1);
    }
    layout_.xDivisions.reset();
}

std::int32_t CWavomatCtrl::GrpFontMetrics(std::int32_t& H, std::int32_t& W) const noexcept {
    const auto m = fontMetricsOf(props_.get<Prop::XYTxtFontSize>());
    H = m.H;
    W = m.W;
    return 1;
}

std::uint32_t CWavomatCtrl::translateColor(std::uint32_t ole) const {
    return wavomat::translateColor(ole, host_);
}

std::uint32_t CWavomatCtrl::graphLineColor(std::int32_t graph) const {
    const auto p = detail::memberOf(family::kYLnCl, graph);
    return p ? translateColor(props_.colorValue(*p)) : 0;
}

} // namespace wavomat
