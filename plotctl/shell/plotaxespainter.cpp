// The paint pass's axes and texts: the row layout's header, graph frames, labels, captions and secondary
// X lines; the grid layout's frame and X texts.
#include "graphproperties.h"
#include "plotpainter.h"

#include <algorithm>
#include <limits>

namespace wavomat {

void PlotPainter::headerTexts() {
    const auto& m = context_->mapping();
    const auto& l = plot_.layout();
    const std::string& title = props_.get<Prop::TitleText>();
    if (!title.empty()) {
        context_->text(title, {m.x(l.LabelRight), m.y(l.MarginTop)},
                       context_->font(props_.get<Prop::TitleFont>(), props_.get<Prop::TitleFontSize>()),
                       colorFromRgb(colour(Prop::TitleTxtClr)));
    }
    const std::string& sample = props_.get<Prop::SampleText>();
    if (!sample.empty()) {
        // Right-aligned at the right margin.
        const std::int32_t size = props_.get<Prop::SampleFontSize>();
        const std::int64_t width = std::int64_t{textColumns(sample)} * context_->metrics(size).W;
        const auto x = static_cast<int>(std::clamp<std::int64_t>(
            m.x(std::int64_t{props_.get<Prop::Haba>()} - l.MarginRight) - width, -(1 << 22), 1 << 22));
        context_->text(sample, {x, m.y(l.MarginTop)}, context_->font(props_.get<Prop::SampleFont>(), size),
                       colorFromRgb(colour(Prop::SampleTxtClr)));
    }
}

void PlotPainter::rowGraph(const GraphSlot& slot) {
    const auto& l = plot_.layout();
    if (!l.xDivisions) {
        return;
    }
    const auto& m = context_->mapping();
    painter_.setPen(
        context_->pen(props_.get<Prop::AxisLine>(), props_.get<Prop::AxisBorder>(), colour(Prop::AxisColor)));
    const auto line = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
        context_->line(m.map({x0, y0}), m.map({x1, y1}));
    };
    line(slot.Left, slot.Top, slot.Left, slot.Bottom);
    if (slot.Marked != 0) {
        const int shift = static_cast<int>(std::int64_t{props_.get<Prop::AxisBorder>()} * m.penFactor);
        context_->line(m.map({slot.Left, slot.Top}) - QPoint(shift, 0),
                       m.map({slot.Left, slot.Bottom}) - QPoint(shift, 0));
    }
    if (slot.Digital == 0) {
        line(slot.Left, slot.RefY, slot.Right, slot.RefY);
        line(l.LabelRight, slot.UpperLabelY, l.GraphLeft, slot.UpperLabelY);
        line(l.LabelRight, slot.LowerLabelY, l.GraphLeft, slot.LowerLabelY);
    } else {
        line(slot.Left, slot.Bottom, slot.Right, slot.Bottom);
    }
    for (const auto x : l.xDivisions->DivisionX) {
        line(x, slot.RefY, x, slot.TickBottom);
    }
    axisTexts(slot);
    const auto& captionText = graphText(props_, slot.Number);
    if (slot.Digital == 0) {
        if (graphDim(props_, slot.Number) != 0) {
            const auto& unit = slot.Labels[3];
            context_->text(unit.text, m.map({unit.x, unit.y}), axisFont(),
                           colorFromRgb(colour(Prop::XYTxtClr)), true);
        }
        if (!captionText.empty()) {
            uprightBox(captionText, l.CaptionX, slot);
        }
    } else if (slot.PackLabelCount > 0) {
        for (std::int32_t k = 0; k < slot.PackLabelCount; ++k) {
            const auto& pack = slot.PackLabels[static_cast<std::size_t>(k)];
            uprightBox(pack.text, pack.x, slot);
        }
    } else if (!captionText.empty()) {
        uprightBox(captionText, l.CaptionX, slot);
    }
}

