/*
 * Divides a set's function codes into runs, fills one entry per run and takes the user's choice of
 * runs back into the set. startsGroup alone decides where a run begins, and fillGroupEntries walks
 * the records once with it. applyGroupSelection relies on the entries keeping that order, since
 * entry j becomes option j.
 */
#include "params/chart/prmgroupentries.h"

#include "kestrom/query.h"

#include <algorithm>

namespace drovane {

namespace {

// The first entry of a run: its letter, group code and access level.
void startEntry(SPrmGroupEntry& entry, const SPrdFnc_Data& rec) noexcept {
    entry.bListed = 0;
    entry.nGroupCode = static_cast<unsigned char>(rec.nGroupCode);
    entry.szLetter[0] = rec.szName[0];
    entry.szLetter[1] = '\0';
    entry.nAccessLevel = rec.nAccessLevel;
}

} // namespace

bool startsGroup(const SPrdPara_Data& set, int i) noexcept {
    // The clamp keeps a fixed selection within the records. With 3 fixed codes and the letters F F
    // E E E C, runs start at records 0, 3 and 5: the change to E at 2 lies inside the fixed group.
    const int fixed = std::clamp(set.nFixedSel, 0, kestrom::funcCount(set));
    if (i == 0 || (i == fixed && fixed > 0)) {
        return true;
    }
    // Since fixed is at least 0, i - 1 is a valid index whenever it is read.
    return i > fixed && set.stFunc[i].szName[0] != set.stFunc[i - 1].szName[0];
}

int fillGroupEntries(const SPrdPara_Data& set, std::span<SPrmGroupEntry, kGroupEntryCount> entries) noexcept {
    for (SPrmGroupEntry& entry : entries) {
        const int selected = entry.bSelected;
        entry = SPrmGroupEntry{};
        entry.bSelected = selected;
    }
    const int count = kestrom::funcCount(set);
    std::array<bool, kGroupEntryCount> anyVisible{};
    // Record 0 starts a group in every case, so entry is 0 or more before it is used as an index.
    int entry = -1;
    for (int i = 0; i < count; ++i) {
        const SPrdFnc_Data& rec = set.stFunc[i];
        if (startsGroup(set, i)) {
            if (entry + 1 == kGroupEntryCount) {
                break;
            }
            startEntry(entries[static_cast<std::size_t>(++entry)], rec);
            // The first record does not count towards anyVisible, so a run of a single code is
            // never listed.
            continue;
        }
        SPrmGroupEntry& current = entries[static_cast<std::size_t>(entry)];
        if (rec.nAccessLevel == 1 && current.nAccessLevel == 2) {
            current.nAccessLevel = 1;
        }
        anyVisible[static_cast<std::size_t>(entry)] =
            anyVisible[static_cast<std::size_t>(entry)] || rec.bVisible != 0;
    }
    for (int j = 0; j <= entry; ++j) {
        SPrmGroupEntry& e = entries[static_cast<std::size_t>(j)];
        // This waits until the whole run has been seen, as a visible code may come last.
        e.bListed = e.nAccessLevel <= 0 && anyVisible[static_cast<std::size_t>(j)] ? 1 : 0;
    }
    return entry + 1;
}

void applyGroupSelection(SPrdPara_Data& set, std::span<int, kGroupEntryCount> options,
                         std::span<const SPrmGroupEntry, kGroupEntryCount> entries, int count) noexcept {
    const int n = std::clamp(count, 0, kGroupEntryCount);
    set.nGroupCount = n;
    // Options from n on are left untouched. The count and options are stored before the codes are
    // marked, because the marking works from the set.
    for (int j = 0; j < n; ++j) {
        const int selected = entries[static_cast<std::size_t>(j)].bSelected != 0 ? 1 : 0;
        options[static_cast<std::size_t>(j)] = selected;
        set.nGroupOption[j] = selected;
    }
    (void)srvPrd_Para_setMaruMflg(&set);
}

} // namespace drovane
