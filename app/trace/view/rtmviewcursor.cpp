// The trace view's scrolling, cursors and mouse: the time and cursor scroll bars below the plot, the level
// bar beside it, and cursor drags over the plot that scroll the window at its edges.
#include "ids/stringids.h"
#include "platform/qt/cachedpanelstyle.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/scope/tracetables.h"
#include "trace/view/graphpanel.h"
#include "trace/view/measurepanel.h"
#include "trace/view/rtmview.h"
#include "trace/view/tracecursor.h"
#include "trace/view/tracepanelrules.h"

#include <algorithm>
#include <cstdlib>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace drovane;

namespace {

// In tenths of a point, so 9 points; it stands in for a size of 0 or less.
constexpr int kDefaultFontSize = 90;
constexpr int kScreenDpi = 96;
constexpr int kWindowDrag = 2; // samples the window moves on per drag step at its right edge

// The plot's axis text height in pixels for a size in tenths of a point.
int plotFontHeight(int tenths) {
    const int size = tenths > 0 ? tenths : kDefaultFontSize;
    // A tenth of a point is 1/720 inch, and adding 360 rounds to the nearest pixel. Size 90 gives
    // 9000 / 720 = 12, and size 100 gives 9960 / 720 = 13.
    return (size * kScreenDpi + 360) / 720;
}

// The scroll code of a scroll bar's action.
int scrollCode(int action) {
    // Actions without a scroll code give -1, which connectScrolling drops.
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return kScrollLineBack;
    case QAbstractSlider::SliderSingleStepAdd:
        return kScrollLineOn;
    case QAbstractSlider::SliderPageStepSub:
        return kScrollPageBack;
    case QAbstractSlider::SliderPageStepAdd:
        return kScrollPageOn;
    case QAbstractSlider::SliderToMinimum:
        return kScrollToStart;
    case QAbstractSlider::SliderToMaximum:
        return kScrollToEnd;
    case QAbstractSlider::SliderMove:
        return kScrollThumbTrack;
    default:
        return -1;
    }
}

// True in every state but idle. The mouse handlers test for kTraceRunning alone, so a capture in
// another state passes them and is stopped by this test in the cursor and scroll methods.
bool running() {
    return traceContext().areas.traceState != kTraceIdle;
}

// Without a measure panel the view behaves as if the time axis and cursor A were chosen.
int measureAxis(const CRtmMeasure* measure) {
    return measure != nullptr ? measure->axis : kTimeAxis;
}

int measureJump(const CRtmMeasure* measure) {
    return measure != nullptr ? measure->lastJump : kCursorA;
}

} // namespace

CRtmView::PlotEvents::~PlotEvents() {
    // A cookie of 0 means that nothing was subscribed. The handler captures the view, so it has to
    // be gone before the plot; as plotEvents_ is declared after m_wndPlot, it is destroyed first.
    if (source && cookie != 0) {
        source->unadvise(cookie);
    }
}

void CRtmView::makePanels() {
    m_pGraphPanel = new CRtmGraph(*this, this);
    m_pMeasurePanel = new CRtmMeasure(*this, this);
    // The order is that of the tabs, which panel(i) relies on: 0 graph, 1 measure.
    m_pPanel = {m_pGraphPanel, m_pMeasurePanel};
    useReadoutFont(*cursorTimeBox_);
    platqt::useCachedPanel(*cursorTimeBox_);
    bitTexts_ = {platqt::loadString(kIdsTraceBitOn), platqt::loadString(kIdsTraceBitOff)};
    connectScrolling();
}

