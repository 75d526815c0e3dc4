/*
 * Opens and closes the network links a trace runs on, under two locks of the trace library. Both
 * open methods take the locks, open their links and put the handles into the request; a refused
 * step gives back what was taken and then shows the library's text. The list of opened handles and
 * the two held flags record what there is to undo, so closing again has no further effect. The
 * station check opens no link here: it fills the row types and labels a start needs.
 */
#include "trace/acquisition/tracelink.h"

#include "ids/stringids.h"
#include "kestrom/services.h"
#include "sorvin/sorvin.h"

#include <algorithm>
#include <array>

namespace drovane {

namespace {

constexpr int kErrorTextSize = 400;

// The sum is clamped so that it can bound loops over the per-channel arrays. One analog and one
// digital channel give 2, or 1 with all false; no channels give 0 either way.
int channelsInUse(const TraceSettings& settings, bool all) {
    const int used = std::clamp(settings.nAnalogCount + settings.nDigitalCount, 0, kTraceChannels);
    return all ? used : std::min(used, 1);
}

} // namespace

TraceLink::TraceLink(CScopeCommon& scope, CInvSelect& select, TraceMessages messages)
    : scope_(scope), select_(select), messages_(std::move(messages)) {}

TraceLink::~TraceLink() {
    closeOpened();
    releaseLocks();
}

void TraceLink::showError(int code) const {
    std::array<char, kErrorTextSize> text{};
    (void)srvPrd_ErrString_Get_Trc(code, kErrorTextSize, text.data());
    messages_.showText(text.data());
}

bool TraceLink::takeLocks() {
    // A lock already held is not taken a second time, so an open may follow another without a
    // close between them.
    if (!portHeld_) {
        if (const short r = TrgComPortLock(&m_nComPort); r != 0) {
            showError(r);
            return false;
        }
        portHeld_ = true;
    }
    if (!traceHeld_) {
        int lock = 0;
        if (const short r = TrgTraceLock(&lock); r != 0) {
            // traceHeld_ is still false here, so this gives back the port lock alone.
            releaseLocks();
            showError(r);
            return false;
        }
        traceHeld_ = true;
    }
    return true;
}

void TraceLink::releaseLocks() {
    if (traceHeld_) {
        (void)TrgTraceUnlock();
        traceHeld_ = false;
    }
    if (portHeld_) {
        (void)TrgComPortUnLock(m_nComPort);
        portHeld_ = false;
    }
}

void TraceLink::closeOpened() {
    // Clearing the list keeps a handle from being closed twice. m_nStation and m_dwNetHandle keep
    // their last values, so linkOpen() has to be asked before they are used.
    for (const int handle : opened_) {
        (void)TrgNetClose(handle);
    }
    opened_.clear();
    m_bLinkOpen = false;
}

int TraceLink::OpenTraceLink(TraceRequest& request) {
    if (!takeLocks()) {
        return 0;
    }
    request.handleIndex = 0;
    // Slot 0 must hold the station before the call; this method only reads it.
    m_nStation = request.stations[0];
    int handle = -1;
    if (const short r = TrgNetOpen(m_nStation, &handle); r != 0) {
        releaseLocks();
        showError(r);
        return 0;
    }
    request.handles[0] = handle;
    m_dwNetHandle = handle;
    opened_.push_back(handle);
    m_bLinkOpen = true;
    return 1;
}

void TraceLink::CloseTraceLink(TraceRequest& request) {
    request.handleIndex = 0;
    closeOpened();
    releaseLocks();
}

int TraceLink::OpenTraceLinks(TraceRequest& request, const TraceSettings& settings, bool all) {
    if (!takeLocks()) {
        return 0;
    }
    const int channels = channelsInUse(settings, all);
    std::vector<int> stations;
    for (int c = 0; c < channels; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int station = select_.GetStationAddress(settings.nStationRow[i]);
        request.stations[i] = station;
        // Stations 5, 0, 5, 7 open two links, for 5 and 7. The second 5 got its handle when the
        // first was opened, and the handle slot of station 0 is left as it was.
        if (station == 0 || std::find(stations.begin(), stations.end(), station) != stations.end()) {
            continue;
        }
        int handle = -1;
        if (const short r = TrgNetOpen(station, &handle); r != 0) {
            // Links opened for earlier channels are closed too, while their handles stay in the
            // request: after a 0 the handle slots must not be used.
            closeOpened();
            releaseLocks();
            showError(r);
            return 0;
        }
        stations.push_back(station);
        opened_.push_back(handle);
        // Every channel of this station uses its link.
        for (int d = c; d < channels; ++d) {
            if (select_.GetStationAddress(settings.nStationRow[static_cast<std::size_t>(d)]) == station) {
                request.handles[static_cast<std::size_t>(d)] = handle;
            }
        }
    }
    // With no channel in use, or only station 0, no link opens and the result is still 1; the
    // locks stay held until CloseTraceLinks.
    m_bLinkOpen = !opened_.empty();
    return 1;
}

void TraceLink::CloseTraceLinks() {
    closeOpened();
    releaseLocks();
}

int TraceLink::CheckStations(TraceSettings& settings, RowTypeTable& types, int* failedChannel, bool all) {
    int type = 0;
    const int channels = channelsInUse(settings, all);
    for (int c = 0; c < channels; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int row = settings.nStationRow[i];
        // Rows count from 1 and the tables from 0: row 1 uses types[0]. The failed channel is
        // reported counting from 0.
        if (row < 1 || row > kTraceConnectionRows) {
            if (failedChannel != nullptr) {
                *failedChannel = c;
            }
            return -1;
        }
        const auto r = static_cast<std::size_t>(row - 1);
        // A probed row keeps the type already in the table. The mark is not set here, so an
        // unmarked row is looked up again on each call.
        if (settings.bRowProbed[r] == 0) {
            const int found = scope_.GetRowInvType(row);
            if (found < 0) {
                if (failedChannel != nullptr) {
                    *failedChannel = c;
                }
                return -1;
            }
            types[r] = static_cast<std::int16_t>(found);
        }
        // Overwritten for each channel, so the last one decides the result; with no channel in use
        // it stays 0, which is not a failure.
        type = types[r];
        settings.szStationLabel[i].assign(select_.GetStationText(row));
    }
    return type;
}

int TraceLink::ProbeStations(TraceRequest& request, const TraceSettings& settings) {
    if (OpenTraceLinks(request, settings, false) == 0) {
        return 0;
    }
    const int read = scope_.ReadMaxValues(request, settings, false);
    // Only the first channel was read, so its value stands in for the others.
    std::fill(request.maxValues.begin() + 1, request.maxValues.end(), request.maxValues[0]);
    CloseTraceLinks();
    // ReadMaxValues reports success as 0, this method as 1.
    return read == 0 ? 1 : 0;
}

} // namespace drovane
