// The paint pass: draws what the layout, point and cursor passes prepared into any painter within an
// output rectangle (the control's window, an image, a printer, a picture), mapping the logical space onto
// it. It reads no sample and computes no geometry but the mapping. The drawing rules are paintcontext.h's.
//
// Order: the background of the graphs; the row layout's header texts, axes and texts, secondary X lines
// and traces, or the grid layout's frame, traces and X texts; the trigger mark; the cursors A, B and the
// level cursors A, B. A paint of nothing (Haba or Takasa 0 or less) draws nothing.
#pragma once

#include "columnstrokes.h"
#include "paintcontext.h"
#include "textplaces.h"
#include "wavomatctrl.h"

#include <optional>
#include <QColor>
#include <QLine>
#include <QPainter>
#include <QRect>
#include <vector>

namespace wavomat {

class PlotPainter {
public:
    // ctrl: its refresh rectangle's bottom moves down to the lowest polyline, trigger and cursor drawn.
    PlotPainter(CWavomatCtrl& ctrl, QPainter& painter, const QRect& output, PaintReport* report = nullptr);

    // Everything.
    void paint();
    // The picture below the cursors, up to the trigger mark.
    void paintBelowCursors();
    // The four cursors.
    void paintCursors();

    // Draws these records in place of the control's own: another geometry of the same plot.
    void useRecords(const std::array<TracePoints, 8>& records) noexcept { records_ = &records; }

    // The lowest device y drawn that moves the refresh rectangle, or nullopt.
    [[nodiscard]] std::optional<int> lowestDrawn() const noexcept { return lowest_; }

private:
    void headerTexts();
    void rowGraph(const GraphSlot& slot);
    void axisTexts(const GraphSlot& slot);
    void xCaption();
    // An axis text read across, near wanted: its glyphs whole inside bounds and clear of the axis texts
    // drawn before it, or none when there is no such place.
    void axisText(std::string_view text, QPoint wanted, const QRect& bounds, Qt::Orientation moves,
                  const QFont& font, QColor ink);
    void secondaryXLines();
    void gridFrame();
    void gridXTexts();
    [[nodiscard]] int xBandTop(const QFont& font) const;
    void traces();
    void analogTrace(const TracePoints& record);
    void markers(const TracePoints& record);
    void digitalTrace(const TracePoints& record);
    void labelTrace(const TracePoints& record);
    void triggerMark();
    void cursor(const CursorLine& line, Qt::PenStyle style);
    void uprightBox(std::string_view text, std::int32_t x, const GraphSlot& slot);

    void polyline(std::span<const PointXY> points, bool refresh);
    void lower(int y) noexcept;
    [[nodiscard]] std::uint32_t colour(Prop p) const;
    [[nodiscard]] QFont axisFont() const;
    [[nodiscard]] bool rowLayout() const noexcept;

    CWavomatCtrl& ctrl_;       // its refresh rectangle moves
    const CWavomatCtrl& plot_; // everything else is only read
    const PropertyStore& props_;
    QPainter& painter_;
    const std::array<TracePoints, 8>* records_;
    std::optional<PaintContext> context_; // absent when there is nothing to draw
    QRect output_;
    QPen entryPen_;              // the painter's pen before the paint
    std::vector<QPoint> mapped_; // a run mapped to the device
    std::vector<QLine> lines_;   // and as lines
    PatternedPolyline patterned_;
    TextPlaces places_; // the axis texts of this paint
    std::optional<int> lowest_;
};

} // namespace wavomat
