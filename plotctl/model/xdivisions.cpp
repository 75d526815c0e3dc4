// The ten X divisions and their time texts (GrpMakeXLabels).
//
// Positions come from the millisecond values: the X unit (GrpDim) converts the texts alone, so that a
// unit of seconds or hours cannot round a span to 0 and divide by it.
#include "layoutpass.h"
#include "platform/text.h"
#include "plotgeometry.h"

#include <algorithm>

namespace wavomat {

namespace {

// A time in ms in the X unit, with integer arithmetic.
std::int64_t inXUnit(std::int64_t ms, std::int32_t grpDim) noexcept {
    switch (grpDim) {
    case 2:
        return ms / 1000;
    case 3:
        return ms * 1000;
    case 4:
        return ms / 3'600'000;
    default:
        return ms;
    }
}

// The text of a time in the X unit; the span of the whole axis in that unit picks the form.
std::string timeText(std::int64_t value, std::int64_t span) {
    if (span < 5000) {
        return plat::formatInt(value) + "ms";
    }
    if (span <= 60000) {
        return plat::formatFixed(static_cast<float>(value) * 0.001f, 2) + "s";
    }
    return plat::formatFixed(static_cast<float>(value) * 0.000016666667f, 2) + "min";
}

} // namespace

void LayoutPass::makeXLabels() {
    auto& l = layout_;
    l.DivisionCount = 10;
    l.xDivisions.reset();
    const std::int64_t scale = props_.get<Prop::AxisXScale>();
    if (scale <= 0) {
        l.PixelsPerSample = 0;
        return;
    }
    const std::int32_t dim = props_.get<Prop::GrpDim>();
    const std::int64_t width = l.GraphWidth;
    const std::int64_t pitchMs = props_.get<Prop::SubXAxisWd>();
    l.PixelsPerSample =
        static_cast<float>(width * props_.get<Prop::SampleTime>()) / static_cast<float>(scale);
    const float pitch = static_cast<float>(width * pitchMs) / static_cast<float>(scale);
    const auto W = metrics().W;
    const bool rowLayout = props_.get<Prop::DispForm>() == 0;

    auto& x = l.xDivisions.emplace();
    for (std::int64_t i = 1; i <= 10; ++i) {
        x.DivisionX[static_cast<std::size_t>(i - 1)] =
            sat32(truncClamped(static_cast<float>(i) * pitch) + l.GraphLeft);
    }
    const std::int64_t span = inXUnit(scale, dim);
    const std::int64_t start = inXUnit(props_.get<Prop::AxisXOffset>(), dim);
    const std::int64_t step = inXUnit(pitchMs, dim);
    const auto add = [&](std::string text, std::int64_t xText) {
        x.XLabels.push_back(std::move(text));
        x.XLabelX.push_back(sat32(xText));
    };
    std::string first = timeText(start, span);
    const std::int64_t halfWidth = std::int64_t{textColumns(first)} * W / 2;
    add(std::move(first), rowLayout ? std::int64_t{l.GraphLeft} + W / 2 : l.GraphLeft - halfWidth);
    const std::int64_t every = std::max(props_.get<Prop::AxKankaku>(), 1);
    for (std::int64_t i = every; i <= 10; i += every) {
        std::string text = timeText(start + i * step, span);
        const std::int64_t half = std::int64_t{textColumns(text)} * W / 2;
        add(std::move(text), truncClamped(static_cast<float>(i) * pitch) - half + l.GraphLeft);
    }
}

} // namespace wavomat