void CRtmView::connectScrolling() {
    for (QScrollBar* bar : {m_wndCursorScroll, m_wndTimeScroll, m_wndCursorScrollV}) {
        // Qt raises actionTriggered for a user's action once the slider position has changed but
        // before the value follows. That leaves the old value readable for the handlers, which
        // need it to work out distances.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) {
            const int code = scrollCode(action);
            // Has to be read before the reset below, which would overwrite the position asked for.
            const int pos = bar->sliderPosition();
            {
                // The handlers place the bar themselves, or leave it where it was.
                const QSignalBlocker quiet(bar);
                // Qt copies the slider position into the value once this handler returns. Putting
                // it back to the value makes a refused scroll leave the bar unmoved; a handler
                // that accepts calls setValue, which sets both.
                bar->setSliderPosition(bar->value());
            }
            if (code < 0) {
                return;
            }
            if (bar == m_wndCursorScrollV) {
                OnVScroll(code, pos, bar);
            } else {
                OnHScroll(code, pos, bar);
            }
        });
    }
    if (auto source = m_wndPlot.eventSource()) {
        // The source is kept with the cookie so that the destructor can cancel the subscription.
        plotEvents_.source = source;
        plotEvents_.cookie =
            source->advise([this](plat::com::DispId id, std::span<const plat::com::Variant> args) {
                // The mouse events carry button, shift, x and y. An event with fewer arguments is
                // not one of them and would be read past its end.
                if (args.size() < 4) {
                    return;
                }
                const auto word = [&args](std::size_t i) {
                    return wavomatwrap::fromVariant<wavomat::ValueType::Long>(args[i]);
                };
                const auto button = static_cast<std::int16_t>(word(0));
                const auto shift = static_cast<std::int16_t>(word(1));
                if (id == plat::com::DISPID_MOUSEDOWN) {
                    OnPlotMouseDown(button, shift, word(2), word(3));
                } else if (id == plat::com::DISPID_MOUSEMOVE) {
                    OnPlotMouseMove(button, shift, word(2), word(3));
                } else if (id == plat::com::DISPID_MOUSEUP) {
                    OnPlotMouseUp(button, shift, word(2), word(3));
                }
            });
    }
}

int CRtmView::shownSampleCount() const {
    const TraceContext& context = traceContext();
    return static_cast<int>(context.settings.nDigitalCount >= 1 ? context.areas.b.count
                                                                : context.areas.sampleCount());
}

// Moves the time cursor or cursors to the position that a scroll code asks for, then lets the
// window follow. It does nothing without samples, during a trace, with the level axis chosen or
// with a period of 0, which would divide by zero.
void CRtmView::MoveTimeCursor(int code, int pos) {
    TraceContext& context = traceContext();
    const int period = context.shownSamplePeriodMs();
    if (!context.areas.hasSamples() || measureAxis(m_pMeasurePanel) != kTimeAxis || running() ||
        period <= 0) {
        return;
    }
    const int old = m_wndCursorScroll->value();
    // The plot's offset is in milliseconds and the window start in samples: an offset of 2000 at a
    // period of 20 is sample 100.
    m_nWindowStart = m_wndPlot.GetAxisXOffset() / period;
    const int visible = plot_.timeBaseMs / period;
    const auto target = cursorTarget(code, pos, old, shownSampleCount());
    if (!target) {
        return;
    }
    const int p = *target;
    // Must come before SetCursorScrollPos. When both cursors move together, PlaceCursors takes the
    // distance from the bar's value, which would be 0 if the bar had already moved.
    PlaceCursors(p);
    SetCursorScrollPos(p);
    UpdateCursorReadouts(p, 1);
    // Uses the cursor position from before the move. A start returned here is applied like a
    // dropped thumb of the time bar, so plot, bar and texts move in one path.
    if (const auto window = windowForCursor(old, p, m_nWindowStart, visible)) {
        OnHScroll(kScrollThumbPosition, *window, m_wndTimeScroll);
    }
    m_wndPlot.FuncGrpDraw(1);
}

void CRtmView::MoveLevelCursor(int code, int pos) {
    if (!traceContext().areas.hasSamples() || measureAxis(m_pMeasurePanel) != kLevelAxis || running()) {
        return;
    }
    // The level bar's maximum takes the place that the sample count has for the time cursor.
    const auto target = cursorTarget(code, pos, m_wndCursorScrollV->value(), m_wndCursorScrollV->maximum());
    if (!target) {
        return;
    }
    // The same order as for the time cursor: the cursors are placed while the bar still holds the
    // old level.
    PlaceCursors(*target);
    SetLevelScrollPos(*target);
    m_wndPlot.FuncGrpDraw(1);
    UpdateCursorReadouts(*target, 1);
}

