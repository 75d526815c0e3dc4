// The passes of CWavomatCtrl after the load: layout, points and cursors. The layout and the points mark
// the pictures of the control stale; the cursors are drawn over them.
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

CursorPass CWavomatCtrl::cursorPass() noexcept {
    return CursorPass({props_, store_, slots_, layout_, window_, cursors_, host_});
}

std::int32_t CWavomatCtrl::GrpCursorUpdate() {
    checkThread();
    return cursorPass().updateTime(CursorId::A);
}

std::int32_t CWavomatCtrl::GrpCursorUpdateB() {
    checkThread();
    return cursorPass().updateTime(CursorId::B);
}

std::int32_t CWavomatCtrl::GrpCursorStep(std::int32_t n) {
    checkThread();
    return cursorPass().stepTime(CursorId::A, n);
}

std::int32_t CWavomatCtrl::GrpCursorStepB(std::int32_t n) {
    checkThread();
    return cursorPass().stepTime(CursorId::B, n);
}

std::int32_t CWavomatCtrl::GrpCursorLevelStep(std::int32_t graph, std::int32_t d) {
    checkThread();
    return cursorPass().stepGraphValue(graph, d);
}

std::int32_t CWavomatCtrl::GrpLevelUpdate() {
    checkThread();
    return cursorPass().updateLevel(CursorId::A);
}

std::int32_t CWavomatCtrl::GrpLevelUpdateB() {
    checkThread();
    return cursorPass().updateLevel(CursorId::B);
}

std::int32_t CWavomatCtrl::GrpLevelStep(std::int32_t d) {
    checkThread();
    return cursorPass().stepLevel(CursorId::A, d);
}

std::int32_t CWavomatCtrl::GrpLevelStepB(std::int32_t d) {
    checkThread();
    return cursorPass().stepLevel(CursorId::B, d);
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

void CWavomatCtrl::takeBackColor() {
    ++passRevision_;
    backgroundRgb_ = translateColor(props_.get<Prop::BackColor>());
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
