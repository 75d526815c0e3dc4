/*
 * Tracks which stations have a box open and builds a drive's list entry text.
 */
#include "monitor/driveboxes.h"

#include "platform/text.h"
#include "ui/controls/connectionlist.h"

#include <set>

namespace drovane {

namespace {

std::set<int>& stationsWithBox() {
    static std::set<int> stations;
    return stations;
}

} // namespace

// Only the first hold on a station is engaged; a second one inserts nothing, so its destructor
// leaves the first one's entry in place.
DriveBoxHold::DriveBoxHold(int station)
    : station_(station), engaged_(stationsWithBox().insert(station).second) {}

DriveBoxHold::~DriveBoxHold() {
    if (engaged_) {
        stationsWithBox().erase(station_);
    }
}

std::string driveEntryText(CConnectedSetData& table, int row) {
    stConnectedSet info{};
    if (table.getInformation(row, &info) != 0) {
        return {};
    }
    return connectionEntryText(row, info.nStation, plat::bufferText(info.szName));
}

} // namespace drovane
