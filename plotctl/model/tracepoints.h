// The ready-to-draw geometry of one analog graph or one digital bit, in the logical space, and the window
// of samples that the point builder draws from.
#pragma once

#include "plotgeometry.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wavomat {

// A polyline of a record. sampleCount is the number of samples the run stands for, which may be more than
// its points: inside one x a run is one vertical stroke, kept as its first and last point and its extremes.
struct TraceRun {
    std::size_t firstPoint = 0; // into TracePoints::points
    std::size_t pointCount = 0;
    std::int64_t sampleCount = 0;
};

struct TracePoints {
    std::int32_t InUse = 0;
    std::int32_t IsDigital = 0;
    std::int32_t Graph = 0;        // the owning graph 1..8
    std::int32_t LabelMode = 0;    // DchLabel: level boxes with labels instead of a step polyline
    std::int32_t BandMode = 0;     // GrigeEnable: bands of the second byte array
    std::int32_t BandHatch = 0;    // GrdRtp: bands hatched instead of solid
    std::int32_t HighMarkMode = 0; // HlblSH; nothing is built or drawn for it
    // Analog: the graph area. Digital: the bit's row, AreaTop its high level, AreaBottom its low level.
    std::int32_t AreaLeft = 0;
    std::int32_t AreaTop = 0;
    std::int32_t AreaRight = 0;
    std::int32_t AreaBottom = 0;

    std::vector<TraceRun> Runs;
    std::vector<PointXY> points; // the points of every run, run after run
    std::vector<RectXY> HighRects;
    std::vector<RectXY> LowRects;
    std::vector<RectXY> BandRects;

    std::int32_t LineStyle = 0;
    std::int32_t LineWidth = 0;  // logical units
    std::uint32_t LineColor = 0; // RGB
    std::int32_t Marker = 0;
    std::int32_t DotConnect = 0;
    std::string HighText;
    std::string LowText;
    std::uint32_t HighColor = 0; // RGB
    std::uint32_t LowColor = 0;

    [[nodiscard]] std::span<const PointXY> runPoints(const TraceRun& run) const noexcept {
        return std::span<const PointXY>(points).subspan(run.firstPoint, run.pointCount);
    }

    // Not in use, every array empty (their storage stays for the next build).
    void release() noexcept {
        InUse = 0;
        Runs.clear();
        points.clear();
        HighRects.clear();
        LowRects.clear();
        BandRects.clear();
    }
};

// The samples to draw.
struct SampleWindow {
    std::int32_t WindowStart = 0;  // first sample
    std::int32_t WindowLength = 0; // samples per window
    std::int32_t WindowCount = 0;  // samples of the window present in the store
    std::int32_t FullRedraw = 0;   // 1 during a full draw
};

// The trigger line with a mark per triangle: each pointing down from its first two points.
struct TriggerMark {
    bool shown = false;
    PointXY from;
    PointXY to;
    std::vector<std::array<PointXY, 3>> marks;
};

} // namespace wavomat
