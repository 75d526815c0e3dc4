// The function groups a set offers for transfer: one entry per run of one group letter, counted as the
// transfer selection (srvPrd_Para_setMaruMflg) counts them, so that entry j is group option j. The group
// dialog fills its check list from them and the parameter page copies the choice back into the set.
#pragma once

#include "kestrom/paramset.h"

#include <array>
#include <span>

struct SPrmGroupEntry {
    int bListed;              // 1 when the group is offered in the list
    int bSelected;            // 1 when the group is selected for transfer
    unsigned char nGroupCode; // wire group code of the group's first code
    char szLetter[2];         // group letter and terminator
    int nAccessLevel; // access level of the first code; a 2 is lowered to 1 by a later code of level 1
};

namespace drovane {

inline constexpr int kGroupEntryCount = SRVPRD_GROUP_OPTIONS;
using GroupEntries = std::array<SPrmGroupEntry, kGroupEntryCount>;

// Whether record i (0-based) of the set starts a group: the first record, the first record after a fixed
// selection, and after it every change of group letter. The fixed codes are one group whatever their
// letters, group 0, as the transfer selection numbers the group options.
[[nodiscard]] bool startsGroup(const SPrdPara_Data& set, int i) noexcept;

// Fills the entries of set's groups and returns how many there are (at most kGroupEntryCount; further
// runs are not offered). With a fixed selection its codes are entry 0 and the runs start after them.
// A group is listed when its access level is 0 or below and a code of the run after its first is
// visible. The selected fields are left as they are; entries past the count are emptied except for them.
int fillGroupEntries(const SPrdPara_Data& set, std::span<SPrmGroupEntry, kGroupEntryCount> entries) noexcept;

// The group dialog's choice into the set and the document's options: options j and the set's
// nGroupOption[j] take entry j's selected field for j below count (at most kGroupEntryCount), the set's
// group count becomes count, and the codes are marked for transfer.
void applyGroupSelection(SPrdPara_Data& set, std::span<int, kGroupEntryCount> options,
                         std::span<const SPrmGroupEntry, kGroupEntryCount> entries, int count) noexcept;

} // namespace drovane
