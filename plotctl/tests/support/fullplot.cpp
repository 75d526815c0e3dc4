/*
 * Fills a HostRig with a complete, repeatable plot: generated samples for the analog channels,
 * level and band arrays for the digital bits, the placement of the graphs, a trigger mark and four
 * cursors. The setup writes properties and host buffers first and loads the trace as its last
 * step, because the load works on what has been set by then. One noise state runs through all
 * analog channels, so the samples of a channel depend on those generated before it. Laying out and
 * building the points is left to the caller.
 */
#include "fullplot.h"

#include <cmath>
#include <numbers>

namespace wavomat::testkit {

namespace {

// Shapes of the analog channels: a noisy sine, a square wave with slow ramps, a sawtooth, a chirp.
std::int32_t analogSample(std::int32_t channel, std::int32_t i, std::int32_t count, std::uint32_t& noise) {
    noise = noise * 1664525u + 1013904223u;
    // The remainder is 0 to 2000, so jitter runs from -1000 to 1000.
    const double jitter = static_cast<double>((noise >> 16) % 2001) - 1000.0;
    // The position in the record, from 0 up to just below 1, so the shapes keep their number of
    // periods whatever the sample count.
    const double t = static_cast<double>(i) / count;
    switch (channel) {
    case 0:
        return static_cast<std::int32_t>(20000 * std::sin(2 * std::numbers::pi * 3 * t) + 2 * jitter);
    case 1:
        return static_cast<std::int32_t>((std::fmod(t * 5, 1.0) < 0.5 ? 15000 : -5000) + 4000 * t + jitter);
    case 2:
        return static_cast<std::int32_t>(30000 * std::fmod(t * 4, 1.0) + 3 * jitter);
    default:
        // The phase grows with t squared: 40 cycles over the record, slow at the start and ever
        // faster towards the end.
        return static_cast<std::int32_t>(12000 * std::sin(2 * std::numbers::pi * 40 * t * t) + jitter);
    }
}

} // namespace

bool setUpFullPlot(HostRig& rig, const FullPlot& plot) {
    // The scheme pointer is dereferenced unchecked, so it must not be null.
    const auto& scheme = *plot.scheme;
    const std::int32_t n = plot.samples;
    rig.set(Prop::DispForm, 1);
    rig.set(Prop::Haba, plot.width);
    rig.set(Prop::Takasa, plot.height);
    rig.set(Prop::ScaleX, 1);
    rig.set(Prop::AxisXScale, n - 1);
    rig.set(Prop::SubXAxisWd, (n - 1) / 10);
    rig.set(Prop::GrpDim, 1);
    rig.setColor(Prop::BackColor, scheme.background);
    rig.setColor(Prop::AxisColor, scheme.grid);
    rig.setColor(Prop::SubXAxisCl, scheme.grid);
    rig.setColor(Prop::XYTxtClr, scheme.text);
    rig.setColor(Prop::XYTxtBkClr, scheme.background);
    rig.set(Prop::SubXAxisLn, 2);
    rig.set(Prop::GrigeEnable, 1);
    rig.set(Prop::GrdRtp, 1);

    std::uint32_t noise = 12345;
    for (std::int32_t c = 0; c < plot.analog; ++c) {
        std::vector<std::int32_t> samples(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) {
            samples[static_cast<std::size_t>(i)] = analogSample(c, i, n, noise);
        }
        rig.samples(static_cast<std::size_t>(c + 1), samples);
        rig.set(family::kShowCh[static_cast<std::size_t>(c)], c + 1);
    }
    std::array<std::vector<std::uint8_t>, 8> dg;
    std::array<std::vector<std::uint8_t>, 8> grg;
    for (std::int32_t b = 0; b < plot.bits; ++b) {
        auto& level = dg[static_cast<std::size_t>(b)];
        auto& band = grg[static_cast<std::size_t>(b)];
        level.resize(static_cast<std::size_t>(n));
        band.resize(static_cast<std::size_t>(n));
        // Higher bits toggle faster: 2000 samples give periods of 501, 286 and 201 for the first
        // three bits. The added 1 keeps the divisor below from being zero in short records.
        const std::int32_t period = n / (4 + 3 * b) + 1;
        for (std::int32_t i = 0; i < n; ++i) {
            level[static_cast<std::size_t>(i)] = (i / period) % 2 == 0 ? 1 : 0;
            // A band covers the middle one of every three stretches of three periods; for the
            // first bit of 2000 samples that is from sample 1503 to the end.
            band[static_cast<std::size_t>(i)] = (i / (period * 3)) % 3 == 1 ? 1 : 0;
        }
    }
    // digitalArrays takes channel 4 away from the analog samples, so without bits it must not be
    // called, or a fourth analog channel would be lost.
    if (plot.bits > 0) {
        rig.digitalArrays(static_cast<std::size_t>(n), dg, grg);
    }
    rig.count(n, false);

    // Graphs placed one under the other as the arrangement of the trace view does.
    const std::int32_t H = 12;
    // At a height of 480 this is (480 - 12 - 264) / 11 = 18.
    const std::int32_t rowUnit = (plot.height - H - 22 * H) / 11;
    std::int32_t bias = 0;
    const std::int32_t graphs = plot.analog + plot.bits;
    for (std::int32_t g = 0; g < 8; ++g) {
        const auto k = static_cast<std::size_t>(g);
        const bool shown = g < graphs;
        rig.set(family::kAxisYEnable[k], shown ? 1 : 0);
        rig.setColor(family::kYLnCl[k], scheme.traces[k]);
        if (!shown) {
            continue;
        }
        const bool digital = g >= plot.analog;
        // bias accumulates, so each graph lies below the one before. At height 480 an analog graph
        // adds 72 and a digital one 36: the default plot gets 72, 144, 216, 252, 288 and 324.
        bias += digital ? rowUnit + (3 * H) / 2 : 3 * H + 2 * rowUnit;
        rig.set(family::kYBias[k], bias);
        if (digital) {
            rig.set(family::kCh4Dch[static_cast<std::size_t>(g - plot.analog)], g + 1);
        }
    }
    // Bits beyond those asked for are assigned to no graph.
    for (std::int32_t b = plot.bits; b < 8; ++b) {
        rig.set(family::kCh4Dch[static_cast<std::size_t>(b)], 0);
    }

    rig.set(Prop::TrgPntX, n / 3);
    rig.set(Prop::TrgANCh, 1);
    rig.set(Prop::TrgD1Mak, 1);
    rig.set(Prop::TrgPntSize, 1);
    rig.setColor(Prop::TrgPntLn, 0x0000FF);
    rig.set(Prop::CursolEnable, 1);
    rig.set(Prop::CursolXdat, n / 4);
    rig.setColor(Prop::CursolClr, scheme.cursors[0]);
    rig.set(Prop::CursolEnableB, 1);
    rig.set(Prop::CursolXdatB, (3 * n) / 4);
    rig.setColor(Prop::CursolClrB, scheme.cursors[1]);
    rig.set(Prop::YkCursolEnable, 1);
    // The division is done in integers before the cast: 480 / 5 gives 96.
    rig.setFloat(Prop::YkCursolYDat, static_cast<float>(plot.height / 5));
    rig.setColor(Prop::YkCursolClr, scheme.cursors[2]);
    rig.set(Prop::YkCursolEnableB, 1);
    rig.setFloat(Prop::YkCursolYDatB, static_cast<float>(plot.height / 3));
    rig.setColor(Prop::YkCursolClrB, scheme.cursors[3]);
    return rig.load() == 0;
}

} // namespace wavomat::testkit
