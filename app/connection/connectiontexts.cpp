/*
 * Puts together the status bar's connection texts from strings loaded by id and the row number.
 */
#include "connection/connectiontexts.h"

#include "connection/connectionpoll.h"
#include "ids/stringids.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"

namespace drovane {

std::string rowText(std::uint32_t id, int rowIndex) {
    return plat::fillPlaceholders(platqt::loadString(id), "%d", {plat::formatInt(rowIndex + 1)});
}

std::string connectionStatusText(int rowIndex, int state) {
    // State 2 gives kIdsEntryState + 2. The range check keeps a state such as -1 or 4 from picking
    // a neighbouring string.
    const std::uint32_t stateId = state >= kEntryUnchecked && state <= kEntryBusy
                                      ? kIdsEntryState + static_cast<std::uint32_t>(state)
                                      : kIdsEntryStateOther;
    return rowText(kIdsConnectionRow, rowIndex) + platqt::loadString(stateId);
}

std::string connectionPaneText(bool fileRead, int rowIndex, int state) {
    // Without a file that was read, rowIndex and state are ignored.
    return fileRead ? connectionStatusText(rowIndex, state) : platqt::loadString(kIdsConnectionReadFailed);
}

} // namespace drovane
