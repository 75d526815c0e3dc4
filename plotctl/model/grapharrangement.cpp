/*
 * Works out where the graphs of the grid layout stand and stores the result as bias, amplitude and
 * axis scales. The slots and the layout are only read here, so a graph moves only once a layout
 * pass takes up the new properties. Stacking adds up heights from the top in slot order. The
 * automatic arrangement climbs from the X text line instead, and measures the digital graphs first
 * because the space they leave decides the height of the analog bands.
 */
#include "grapharrangement.h"

#include "layoutpass.h"
#include "plotgeometry.h"
#include "plottext.h"
#include "propertyfamilies.h"

#include <cmath>
#include <vector>

namespace wavomat {

namespace {

// Analog graphs are placed in bands of divisions; 10 units of a band stay free.
constexpr std::int64_t kBandMargin = 10;
// Engineering edges beyond this are taken as this; far beyond every sample and conversion.
constexpr double kEdgeLimit = 1e15;

} // namespace

std::int64_t bandOffset(float upper, float lower, std::int64_t band) noexcept {
    if (upper >= 0 && lower >= 0) {
        return 0;
    }
    if (upper <= 0 && lower <= 0) {
        return kBandMargin - band;
    }
    if (upper > 0 && lower < 0) {
        const auto below = static_cast<double>(std::abs(truncClamped(lower, kEdgeLimit)));
        const auto above = static_cast<double>(std::abs(truncClamped(upper, kEdgeLimit)));
        if (below + above == 0) {
            return 0;
        }
        // With edges 3 and -1 and a band of 110, the negative part is a quarter of the range, so
        // the line stands 25 above the bottom.
        return -truncClamped(below / (below + above) * static_cast<double>(band - kBandMargin));
    }
    // Reached when the upper edge is negative and the lower one positive, or when an edge is not a
    // number.
    return 0;
}

GraphArrangement::Rows GraphArrangement::rows() const noexcept {
    const std::int32_t h = fontMetricsOf(props_.get<Prop::XYTxtFontSize>()).H;
    const std::int32_t xLabelY = layout_.gridLaidOut ? layout_.XLabelY : xLabelLine(props_);
    return {h, digitalRowUnit(xLabelY, h), xLabelY};
}

void GraphArrangement::place(const GraphSlot& slot, std::int64_t bias) {
    const auto g = static_cast<std::size_t>(slot.Number - 1);
    props_.setLong(family::kYBias[g], sat32(bias));
    props_.setLong(family::kYAmplitude[g], 1);
}

void GraphArrangement::stack(std::int32_t graph) {
    const auto [h, d, xLabelY] = rows();
    std::int64_t bias = 0;
    for (const auto& slot : slots_) {
        if (slot.Enabled == 0) {
            continue;
        }
        // The sum runs over all enabled graphs even when one is asked for, so that graph lands
        // where a full stacking would put it. With H 10 and D 20, an analog graph followed by a
        // digital one gives 70 and 105.
        bias += slot.Digital != 0 ? d + (3 * h) / 2 : 3 * h + 2 * d;
        if (graph == 0 || graph == slot.Number) {
            props_.setLong(family::kYBias[static_cast<std::size_t>(slot.Number - 1)], sat32(bias));
        }
    }
}

GraphArrangement::Scales GraphArrangement::scalesOf(const GraphSlot& slot, std::int64_t band) const noexcept {
    const auto c = static_cast<std::size_t>(slot.Channel - 1);
    if (props_.longValue(family::kChEnable[c]) == 0) {
        return {};
    }
    const double gain = slot.Gain;
    const double divisor = slot.Divisor != 0 ? slot.Divisor : 1;
    const double highest = gain * props_.floatValue(family::kChDataMax[c]) / divisor;
    const double lowest = gain * props_.floatValue(family::kChDataMin[c]) / divisor;
    // adjust() returns before this for a band of 10 or less, which keeps the divisor above 0.
    const double f = static_cast<double>(kDivision) / static_cast<double>(band - kBandMargin);
    if (highest >= 0 && lowest >= 0) {
        return {static_cast<float>(f * highest), 0.0f};
    }
    if (highest < 0 && lowest < 0) {
        return {0.0f, static_cast<float>(f * lowest)};
    }
    return {static_cast<float>(f * highest), static_cast<float>(f * lowest)};
}

void GraphArrangement::adjust() {
    const auto [h, d, xLabelY] = rows();
    std::int64_t y = xLabelY - h;
    // Held back until the band height is known, so that the early return below leaves the
    // properties of the digital graphs untouched too.
    std::vector<std::pair<const GraphSlot*, std::int64_t>> digital; // with its bias
    std::int64_t analog = 0;
    for (auto slot = slots_.rbegin(); slot != slots_.rend(); ++slot) {
        if (slot->Enabled == 0) {
            continue;
        }
        if (slot->Digital == 0) {
            ++analog;
            continue;
        }
        digital.emplace_back(&*slot, y);
        y -= d + kBandMargin;
    }
    // For example, 330 units for three analog graphs give bands of 110 whose bottoms lie at 330,
    // 220 and 110.
    const std::int64_t band = analog == 0 ? 0 : (y - d) / analog;
    if (analog != 0 && band <= kBandMargin) {
        return; // no room for the analog graphs: a band of 10 or less has no height to scale into
    }
    for (const auto& [slot, bias] : digital) {
        place(*slot, bias);
    }
    std::int64_t bottom = y - d;
    for (auto slot = slots_.rbegin(); slot != slots_.rend(); ++slot) {
        if (slot->Enabled == 0 || slot->Digital != 0) {
            continue;
        }
        const auto g = static_cast<std::size_t>(slot->Number - 1);
        place(*slot, bottom + bandOffset(slot->Upper, slot->Lower, band));
        const auto scales = scalesOf(*slot, band);
        props_.setFloat(family::kAxisYPScale[g], scales.upper);
        props_.setFloat(family::kAxisYNScale[g], scales.lower);
        bottom -= band;
    }
}

} // namespace wavomat
