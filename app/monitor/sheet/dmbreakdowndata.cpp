/*
 * Reads the alarm words of a drive by codes taken from the model's settings. LoadAlarmTable loads
 * the codes, BuildAddressList lays them out in a fixed order and notes where each group starts,
 * and ReadAll fetches them in batches. Each word lands at the same position in m_Words as its code
 * has in m_List, so the group indexes serve both. ReadAll rebuilds the list itself, but a change
 * of model kind needs LoadAlarmTable first.
 */
#include "monitor/sheet/dmbreakdowndata.h"

#include "drive/funccodenumber.h"
#include "monitor/trial/trialrundata.h"
#include "platform/text.h"
#include "settings/modelsettingssection.h"
#include "settings/settingskeys.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr std::size_t kAlarmCodeBytes = 20;
constexpr std::size_t kAlarmNameBytes = 80;
constexpr std::size_t kAlarmUnitBytes = 10;

// The code name of a display-number key, cut to its field; empty when the key is missing.
std::string alarmCodeOf(const ModelSettingsSection& section, const std::string& key) {
    const std::string number = section.readString(key);
    if (number.empty()) {
        return {};
    }
    std::string code = NumberToFuncCode(number);
    if (code.size() >= kAlarmCodeBytes) {
        // At most 19 characters stay, one fewer than the field size of 20.
        code.resize(kAlarmCodeBytes - 1);
    }
    return code;
}

// Builds settings keys: the stem "AlDataNo3_Func" with n 0 gives "AlDataNo3_Func0".
std::string numbered(std::string_view stem, int n, std::string_view suffix = {}) {
    return std::string(stem) + plat::formatInt(n) + std::string(suffix);
}

} // namespace

CDMBreakDownData::CDMBreakDownData(DriveAccess& access) : CGetInverterData(access) {
    LoadAlarmTable();
}

CDMBreakDownData::~CDMBreakDownData() = default;

void CDMBreakDownData::LoadAlarmTable() {
    // Cleared first, so that a key the model lacks never keeps the code of the model loaded before.
    m_CurrentCodes = {};
    m_History = {};
    m_Items.clear();
    const ModelSettingsSection section(inikey::kAlarmMonitor, m_nModelKind);
    for (int i = 0; i < kConfigurableAlarms; ++i) {
        // Keys count from 1 and the array from 0: NewAlarm1 goes to element 0.
        m_CurrentCodes[static_cast<std::size_t>(i)] = alarmCodeOf(section, numbered("NewAlarm", i + 1));
    }
    m_CountCode = alarmCodeOf(section, "AlarmCnt");
    // The mask is parsed as hexadecimal, while the shift and the bit numbers are read as integers.
    m_wCountMask = static_cast<std::uint16_t>(plat::parseLeadingHex(section.readString("AlarmCnt_Mask")));
    m_nCountShift = section.readInt("AlarmCnt_Shift", 8);
    m_ResetCode = alarmCodeOf(section, "AlarmReset");
    m_nResetBit = section.readInt("AlarmReset_Bit", 15);
    m_InitCode = alarmCodeOf(section, "AlarmInit");
    m_nInitValue = static_cast<std::int16_t>(section.readInt("AlarmInit_Val", 1));
    // Clamped before the resize: a negative count would become a huge size, and one above
    // kMaxItems is cut to it.
    const int count = std::clamp(section.readInt("NumOfItem", 0), 0, kMaxItems);
    m_Items.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        AlarmDataItem& item = m_Items[static_cast<std::size_t>(i)];
        const std::string key = numbered("AlDataNo", i + 1);
        item.name = section.readString(key, kAlarmNameBytes);
        item.format = static_cast<std::uint8_t>(section.readInt(key + "_Format", 1));
        item.unit = section.readString(key + "_Unit", kAlarmUnitBytes);
        for (int v = 0; v < kVariants; ++v) {
            // One code per variant, numbered from 0 although the items count from 1;
            // BuildAddressList later picks the one for m_nVariant.
            item.codes[static_cast<std::size_t>(v)] = alarmCodeOf(section, numbered(key + "_Func", v));
        }
        item.enable = static_cast<std::uint16_t>(section.readInt(key + "_Enable", 31));
    }
    for (int i = 0; i < kConfigurableHistory; ++i) {
        AlarmHistoryEntry& entry = m_History[static_cast<std::size_t>(i)];
        const std::string key = numbered("AlarmHis", i + 1);
        entry.code = alarmCodeOf(section, key);
        entry.format = static_cast<std::uint8_t>(section.readInt(key + "_Format", 10));
        entry.enable = static_cast<std::uint16_t>(section.readInt(key + "_Enable", 31));
    }
}

// Takes a position even when the name yields no wire code, so the entries after it keep their
// place within the group. Once the list is full, further names are dropped.
void CDMBreakDownData::AddCode(std::string_view name) {
    if (m_nListCount >= kListCapacity) {
        return;
    }
    m_List[static_cast<std::size_t>(m_nListCount++)] = wireCodeOfName(name);
}

