// TraceLink: the trace's links to its inverters, which the trace view owns. A triggered trace speaks to
// one station on one link; a real-time trace opens one link per distinct station of the channels in use.
// Either way the port lock and the trace lock are taken first and released last, and every path, a
// failure included, releases exactly what it took and closes exactly the links it opened. A failed step
// shows the trace library's text for its code. Runs on the user-interface thread.
#pragma once

#include "sorvin/tracerequest.h"
#include "trace/acquisition/tracemessages.h"
#include "trace/scope/invselect.h"
#include "trace/scope/scopecommon.h"
#include "trace/settings/tracesettings.h"

#include <vector>

namespace drovane {

class TraceLink {
public:
    TraceLink(CScopeCommon& scope, CInvSelect& select, TraceMessages messages = {});
    TraceLink(const TraceLink&) = delete;
    TraceLink& operator=(const TraceLink&) = delete;
    // Releases whatever is still open or held.
    ~TraceLink();

    // Triggered traces: the station of channel 1 on one link, whose handle goes into slot 0. 1 open;
    // 0 after the failure was shown.
    int OpenTraceLink(TraceRequest& request);
    void CloseTraceLink(TraceRequest& request);

    // Real-time traces: for each channel in use (with all false, the first only) its row's station into
    // the request, and one link per distinct station into the channel's handle slot; station 0 gets no
    // link. 1 open; 0 after the failure was shown, with nothing left open or held.
    int OpenTraceLinks(TraceRequest& request, const TraceSettings& settings, bool all);
    // Closes the links OpenTraceLinks opened and releases the locks.
    void CloseTraceLinks();

    // Looks up the inverter type of each channel's row that is not marked probed (with all false, the
    // first channel only) into types and fills the channels' station labels. The type of the last channel
    // examined; -1 with *failedChannel when a row lies outside 1..32 or its type cannot be found (message
    // 14199 for the latter).
    int CheckStations(TraceSettings& settings, RowTypeTable& types, int* failedChannel, bool all);
    // Opens the first channel's link, reads its scaling value for all four slots and closes again.
    // 1 read; 0 when the link did not open (already shown) or the read failed.
    int ProbeStations(TraceRequest& request, const TraceSettings& settings);

    [[nodiscard]] bool linkOpen() const noexcept { return m_bLinkOpen; }
    [[nodiscard]] int station() const noexcept { return m_nStation; }
    [[nodiscard]] int netHandle() const noexcept { return m_dwNetHandle; }

private:
    // Port lock, then trace lock. False (nothing held, the failure shown) when one is refused.
    [[nodiscard]] bool takeLocks();
    void releaseLocks();
    void closeOpened();
    void showError(int code) const;

    CScopeCommon& scope_;
    CInvSelect& select_;
    TraceMessages messages_;
    int m_nComPort = 0;
    bool portHeld_ = false;
    bool traceHeld_ = false;
    bool m_bLinkOpen = false;
    int m_nStation = 0;
    int m_dwNetHandle = -1;
    std::vector<int> opened_; // handles this object opened and has not closed
};

} // namespace drovane
