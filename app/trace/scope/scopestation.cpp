/*
 * Fills the station list box of one channel and reports whether its stored station can still be
 * used. Without fromList the stored label becomes the single, disabled entry and the result is 0.
 * Otherwise the list is filled from the row types, and the result is 1 only if the stored row is
 * listed with its stored type.
 */
#include "ids/stringids.h"
#include "trace/scope/scopecommon.h"

#include <algorithm>

namespace drovane {

int CScopeCommon::FillStationCombo(CInvSelect& select, int channel, bool fromList,
                                   const TraceSettings& settings, ComboItems& combo,
                                   const RowTypeTable& types, int* type) {
    if (channel < 0 || channel >= kTraceChannels) {
        combo.clear();
        return 0;
    }
    const auto c = static_cast<std::size_t>(channel);
    if (!fromList) {
        combo.clear();
        combo.add(std::string(settings.szStationLabel[c].view()), settings.nStationRow[c]);
        combo.selected = 0;
        combo.enabled = false;
        if (type != nullptr) {
            *type = settings.nTypeIndex[c];
        }
        return 0;
    }
    select.FillCombo(combo, false, types);
    const int row = settings.nStationRow[c];
    const auto it = std::find(combo.keys.begin(), combo.keys.end(), row);
    // Rows count from 1, so row 1 reads types[0]; a row outside the table gives type -1.
    const int rowType =
        row >= 1 && row <= kTraceConnectionRows ? types[static_cast<std::size_t>(row - 1)] : -1;
    if (type != nullptr) {
        *type = rowType;
    }
    // A row that is still listed but now has another type counts as changed too.
    if (it == combo.keys.end() || rowType != settings.nTypeIndex[c]) {
        combo.selected = -1;
        // A channel not in use records nothing: its stale station is no news to the user.
        if (settings.nChannelKind[c] != 0) {
            messages_.show(kIdsTraceStationChanged);
        }
        return 0;
    }
    combo.selected = static_cast<int>(it - combo.keys.begin());
    return 1;
}

} // namespace drovane