void CDMBreakDownData::BuildAddressList() {
    m_nListCount = 0;
    // These two must stay first, at positions 0 and 1: alarmDisplayOf reads them through the
    // constants kU96Position and kN03Position, not through an index set here.
    AddCode("u96");
    AddCode("n03");
    m_nCurrentIndex = m_nListCount;
    // The count shares the position of the first current alarm: one word gives the alarm name from
    // its low byte and the count through maskedCount.
    m_nCountIndex = m_nListCount;
    for (const std::string& code : m_CurrentCodes) {
        AddCode(code);
    }
    AddCode(m_ResetCode);
    m_nItemIndex = m_nListCount;
    // Without a variant no item codes are added, so the item and history indexes are equal and
    // itemIndex must not be used to find items.
    if (m_nVariant >= 0) {
        for (const AlarmDataItem& item : m_Items) {
            AddCode(item.codes[static_cast<std::size_t>(m_nVariant)]);
        }
    }
    m_nHistoryIndex = m_nListCount;
    for (const AlarmHistoryEntry& entry : m_History) {
        AddCode(entry.code);
    }
}

BlockReadOutcome CDMBreakDownData::ReadAll(std::stop_token stop) {
    BuildAddressList();
    // Cleared before the first batch, so after a stop or failure the positions not reached read 0
    // and not the values of an earlier read. Batches already stored remain.
    m_Words.fill(0);
    for (int first = 0; first < m_nListCount; first += kBatch) {
        if (stop.stop_requested()) {
            return BlockReadOutcome::Stopped;
        }
        const int end = std::min(first + kBatch, m_nListCount);
        std::array<unsigned char, kBatch> numbers{};
        std::array<unsigned char, kBatch> groups{};
        std::array<int, kBatch> positions{};
        int sent = 0;
        for (int p = first; p < end; ++p) {
            // Positions without a code are not sent, and positions remembers where each answer
            // belongs. If position 2 has no code, the third value sent back, values[2], goes to
            // position 3.
            if (const auto& code = m_List[static_cast<std::size_t>(p)]) {
                numbers[static_cast<std::size_t>(sent)] = code->number;
                groups[static_cast<std::size_t>(sent)] = code->group;
                positions[static_cast<std::size_t>(sent++)] = p;
            }
        }
        // A block without any code asks the drive nothing, and the read goes on with the next
        // block.
        if (sent == 0) {
            continue;
        }
        std::array<unsigned short, kBatch> values{};
        std::array<unsigned short, kBatch> firstWords{};
        int returned = 0;
        if (ReadMonitorFunctions(m_nStation & 0xFFFF, sent, numbers.data(), groups.data(), &returned,
                                 &m_nStatus, values.data(), firstWords.data()) != 0) {
            return BlockReadOutcome::Failed;
        }
        // Stored before the comparison, so after a short block the number returned can still be
        // looked up.
        m_nReturned = returned;
        // None of a short block's values are stored, and the remaining blocks are not read.
        if (returned != sent) {
            return BlockReadOutcome::ShortBlock;
        }
        for (int i = 0; i < sent; ++i) {
            m_Words[static_cast<std::size_t>(positions[static_cast<std::size_t>(i)])] =
                values[static_cast<std::size_t>(i)];
        }
    }
    return BlockReadOutcome::Read;
}

// Copies the codes, list, indexes and words together, since the indexes only fit the list they
// were built with. Fields are named one by one, so a new one has to be added here too. The drive
// access is not among them, so each object keeps using its own.
void CDMBreakDownData::copyFrom(const CDMBreakDownData& other) {
    m_nModelKind = other.m_nModelKind;
    m_CurrentCodes = other.m_CurrentCodes;
    m_nCurrentIndex = other.m_nCurrentIndex;
    m_CountCode = other.m_CountCode;
    m_wCountMask = other.m_wCountMask;
    m_nCountShift = other.m_nCountShift;
    m_nCountIndex = other.m_nCountIndex;
    m_ResetCode = other.m_ResetCode;
    m_nResetBit = other.m_nResetBit;
    m_InitCode = other.m_InitCode;
    m_nInitValue = other.m_nInitValue;
    m_nVariant = other.m_nVariant;
    m_Items = other.m_Items;
    m_nItemIndex = other.m_nItemIndex;
    m_History = other.m_History;
    m_nHistoryIndex = other.m_nHistoryIndex;
    m_nStation = other.m_nStation;
    m_nListCount = other.m_nListCount;
    m_List = other.m_List;
    m_nReturned = other.m_nReturned;
    m_nStatus = other.m_nStatus;
    m_Words = other.m_Words;
}

std::optional<WireCode> CDMBreakDownData::listed(int position) const {
    // The limit is the number of entries in use, so a position past the end gives no code, just
    // like an entry whose name had none.
    return position >= 0 && position < m_nListCount ? m_List[static_cast<std::size_t>(position)]
                                                    : std::nullopt;
}

std::uint16_t CDMBreakDownData::word(int position) const {
    // The limit here is the capacity, not the entries in use; outside it the word is 0, so a 0
    // alone does not show that the drive answered. Use listed to see whether a code stands there.
    return position >= 0 && position < kListCapacity ? m_Words[static_cast<std::size_t>(position)] : 0;
}

void CDMBreakDownData::setWord(int position, std::uint16_t value) {
    if (position >= 0 && position < kListCapacity) {
        m_Words[static_cast<std::size_t>(position)] = value;
    }
}

unsigned CDMBreakDownData::maskedCount(std::uint16_t value) const noexcept {
    // Masks first, then shifts: with mask 0xFF00 and shift 8, 0x0312 gives 3. The shift is cut to
    // 0 to 31 because shifting a 32-bit value by more is undefined, so a setting of 32 acts as 0.
    return static_cast<unsigned>(value & m_wCountMask) >> (static_cast<unsigned>(m_nCountShift) & 0x1FU);
}

} // namespace drovane
