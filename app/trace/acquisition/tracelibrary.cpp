/*
 * Fills the table by pairing each slot with the library function of the same name. Every call
 * builds a new table, so a slot replaced in one leaves the others alone.
 */
#include "trace/acquisition/tracelibrary.h"

#include "sorvin/sorvin.h"

namespace drovane {

TraceLibraryCalls traceLibrary() {
    // The slots start empty, and calling an empty std::function throws, so a slot added to the
    // table needs its line here.
    TraceLibraryCalls calls;
    calls.TrgRealTimeTrace1 = TrgRealTimeTrace1;
    calls.setTraceStopFlg = setTraceStopFlg;
    calls.MultiInvTraceCommand = MultiInvTraceCommand;
    calls.ResetOffRingBuffSts = ResetOffRingBuffSts;
    calls.TrgDigitalMemSeparation = TrgDigitalMemSeparation;
    calls.getTrgStatus = getTrgStatus;
    calls.getStatus = getStatus;
    calls.getErrStatus = getErrStatus;
    calls.GetTraceDataArea = GetTraceDataArea;
    calls.GetBnkStsArea = GetBnkStsArea;
    calls.getBankBuff = getBankBuff;
    calls.WriteSourceInf = WriteSourceInf;
    calls.TraceStop = TraceStop;
    calls.WriteLtrsTriggInf = WriteLtrsTriggInf;
    calls.WriteTraceParameter = WriteTraceParameter;
    calls.TrgTraceCtrl = TrgTraceCtrl;
    calls.TrgHistoricalTrace = TrgHistoricalTrace;
    return calls;
}

} // namespace drovane
