// The paint pass's traces: analog polylines, dot strokes and markers; digital step polylines over their
// bands, and the label form's boxes.
#include "plotpainter.h"

#include <algorithm>

namespace wavomat {

// Records are drawn in array order, so a later trace covers an earlier one where they cross. A
// record's own function may return early; that ends this record only, and the loop goes on with
// the next.
void PlotPainter::traces() {
    for (const auto& record : *records_) {
        if (record.InUse == 0) {
            continue;
        }
        if (record.IsDigital == 0) {
            analogTrace(record);
        } else if (record.LabelMode == 0) {
            digitalTrace(record);
        } else {
            labelTrace(record);
        }
    }
}

// DotConnect picks the form: 0 joins the points of each run, 1 draws a level stroke at each point,
// and any other value leaves only the markers. The pen set here serves both line forms; markers()
// sets its own.
void PlotPainter::analogTrace(const TracePoints& record) {
    if (record.Runs.empty()) {
        return;
    }
    painter_.setPen(context_->pen(record.LineStyle, record.LineWidth, record.LineColor));
    if (record.DotConnect == 0) {
        for (const auto& run : record.Runs) {
            // One short run ends the whole record: runs before it stay drawn, those after it are
            // skipped.
            if (run.sampleCount < 2) {
                return; // and no markers
            }
            polyline(record.runPoints(run), true);
        }
    } else if (record.DotConnect == 1) {
        const auto& m = context_->mapping();
        for (const auto& p : record.points) {
            const QPoint from = m.map(p);
            // The stroke's length is added in logical units before mapping, so it stretches with
            // the plot: x 100 and LineWidth 3 give a stroke from logical 100 to 103. The sum is
            // taken in 64 bits and saturated, so a point near the int32 limit cannot wrap.
            context_->line(from, m.map({sat32(std::int64_t{p.x} + record.LineWidth), p.y}));
            lower(from.y());
        }
    }
    markers(record);
}

void PlotPainter::markers(const TracePoints& record) {
    if (record.Marker < 1 || record.Marker > 4) {
        return;
    }
    const auto& m = context_->mapping();
    // Style 0 keeps the outlines solid even when the trace itself is dashed or dotted.
    painter_.setPen(context_->pen(0, record.LineWidth, record.LineColor));
    // drawEllipse fills with the current brush, so without this the circle could hide the trace
    // under it.
    painter_.setBrush(Qt::NoBrush);
    const auto at = [&](const PointXY& p, std::int32_t dx, std::int32_t dy) {
        return m.map({sat32(std::int64_t{p.x} + dx), sat32(std::int64_t{p.y} + dy)});
    };
    for (const auto& p : record.points) {
        switch (record.Marker) {
        case 1: {
            // drawPolyline does not close a shape, so the first corner is repeated at the end.
            const QPoint corners[] = {at(p, 0, -4), at(p, -4, 4), at(p, 4, 4), at(p, 0, -4)};
            painter_.drawPolyline(corners, 4);
            break;
        }
        case 2: {
            const QPoint corners[] = {at(p, -4, -4), at(p, 4, -4), at(p, 4, 4), at(p, -4, 4), at(p, -4, -4)};
            painter_.drawPolyline(corners, 5);
            break;
        }
        case 3:
            // A QRect built from two points includes both, hence the step back by one. At one
            // device unit per logical unit, a point at (100, 50) gives corners (96, 46) and (103,
            // 53), a box of 8 by 8.
            painter_.drawEllipse(QRect(at(p, -4, -4), at(p, 4, 4) - QPoint(1, 1)));
            break;
        default: {
            const QPoint corners[] = {at(p, 0, -4), at(p, -4, 0), at(p, 0, 4), at(p, 4, 0), at(p, 0, -4)};
            painter_.drawPolyline(corners, 5);
            break;
        }
        }
    }
}

// Bands are filled first so that the step line stays visible on top of them.
void PlotPainter::digitalTrace(const TracePoints& record) {
    if (record.Runs.empty() && record.BandRects.empty()) {
        return;
    }
    const auto& m = context_->mapping();
    const QColor ink = colorFromRgb(record.LineColor);
    const QBrush bands = record.BandHatch != 0 ? context_->hatch(ink) : QBrush(ink);
    for (const auto& r : record.BandRects) {
        context_->fill(m.x(r.left), m.y(r.top), m.x(r.right), m.y(r.bottom), bands);
    }
    painter_.setPen(context_->pen(record.LineStyle, record.LineWidth, record.LineColor));
    for (const auto& run : record.Runs) {
        if (run.sampleCount < 2) {
            return; // every later run lies further right
        }
        // With false, digital runs leave the refresh bottom where it is, unlike the analog ones.
        polyline(record.runPoints(run), false);
    }
}

void PlotPainter::labelTrace(const TracePoints& record) {
    const auto& m = context_->mapping();
    const std::int32_t size = props_.get<Prop::DchLblFontSize>();
    const QFont font = context_->font(props_.get<Prop::DchLblFont>(), size);
    const auto measures = context_->metrics(size);
    const QColor ink = colorFromRgb(colour(Prop::DchLblTxtClr));
    const auto boxes = [&](const std::vector<RectXY>& rects, std::uint32_t fill, std::string_view text) {
        const std::int64_t width = std::int64_t{textColumns(text)} * measures.W;
        for (const auto& r : rects) {
            const int left = m.x(r.left);
            const int top = m.y(r.top);
            const int right = m.x(r.right);
            const int bottom = m.y(r.bottom);
            context_->fill(left, top, right, bottom, colorFromRgb(fill));
            // Centred on one line.
            const auto centreX = (std::int64_t{left} + right) / 2;
            const auto centreY = (std::int64_t{top} + bottom) / 2;
            // The text starts half its computed width left of the centre: a box from 100 to 160
            // and a width of 28 give 130 - 14 = 116. Nothing clips it to the box, so a longer text
            // runs over both sides.
            context_->text(
                text, {static_cast<int>(centreX - width / 2), static_cast<int>(centreY - measures.H / 2)},
                font, ink);
        }
    };
    boxes(record.HighRects, record.HighColor, record.HighText);
    boxes(record.LowRects, record.LowColor, record.LowText);
    painter_.setPen(context_->pen(0, record.LineWidth, record.LineColor));
    // Here the band rectangles are not filled but crossed out, each by its two diagonals.
    for (const auto& r : record.BandRects) {
        context_->line(m.map({r.left, r.top}), m.map({r.right, r.bottom}));
        context_->line(m.map({r.left, r.bottom}), m.map({r.right, r.top}));
    }
}

} // namespace wavomat
