// The passes of CWavomatCtrl after the load: layout, points and cursors.
#include "graphproperties.h"
#include "wavomatctrl.h"

#include <algorithm>
#include <utility>

namespace wavomat {

// The pass is a temporary built anew for each call, so whatever must outlast it has to sit in the
// control's members handed over here.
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

// The cursor wrappers do not settle the picture: cursors_ is not among the things settlePicture
// compares. Their callers ask the host to repaint instead.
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
    const auto result = layoutPass().run();
    settlePassResults();
    return result;
}

// FuncGrpXMove uses this in place of GrpLayout, since a move along the time axis leaves the
// graphs' ranges and places alone.
void CWavomatCtrl::GrpMakeXLabels() {
    checkThread();
    layoutPass().makeXLabels();
    settlePassResults();
}

// The result is always 1 and is no method code, where 0 means done.
std::int32_t CWavomatCtrl::GrpRebuildPoints() {
    checkThread();
    pointBuilder().rebuild();
    settlePassResults();
    return 1;
}

void CWavomatCtrl::GrpBuildPoints() {
    checkThread();
    pointBuilder().build();
    settlePassResults();
}

void CWavomatCtrl::GrpReleasePoints() noexcept {
    pointBuilder().release();
    settlePassResults();
}

// FuncGrpErase opens no MethodScope, so each graph erased settles on its own and may raise the
// generation by itself.
void CWavomatCtrl::GrpErasePoints(std::int32_t graph) noexcept {
    pointBuilder().erase(graph);
    settlePassResults();
}

// Inside a MethodScope the depth is above 0 and nothing is settled here, so half-finished passes
// never count as a picture. Such a method must call settlePicture itself before it invalidates, as
// FuncGrpDraw does.
void CWavomatCtrl::settlePassResults() {
    if (methodDepth_ == 0) {
        settlePicture();
    }
}

// Returns whether the picture differs from the last settled one. Without a part, the change counts
// for the whole picture.
bool CWavomatCtrl::settlePicture(const std::optional<RectXY>& part) {
    // The refresh rectangle is the paint's to move: compared as the settled one.
    const RectXY refresh = layout_.refresh;
    // Borrowing the settled rectangle makes the comparison blind to refresh; the live one is put
    // back before either return.
    layout_.refresh = settled_.layout.refresh;
    const bool same = settled_.graphs == slots_ && settled_.layout == layout_ && settled_.points == points_ &&
                      settled_.trigger == trigger_ && settled_.background == backgroundRgb_;
    layout_.refresh = refresh;
    if (same) {
        return false;
    }
    settled_.graphs = slots_;
    settled_.layout = layout_;
    settled_.points = points_;
    settled_.trigger = trigger_;
    settled_.background = backgroundRgb_;
    ++pictureGeneration_;
    // A whole change restarts the record: clients older than this generation can no longer be
    // served by a part.
    if (!part) {
        partFrom_ = pictureGeneration_;
        part_ = {};
    } else if (part_.right <= part_.left || part_.bottom <= part_.top) {
        // An empty part_ is replaced, not joined: the union of {0,0,0,0} and {500,0,800,300} would
        // stretch left to 0.
        part_ = *part;
    } else {
        part_ = {std::min(part_.left, part->left), std::min(part_.top, part->top),
                 std::max(part_.right, part->right), std::max(part_.bottom, part->bottom)};
    }
    return true;
}

// After a whole change at generation 5 and two partial ones, the generation is 7 and partFrom_ is
// 5. Then g = 7 gets an empty rectangle, 5 or 6 the union of both parts, and 4 nullopt, meaning
// everything may have changed.
std::optional<RectXY> CWavomatCtrl::pictureChangedSince(std::uint64_t g) const noexcept {
    if (g == pictureGeneration_) {
        return RectXY{};
    }
    if (g >= partFrom_ && g < pictureGeneration_) {
        return part_;
    }
    return std::nullopt;
}

// Nothing is settled here; FuncGrpRealRflash calls it before GrpRebuildPoints and then compares
// WindowStart to see whether the page turned.
void CWavomatCtrl::GrpPageWindow() {
    checkThread();
    pointBuilder().pageWindow();
}

// The translated colour is part of the settled picture, so a new background counts as a change of
// the whole.
void CWavomatCtrl::takeBackColor() {
    backgroundRgb_ = translateColor(props_.get<Prop::BackColor>());
    settlePassResults();
}

// Numbers start at 1, so graph n lives in slots_[n - 1].
void CWavomatCtrl::GrpInitSlots() noexcept {
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        slots_[k] = GraphSlot{};
        slots_[k].Number = static_cast<std::int32_t>(k + 1);
    }
    layout_.xDivisions.reset();
    settlePassResults();
}

std::int32_t CWavomatCtrl::GrpFontMetrics(std::int32_t& H, std::int32_t& W) const noexcept {
    const auto m = fontMetricsOf(props_.get<Prop::XYTxtFontSize>());
    H = m.H;
    W = m.W;
    return 1;
}

// The qualifier is needed: the member hides the free function of the same name.
std::uint32_t CWavomatCtrl::translateColor(std::uint32_t ole) const {
    return wavomat::translateColor(ole, host_);
}

// A graph number without a line colour property gives 0 instead of an error.
std::uint32_t CWavomatCtrl::graphLineColor(std::int32_t graph) const {
    const auto p = detail::memberOf(family::kYLnCl, graph);
    return p ? translateColor(props_.colorValue(*p)) : 0;
}

} // namespace wavomat
