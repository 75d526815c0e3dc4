// The trace view's plot for pictures, tests and benchmarks: a grid of analog graphs (32-bit channels)
// followed by one graph per digital bit with hatched bands, a trigger mark and four cursors, in the trace
// view's dark scheme or a light one.
#pragma once

#include "hostrig.h"

#include <array>
#include <cstdint>

namespace wavomat::testkit {

struct PlotScheme {
    std::uint32_t background;
    std::uint32_t grid;
    std::uint32_t text;
    std::array<std::uint32_t, 8> traces;
    std::array<std::uint32_t, 4> cursors; // time A, time B, level A, level B
};

// The trace view's defaults: black, a white grid, its eight trace colours.
inline constexpr PlotScheme kDarkScheme{
    0x000000,
    0xFFFFFF,
    0xFFFFFF,
    {0x00FF00, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0x0000FF, 0xFFFFFF, 0xFF0000, 0x0080FF},
    {0x00FFFF, 0xFFFF00, 0xFF80FF, 0x80C0FF}};
// White, a black grid and black texts, dark traces.
inline constexpr PlotScheme kLightScheme{
    0xFFFFFF,
    0x000000,
    0x000000,
    {0x008000, 0x800000, 0x000080, 0x808000, 0x800080, 0x404040, 0x004080, 0x008080},
    {0x0000C0, 0xC00000, 0x008000, 0x800080}};

struct FullPlot {
    std::int32_t samples = 2000;
    std::int32_t analog = 3; // channels 1 to 4 on graphs 1 to analog
    std::int32_t bits = 3;   // bits 1.. of channel 4, a graph each after the analog ones (analog at most 3)
    std::int32_t width = 640;
    std::int32_t height = 480;
    const PlotScheme* scheme = &kDarkScheme;
};

// Sets up rig's host memory and properties for the plot and loads it; false when the load fails. The
// passes are the caller's (HostRig::layOutAndBuild).
bool setUpFullPlot(HostRig& rig, const FullPlot& plot);

} // namespace wavomat::testkit
