/*
 * Places two time cursors and two level cursors and writes their read-outs to the property store.
 * The update functions rebuild a cursor from its properties; the step functions move it or a value
 * by an amount and return 1 when the move is refused. Cursors A and B share the code through
 * tables of their properties. Steps build on what the updates left, such as the sample index and
 * the flags for steppable values, so an update has to come first. Layout and graph slots must be
 * current, as positions and scales come from them.
 */
#include "cursorpass.h"

#include "olecolor.h"
#include "pointbuilder.h"
#include "propertyfamilies.h"
#include "sampleaccess.h"

#include <algorithm>
#include <cmath>

namespace wavomat {

namespace {

// The properties of one time cursor. The two arrays have one entry per graph, indexed by graph
// number minus one.
struct TimeProps {
    Prop enable;
    Prop colour;
    Prop time;
    Prop digital; // DigiCsXDat
    const std::array<Prop, 8>& times;
    const std::array<Prop, 8>& values;
};

const TimeProps& timeProps(CursorId id) noexcept {
    static const TimeProps a{Prop::CursolEnable, Prop::CursolClr,  Prop::CursolXdat,
                             Prop::DigiCsXDat,   family::kYCsXDat, family::kYCsYDat};
    static const TimeProps b{Prop::CursolEnableB, Prop::CursolClrB,  Prop::CursolXdatB,
                             Prop::DigiCsXDatB,   family::kYCsXDatB, family::kYCsYDatB};
    return id == CursorId::A ? a : b;
}

// Level cursors have read-outs for four graphs only, so loops over them must follow the size of
// values and not the number of graphs.
struct LevelProps {
    Prop enable;
    Prop colour;
    Prop level;
    const std::array<Prop, 4>& values;
};

const LevelProps& levelProps(CursorId id) noexcept {
    static const LevelProps a{Prop::YkCursolEnable, Prop::YkCursolClr, Prop::YkCursolYDat,
                              family::kYkYCsYDat};
    static const LevelProps b{Prop::YkCursolEnableB, Prop::YkCursolClrB, Prop::YkCursolYDatB,
                              family::kYkYCsYDatB};
    return id == CursorId::A ? a : b;
}

TimeCursor& timeLine(CursorLines& lines, CursorId id) noexcept {
    return id == CursorId::A ? lines.timeA : lines.timeB;
}

CursorLine& levelLine(CursorLines& lines, CursorId id) noexcept {
    return id == CursorId::A ? lines.levelA : lines.levelB;
}

// The sign is tested before the cast, which would turn a negative index into a huge one. An empty
// span holds no index.
bool holds(std::span<const std::uint8_t> bytes, std::int64_t i) noexcept {
    return i >= 0 && static_cast<std::uint64_t>(i) < bytes.size();
}

} // namespace

// Packs sample i of all digital channels into one number: dgBytes in bits 0 to 7, grgBytes in bits
// 8 to 15. A high dg byte of the first channel and a high grg byte of the third give 1 + 1024 =
// 1025. Empty only if no channel reaches i; a single absent channel reads as low.
std::optional<std::int32_t> CursorPass::bitMask(std::int64_t i) const {
    bool any = false;
    std::uint32_t mask = 0;
    for (std::size_t b = 0; b < 8; ++b) {
        const auto dg = s_.store.digital[b].dgBytes.span();
        const auto grg = s_.store.digital[b].grgBytes.span();
        if (holds(dg, i)) {
            any = true;
            mask |= dg[static_cast<std::size_t>(i)] != 0 ? 1u << b : 0u;
        }
        if (holds(grg, i)) {
            any = true;
            mask |= grg[static_cast<std::size_t>(i)] != 0 ? 1u << (b + 8) : 0u;
        }
    }
    return any ? std::optional<std::int32_t>(static_cast<std::int32_t>(mask)) : std::nullopt;
}

// Publishes the time in the digital read-out and in the one of each graph. stepTime starts from
// the first graph's copy.
void CursorPass::writeTimes(CursorId id, std::int64_t ms) {
    const auto& p = timeProps(id);
    const std::int32_t t = sat32(ms);
    s_.props.setLong(p.digital, t);
    for (const auto prop : p.times) {
        s_.props.setLong(prop, t);
    }
}

// Grid layout: the raw sample of each analog graph, the second and first byte of the highest shown bit of
// each digital graph.
void CursorPass::readSamples(TimeCursor& cursor, CursorId id) {
    const auto& values = timeProps(id).values;
    const std::int64_t i = cursor.index;
    for (const auto& slot : s_.graphs) {
        if (slot.Enabled == 0) {
            continue;
        }
        const Prop readOut = values[static_cast<std::size_t>(slot.Number - 1)];
        if (slot.Digital == 0) {
            // Where the channel has no sample at i, the read-out keeps its former value.
            if (const auto v = sampleAt(s_.store.analog[static_cast<std::size_t>(slot.Channel - 1)], i)) {
                s_.props.setLong(readOut, static_cast<std::int32_t>(*v)); // 32-bit unsigned values wrap
            }
            continue;
        }
        // Runs upwards and overwrites, so the highest shown bit that has both bytes wins. A grg
        // byte of 1 and a dg byte of 3 read 259.
        for (std::size_t b = 0; b < 8; ++b) {
            const auto dg = s_.store.digital[b].dgBytes.span();
            const auto grg = s_.store.digital[b].grgBytes.span();
            if (slot.BitFlags[b] != 0 && holds(dg, i) && holds(grg, i)) {
                const auto at = static_cast<std::size_t>(i);
                s_.props.setLong(readOut, grg[at] * 256 + dg[at]);
            }
        }
    }
}

// Visibility is judged by the time, both window ends included, but x comes from cursor.index, so
// the index must be set before the call. x is updated for a hidden cursor as well.
void CursorPass::placeTime(TimeCursor& cursor, std::int64_t ms) {
    const std::int64_t offset = s_.props.get<Prop::AxisXOffset>();
    const std::int64_t end = offset + s_.props.get<Prop::AxisXScale>();
    cursor.shown = offset <= ms && ms <= end;
    const std::int32_t x = windowXMapping(s_.layout, s_.window)(cursor.index);
    cursor.from.x = x;
    cursor.to.x = x;
}

std::int32_t CursorPass::updateTime(CursorId id) {
    const auto& p = timeProps(id);
    auto& cursor = timeLine(s_.lines, id);
    // Cleared before the early returns, so a cursor that is switched off leaves no graph value
    // steppable.
    cursor.valueSteps = {};
    if (s_.props.longValue(p.enable) == 0) {
        cursor.shown = false;
        return 0;
    }
    const std::int64_t ms = s_.props.longValue(p.time);
    writeTimes(id, ms);
    if (s_.props.get<Prop::ColumCount>() == 0) {
        cursor.shown = false;
        return 0;
    }
    // A sample time below 1 counts as 1, which avoids a division by zero. 1050 ms at 100 ms per
    // sample is index 10, while the read-outs keep 1050.
    cursor.index = ms / std::max(s_.props.get<Prop::SampleTime>(), 1);
    cursor.rgb = translateColor(s_.props.colorValue(p.colour), s_.host);
    if (s_.props.get<Prop::DispForm>() != 0) {
        readSamples(cursor, id);
        cursor.from.y = 0;
        cursor.to.y = s_.layout.XLabelY;
    } else {
        // Row layout: a level value of each graph, for the graph value step to move.
        for (const auto& slot : s_.graphs) {
            if (slot.Enabled == 0) {
                continue;
            }
            const auto g = static_cast<std::size_t>(slot.Number - 1);
            const Prop readOut = timeProps(id).values[g];
            if (slot.Digital == 0) {
                // Starts the value halfway between the offset and the end of the raw range on the
                // graph's main side: offset 100 and RawMax 4100 give 2100.
                const std::int64_t edge = slot.Upper > 0 ? slot.RawMax : slot.RawMin;
                s_.props.setLong(readOut, static_cast<std::int32_t>(slot.Offset + (edge - slot.Offset) / 2));
                cursor.valueSteps[g] = true;
            } else if (slot.TraceCount == 1) {
                s_.props.setLong(readOut, 1);
                cursor.valueSteps[g] = true;
            } else if (const auto mask = bitMask(cursor.index)) {
                s_.props.setLong(readOut, *mask);
            }
        }
        // LowestGraphBottom grows while the graphs are built, so the line has its full length only
        // after that.
        cursor.from.y = s_.layout.FirstGraphTop;
        cursor.to.y = s_.layout.LowestGraphBottom;
    }
    placeTime(cursor, ms);
    return 0;
}

// Moves the cursor by n samples. Time and index advance together, so a time between two samples
// keeps its distance: from 1050 ms at 100 ms per sample, one step gives 1150 ms and index 11.
std::int32_t CursorPass::stepTime(CursorId id, std::int32_t n) {
    const auto& p = timeProps(id);
    auto& cursor = timeLine(s_.lines, id);
    const std::int64_t sampleTime = s_.props.get<Prop::SampleTime>();
    const std::int64_t ms = std::int64_t{s_.props.longValue(p.times[0])} + std::int64_t{n} * sampleTime;
    const std::int64_t windowEnd =
        std::int64_t{s_.props.get<Prop::AxisXOffset>()} + s_.props.get<Prop::AxisXScale>();
    // The time of the last sample: 1000 samples of 10 ms end at 9990.
    const std::int64_t recordEnd = sampleTime * (std::int64_t{s_.store.sampleCount} - 1);
    // Refused only beyond both the window and the record, or before zero. With a window end of
    // 5000 and a record end of 9990, a step to 6000 succeeds but leaves the cursor hidden.
    if ((ms > windowEnd && ms > recordEnd) || ms < 0) {
        return 1;
    }
    writeTimes(id, ms);
    cursor.index += n;
    placeTime(cursor, ms);
    if (!cursor.shown) {
        return 0;
    }
    if (s_.props.get<Prop::DispForm>() != 0) {
        // In row layout only the bit masks follow the cursor; the other graph values belong to
        // stepGraphValue and are left as they are.
        readSamples(cursor, id);
    } else if (s_.props.get<Prop::DigiPack>() != 0) {
        for (const auto& slot : s_.graphs) {
            if (slot.Enabled == 0 || slot.Digital == 0 || slot.TraceCount <= 1) {
                continue;
            }
            if (const auto mask = bitMask(cursor.index)) {
                s_.props.setLong(p.values[static_cast<std::size_t>(slot.Number - 1)], *mask);
            }
        }
    }
    return 0;
}

// Moves the value read-out of one graph for time cursor A, in row layout only. A graph that is not
// steppable returns 0 and changes nothing; a value outside the raw range, or other than 0 and 1 on
// a digital graph, is refused with 1.
std::int32_t CursorPass::stepGraphValue(std::int32_t graph, std::int32_t d) {
    if (s_.props.get<Prop::DispForm>() != 0 || graph < 1 || graph > 8) {
        return 1;
    }
    const auto g = static_cast<std::size_t>(graph - 1);
    const auto& slot = s_.graphs[g];
    if (!s_.lines.timeA.valueSteps[g]) {
        return 0;
    }
    const Prop readOut = family::kYCsYDat[g];
    const std::int64_t v = std::int64_t{s_.props.longValue(readOut)} + d;
    const bool inRange = slot.Digital == 0 ? slot.RawMin <= v && v <= slot.RawMax : v == 0 || v == 1;
    if (!inRange) {
        return 1;
    }
    s_.props.setLong(readOut, static_cast<std::int32_t>(v));
    return 0;
}

std::int32_t CursorPass::updateLevel(CursorId id) {
    const auto& p = levelProps(id);
    auto& line = levelLine(s_.lines, id);
    if (s_.props.longValue(p.enable) == 0 || s_.props.get<Prop::ColumCount>() == 0) {
        line.shown = false;
        return 0;
    }
    line.shown = true;
    const auto& l = s_.layout;
    line.from.x = l.GraphLeft;
    line.to.x = s_.props.get<Prop::DispForm>() != 0 ? s_.props.get<Prop::Haba>()
                                                    : sat32(std::int64_t{l.GraphLeft} + l.GraphWidth);
    line.rgb = translateColor(s_.props.colorValue(p.colour), s_.host);
    // Placed here already because stepLevel returns before setting y when the level lies outside
    // the picture.
    const std::int32_t y = sat32(truncClamped(s_.props.floatValue(p.level)));
    line.from.y = y;
    line.to.y = y;
    static_cast<void>(stepLevel(id, 0)); // the read-outs; a cursor outside the graphs keeps them
    return 0;
}

std::int32_t CursorPass::stepLevel(CursorId id, std::int32_t d) {
    const auto& p = levelProps(id);
    auto& line = levelLine(s_.lines, id);
    line.shown = true;
    // The fraction is dropped and the whole number is stored back below, so even a step of 0 turns
    // a level of 120.7 into 120.
    const std::int64_t y = truncClamped(s_.props.floatValue(p.level)) + d;
    if (y > s_.layout.XLabelY || y < 0) {
        return 1;
    }
    line.from.y = static_cast<std::int32_t>(y);
    line.to.y = static_cast<std::int32_t>(y);
    s_.props.setFloat(p.level, static_cast<float>(y));
    for (std::size_t g = 0; g < p.values.size(); ++g) {
        const auto& slot = s_.graphs[g];
        if (slot.Enabled == 0 || slot.Digital != 0) {
            continue;
        }
        const auto height = static_cast<float>(std::int64_t{slot.Bottom} - slot.Top);
        // Raw units per pixel times the distance above the zero line, as y grows downwards. A raw
        // range of 4000 over 200 pixels with ZeroY 300 and y 250 gives 20 x 50 = 1000. A graph
        // without height reads 0 instead of dividing by it.
        const float value = height == 0 ? 0.0f
                                        : static_cast<float>(slot.RawMax - slot.RawMin) / height *
                                              static_cast<float>(slot.ZeroY - y);
        s_.props.setFloat(p.values[g], value);
    }
    return 0;
}

} // namespace wavomat
