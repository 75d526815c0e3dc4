// TraceLibraryCalls: the trace library's functions the trace session calls, as one table. The session takes
// the library's own (traceLibrary()); a test wraps one of them around the real call (holds the blocking
// read on a latch, makes a stop fail, counts the calls) without changing anything else. The blocking read
// and the status words a capture job reads run on the session's worker; every other call on the
// user-interface thread.
#pragma once

#include "sorvin/tracearea.h"
#include "sorvin/tracerequest.h"

#include <cstdint>
#include <functional>

namespace drovane {

struct TraceLibraryCalls {
    // Real time.
    std::function<short(TraceRequest*, int, int, TraceArea*, TraceBitArea*, TraceBitArea*,
                        TraceRealTimeRecord*, int, int, int, int*, int, std::int16_t, int)>
        TrgRealTimeTrace1;
    std::function<short(int)> setTraceStopFlg;
    std::function<short(TraceRequest*)> MultiInvTraceCommand;
    std::function<short()> ResetOffRingBuffSts;
    std::function<short(TraceArea*, int, TraceBitArea*, TraceBitArea*)> TrgDigitalMemSeparation;
    // Status words.
    std::function<std::int16_t(std::uint16_t*, std::uint16_t*)> getTrgStatus;
    std::function<std::int16_t()> getStatus;
    std::function<std::int16_t()> getErrStatus;
    // Areas.
    std::function<short(int, TraceArea*, int)> GetTraceDataArea;
    std::function<short(int)> GetBnkStsArea;
    std::function<std::uint16_t*()> getBankBuff;
    // Triggered capture.
    std::function<short(int, std::uint16_t, std::uint16_t, std::uint16_t, float, std::uint16_t, std::uint16_t,
                        std::uint16_t, const std::uint16_t*, const std::uint16_t*)>
        WriteSourceInf;
    std::function<short(int, int)> TraceStop;
    std::function<short(int, const char*, std::uint8_t*, const std::int16_t*)> WriteLtrsTriggInf;
    std::function<short(int, int, int, const char*, std::uint8_t*)> WriteTraceParameter;
    std::function<short(int, int, int, int, std::int16_t*)> TrgTraceCtrl;
    std::function<short(TraceRequest*, int, TraceArea*, TraceBitArea*, TraceBitArea*, std::uint16_t)>
        TrgHistoricalTrace;
};

// The trace library's own functions.
[[nodiscard]] TraceLibraryCalls traceLibrary();

} // namespace drovane
