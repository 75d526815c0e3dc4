/*
 * Looks up the digital sources of one inverter type, either by block and entry number or by the
 * pair of file number and bit position that a channel's settings hold. The pair look-ups share one
 * search, which walks the blocks in order and stops at the first match. FillDigitalCombos builds
 * on the same search to preselect the channel's source in two lists. Counts stored in the
 * catalogue are clamped at each use, so a bad count cannot lead past the arrays.
 */
#include "trace/scope/scopecommon.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr int kMaxBitPos = 15;

int blockCountOf(const TraceDigitalPart& part) noexcept {
    return std::clamp(part.nBlockCount, 0, kDigitalBlocksPerType);
}

int entryCountOf(const TraceDigitalBlock& block) noexcept {
    return std::clamp(block.nCount, 0, kDigitalEntriesPerBlock);
}

// Does no range check: b must already be within blockCountOf, as the callers see to. The same
// holds for e in entryAt.
const TraceDigitalBlock& blockAt(const TraceDigitalPart& part, int b) {
    return part.blocks[static_cast<std::size_t>(b)];
}

const TraceDigitalSource& entryAt(const TraceDigitalBlock& block, int e) {
    return block.entries[static_cast<std::size_t>(e)];
}

// The first entry with this file number and bit position.
std::optional<DigitalPlace> findEntry(const TraceDigitalPart& part, int fileNo, int bitPos) {
    for (int b = 0; b < blockCountOf(part); ++b) {
        const TraceDigitalBlock& block = blockAt(part, b);
        for (int e = 0; e < entryCountOf(block); ++e) {
            const TraceDigitalSource& entry = entryAt(block, e);
            // If two entries share a pair, the one in the lower block wins, and within a block the
            // lower entry. A missing file number was loaded as 255, so a fileNo of -1 does not
            // find it.
            if (entry.byFileNo == fileNo && entry.byBitPos == bitPos) {
                return DigitalPlace{b, e};
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<DigitalEntryInfo> CScopeCommon::GetDigitalEntry(const TraceDigitalPart& part, int block,
                                                              int entry) const {
    // The order matters: the block is checked first, and the short circuit keeps blockAt from
    // being called with a block out of range.
    if (block < 0 || entry < 0 || block >= blockCountOf(part) ||
        entry >= entryCountOf(blockAt(part, block))) {
        return std::nullopt;
    }
    const TraceDigitalSource& e = entryAt(blockAt(part, block), entry);
    return DigitalEntryInfo{e.byFileNo, e.byBitPos, e.byFncKind, e.byFncNo};
}

std::optional<DigitalName> CScopeCommon::FindDigitalName(const TraceDigitalPart& part, int fileNo,
                                                         int bitPos) const {
    const auto place = findEntry(part, fileNo, bitPos);
    if (!place) {
        return std::nullopt;
    }
    const TraceDigitalBlock& block = blockAt(part, place->block);
    return DigitalName{std::string(entryAt(block, place->entry).szName.view()),
                       std::string(block.szName.view())};
}

std::optional<DigitalPlace> CScopeCommon::FindDigitalBlock(const TraceDigitalPart& part,
                                                           const TraceSettings& settings, int channel) const {
    if (channel < 0 || channel >= kTraceChannels) {
        return std::nullopt;
    }
    const auto c = static_cast<std::size_t>(channel);
    // For a digital channel bySource is the bit position, not a list position as it is for analog
    // channels.
    return findEntry(part, settings.byFileNo[c], settings.bySource[c]);
}

void CScopeCommon::FillDigitalCombos(int channel, ComboItems& blocks, ComboItems& entries,
                                     const TraceDigitalPart& part, const TraceSettings& settings) const {
    blocks.clear();
    entries.clear();
    const auto place = FindDigitalBlock(part, settings, channel);
    for (int b = 0; b < blockCountOf(part); ++b) {
        const TraceDigitalBlock& block = blockAt(part, b);
        // Unnamed blocks are left out, so list position and block number can differ. With block 1
        // unnamed, block 2 stands at position 1 and is still known by its key 2.
        if (block.szName.empty()) {
            continue;
        }
        if (place && place->block == b) {
            // Taken before the add, when the size of the list is the position the new item is
            // about to get.
            blocks.selected = static_cast<int>(blocks.texts.size());
        }
        blocks.add(std::string(block.szName.view()), b);
    }
    // Without a match the entries of the first listed block are offered, none chosen.
    const long shownBlock = place ? place->block : (blocks.keys.empty() ? -1 : blocks.keys.front());
    // No match and no named block: there is nothing to take entries from, so the entry list stays
    // empty.
    if (shownBlock < 0) {
        return;
    }
    // A matching block is used even when it has no name. The block list then has no item for it,
    // but its entries are still offered.
    const TraceDigitalBlock& block = blockAt(part, static_cast<int>(shownBlock));
    for (int e = 0; e < entryCountOf(block); ++e) {
        const TraceDigitalSource& entry = entryAt(block, e);
        if (entry.szName.empty()) {
            continue;
        }
        if (place && place->entry == e) {
            entries.selected = static_cast<int>(entries.texts.size());
        }
        entries.add(std::string(entry.szName.view()), e);
    }
}

// Bits 0 to 15 are those of a 16-bit word. The file number has no upper limit here, so a valid
// pair need not exist in the catalogue.
bool CScopeCommon::IsDigitalPairValid(int fileNo, int bitPos) noexcept {
    return fileNo >= 0 && bitPos >= 0 && bitPos <= kMaxBitPos;
}

} // namespace drovane
