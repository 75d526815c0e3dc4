// The methods of CWavomatCtrl: which passes run, in which order, over which window of samples.
//
// The passes report nothing: the layout, the points and the cursors have no failure of their own, so a
// method fails only by its load, its arguments, its placement or an unusable time axis (SampleTime below 1
// or AxisXScale below 0, which the window and the cursor sample are divided by).
#include "grapharrangement.h"
#include "wavomatctrl.h"

#include <algorithm>
#include <utility>

namespace wavomat {

namespace {

constexpr std::int32_t kDone = 0;
constexpr std::int32_t kFailed = 1;
constexpr std::int32_t kOutOfRange = 2;

// What the real-time refresh redraws in the row layout: 1000 units from the graphs' left edge.
constexpr std::int32_t kRowRefreshSpan = 1000;

} // namespace

// A method's passes settle the picture once, at the method's end.
class CWavomatCtrl::MethodScope {
public:
    explicit MethodScope(CWavomatCtrl& ctrl) noexcept : ctrl_(ctrl) { ++ctrl_.methodDepth_; }
    MethodScope(const MethodScope&) = delete;
    MethodScope& operator=(const MethodScope&) = delete;
    ~MethodScope() { --ctrl_.methodDepth_; }

private:
    CWavomatCtrl& ctrl_;
};

bool CWavomatCtrl::timeAxisUsable() const noexcept {
    return props_.get<Prop::SampleTime>() >= 1 && props_.get<Prop::AxisXScale>() >= 0;
}

template <typename Passes>
std::int32_t CWavomatCtrl::withAxisKept(Passes&& passes) {
    const auto scaleX = props_.get<Prop::ScaleX>();
    const auto drawn = props_.get<Prop::TraceDatOut>();
    props_.set<Prop::ScaleX>(1); // the layout keeps AxisXScale
    const std::int32_t result = std::forward<Passes>(passes)();
    props_.set<Prop::ScaleX>(scaleX);
    props_.set<Prop::TraceDatOut>(drawn);
    return result;
}

std::int32_t CWavomatCtrl::FuncGrpRsize() {
    checkThread();
    const bool redraw = props_.get<Prop::Repaint>() != 0;
    if (redraw && !timeAxisUsable()) {
        return kFailed;
    }
    const ObjectRect rect{props_.get<Prop::Hidari>(), props_.get<Prop::Ue>(), props_.get<Prop::Haba>(),
                          props_.get<Prop::Takasa>()};
    if (!host_.requestPlacement(rect)) {
        return kFailed;
    }
    if (!redraw) {
        return kDone;
    }
    return withAxisKept([this] { return FuncGrpDraw(1); });
}

// Kept for the interface: the host prints and copies the plot through the drawing entry instead.
std::int32_t CWavomatCtrl::FuncGrpMakeBM(std::string_view /*szObjectName*/, std::int32_t /*nBMWrite*/,
                                         std::string_view /*pBitMap*/, std::string_view /*szBitMap*/,
                                         std::int32_t* pStatus) {
    checkThread();
    *pStatus = 0;
    return kDone;
}

std::int32_t CWavomatCtrl::FuncGrpPrint(std::string_view /*szObjectName*/, std::int32_t* pStatus) {
    checkThread();
    *pStatus = 0;
    return kDone;
}

std::int32_t CWavomatCtrl::GrpLoadTrace() {
    checkThread();
    const HostWaitCursor wait(host_, props_.get<Prop::TraceBsy>() != 0);
    return static_cast<std::int32_t>(TraceLoader(props_).load(store_));
}

std::int32_t CWavomatCtrl::GrpRefreshTrace() {
    checkThread();
    const HostWaitCursor wait(host_, props_.get<Prop::TraceBsy>() != 0);
    return static_cast<std::int32_t>(TraceLoader(props_).refresh(store_));
}

std::int32_t CWavomatCtrl::FuncGrpDraw(std::int32_t nDispFlag) {
    checkThread();
    if (!timeAxisUsable()) {
        return kFailed;
    }
    if (nDispFlag == 0) {
        if (const auto loaded = GrpLoadTrace(); loaded != kDone) {
            return loaded;
        }
    }
    const std::int64_t sampleTime = props_.get<Prop::SampleTime>();
    if (props_.get<Prop::GrpShowMod>() != 0) {
        // The newest part of the trace.
        const std::int64_t start =
            (std::int64_t{store_.sampleCount} - 1) * sampleTime - props_.get<Prop::AxisXScale>();
        props_.set<Prop::AxisXOffset>(sat32(std::max<std::int64_t>(start, 0)));
    }
    const auto windowLength = [&] { return sat32(props_.get<Prop::AxisXScale>() / sampleTime + 1); };
    const MethodScope passes(*this);
    window_.WindowStart = sat32(props_.get<Prop::AxisXOffset>() / sampleTime);
    window_.WindowLength = windowLength();
    window_.FullRedraw = 1;
    GrpLayout();
    if (props_.get<Prop::ScaleX>() == 0) {
        // The layout has just made the whole record the span: the window covers it.
        window_.WindowLength = windowLength();
    }
    GrpRebuildPoints();
    GrpCursorUpdate();
    GrpCursorUpdateB();
    GrpLevelUpdate();
    GrpLevelUpdateB();
    takeBackColor();
    settlePicture();
    host_.invalidate();
    return kDone;
}

std::int32_t CWavomatCtrl::FuncGrpRealRflash() {
    checkThread();
    // Only the real-time count can grow while the plot refreshes.
    if (props_.get<Prop::TraceSelect>() != 1 || !timeAxisUsable()) {
        return kFailed;
    }
    if (const auto loaded = GrpRefreshTrace(); loaded != kDone) {
        return loaded;
    }
    const std::int64_t drawnBefore = props_.get<Prop::TraceDatOut>();
    if (std::int64_t{store_.sampleCount} - drawnBefore < props_.get<Prop::TraceDatRFlsh>()) {
        return kOutOfRange;
    }
    const std::int32_t start = window_.WindowStart;
    const auto before = cursors_;
    const MethodScope passes(*this);
    GrpPageWindow();
    window_.FullRedraw = 0;
    GrpRebuildPoints();
    cursors_.timeA.shown = false; // until its next update or step
    auto& refresh = layout_.refresh;
    if (props_.get<Prop::DispForm>() == 0) {
        refresh = {refresh.left, 0, sat32(std::int64_t{refresh.left} + kRowRefreshSpan), kRowRefreshSpan};
    }
    // Points added on the right of the same window change the picture from the last column drawn on; a
    // new page changes all of it.
    if (window_.WindowStart == start && addsOnTheRightOnly()) {
        // The whole height: a trigger line reaches below what the refresh rectangle held before it was drawn.
        const RectXY part = appendedPart(drawnBefore);
        settlePicture(part);
        host_.invalidateRect(part);
        invalidateCursorsMoved(before);
    } else {
        settlePicture();
        host_.invalidateRect(refresh);
    }
    return kDone;
}

bool CWavomatCtrl::addsOnTheRightOnly() const noexcept {
    // Label boxes centre their texts on what they span, and markers are drawn or not for a whole record.
    if (props_.get<Prop::DchLabel>() != 0) {
        return false;
    }
    return std::none_of(points_.begin(), points_.end(), [](const TracePoints& record) {
        return record.InUse != 0 && record.IsDigital == 0 && record.Marker >= 1 && record.Marker <= 4;
    });
}

RectXY CWavomatCtrl::appendedPart(std::int64_t drawnBefore) const noexcept {
    const XMapping x = windowXMapping(layout_, window_);
    const std::int64_t last = std::max<std::int64_t>(drawnBefore - 1, window_.WindowStart);
    // A pen's round cap, a marker (4 units each side) and a stroke's own pixel reach this far left.
    std::int64_t reach = 6;
    for (const auto& record : points_) {
        if (record.InUse != 0) {
            reach = std::max<std::int64_t>(reach, std::int64_t{record.LineWidth} + 6);
        }
    }
    return {sat32(x(last) - reach), 0, props_.get<Prop::Haba>(), props_.get<Prop::Takasa>()};
}

void CWavomatCtrl::invalidateCursorsMoved(const CursorLines& before) {
    const auto same = [](const CursorLine& a, const CursorLine& b) {
        return a.shown == b.shown && (!a.shown || (a.from == b.from && a.to == b.to && a.rgb == b.rgb));
    };
    const auto around = [this](const CursorLine& line) {
        if (line.shown) {
            // A cursor is drawn 1 wide times the pen factor: a few units on either side cover it.
            host_.invalidateRect({sat32(std::int64_t{std::min(line.from.x, line.to.x)} - 3),
                                  sat32(std::int64_t{std::min(line.from.y, line.to.y)} - 3),
                                  sat32(std::int64_t{std::max(line.from.x, line.to.x)} + 4),
                                  sat32(std::int64_t{std::max(line.from.y, line.to.y)} + 4)});
        }
    };
    const std::pair<const CursorLine&, const CursorLine&> lines[] = {{before.timeA, cursors_.timeA},
                                                                     {before.timeB, cursors_.timeB},
                                                                     {before.levelA, cursors_.levelA},
                                                                     {before.levelB, cursors_.levelB}};
    for (const auto& [was, is] : lines) {
        if (!same(was, is)) {
            around(was);
            around(is);
        }
    }
}

std::int32_t CWavomatCtrl::FuncGrpXMove(std::int32_t nOffset, std::int32_t nSet) {
    checkThread();
    if (!timeAxisUsable()) {
        return kFailed;
    }
    const std::int64_t sampleTime = props_.get<Prop::SampleTime>();
    if (nSet != 0) {
        const std::int64_t k = std::int64_t{nOffset} + props_.get<Prop::AxisXOffset>() / sampleTime;
        if (k > std::int64_t{store_.sampleCount} - 1 || k < 0) {
            return kOutOfRange;
        }
        props_.set<Prop::AxisXOffset>(sat32(sampleTime * k));
    } else {
        props_.set<Prop::AxisXOffset>(0);
    }
    // The window keeps its length and the graphs their ranges and places: only the time axis moves.
    const auto before = cursors_;
    const MethodScope passes(*this);
    withAxisKept([&] {
        window_.FullRedraw = 0;
        window_.WindowStart = sat32(props_.get<Prop::AxisXOffset>() / sampleTime);
        GrpMakeXLabels();
        GrpRebuildPoints();
        GrpCursorUpdate();
        return GrpCursorUpdateB();
    });
    // A move to where the window already is (as after every real-time refresh) moves the cursors only.
    if (settlePicture()) {
        host_.invalidate();
    } else {
        invalidateCursorsMoved(before);
    }
    return kDone;
}

std::int32_t CWavomatCtrl::cursorMethod(Prop gate, std::int32_t nCursor, const CursorMethod& method) {
    checkThread();
    if (props_.longValue(gate) == 0) {
        return kDone;
    }
    std::int32_t result = kDone;
    if (nCursor == 0) {
        result = method.step();
    } else if (nCursor == -1) {
        if (method.timeCursor && !timeAxisUsable()) {
            return kFailed;
        }
        result = method.update();
    } else if (nCursor >= 1 && nCursor <= 8 && method.graphStep) {
        result = method.graphStep();
    } else {
        return kFailed;
    }
    // A refused step changes no position, but it may show a level cursor that was hidden.
    host_.invalidate();
    return result;
}

std::int32_t CWavomatCtrl::FuncGrpCurMove(std::int32_t nCursor, std::int32_t nOffset) {
    return cursorMethod(Prop::CursolEnable, nCursor,
                        {true, [&] { return GrpCursorStep(nOffset); }, [&] { return GrpCursorUpdate(); },
                         [&] { return GrpCursorLevelStep(nCursor, nOffset); }});
}

std::int32_t CWavomatCtrl::FuncGrpCurMoveB(std::int32_t nCursor, std::int32_t nOffset) {
    return cursorMethod(
        Prop::CursolEnableB, nCursor,
        {true, [&] { return GrpCursorStepB(nOffset); }, [&] { return GrpCursorUpdateB(); }, {}});
}

std::int32_t CWavomatCtrl::FuncGrpYkCurMove(std::int32_t nCursor, std::int32_t nOffset) {
    return cursorMethod(Prop::YkCursolEnable, nCursor,
                        {false, [&] { return GrpLevelStep(nOffset); }, [&] { return GrpLevelUpdate(); }, {}});
}

std::int32_t CWavomatCtrl::FuncGrpYkCurMoveB(std::int32_t nCursor, std::int32_t nOffset) {
    return cursorMethod(
        Prop::YkCursolEnableB, nCursor,
        {false, [&] { return GrpLevelStepB(nOffset); }, [&] { return GrpLevelUpdateB(); }, {}});
}

std::int32_t CWavomatCtrl::FuncGrpErase(std::int32_t nGraph) {
    checkThread();
    if (nGraph < 0 || nGraph > 8) {
        return kFailed;
    }
    for (std::int32_t graph = 1; graph <= 8; ++graph) {
        if (nGraph == 0 || nGraph == graph) {
            GrpErasePoints(graph);
        }
    }
    host_.invalidate();
    return kDone;
}

std::int32_t CWavomatCtrl::FuncGrpYGraphAdjust() {
    checkThread();
    GraphArrangement(props_, slots_, layout_).adjust();
    return kDone;
}

std::int32_t CWavomatCtrl::FuncGrpGraphIchiReset(std::int32_t nCh) {
    checkThread();
    GraphArrangement(props_, slots_, layout_).stack(nCh);
    return kDone;
}

void CWavomatCtrl::AboutBox() {
    checkThread();
    host_.showAboutBox();
}

} // namespace wavomat