void PlotPainter::axisTexts(const GraphSlot& slot) {
    const auto& m = context_->mapping();
    const auto& l = plot_.layout();
    const QFont font = axisFont();
    const QColor ink = colorFromRgb(colour(Prop::XYTxtClr));
    const QRect labels = QRect(output_.topLeft(), QPoint(m.x(l.GraphLeft) - 1, output_.bottom())) & output_;
    for (std::int32_t k = 0; k < slot.LabelCount; ++k) {
        const auto& label = slot.Labels[static_cast<std::size_t>(k)];
        axisText(label.text, m.map({label.x, label.y}), labels, Qt::Vertical, font, ink);
    }
    if (slot.ShowXTexts != 0) {
        const auto& x = *l.xDivisions;
        for (std::size_t k = 0; k < x.XLabels.size(); ++k) {
            axisText(x.XLabels[k], m.map({x.XLabelX[k], slot.TickBottom}), output_, Qt::Horizontal, font,
                     ink);
        }
        if (props_.get<Prop::GrpDim>() != 0) {
            axisText(xUnitText(props_.get<Prop::GrpDim>()), m.map({l.XUnitX, slot.TickBottom}), output_,
                     Qt::Horizontal, font, ink);
        }
    }
}

// Once for all graphs: drawn with each, it would find its own earlier copy in the way.
void PlotPainter::xCaption() {
    const auto& l = plot_.layout();
    if (!l.xDivisions) {
        return;
    }
    axisText(props_.get<Prop::XText>(), context_->mapping().map({l.XCaptionX, l.XCaptionY}), output_,
             Qt::Horizontal, axisFont(), colorFromRgb(colour(Prop::XYTxtClr)));
}

void PlotPainter::axisText(std::string_view text, QPoint wanted, const QRect& bounds, Qt::Orientation moves,
                           const QFont& font, QColor ink) {
    if (text.empty()) {
        return;
    }
    // A column or band squeezed to nothing leaves the text the whole output.
    const QRect& within = bounds.isEmpty() ? output_ : bounds;
    QFont face = font;
    QSize size = context_->textSize(text, face);
    // On paper the face is the printer's while the column was reckoned for the screen and then stretched
    // or squeezed to the page: a text wider than its column is drawn smaller rather than cut.
    for (int tries = 0; tries < 4 && size.width() > within.width() && face.pointSizeF() > 1; ++tries) {
        face.setPointSizeF(std::max(1.0, face.pointSizeF() * within.width() / size.width() * 0.98));
        size = context_->textSize(text, face);
    }
    const bool shows = text.find_first_not_of(' ') != std::string_view::npos;
    // A time text moves no further than its own width, so that it still meets its division; a level text
    // as far as its column lets it, since the column holds nothing else.
    const int reach = moves == Qt::Horizontal ? size.width() : std::numeric_limits<int>::max();
    if (const auto at =
            places_.place(wanted, size, context_->inkRect(text, face), within, moves, reach, shows)) {
        context_->text(text, *at, face, ink);
    }
}

// An upright text in a box of YTxtBCl as wide as the text is high, from the graph's bottom up by the
// text's length but no higher than its top.
void PlotPainter::uprightBox(std::string_view text, std::int32_t x, const GraphSlot& slot) {
    const auto& m = context_->mapping();
    const auto measures = context_->metrics(props_.get<Prop::XYTxtFontSize>());
    const int left = m.x(x);
    const int bottom = m.y(slot.Bottom);
    const auto length = static_cast<int>(std::min<std::int64_t>(std::int64_t{textColumns(text)} * measures.W,
                                                                std::int64_t{bottom} - m.y(slot.Top)));
    context_->fill(left, bottom - std::max(length, 0), left + measures.H, bottom,
                   colorFromRgb(colour(Prop::YTxtBCl)));
    context_->text(text, {left, bottom}, axisFont(), colorFromRgb(colour(Prop::XYTxtClr)), true);
}

void PlotPainter::secondaryXLines() {
    const auto& l = plot_.layout();
    if (props_.get<Prop::ColumCount>() == 0 || props_.get<Prop::SubXAxisEnable>() == 0 || !l.xDivisions) {
        return;
    }
    const auto& m = context_->mapping();
    painter_.setPen(context_->pen(props_.get<Prop::SubXAxisLn>(), props_.get<Prop::SubXAxisBo>(),
                                  colour(Prop::SubXAxisCl)));
    for (const auto x : l.xDivisions->DivisionX) {
        context_->line(m.map({x, l.FirstGraphTop}), m.map({x, l.LowestGraphBottom}));
    }
}

