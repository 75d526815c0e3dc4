// The grid layout (any DispForm but 0): one grid of 60-unit rows over the whole control, each graph placed
// by its Y#Bias (its reference line) and Y#Amplitude (its height in divisions or digital row units), the Y
// labels right-aligned left of the grid and the X texts along the bottom.
#include "layoutpass.h"
#include "platform/text.h"
#include "plotgeometry.h"
#include "propertyfamilies.h"

#include <algorithm>
#include <limits>

namespace wavomat {

// The X text line comes first because the digital row unit is derived from it. Setting gridLaidOut
// makes GraphArrangement use this stored line from then on. Slots that aren't enabled are passed
// over and keep their old positions.
void LayoutPass::gridLayout() {
    auto& l = layout_;
    const auto [H, W] = metrics();
    l.XLabelY = xLabelLine(props_);
    l.gridLaidOut = true;
    const std::int32_t rowUnit = digitalRowUnit(l.XLabelY, H);
    l.GraphLeft = sat32(25 * std::int64_t{W} + l.TextGap);
    l.GraphWidth = sat32(std::int64_t{props_.get<Prop::Haba>()} - l.GraphLeft);
    std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    for (auto& slot : slots_) {
        if (slot.Enabled == 0) {
            continue;
        }
        const auto g = static_cast<std::size_t>(slot.Number - 1);
        slot.Left = l.GraphLeft;
        slot.Right = props_.get<Prop::Haba>();
        // Set before the placing calls, which both measure from it.
        slot.RefY = props_.longValue(family::kYBias[g]);
        slot.PackLabelCount = 0;
        if (slot.Digital == 0) {
            placeGridAnalog(slot);
        } else {
            placeGridDigital(slot, rowUnit);
        }
        lowest = std::max(lowest, slot.Bottom);
    }
    l.refresh = {l.GraphLeft, 0, props_.get<Prop::Haba>(), sat32(std::int64_t{lowest} + 20)};
}

void LayoutPass::placeGridAnalog(GraphSlot& slot) const {
    const auto [H, W] = metrics();
    const auto g = static_cast<std::size_t>(slot.Number - 1);
    const std::int64_t a = props_.longValue(family::kYAmplitude[g]);
    const std::int64_t r = slot.RefY;
    const double upper = slot.Upper;
    const double lower = slot.Lower;
    constexpr std::int64_t half = kDivision / 2;
    const auto set = [&](std::int64_t top, std::int64_t middle, std::int64_t zero, std::int64_t bottom) {
        slot.Top = sat32(top);
        slot.Middle = sat32(middle);
        slot.ZeroY = sat32(zero);
        slot.Bottom = sat32(bottom);
    };
    // The order of the tests matters: a range of 0 to 0 also fits the later ones but stands on its
    // reference line here. With r 300, amplitude 2 and a division of 60, a range from 0 upwards
    // runs from 180 to 300; a symmetric one runs from 210 to 390, three divisions with the
    // reference line in the middle of the central one.
    if (lower == 0 || (upper > 0 && lower > 0)) {
        set(r - a * kDivision, r - half, r, r);
    } else if (-lower == upper) {
        set(r - (a - 1) * kDivision - half, r, r, r + (a - 1) * kDivision + half);
    } else if (upper == 0 || (upper < 0 && lower < 0)) {
        set(r, r + half, r, r + a * kDivision);
    } else {
        // Signs differ: the zero line divides a division in the ratio of the range.
        const std::int64_t above = std::abs(truncClamped(kDivision * upper / (upper - lower)));
        // For edges 3 and -1 and a division of 60, above is 45 and below 15. With amplitude 2 and
        // r 300, ScaleThrx puts zero on r and the graph from 210 to 330. Otherwise r is the middle
        // of the division that holds zero: zero is at 315 and the graph runs from 225 to 345. Both
        // are 120 high.
        const std::int64_t below = std::abs(truncClamped(kDivision * lower / (upper - lower)));
        if (props_.get<Prop::ScaleThrx>() != 0) {
            set(r - a * above, r - above + half, r, r + a * below);
        } else {
            set(r - half - (a - 1) * above, r, r - half + above, r + half + (a - 1) * below);
        }
    }
    slot.TickBottom = sat32(r + layout_.TickLength);
    placeLabelRows(slot);

    const float height = static_cast<float>(std::int64_t{slot.Bottom} - slot.Top);
    // An amplitude of 0 can leave no height, and the test avoids dividing by it. A range of 4 over
    // a height of 120 gives 2 per division of 60.
    layout_.DivisionValue[g] = height == 0 ? 0.0f : (slot.Upper - slot.Lower) / height * kDivision;

    // Right-aligned at the gap left of the grid; y is the text's top.
    const auto place = [&, charWidth = W](std::size_t i, std::int64_t y) {
        auto& label = slot.Labels[i];
        // With GraphLeft 200, a gap of 4 and five columns of 8, the text starts at 156 and ends at
        // 196.
        label.x = sat32(std::int64_t{layout_.GraphLeft} - std::int64_t{textColumns(label.text)} * charWidth -
                        layout_.TextGap);
        label.y = sat32(y);
    };
    // With two labels the first marks the one edge that is not zero: the top if the upper label
    // stands there, else the lower label's line.
    if (slot.LabelCount == 2) {
        place(0, (slot.UpperLabelY == slot.Top ? slot.UpperLabelY : slot.LowerLabelY) - H / 2);
        place(1, std::int64_t{slot.ZeroY} - H / 2);
    } else {
        place(0, std::int64_t{slot.UpperLabelY} - H / 2);
        place(1, std::int64_t{slot.LowerLabelY} - H / 2);
        place(2, std::int64_t{slot.ZeroY} - H / 2);
    }
    // The engineering value of one division with the unit.
    const auto n = static_cast<std::size_t>(slot.LabelCount);
    slot.Labels[n].text = plat::formatFixed(layout_.DivisionValue[g], slot.Decimals) +
                          std::string(yUnitText(props_.longValue(family::kYDim[g])));
    // The text must be set before this call, since its width decides x.
    place(n, r + H);
    slot.LabelCount += 1;
}

void LayoutPass::placeGridDigital(GraphSlot& slot, std::int32_t rowUnit) const {
    const auto [H, W] = metrics();
    const std::int64_t a = props_.longValue(family::kYAmplitude[static_cast<std::size_t>(slot.Number - 1)]);
    slot.Bottom = slot.RefY;
    // Here the amplitude counts digital row units, not divisions, and the graph grows upwards from
    // its reference line.
    slot.Top = sat32(slot.Bottom - a * rowUnit);
    slot.Middle = sat32((std::int64_t{slot.Top} + slot.Bottom) / 2);
    slot.TickBottom = sat32(std::int64_t{slot.RefY} + layout_.TickLength);
    // Clears texts left from an earlier layout, as only the first two labels are set again.
    for (auto& label : slot.Labels) {
        label = {};
    }
    const std::int64_t right = std::int64_t{layout_.GraphLeft} - layout_.TextGap;
    slot.Labels[0] = {" ", sat32(right - W), sat32(std::int64_t{slot.Top} - H / 2)};
    std::string zero = zeroLabelText(slot.Number);
    // Measured before the text is moved into the label, after which its contents can't be relied
    // on.
    const std::int64_t width = std::int64_t{textColumns(zero)} * W;
    slot.Labels[1] = {std::move(zero), sat32(right - width), sat32(std::int64_t{slot.Bottom} - H / 2)};
    slot.LabelCount = 2;
}

} // namespace wavomat
