// CWavomatCtrl: the plot control as a plain C++ model. It holds every property, the graph slots and the
// layout state, answers the dispatch interface _DWavomat and persists its state. It draws nothing itself:
// the Qt shell paints from it and forwards the window's input to it.
//
// The control belongs to the thread that created it (the host's user-interface thread); a call from any
// other thread is a programming error, caught by an assertion in debug builds.
#pragma once

#include "cursorpass.h"
#include "graphslot.h"
#include "initialplacement.h"
#include "layoutpass.h"
#include "platform/component/dispatch.h"
#include "platform/component/persiststate.h"
#include "platform/component/propertyexchange.h"
#include "platform/threadaffinity.h"
#include "plothost.h"
#include "plotlayout.h"
#include "pointbuilder.h"
#include "pointsummaries.h"
#include "propertystore.h"
#include "traceloader.h"
#include "tracepoints.h"
#include "tracestore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace wavomat {

class CWavomatCtrl final : public plat::com::Dispatch, public plat::com::PersistState {
public:
    // host: the window side; it outlives the control. placement: where the new control stands until its
    // properties are loaded (Hidari, Ue, Haba and Takasa from the container's rectangle, or Haba and
    // Takasa from the extent).
    explicit CWavomatCtrl(PlotHost& host, const InitialPlacement& placement = {});
    CWavomatCtrl(const CWavomatCtrl&) = delete;
    CWavomatCtrl& operator=(const CWavomatCtrl&) = delete;

    // Dispatch. A write stores the converted value without any range check and runs the property's
    // notification; it never redraws.
    [[nodiscard]] std::optional<plat::com::DispId> idOfName(std::string_view name) const override;
    [[nodiscard]] plat::com::HResult getProperty(plat::com::DispId id, plat::com::Variant& value) override;
    [[nodiscard]] plat::com::HResult putProperty(plat::com::DispId id,
                                                 const plat::com::Variant& value) override;
    [[nodiscard]] plat::com::HResult invoke(plat::com::DispId id, std::span<const plat::com::Variant> args,
                                            plat::com::Variant& result) override;

    // Persistence: the version word, the stock part (BackColor), then the members in their exchange order.
    [[nodiscard]] plat::com::HResult initNew() override;
    [[nodiscard]] plat::com::HResult load(std::string_view stream) override;
    [[nodiscard]] plat::com::HResult save(std::string& stream, bool clearDirty) override;
    [[nodiscard]] plat::com::HResult loadBag(const plat::com::PropertyBag& bag) override;
    [[nodiscard]] plat::com::HResult saveBag(plat::com::PropertyBag& bag, bool clearDirty) override;
    [[nodiscard]] bool isDirty() const override { return modified_; }

    // The methods of the interface. Results: 0 done, 1 failure or bad argument, 2 out of range or
    // nothing new. A method that divides by SampleTime or AxisXScale answers 1 and changes nothing while
    // SampleTime is below 1 or AxisXScale below 0.
    std::int32_t FuncGrpRsize();
    std::int32_t FuncGrpMakeBM(std::string_view szObjectName, std::int32_t nBMWrite, std::string_view pBitMap,
                               std::string_view szBitMap, std::int32_t* pStatus);
    std::int32_t FuncGrpPrint(std::string_view szObjectName, std::int32_t* pStatus);
    std::int32_t FuncGrpDraw(std::int32_t nDispFlag);
    std::int32_t FuncGrpRealRflash();
    std::int32_t FuncGrpCurMove(std::int32_t nCursor, std::int32_t nOffset);
    std::int32_t FuncGrpErase(std::int32_t nGraph);
    std::int32_t FuncGrpXMove(std::int32_t nOffset, std::int32_t nSet);
    std::int32_t FuncGrpYGraphAdjust();
    std::int32_t FuncGrpGraphIchiReset(std::int32_t nCh);
    std::int32_t FuncGrpCurMoveB(std::int32_t nCursor, std::int32_t nOffset);
    std::int32_t FuncGrpYkCurMove(std::int32_t nCursor, std::int32_t nOffset);
    std::int32_t FuncGrpYkCurMoveB(std::int32_t nCursor, std::int32_t nOffset);
    void AboutBox();

