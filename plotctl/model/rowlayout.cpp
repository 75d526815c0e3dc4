// The row layout (DispForm 0): the graphs stacked in rows under an optional title, with a column of Y
// labels, upright captions and unit texts at the left, and the display order of the Space key's mark.
#include "layoutpass.h"
#include "platform/text.h"
#include "plotgeometry.h"
#include "propertyfamilies.h"

#include <algorithm>
#include <vector>

namespace wavomat {

namespace {

std::int32_t headerHeight(const std::string& text, std::int32_t size) {
    return text.empty() ? 0 : fontMetricsOf(size).H;
}

} // namespace

// Splits the height first, lets placeRowColumns fix the x positions, then walks the enabled slots
// from top to bottom. At least one graph must be enabled, because the row height is a division by
// their number.
void LayoutPass::rowLayout() {
    auto& l = layout_;
    const auto [H, W] = metrics();
    const std::int64_t n = enabledCount();
    // Title and sample text share one strip, so only the taller of the two takes up height, and an
    // empty text takes none.
    const std::int64_t hh =
        std::max(headerHeight(props_.get<Prop::TitleText>(), props_.get<Prop::TitleFontSize>()),
                 headerHeight(props_.get<Prop::SampleText>(), props_.get<Prop::SampleFontSize>()));
    const bool xTexts = props_.get<Prop::SubXAxisText>() != 0;
    const bool textsUnderEach = xTexts && props_.get<Prop::SubXAxisMode>() == 0;

    const std::int64_t usable = std::int64_t{props_.get<Prop::Takasa>()} - l.MarginTop - l.MarginBottom;
    // One line of X texts under every graph in mode 0, otherwise a single line under the last one.
    const std::int64_t xHeight = !xTexts ? 0 : (textsUnderEach ? n * H : H);
    const std::int64_t captionHeight = props_.get<Prop::XText>().empty() ? 0 : H;
    // One gap between neighbouring rows, one more below a header and one above the X caption:
    // three graphs with both make 2 + 1 + 1 = 4 gaps.
    const std::int64_t gaps =
        (n - 1) * l.GraphGap + (hh != 0 ? l.GraphGap : 0) + (captionHeight != 0 ? l.GraphGap : 0);
    // With Takasa 400, margins of 10, two graphs, H 12, GraphGap 10, TickLength 4, one shared text
    // line, no header and no caption this is (380 - 10 - 12 - 8) / 2 = 175. The division
    // truncates, so leftover pixels stay at the bottom.
    const std::int64_t rowHeight = (usable - gaps - captionHeight - xHeight - n * l.TickLength - hh) / n;

    l.FirstGraphTop = sat32(hh == 0 ? l.MarginTop : l.MarginTop + l.GraphGap + hh);
    l.LowestGraphBottom = l.FirstGraphTop;
    l.XCaptionY = sat32(std::int64_t{props_.get<Prop::Takasa>()} - l.MarginBottom - H);
    // Has to come before the loop: the slots take GraphLeft and the right edge from it, and the
    // label and pack texts read the columns it sets.
    const bool anyDim = placeRowColumns();
    const std::int64_t right = std::int64_t{l.GraphLeft} + l.GraphWidth;

    // Must repeat what rowHeight left out for each row, or the rows drift from the space reserved.
    // In the example above it is 175 + 4 + 10 = 189, so the second graph runs from 199 to 374, and
    // its ticks and text line end at 390, the bottom margin.
    const std::int64_t pitch = rowHeight + l.TickLength + l.GraphGap + (textsUnderEach ? H : 0);
    std::int64_t i = 0;
    GraphSlot* last = nullptr;
    for (auto& slot : slots_) {
        if (slot.Enabled == 0) {
            continue;
        }
        const std::int64_t top = l.FirstGraphTop + i * pitch;
        slot.Top = sat32(top);
        slot.Bottom = sat32(top + rowHeight);
        slot.Left = l.GraphLeft;
        slot.Right = sat32(right);
        slot.Middle = sat32((std::int64_t{slot.Top} + slot.Bottom) / 2);
        if (slot.Digital == 0) {
            placeRowGraph(slot, anyDim);
        } else {
            // A digital graph has no zero line, so its ticks hang from the bottom edge.
            slot.RefY = slot.Bottom;
            slot.TickBottom = sat32(std::int64_t{slot.Bottom} + l.TickLength);
            buildPackTexts(slot);
        }
        slot.ShowXTexts = xTexts && props_.get<Prop::SubXAxisMode>() == 0 ? 1 : 0;
        last = &slot;
        ++i;
    }
    // Shared X texts belong to the last enabled slot, which need not be the last slot of the
    // array.
    if (last != nullptr && xTexts && props_.get<Prop::SubXAxisMode>() != 0) {
        last->ShowXTexts = 1;
    }
}

// The columns left of the graphs (pack texts, captions, units, Y labels) and the graphs' width; whether
// a graph has a unit.
bool LayoutPass::placeRowColumns() {
    auto& l = layout_;
    const auto [H, W] = metrics();
    l.TextLeft = l.MarginLeft;

    bool anyText = false;
    bool anyDim = false;
    std::int32_t longestLabel = 0;
    const bool packMinTexts = props_.get<Prop::DigiPack>() != 0 && props_.get<Prop::DpackTextEnabel>() != 0 &&
                              props_.get<Prop::DpackMinTEnabel>() != 0;
    for (const auto& slot : slots_) {
        if (slot.Enabled == 0) {
            continue;
        }
        // Graph numbers count from 1, the property families from 0.
        const auto g = static_cast<std::size_t>(slot.Number - 1);
        anyText = anyText || !props_.textValue(family::kYText[g]).empty();
        anyDim = anyDim || props_.longValue(family::kYDim[g]) != 0;
        if (slot.Digital == 0) {
            // The texts of analog labels must already be in place here, since the longest one sets
            // the width of the label column.
            for (std::int32_t i = 0; i < slot.LabelCount; ++i) {
                longestLabel =
                    std::max(longestLabel, textColumns(slot.Labels[static_cast<std::size_t>(i)].text));
            }
        } else if (packMinTexts) {
            // Room for "Ch1" to "Ch8", which buildPackTexts writes only later.
            longestLabel = std::max(longestLabel, 3);
        }
    }
    const bool packedCaptions = props_.get<Prop::ColumCount>() != props_.get<Prop::AnrgCount>() &&
                                props_.get<Prop::DigiPack>() != 0 && props_.get<Prop::DpackTextEnabel>() != 0;
    // Pack texts take one column of width H for each bit, so the captions move to the right by
    // DigiCount - 1 such columns; with a DigiCount of 8 they start 7 * H after TextLeft.
    l.CaptionX =
        sat32(anyText && packedCaptions ? l.TextLeft + (std::int64_t{props_.get<Prop::DigiCount>()} - 1) * H
                                        : l.TextLeft);
    // A column moves the next one on only when some graph uses it, by H for the upright text and W
    // as a gap. With CaptionX 10, H 12, W 6, captions, units and a longest label of 5 characters,
    // UnitX is 28, LabelColumnX 46 and LabelRight 46 + 6 * 6 = 82.
    l.UnitX = sat32(anyText ? std::int64_t{l.CaptionX} + H + W : l.CaptionX);
    l.LabelColumnX = sat32(anyDim ? std::int64_t{l.UnitX} + H + W : l.UnitX);
    l.LabelRight = sat32(l.LabelColumnX + (std::int64_t{longestLabel} + 1) * W);
    l.GraphLeft = sat32(std::int64_t{l.LabelRight} + l.TextGap);
    l.refresh.left = l.GraphLeft;

    const std::int64_t haba = props_.get<Prop::Haba>();
    std::int64_t right = 0;
    if (props_.get<Prop::GrpDim>() == 0) {
        l.XUnitX = sat32(haba - l.MarginRight);
        right = l.XUnitX;
    } else {
        // The unit stands to the right of the graphs, two character widths away. With Haba 600, a
        // right margin of 10, W 6 and a unit of two characters it starts at 578 and the graphs end
        // at 566.
        l.XUnitX = sat32(haba - std::int64_t{textColumns(xUnitText(props_.get<Prop::GrpDim>()))} * W -
                         l.MarginRight);
        right = std::int64_t{l.XUnitX} - 2 * W;
    }
    l.GraphWidth = sat32(right - l.GraphLeft);
    // The caption ends flush with the right edge of the graphs.
    l.XCaptionX = sat32(right - std::int64_t{textColumns(props_.get<Prop::XText>())} * W);

    return anyDim;
}

// Finds the y of the zero line from the limits, hangs the axis ticks on it or on the middle, then
// positions the labels. Top, Bottom and Middle of the slot must be set before.
void LayoutPass::placeRowGraph(GraphSlot& slot, bool anyDim) const {
    const auto [H, W] = metrics();
    const double u = slot.Upper;
    const double l = slot.Lower;
    bool signsDiffer = false;
    // The simple cases take an exact edge or the middle without rounding. When both limits have
    // the same sign, zero is put on an edge: the bottom for positive limits, the top for negative
    // ones. What reaches the last branch has limits of opposite sign, so u - l is not 0 there.
    if (l == 0) {
        slot.ZeroY = slot.Bottom;
    } else if (-l == u) {
        slot.ZeroY = slot.Middle;
    } else if (u == 0) {
        slot.ZeroY = slot.Top;
    } else if (u > 0 && l > 0) {
        slot.ZeroY = slot.Bottom;
    } else if (u < 0 && l < 0) {
        slot.ZeroY = slot.Top;
    } else {
        signsDiffer = true;
        const double height = static_cast<double>(slot.Bottom) - slot.Top;
        // Limits 30 and -10 between Top 100 and Bottom 180 give 80 * 30 / 40 = 60, so zero lies at
        // 160.
        slot.ZeroY = sat32(slot.Top + truncClamped(height * u / (u - l)));
    }
    // With ScaleThrx 0 the axis stays in the middle even when zero lies elsewhere. Symmetric
    // limits need no flag, since their ZeroY is the middle already.
    slot.RefY = signsDiffer && props_.get<Prop::ScaleThrx>() == 0 ? slot.Middle : slot.ZeroY;
    slot.TickBottom = sat32(std::int64_t{slot.RefY} + layout_.TickLength);
    placeLabelRows(slot);

    const std::int64_t labelRight = layout_.LabelRight;
    const auto place = [&](std::size_t i, std::int64_t x, std::int64_t y) {
        slot.Labels[i].x = sat32(x);
        slot.Labels[i].y = sat32(y);
    };
    // Right-aligned with one character free before LabelRight: at LabelRight 82 and W 6, "100"
    // starts at 82 - 4 * 6 = 58. Taking off H / 2 centres the text on its row.
    place(0, labelRight - (std::int64_t{textColumns(slot.Labels[0].text)} + 1) * W, slot.UpperLabelY - H / 2);
    place(1, labelRight - (std::int64_t{textColumns(slot.Labels[1].text)} + 1) * W, slot.LowerLabelY - H / 2);
    place(2, labelRight - 2 * std::int64_t{W}, slot.ZeroY - H / 2);
    // Once any graph has a unit, every analog graph fills label 3; one whose own unit is 0 counts
    // as length 0 and stays at Top.
    if (anyDim) {
        const std::int32_t dim = props_.longValue(family::kYDim[static_cast<std::size_t>(slot.Number - 1)]);
        slot.Labels[3].text = std::string(yUnitText(dim));
        const std::int64_t length = dim == 0 ? 0 : textColumns(slot.Labels[3].text);
        place(3, layout_.UnitX, slot.Top + length * W);
    }
}

// Empties all texts of the slot before looking at the switches, so that nothing from an earlier
// pass remains when pack texts are off.
void LayoutPass::buildPackTexts(GraphSlot& slot) const {
    const auto [H, W] = metrics();
    slot.PackLabelCount = 0;
    slot.LabelCount = 0;
    for (auto& text : slot.PackLabels) {
        text = {};
    }
    for (auto& text : slot.Labels) {
        text = {};
    }
    if (props_.get<Prop::DigiPack>() == 0 || props_.get<Prop::DpackTextEnabel>() == 0) {
        return;
    }
    const bool minTexts = props_.get<Prop::DpackMinTEnabel>() != 0;
    std::size_t k = 0;
    // k numbers the texts without holes while b fixes the column. With bits 0 and 2 set, entry 0
    // is "Ch1:" at TextLeft and entry 1 is "Ch3:" at TextLeft + 2 * H.
    for (std::size_t b = 0; b < 8; ++b) {
        if (slot.BitFlags[b] == 0) {
            continue;
        }
        const auto bit = plat::formatInt(static_cast<long long>(b + 1));
        slot.PackLabels[k] = {"Ch" + bit + ":", sat32(layout_.TextLeft + static_cast<std::int64_t>(b) * H),
                              slot.Bottom};
        if (minTexts) {
            // Its y becomes the bit row's when the points are built.
            slot.Labels[k] = {"Ch" + bit, sat32(std::int64_t{layout_.LabelRight} - 3 * std::int64_t{W}),
                              -H / 2};
        }
        ++k;
    }
    // The lines of Y#Text, one to each text; the last takes the rest.
    std::string_view rest = props_.textValue(family::kYText[static_cast<std::size_t>(slot.Number - 1)]);
    // With two texts, "run\nstop\nalarm" gives "run" to the first and "stop\nalarm" to the second.
    // When the lines run out, the remaining texts keep just their channel name.
    for (std::size_t i = 0; i < k; ++i) {
        const auto end = i + 1 < k ? rest.find('\n') : std::string_view::npos;
        slot.PackLabels[i].text += rest.substr(0, end);
        // The test for npos is needed: npos + 1 wraps to 0 and would hand the same line to the
        // next text again.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    slot.PackLabelCount = static_cast<std::int32_t>(k);
    slot.LabelCount = minTexts ? static_cast<std::int32_t>(k) : 0;
}

// Sorts the enabled graphs by their IndexY# and marks the first. With IndexCtl 0 it only clears
// the marks and leaves the stored order as it was.
void LayoutPass::displayOrder() {
    for (auto& slot : slots_) {
        if (slot.Enabled != 0) {
            slot.Marked = 0;
        }
    }
    if (props_.get<Prop::IndexCtl>() == 0) {
        return;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> keyed; // (IndexY#, graph)
    for (const auto& slot : slots_) {
        if (slot.Enabled != 0) {
            keyed.emplace_back(props_.longValue(family::kIndexY[static_cast<std::size_t>(slot.Number - 1)]),
                               slot.Number);
        }
    }
    // Stable, so graphs with equal keys keep their slot order: keys 2, 1, 2 for graphs 1, 2, 3
    // give the order 2, 1, 3.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto& l = layout_;
    l.GraphOrder = {};
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        l.GraphOrder[i] = keyed[i].second;
    }
    l.orderCount = static_cast<std::int32_t>(keyed.size());
    l.orderCurrent = 0;
    slots_[static_cast<std::size_t>(l.GraphOrder[0] - 1)].Marked = 1;
}

} // namespace wavomat
