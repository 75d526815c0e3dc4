// The paint pass's frame: the mapping, the order of the layers, the trigger mark and the cursors.
#include "plotpainter.h"

#include <algorithm>

namespace wavomat {

PlotPainter::PlotPainter(CWavomatCtrl& ctrl, QPainter& painter, const QRect& output, PaintReport* report)
    : ctrl_(ctrl), plot_(ctrl), props_(plot_.props()), painter_(painter), records_(&plot_.tracePoints()),
      output_(output), entryPen_(painter.pen()) {
    const auto mapping = PlotMapping::of(output, props_.get<Prop::Haba>(), props_.get<Prop::Takasa>(),
                                         props_.get<Prop::Zoom>() != 0, props_.get<Prop::MinZoomWidth>());
    if (mapping) {
        context_.emplace(painter, *mapping, colorFromRgb(ctrl.backgroundRgb()), report);
    }
}

void PlotPainter::paint() {
    paintBelowCursors();
    paintCursors();
}

void PlotPainter::paintBelowCursors() {
    if (!context_) {
        return;
    }
    painter_.save();
    context_->prepare();
    places_ = {};
    painter_.setClipRect(output_, Qt::IntersectClip); // what lies beyond the output is not drawn
    const auto& m = context_->mapping();
    const auto& l = plot_.layout();
    // The row layout has no X text line: its background reaches the bottom.
    const std::int32_t bottom = rowLayout() ? props_.get<Prop::Takasa>() : l.XLabelY;
    context_->fill(m.x(l.GraphLeft), output_.top(), output_.left() + output_.width(), m.y(bottom),
                   context_->background());
    if (rowLayout()) {
        headerTexts();
        bool anyGraph = false;
        for (const auto& slot : plot_.graphSlots()) {
            if (slot.Enabled != 0) {
                rowGraph(slot);
                anyGraph = true;
            }
        }
        if (anyGraph) {
            xCaption();
        }
        secondaryXLines();
        traces();
    } else {
        gridFrame();
        traces();
        gridXTexts();
    }
    triggerMark();
    painter_.restore();
}

void PlotPainter::paintCursors() {
    if (!context_) {
        return;
    }
    painter_.save();
    context_->prepare();
    painter_.setClipRect(output_, Qt::IntersectClip);
    const auto& c = plot_.cursorLines();
    cursor(c.timeA, Qt::SolidLine);
    cursor(c.timeB, Qt::DotLine);
    cursor(c.levelA, Qt::SolidLine);
    cursor(c.levelB, Qt::DotLine);
    painter_.restore();
}

void PlotPainter::triggerMark() {
    const auto& t = plot_.triggerMark();
    if (!t.shown) {
        return;
    }
    const auto& m = context_->mapping();
    const QColor ink = colorFromRgb(colour(Prop::TrgPntLn));
    painter_.setPen(PaintContext::devicePen(Qt::DotLine, m.penFactor, ink));
    const QPoint from = m.map(t.from);
    const QPoint to = m.map(t.to);
    context_->line(from, to);
    lower(std::max(from.y(), to.y()));
    painter_.setPen(PaintContext::devicePen(Qt::SolidLine, m.penFactor, ink));
    painter_.setBrush(ink);
    for (const auto& mark : t.marks) {
        const QPoint corners[] = {m.map(mark[0]), m.map(mark[1]), m.map(mark[2])};
        painter_.drawPolygon(corners, 3);
        lower(std::max({corners[0].y(), corners[1].y(), corners[2].y()}));
    }
}

void PlotPainter::cursor(const CursorLine& line, Qt::PenStyle style) {
    if (!line.shown) {
        return;
    }
    const auto& m = context_->mapping();
    painter_.setPen(PaintContext::devicePen(style, m.penFactor, colorFromRgb(line.rgb)));
    const QPoint from = m.map(line.from);
    const QPoint to = m.map(line.to);
    context_->line(from, to);
    lower(std::max(from.y(), to.y()));
}

void PlotPainter::polyline(std::span<const PointXY> points, bool refresh) {
    if (points.empty()) {
        return;
    }
    const auto& m = context_->mapping();
    mapped_.clear();
    int lowest = m.y(points.front().y);
    for (const auto& p : points) {
        // A point on the one before adds nothing but a stroke of no length, which would take the line's
        // last pixel with it.
        const QPoint q = m.map(p);
        if (mapped_.empty() || mapped_.back() != q) {
            mapped_.push_back(q);
            lowest = std::max(lowest, q.y());
        }
    }
    const QPen& pen = painter_.pen();
    if (mapped_.size() == 1) {
        painter_.drawPoint(mapped_.front());
    } else if (pen.width() <= 1 && pen.style() != Qt::SolidLine) {
        if (pen.style() != Qt::NoPen) {
            patterned_.draw(painter_, mapped_);
        }
    } else if (pen.width() <= 1) {
        // Each line whole, end points included: the pixels of a run are those of its lines together,
        // however many points lie on one vertical stroke.
        lines_.clear();
        for (std::size_t i = 1; i < mapped_.size(); ++i) {
            lines_.emplace_back(mapped_[i - 1], mapped_[i]);
        }
        painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    } else {
        // A wide pen draws line by line: its round caps join the lines as its joins would, and the lines of
        // a run that turns back on itself do not make one large outline to fill. A patterned line of every
        // point comes here too (a wide pen is solid), so each column is first cut to its extremes.
        keepColumnExtremes(mapped_);
        for (std::size_t i = 1; i < mapped_.size(); ++i) {
            painter_.drawLine(mapped_[i - 1], mapped_[i]);
        }
    }
    if (refresh) {
        lower(lowest);
    }
}

void PlotPainter::lower(int y) noexcept {
    lowest_ = std::max(lowest_.value_or(y), y);
    ctrl_.lowerRefreshBottom(y);
}

std::uint32_t PlotPainter::colour(Prop p) const {
    return plot_.translateColor(props_.colorValue(p));
}

QFont PlotPainter::axisFont() const {
    return context_->font(props_.get<Prop::XYTxtFont>(), props_.get<Prop::XYTxtFontSize>());
}

bool PlotPainter::rowLayout() const noexcept {
    return props_.get<Prop::DispForm>() == 0;
}

} // namespace wavomat
