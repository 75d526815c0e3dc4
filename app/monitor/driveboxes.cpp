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

DriveBoxHold::DriveBoxHold(int station)
    : station_(station), engaged_(stationsWithBox().insert(station).second) {}

DriveBoxHold::~DriveBoxHold() {
    if (engaged_) {
        stationsWithBox().erase(station_);
    }
}

std::string namedDriveText(CConnectedSetData& table, int row, std::string_view text) {
    stConnectedSet info{};
    if (table.getInformation(row, &info) != 0) {
        return std::string(text);
    }
    std::string named = connectionEntryText(row, info.nStation, plat::bufferText(info.szName));
    named += '\n';
    named += text;
    return named;
}

} // namespace drovane