    // The container placed the control: its left and top in the container, its width and height. Taken
    // into Hidari, Ue, Haba and Takasa without notification; the modified flag stays as it is.
    void OnSetObjectRects(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

    // The Space key went down (autoRepeat: it was already down). In the row layout with the display order
    // on, the mark moves to the next graph of the order, from the last back to the first, and the control
    // is redrawn. True when the mark moved.
    bool OnSpaceKey(bool autoRepeat);

    // Replaces the sample store from the host's memory or the sample files, with the wait cursor shown
    // while TraceBsy is set. Results: 0 done, 1 failure, 2 a sample file cannot be opened.
    [[nodiscard]] std::int32_t GrpLoadTrace();
    // The real-time refresh's load: the samples published since the store's count appended when the store
    // holds the last load of the same memory, else the whole load (TraceLoader::refresh).
    [[nodiscard]] std::int32_t GrpRefreshTrace();

    // The passes after the load, run by the methods in this order: the layout (GrpLayout; always 1) with
    // its X divisions alone for a move along the time axis (GrpMakeXLabels), then the points
    // (GrpRebuildPoints; always 1: a release of every record, then GrpBuildPoints).
    std::int32_t GrpLayout();
    void GrpMakeXLabels();
    std::int32_t GrpRebuildPoints();
    void GrpBuildPoints();
    void GrpReleasePoints() noexcept;
    // One enabled graph's points released; it stays empty until the next full draw.
    void GrpErasePoints(std::int32_t graph) noexcept;
    // The real-time refresh's paging: whole windows on until the newest sample lies in the window.
    void GrpPageWindow();
    // The cursors (see CursorPass): time cursor A and B placed from their times or moved by samples, the
    // row layout's graph value step of cursor A, level cursors placed or moved by logical units.
    std::int32_t GrpCursorUpdate();
    std::int32_t GrpCursorUpdateB();
    std::int32_t GrpCursorStep(std::int32_t n);
    std::int32_t GrpCursorStepB(std::int32_t n);
    std::int32_t GrpCursorLevelStep(std::int32_t graph, std::int32_t d);
    std::int32_t GrpLevelUpdate();
    std::int32_t GrpLevelUpdateB();
    std::int32_t GrpLevelStep(std::int32_t d);
    std::int32_t GrpLevelStepB(std::int32_t d);
    // The full draw's background: BackColor translated into backgroundRgb.
    void takeBackColor();
    // Graphs numbered 1 to 8, none bound.
    void GrpInitSlots() noexcept;
    // The axis font's text height and character width; always 1.
    std::int32_t GrpFontMetrics(std::int32_t& H, std::int32_t& W) const noexcept;

    // An OLE colour as RGB, a system colour resolved by the window side.
    [[nodiscard]] std::uint32_t translateColor(std::uint32_t ole) const;
    // Y#LnCl of graph 1..8 as RGB; 0 for any other number.
    [[nodiscard]] std::uint32_t graphLineColor(std::int32_t graph) const;

    // The state the passes and the painter work on. Writes through these are the control's own: no
    // notification, no modified flag.
    [[nodiscard]] const PropertyStore& props() const noexcept { return props_; }
    [[nodiscard]] PropertyStore& props() noexcept { return props_; }
    [[nodiscard]] const TraceStore& traceStore() const noexcept { return store_; }
    [[nodiscard]] const std::array<GraphSlot, 8>& graphSlots() const noexcept { return slots_; }
    [[nodiscard]] std::array<GraphSlot, 8>& graphSlots() noexcept { return slots_; }
    [[nodiscard]] const PlotLayout& layout() const noexcept { return layout_; }
    [[nodiscard]] PlotLayout& layout() noexcept { return layout_; }
    [[nodiscard]] const std::array<TracePoints, 8>& tracePoints() const noexcept { return points_; }
    [[nodiscard]] const SampleWindow& window() const noexcept { return window_; }
    [[nodiscard]] SampleWindow& window() noexcept { return window_; }
    [[nodiscard]] const TriggerMark& triggerMark() const noexcept { return trigger_; }
    [[nodiscard]] const CursorLines& cursorLines() const noexcept { return cursors_; }
    // The painter moves the refresh rectangle's bottom down to what it drew lowest (a device y).
    void lowerRefreshBottom(std::int32_t y) noexcept {
        layout_.refresh.bottom = std::max(layout_.refresh.bottom, y);
    }
    // Samples the passes have read one by one since the control was made (whole blocks read through
    // their extremes do not count).
    [[nodiscard]] std::uint64_t sampleReads() const noexcept { return sampleReads_; }
    // The background as 0x00BBGGRR, as the last full draw took it from BackColor.
    [[nodiscard]] std::uint32_t backgroundRgb() const noexcept { return backgroundRgb_; }
    [[nodiscard]] const std::string& versionText() const noexcept { return versionText_; }

    // Asserts (in debug builds) that the caller is the control's own thread.
    void checkThread() const noexcept { thread_.check(); }

    // The picture below the cursors, as far as the passes make it: a generation that grows whenever their
    // results (graphs, layout without its refresh rectangle, points, trigger mark, background) change, so
    // that a window keeps its picture while it stays the same. The properties the painter reads and the
    // window's own size are the window's to watch.
    [[nodiscard]] std::uint64_t pictureGeneration() const noexcept { return pictureGeneration_; }
    // The part of the picture (logical units) that alone changed since generation g: nothing (an empty
    // part) when g is the current one, a part when every change since was points added on the right of
    // the same window, nullopt when anything may have changed.
    [[nodiscard]] std::optional<RectXY> pictureChangedSince(std::uint64_t g) const noexcept;

private:
    void onPropertyChanged(Prop p);
    [[nodiscard]] bool exchange(plat::com::PropertyExchange& px);
    [[nodiscard]] bool exchangeOne(plat::com::PropertyExchange& px, Prop p);
    [[nodiscard]] plat::com::HResult loadFrom(plat::com::PropertyExchange& px);
    [[nodiscard]] LayoutPass layoutPass() noexcept;
    [[nodiscard]] PointBuilder pointBuilder() noexcept;
    [[nodiscard]] CursorPass cursorPass() noexcept;
    // What a cursor method runs: the step (nCursor 0), the update (-1) and, for cursor A, the graph value
    // step (1 to 8).
    struct CursorMethod {
        bool timeCursor = false; // its update divides by SampleTime
        std::function<std::int32_t()> step;
        std::function<std::int32_t()> update;
        std::function<std::int32_t()> graphStep; // empty for a cursor without one
    };
    std::int32_t cursorMethod(Prop gate, std::int32_t nCursor, const CursorMethod& method);
    [[nodiscard]] bool timeAxisUsable() const noexcept;
    // Runs passes with ScaleX held at 1, so that a layout keeps AxisXScale, and puts ScaleX and TraceDatOut
    // back afterwards: the resize's redraw and the move along the time axis.
    template <typename Passes>
    std::int32_t withAxisKept(Passes&& passes);
    // Compares the passes' results with those the picture generation stands for: when they differ, a new
    // generation, of the whole picture or (part) of that part only; true then. A pass run by a method
    // leaves this to the method, at its end.
    bool settlePicture(const std::optional<RectXY>& part = std::nullopt);
    void settlePassResults();
    // A method's passes: the picture is settled once, after all of them.
    class MethodScope;
    friend class MethodScope;
    // What a real-time refresh that added points within the same window changed: from the column of the
    // last sample drawn before (less the widest pen and mark) to the right edge.
    [[nodiscard]] RectXY appendedPart(std::int64_t drawnBefore) const noexcept;
    // Points added to the records change nothing left of them (no label boxes, no markers).
    [[nodiscard]] bool addsOnTheRightOnly() const noexcept;
    // Asks the host to repaint where the cursors were and are, for those that moved.
    void invalidateCursorsMoved(const CursorLines& before);

    PlotHost& host_;
    plat::ThreadAffinity thread_;
    std::string versionText_;
    TraceStore store_;
    std::array<GraphSlot, 8> slots_{};
    PlotLayout layout_;
    std::array<TracePoints, 8> points_;
    SampleWindow window_;
    TriggerMark trigger_;
    CursorLines cursors_;
    RangeCache ranges_;
    PointCaches pointCaches_;
    std::uint64_t sampleReads_ = 0;
    std::uint32_t backgroundRgb_ = 0xFFFFFF;
    PropertyStore props_;
    bool modified_ = false;
    // What the picture generation stands for.
    struct PictureResults {
        std::array<GraphSlot, 8> graphs{};
        PlotLayout layout; // its refresh rectangle aside
        std::array<TracePoints, 8> points;
        TriggerMark trigger;
        std::uint32_t background = 0xFFFFFF;
    };
    PictureResults settled_;
    std::uint64_t pictureGeneration_ = 1;
    std::uint64_t partFrom_ = 1; // since this generation only part_ changed
    RectXY part_;
    int methodDepth_ = 0;
};

} // namespace wavomat