void CRtmView::PlaceCursors(int p) {
    const int jump = measureJump(m_pMeasurePanel);
    if (measureAxis(m_pMeasurePanel) == kTimeAxis) {
        const int period = traceContext().shownSamplePeriodMs();
        // The time just after the last sample. With 500 samples at 20 ms it is 10000, while the
        // last sample itself lies at 9980, the other limit passed below.
        const double end = static_cast<double>(period) * shownSampleCount();
        if (jump == kCursorA) {
            m_wndPlot.SetCursolXdat(p * period);
            m_wndPlot.SetCursolXdatB(m_wndPlot.GetCursolXdatB());
        } else if (jump == kCursorB) {
            m_wndPlot.SetCursolXdatB(p * period);
        } else {
            // The step from the bar's old position in milliseconds. From 100 to 103 at 20 ms it is
            // 60, applied to both cursors within the limits.
            const double d = static_cast<double>(p - m_wndCursorScroll->value()) * period;
            const CursorPair moved = moveCursorPair({static_cast<double>(m_wndPlot.GetCursolXdat()),
                                                     static_cast<double>(m_wndPlot.GetCursolXdatB())},
                                                    d, end, end - period);
            m_wndPlot.SetCursolXdat(static_cast<std::int32_t>(moved.a));
            m_wndPlot.SetCursolXdatB(static_cast<std::int32_t>(moved.b));
        }
        return;
    }
    // Level cursors take the bar's positions as they are, without a period to multiply by.
    const double limit = m_wndCursorScrollV->maximum();
    if (jump == kCursorA) {
        m_wndPlot.SetYkCursolYDat(static_cast<float>(p));
    } else if (jump == kCursorB) {
        m_wndPlot.SetYkCursolYDatB(static_cast<float>(p));
    } else {
        const CursorPair moved = moveCursorPair({m_wndPlot.GetYkCursolYDat(), m_wndPlot.GetYkCursolYDatB()},
                                                p - m_wndCursorScrollV->value(), limit, limit - 1);
        m_wndPlot.SetYkCursolYDat(static_cast<float>(moved.a));
        m_wndPlot.SetYkCursolYDatB(static_cast<float>(moved.b));
    }
}

void CRtmView::OnHScroll(int code, int pos, QScrollBar* bar) {
    // The form's own scroll bars arrive as nullptr and have nothing to move here.
    if (code > kScrollToEnd || bar == nullptr) {
        return;
    }
    if (bar == m_wndCursorScroll) {
        MoveTimeCursor(code, pos);
        return;
    }
    const int n = shownSampleCount();
    const int period = traceContext().shownSamplePeriodMs();
    if (n == 0 || running()) {
        return;
    }
    // Kept because SetWindowStart changes the member, while the plot's move and the texts must
    // both use the same starting point.
    const int start = m_nWindowStart;
    // A thumb position is absolute, but the plot moves by a difference: from start 100 to position
    // 130 it moves 30 samples.
    if (code == kScrollThumbPosition || code == kScrollThumbTrack) {
        bar->setValue(pos);
        (void)m_wndPlot.FuncGrpXMove(pos - start, 1);
        SetWindowStart(start, pos - start);
        return;
    }
    const auto step = timeBarStep(code, n);
    if (!step) {
        return;
    }
    bar->setValue(bar->value() + step->step);
    SetWindowStart(start, step->step);
    // A result of 2 means the plot did not make the step, so the bar and window start set just
    // before are replaced below.
    if (m_wndPlot.FuncGrpXMove(step->step, 1) == 2) {
        // The move would leave the samples: the window goes to its end or its start.
        const int last = n - 1;
        bar->setValue(step->toEnd ? last : 0);
        // With a start of 0 the offset is the absolute sample. For 500 samples at 20 ms, the end
        // is sample 499 and the axis offset 9980.
        SetWindowStart(0, step->toEnd ? last : 0);
        m_wndPlot.SetAxisXOffset(step->toEnd ? period * last : 0);
        m_wndPlot.FuncGrpDraw(1);
    }
}

// The comparison with the level bar also turns away nullptr, the form's own bar.
void CRtmView::OnVScroll(int code, int pos, QScrollBar* bar) {
    if (code > kScrollToEnd || bar != m_wndCursorScrollV) {
        return;
    }
    MoveLevelCursor(code, pos);
}

