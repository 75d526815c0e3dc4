/*
 * Asks the connection table for the inverter type of a row, and the drives for the scaling values
 * that the trace needs. Both methods report a failure to the user through messages_ and return -1.
 * ReadMaxValues takes stations and code numbers from the request and writes the results back into
 * it, so those fields must be set before the call.
 */
#include "ids/stringids.h"
#include "kestrom/connectedset.h"
#include "kestrom/convert.h"
#include "kestrom/link.h"
#include "trace/scope/scopecommon.h"

#include <algorithm>

namespace drovane {

namespace {

// The drive answered with inverter status 8.
constexpr int kStatus8 = -78;

} // namespace

// An empty reader restores the parameter library's own read, since ReadMaxValues tests readCode_
// before using it.
void CScopeCommon::setCodeReader(CodeReader reader) {
    readCode_ = std::move(reader);
}

int CScopeCommon::GetRowInvType(int row) {
    CConnectedSetData table;
    stConnectedSet entry{};
    int type = -1;
    // The table must be read before a row can be taken from it. A failure of either step leaves
    // type at -1, which is handled together with a negative answer from getInvInf.
    if (table.readData(nullptr) == 0 && table.getInformation(row, &entry) == 0) {
        type = table.getInvInf(entry.nStation);
    }
    if (type < 0) {
        messages_.show(kIdsTraceRowTypeUnknown, row);
        return -1;
    }
    return type;
}

int CScopeCommon::ReadMaxValues(TraceRequest& request, const TraceSettings& settings, bool all) {
    // Only the analog channels in use are scaled; their stations are the ones worth a read.
    const int analog = std::clamp<int>(settings.nAnalogCount, 0, kTraceAnalogChannels);
    const int channels = all ? analog : std::min(analog, 1);
    for (int c = 0; c < channels; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Searches only the slots before c, whose values are already set. With stations 1, 2, 1
        // the third channel copies slot 0, and two reads are made.
        const auto earlier =
            std::find(request.stations.begin(), request.stations.begin() + c, request.stations[i]);
        if (earlier != request.stations.begin() + c) {
            request.maxValues[i] =
                request.maxValues[static_cast<std::size_t>(earlier - request.stations.begin())];
            continue;
        }
        short word = 0;
        short status = 0;
        const int result = readCode_ ? readCode_(request.stations[i], request.maxFrequencyNo,
                                                 request.maxFrequencyCode, &word, &status)
                                     : srvPrd_Para_OneFuncComRd(request.stations[i], request.maxFrequencyNo,
                                                                request.maxFrequencyCode, &word, &status);
        // Checked before the general failure so that this answer gets its own message.
        if (result == kStatus8) {
            messages_.show(kIdsDriveStatus8);
            return -1;
        }
        double value = 0.0;
        // The short circuit converts the word only after a good read. The cast keeps its bits
        // unsigned, so a short of -1 goes in as 65535. On failure, slots filled earlier in the
        // loop keep their new values.
        if (result != 0 ||
            srvPrd_wZokusei_XRd(request.maxFrequencyFormat, static_cast<unsigned short>(word), &value, 0.0,
                                nullptr, nullptr, nullptr, nullptr, 0.0, 0, 0.0, 0) != 0) {
            messages_.show(kIdsTraceScalingFailed, settings.nStationRow[i]);
            return -1;
        }
        request.maxValues[i] = value;
    }
    // The slots of channels not in use carry the first value, so that no slot holds a stale one.
    if (channels > 0) {
        std::fill(request.maxValues.begin() + channels, request.maxValues.end(), request.maxValues[0]);
    }
    return 0;
}

} // namespace drovane
