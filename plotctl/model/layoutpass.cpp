// The layout pass's steps that both layouts share: binding, conversion, range and the Y label texts.
#include "layoutpass.h"

#include "channelconversion.h"
#include "platform/text.h"
#include "plotgeometry.h"
#include "propertyfamilies.h"
#include "sampleaccess.h"

#include <algorithm>

namespace wavomat {

namespace {

// A scale property beyond this is taken as this; it keeps the raw edges and every product finite.
constexpr float kScaleLimit = 1e12f;
// Raw edges from a scale are held to this, far beyond every element type.
constexpr double kRawEdgeLimit = 1e15;

// std::clamp passes NaN through, since comparisons with it are false, so NaN is made 0 beforehand.
float saneScale(float v) noexcept {
    return std::isnan(v) ? 0.0f : std::clamp(v, -kScaleLimit, kScaleLimit);
}

} // namespace

std::string zeroLabelText(std::int32_t graph) {
    return "Ch" + plat::formatInt(graph) + " 0";
}

std::int32_t LayoutPass::run() {
    bool anyBound = false;
    for (auto& slot : slots_) {
        // bindSlot stands left of || so that it runs for each slot; the other way round, slots
        // after the first bound one would keep the results of an earlier pass.
        anyBound = bindSlot(slot) || anyBound;
    }
    if (!anyBound) {
        layout_.LabelRight = layout_.MarginLeft;
        return 1;
    }
    const bool rowLayout = props_.get<Prop::DispForm>() == 0;
    for (auto& slot : slots_) {
        if (slot.Enabled == 0 || slot.Digital != 0) {
            continue;
        }
        const auto c = parseConversion(props_.textValue(family::kChConv[slot.Channel - 1]));
        slot.Gain = c.gain;
        slot.Divisor = c.divisor;
        slot.Offset = c.offset;
        slot.Decimals = c.decimals;
        // The range needs the conversion just stored, and the labels depend on which edge of the
        // range is 0.
        fixRange(slot);
        buildYLabels(slot, rowLayout);
    }
    if (rowLayout) {
        this->rowLayout();
        displayOrder();
    } else {
        gridLayout();
    }
    if (props_.get<Prop::ScaleX>() == 0) {
        // The whole record fills the width.
        const std::int64_t last = std::max<std::int64_t>(store_.sampleCount - 1, 0);
        // n samples span n - 1 intervals: 1001 samples with a SampleTime of 2 give 2000, and an
        // empty record gives 0.
        props_.set<Prop::AxisXScale>(sat32(last * props_.get<Prop::SampleTime>()));
    }
    makeXLabels();
    return 1;
}

// Clears the slot's binding, then offers the graph to channels 1 to 4 in turn. A graph that no
// channel takes stays cleared, with Enabled and Bound at 0; its conversion, range and labels are
// left as they were.
bool LayoutPass::bindSlot(GraphSlot& slot) const {
    slot.Marked = 0;
    slot.BitFlags = {};
    slot.RecordOwner = {};
    slot.Enabled = 0;
    slot.Bound = 0;
    slot.Digital = 0;
    slot.TraceCount = 0;
    slot.Channel = 0;
    const std::int32_t k = slot.Number;
    if (k < 1 || k > 8 || props_.longValue(family::kAxisYEnable[static_cast<std::size_t>(k - 1)]) == 0) {
        return false;
    }
    const auto bindAnalog = [&](std::int32_t channel) {
        slot.Channel = channel;
        slot.TraceCount = 1;
    };
    // Takes the bits whose property names graph k. With bits 0 and 5 sent to graph 3, that slot
    // gets BitFlags[0] and BitFlags[5] and a TraceCount of 2.
    const auto bindBits = [&](std::int32_t channel, const std::array<Prop, 8>& bitGraphs) {
        std::int32_t shown = 0;
        for (std::size_t b = 0; b < 8; ++b) {
            if (props_.longValue(bitGraphs[b]) == k) {
                slot.BitFlags[b] = 1;
                ++shown;
            }
        }
        if (shown == 0) {
            slot.BitFlags = {};
            return false;
        }
        slot.Channel = channel;
        slot.Digital = 1;
        slot.TraceCount = shown;
        return true;
    };
    // Channels 1 and 2 show samples; channels 3 and 4 samples of their own or else the bits they carry.
    const auto binds = [&](std::size_t c) {
        // An enabled channel is decided here: even when it is shown on another graph, its bits are
        // not considered.
        if (props_.longValue(family::kChEnable[c]) != 0) {
            if (props_.longValue(family::kShowCh[c]) != k) {
                return false;
            }
            bindAnalog(static_cast<std::int32_t>(c + 1));
            return true;
        }
        if (c == 2 && props_.get<Prop::DChCh3Enable>() != 0) {
            return bindBits(3, family::kCh3Dch);
        }
        if (c == 3 && props_.get<Prop::DChCh4Enable>() != 0) {
            return bindBits(4, family::kCh4Dch);
        }
        return false;
    };
    // The first channel to claim the graph keeps it: with channels 1 and 2 both sent to graph k,
    // channel 1 is shown.
    if (!binds(0) && !binds(1) && !binds(2) && !binds(3)) {
        return false;
    }
    slot.Enabled = 1;
    slot.Bound = 1;
    return true;
}

// Leaves out samples with a nonzero status when masking is on. The result, even an empty one, is
// kept until the load generation or the masking choice changes, so repeated passes need no new
// scan.
std::optional<SampleExtent> LayoutPass::recordExtent(std::size_t channel) {
    const bool masked =
        props_.get<Prop::TraceSelect>() == 1 && props_.get<Prop::BnCkFnc>() != 0 && store_.statusCount() > 0;
    auto& kept = ranges_[channel];
    if (kept.valid && kept.loadGeneration == store_.loadGeneration && kept.masked == masked) {
        return kept.extent;
    }
    const auto& samples = store_.analog[channel];
    std::optional<SampleExtent> extent;
    if (!masked) {
        extent = samples.extent();
    } else {
        const auto mask = store_.statusMask.span();
        samples.visitSamples(0, [&](auto all) {
            // Samples past the end of the mask are not counted, and a record masked throughout
            // leaves extent empty.
            const std::size_t n = std::min(all.size(), mask.size());
            for (std::size_t i = 0; i < n; ++i) {
                if (mask[i] != 0) {
                    continue;
                }
                const std::int64_t v = all[i];
                extent = extent ? SampleExtent{std::min(extent->min, v), std::max(extent->max, v)}
                                : SampleExtent{v, v};
            }
            sampleReads_ += n;
            return 0;
        });
    }
    kept = {true, store_.loadGeneration, masked, extent};
    return extent;
}

// Sets the range in engineering and raw units, tied by value = gain x (raw - offset) / divisor.
// With gain 2, divisor 4 and offset 100, raw 200 is 50, and a given upper scale of 50 leads back
// to 4 x 50 / 2 + 100 = 200. The slot must already be bound to an analog channel and hold its
// conversion.
void LayoutPass::fixRange(GraphSlot& slot) {
    const auto g = static_cast<std::size_t>(slot.Number - 1);
    const double gain = slot.Gain;
    const double divisor = slot.Divisor;
    if (props_.get<Prop::ScaleY>() != 0) {
        slot.Upper = saneScale(props_.floatValue(family::kAxisYPScale[g]));
        slot.Lower = saneScale(props_.floatValue(family::kAxisYNScale[g]));
        const auto edge = [&](float v) -> std::int64_t {
            // A gain of 0 has no inverse, so both raw edges fall on the offset.
            return slot.Gain == 0 ? 0 : truncClamped(divisor * v / gain, kRawEdgeLimit);
        };
        slot.RawMax = edge(slot.Upper) + slot.Offset;
        slot.RawMin = edge(slot.Lower) + slot.Offset;
        return;
    }
    const auto channel = static_cast<std::size_t>(slot.Channel - 1);
    const std::int32_t type = store_.analog[channel].elementType();
    const auto extent = recordExtent(channel);
    const std::int64_t offset = slot.Offset;
    // The searches start at the far ends of the element type; unsigned samples are not searched for a
    // minimum, so their range starts at the offset.
    slot.RawMax = extent ? extent->max : lowestOf(type);
    // An automatic range is widened to hold the offset. With offset 100 and signed samples from
    // 120 to 180, RawMax is 180, while RawMin moves down to 100 and Lower becomes 0.
    if (slot.RawMax - offset > 0) {
        slot.Upper = static_cast<float>(gain * static_cast<double>(slot.RawMax - offset) / divisor);
    } else {
        slot.RawMax = offset;
        slot.Upper = 0;
    }
    slot.RawMin = extent && !isUnsignedElement(type) ? extent->min : highestOf(type);
    if (!isUnsignedElement(type) && slot.RawMin - offset < 0) {
        slot.Lower = static_cast<float>(gain * static_cast<double>(slot.RawMin - offset) / divisor);
    } else {
        slot.RawMin = offset;
        slot.Lower = 0;
    }
}

// Writes blanks, then the zero label as the last entry: LabelCount is 3, or 2 in the grid layout
// when Lower or Upper is 0.
void LayoutPass::buildYLabels(GraphSlot& slot, bool rowLayout) const {
    for (auto& label : slot.Labels) {
        label = {};
    }
    std::size_t n = 0;
    const auto add = [&](std::string text) { slot.Labels[n++].text = std::move(text); };
    if (slot.Lower == 0) {
        add(" ");
        if (rowLayout) {
            add(" ");
        }
    } else if (slot.Upper != 0) {
        add(" ");
        add(" ");
    } else {
        if (rowLayout) {
            add(" ");
        }
        add(" ");
    }
    add(zeroLabelText(slot.Number));
    slot.LabelCount = static_cast<std::int32_t>(n);
}

// Needs Top, Middle and Bottom already set. Edges of 0 are handled first, so neither division
// below has a divisor of 0.
void placeLabelRows(GraphSlot& slot) noexcept {
    const double u = slot.Upper;
    const double l = slot.Lower;
    const double height = static_cast<double>(slot.Bottom) - slot.Top;
    if (l == 0) {
        slot.UpperLabelY = slot.Top;
        slot.LowerLabelY = slot.Middle;
    } else if (u == 0) {
        slot.UpperLabelY = slot.Middle;
        slot.LowerLabelY = slot.Bottom;
    } else if (u > 0 && l > 0) {
        slot.UpperLabelY = slot.Top;
        // The scale runs from Upper at Top to 0 at Bottom: with Top 20, Bottom 220, Upper 10 and
        // Lower 4, the lower label stands at 20 + 200 x 6 / 10 = 140.
        slot.LowerLabelY = sat32(slot.Top + truncClamped(height * (u - l) / u));
    } else if (u < 0 && l < 0) {
        slot.LowerLabelY = slot.Bottom;
        // The mirror case, with 0 at Top: for the same graph, Lower -10 and Upper -4 give 220 -
        // 120 = 100.
        slot.UpperLabelY = sat32(slot.Bottom - truncClamped(height * (l - u) / l));
    } else {
        slot.UpperLabelY = slot.Top;
        slot.LowerLabelY = slot.Bottom;
    }
}

std::int32_t LayoutPass::enabledCount() const noexcept {
    return static_cast<std::int32_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const GraphSlot& s) { return s.Enabled != 0; }));
}

FontMetrics LayoutPass::metrics() const noexcept {
    return fontMetricsOf(props_.get<Prop::XYTxtFontSize>());
}

} // namespace wavomat