void PlotPainter::gridFrame() {
    const auto& l = plot_.layout();
    if (plot_.graphSlots()[0].Enabled == 0 || !l.xDivisions) {
        return;
    }
    const auto& m = context_->mapping();
    const std::int32_t right = sat32(std::int64_t{l.GraphLeft} + l.GraphWidth);
    context_->fill(output_.left(), output_.top(), m.x(l.GraphLeft), m.y(l.XLabelY),
                   colorFromRgb(colour(Prop::XYTxtBkClr)));
    painter_.setPen(
        context_->pen(props_.get<Prop::AxisLine>(), props_.get<Prop::AxisBorder>(), colour(Prop::AxisColor)));
    for (std::int64_t y = 60; y <= props_.get<Prop::Takasa>(); y += 60) {
        context_->line(m.map({l.GraphLeft, static_cast<std::int32_t>(y)}),
                       m.map({right, static_cast<std::int32_t>(y)}));
    }
    painter_.setPen(context_->pen(props_.get<Prop::SubXAxisLn>(), props_.get<Prop::SubXAxisBo>(),
                                  colour(Prop::SubXAxisCl)));
    for (const auto x : l.xDivisions->DivisionX) {
        context_->line(m.map({x, 0}), m.map({x, l.XLabelY}));
    }
    const int edge =
        m.x(l.GraphLeft) - static_cast<int>(std::int64_t{props_.get<Prop::AxisBorder>()} * m.penFactor);
    // The level texts stay in the text column: left of the frame and above the X text band, which is
    // filled over after the traces.
    const QFont font = axisFont();
    const QRect column = QRect(output_.topLeft(), QPoint(edge - 1, xBandTop(font) - 1)) & output_;
    const QColor ink = colorFromRgb(colour(Prop::XYTxtClr));
    for (const auto& slot : plot_.graphSlots()) {
        if (slot.Enabled == 0) {
            continue;
        }
        for (std::int32_t k = 0; k < slot.LabelCount; ++k) {
            const auto& label = slot.Labels[static_cast<std::size_t>(k)];
            axisText(label.text, m.map({sat32(std::int64_t{label.x} - 15), label.y}), column, Qt::Vertical,
                     font, ink);
        }
    }
    // The frame in the pen the painter held before the paint.
    painter_.setPen(entryPen_);
    context_->line({edge, m.y(0)}, {edge, m.y(props_.get<Prop::Takasa>())});
    context_->line(m.map({l.GraphLeft, l.XLabelY}), m.map({right, l.XLabelY}));
}

// A printer's face can be taller than the band the layout reckoned for the screen: the band then reaches
// up as far as the glyphs of the time texts need, so that they show whole on its ground.
int PlotPainter::xBandTop(const QFont& font) const {
    const auto& m = context_->mapping();
    const int floor = std::min(output_.top() + output_.height(), m.y(props_.get<Prop::Takasa>()));
    return std::min(m.y(plot_.layout().XLabelY),
                    floor - context_->inkRect("0123456789.-smin", font).height());
}

void PlotPainter::gridXTexts() {
    const auto& l = plot_.layout();
    if (plot_.graphSlots()[0].Enabled == 0 || !l.xDivisions) {
        return;
    }
    const auto& m = context_->mapping();
    const QFont font = axisFont();
    const QColor ink = colorFromRgb(colour(Prop::XYTxtClr));
    const int bottom = output_.top() + output_.height();
    const int top = xBandTop(font);
    const QRect band = QRect(QPoint(output_.left(), top), QPoint(output_.right(), bottom - 1)) & output_;
    context_->fill(output_.left(), top, m.x(props_.get<Prop::Haba>()), m.y(props_.get<Prop::Takasa>()),
                   colorFromRgb(colour(Prop::XYTxtBkClr)));
    const auto& x = *l.xDivisions;
    for (std::size_t k = 0; k < x.XLabels.size(); ++k) {
        axisText(x.XLabels[k], m.map({x.XLabelX[k], l.XLabelY}), band, Qt::Horizontal, font, ink);
    }
}

} // namespace wavomat