void CRtmView::SetCursorScrollPos(int pos) {
    m_wndCursorScroll->setValue(pos);
    m_nCursorPos = pos;
}

void CRtmView::SetLevelScrollPos(int pos) {
    m_wndCursorScrollV->setValue(pos);
}

// Updates the stored start, the .WVF header and both texts, but not the plot; the caller moves
// that itself. The result is the start after clamping, which can differ from start + offset.
int CRtmView::SetWindowStart(int start, int offset) {
    TraceContext& context = traceContext();
    const int period = context.shownSamplePeriodMs();
    // Added as long long so that a far offset cannot overflow before it is clamped to the last
    // sample.
    const int s = clampWindowStart(static_cast<long long>(start) + offset, shownSampleCount() - 1);
    m_nWindowStart = s;
    const long long from = static_cast<long long>(s) * period;
    const long long visible = period > 0 ? plot_.timeBaseMs / period : 0;
    context.wvfHeader.windowStartMs = static_cast<std::int32_t>(from);
    windowStartBox_->setText(QString::fromStdString(plat::formatInt(from)));
    const auto unsignedText = [](long long v) { return plat::formatInt(static_cast<std::uint32_t>(v)); };
    // With start 100, period 20 and a time base of 4000 ms, 200 samples are visible and the text
    // reads "2000 ms - 6000 ms".
    windowText_->setText(
        QString::fromStdString(unsignedText(from) + " ms - " + unsignedText(period * (visible + s)) + " ms"));
    return s;
}

void CRtmView::RefreshWindowText() {
    TraceContext& context = traceContext();
    // Samples on show keep the period they were taken at: a mode chosen meanwhile sets the period of the
    // next capture, not the times of this one.
    const int period = shownSampleCount() > 0 ? context.shownSamplePeriodMs() : GetSamplePeriod();
    // Written in both modes, whereas GetSamplePeriod writes it in the triggered ones.
    context.wvfHeader.samplePeriodMs = static_cast<std::int16_t>(period);
    const auto offset = static_cast<std::uint32_t>(m_wndPlot.GetAxisXOffset());
    // Takes the start from the plot's axis, so the texts follow what is drawn. A period of 0 gives
    // start 0 instead of a division by zero.
    SetWindowStart(period > 0 ? static_cast<int>(offset / static_cast<std::uint32_t>(period)) : 0, 0);
}

int CRtmView::HitTestPlot(int x, int y, int* index, int* edge) {
    TraceContext& context = traceContext();
    const int fontHeight = plotFontHeight(m_wndPlot.GetXYTxtFontSize());
    std::optional<PlotHit> hit;
    if (measureAxis(m_pMeasurePanel) == kTimeAxis) {
        const int period = context.shownSamplePeriodMs();
        TimeHitInput in;
        in.x = x;
        in.width = m_wndPlot.GetHaba();
        in.charWidth = plotCharWidth(0, fontHeight);
        in.windowStart = m_nWindowStart;
        // Kept as a fraction here, since a pixel is mapped to a sample; the cursor methods use
        // whole samples.
        in.visible = period > 0 ? static_cast<double>(plot_.timeBaseMs) / period : 0.0;
        in.last = shownSampleCount() - 1;
        in.lastHitX = context.lastHitX;
        in.withEdge = edge != nullptr;
        hit = hitTestTime(in);
    } else {
        hit = hitTestLevel(y, m_wndPlot.GetTakasa() - std::abs(fontHeight), m_wndCursorScrollV->maximum());
    }
    // Stored after the test, which needs the x of the previous call. It is kept in the trace
    // context and a negative x counts as 0.
    context.lastHitX = std::max(x, 0);
    // Without a hit the outputs still get the default values, so callers never read an old index
    // or edge.
    const PlotHit result = hit.value_or(PlotHit{});
    if (index != nullptr) {
        *index = result.index;
    }
    if (edge != nullptr) {
        *edge = result.edge;
    }
    return hit && hit->inside ? 1 : 0;
}

