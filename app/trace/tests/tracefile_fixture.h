// A trace on show for the document's tests: the areas allocated by the trace library and filled with
// known samples, the header and settings of a capture of them.
#pragma once

#include "sorvin/sorvin.h"
#include "trace/acquisition/tracecontext.h"

#include <cstdint>

namespace tracetest {

// Sample i of column c is (c + 1) * 1000 + i; status word i is i & 1; digital bit k of sample i is bit
// k of i.
inline void fillTrace(drovane::TraceContext& trace, std::int16_t analog, std::int16_t digital,
                      std::uint32_t count, std::int32_t areaBytes = 4096) {
    DeleteIDTraceArea(1, 1);
    trace.areas.a = TraceArea{};
    trace.areas.b = TraceBitArea{};
    trace.areas.c = TraceBitArea{};
    static_cast<void>(GetTraceDataArea(1, &trace.areas.a, areaBytes));
    static_cast<void>(GetBnkStsArea(areaBytes));
    for (std::uint32_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) {
            trace.areas.a.channels[static_cast<std::size_t>(c)][i] =
                (c + 1) * 1000 + static_cast<std::int32_t>(i);
        }
        trace.areas.a.channels[3][i] =
            digital > 0 ? static_cast<std::int32_t>(i) : 4000 + static_cast<std::int32_t>(i);
        getBankBuff()[i] = static_cast<std::uint16_t>(i & 1);
    }
    trace.areas.a.count = count;
    drovane::TraceSettings& s = trace.settings;
    s.nAnalogCount = analog;
    s.nDigitalCount = digital;
    for (int n = 0; n < 8; ++n) {
        s.nChannelKind[static_cast<std::size_t>(n)] = n < analog ? 1 : (n < analog + digital ? 2 : 0);
        s.szChannelName[static_cast<std::size_t>(n)].assign("Ch" + std::to_string(n + 1));
    }
    s.nPeriodCode = 3; // 10 ms
    s.nTimeBaseCode = 0;
    if (digital > 0) {
        static_cast<void>(TrgDigitalMemSeparation(&trace.areas.a, 4, &trace.areas.b, &trace.areas.c));
    }
    drovane::WvfHeader& h = trace.wvfHeader;
    h.format = 1;
    h.kind = 1;
    h.samplePeriodMs = 10;
    h.sampleCount = count;
    h.gain = {0.5F, 2.0F, 1.0F, 1.0F};
    h.decimals = {1, 0, 0x8002, 0};
    h.settings = s;
}

} // namespace tracetest
