// A trace holding samples no file holds yet: twenty samples of one analogue channel.
#pragma once

#include "sorvin/sorvin.h"
#include "trace/acquisition/tracecontext.h"

#include <gtest/gtest.h>

namespace apptest {

inline void giveTraceSamples() {
    drovane::TraceContext& trace = drovane::traceContext();
    ASSERT_EQ(GetTraceDataArea(1, &trace.areas.a, 400), 1);
    trace.areas.a.count = 20;
    trace.settings.nAnalogCount = 1;
    trace.settings.nDigitalCount = 0;
    trace.wvfHeader.settings = trace.settings;
    trace.wvfHeader.sampleCount = 20;
}

} // namespace apptest