void CRtmView::OnPlotMouseDown(std::int16_t /*button*/, std::int16_t /*shift*/, std::int32_t /*x*/,
                               std::int32_t /*y*/) {
    // Pressing moves no cursor yet; the following moves or the release do that.
    m_bDragging = 1;
}

void CRtmView::OnPlotMouseUp(std::int16_t /*button*/, std::int16_t /*shift*/, std::int32_t x,
                             std::int32_t y) {
    if (traceContext().areas.traceState == kTraceRunning) {
        return;
    }
    int index = 0;
    // A click without a drag places the cursor here, and a drag ends at the exact point of
    // release. Outside the drawing area the cursor stays where the last move left it.
    if (HitTestPlot(x, y, &index, nullptr) != 0) {
        if (measureAxis(m_pMeasurePanel) == kTimeAxis) {
            MoveTimeCursor(kScrollThumbTrack, index);
        } else {
            MoveLevelCursor(kScrollThumbTrack, index);
        }
    }
    m_bDragging = 0;
}

void CRtmView::OnLButtonUp() {
    // Ends a drag without placing a cursor.
    m_bDragging = 0;
}

void CRtmView::OnPlotMouseMove(std::int16_t /*button*/, std::int16_t /*shift*/, std::int32_t x,
                               std::int32_t y) {
    TraceContext& context = traceContext();
    if (context.areas.traceState == kTraceRunning || m_bDragging == 0 || !context.areas.hasSamples()) {
        return;
    }
    int index = 0;
    int edge = 0;
    if (measureAxis(m_pMeasurePanel) == kLevelAxis) {
        const int limit = m_wndCursorScrollV->maximum();
        const bool inside = HitTestPlot(x, y, &index, &edge) != 0;
        // The edges come before the inside test and pin the cursor near the end of the range: one
        // below the bar's maximum for edge 2, 0 for edge 1.
        if (edge == 2) {
            MoveLevelCursor(kScrollThumbTrack, limit - 1);
        } else if (edge == 1) {
            MoveLevelCursor(kScrollThumbTrack, 0);
        } else if (inside) {
            MoveLevelCursor(kScrollThumbTrack, index);
        }
        return;
    }
    const int period = context.shownSamplePeriodMs();
    if (period <= 0) {
        return;
    }
    const int s0 = m_nWindowStart;
    // The window start is matched to the plot's axis before the hit test, which turns x into a
    // sample by it.
    if (period * s0 != m_wndPlot.GetAxisXOffset()) {
        m_nWindowStart = m_wndPlot.GetAxisXOffset() / period;
    }
    const bool inside = HitTestPlot(x, y, &index, &edge) != 0;
    const int last = shownSampleCount() - 1;
    // At the right edge the cursor goes one sample on, at most to the last, and the window moves
    // by kWindowDrag, so holding the drag there keeps scrolling.
    const auto rightEdge = [&] {
        MoveTimeCursor(kScrollThumbTrack, std::min(index + 1, last));
        OnHScroll(kScrollThumbPosition, s0 + kWindowDrag, m_wndTimeScroll);
    };
    const auto leftEdge = [&] {
        // An x of -1 means no earlier drag position. This return leaves the lambda alone; the
        // handler still records x when the mouse is inside.
        if (context.lastDragX != -1 && context.lastDragX < x) {
            return; // the mouse went right
        }
        context.lastDragX = x;
        MoveTimeCursor(kScrollThumbTrack, std::max(index - 1, 0));
        // Read back after the move, as the cursor may have been limited. With cursor and window
        // start both at 100, the window goes to 99 and leaves the cursor one sample inside.
        const int q = m_wndPlot.GetCursolXdat() / period;
        if (q <= m_nWindowStart) {
            OnHScroll(kScrollThumbPosition, q - 1, m_wndTimeScroll);
        }
    };
    if (inside) {
        if (edge == 0) {
            MoveTimeCursor(kScrollThumbTrack, index);
        } else if (edge == 2) {
            rightEdge();
        } else {
            leftEdge();
        }
        // The next move compares with this x to tell which way the mouse is going.
        context.lastDragX = x;
    } else if (edge == 1) {
        leftEdge();
    } else if (edge == 2 && index <= last) {
        rightEdge();
    }
}
