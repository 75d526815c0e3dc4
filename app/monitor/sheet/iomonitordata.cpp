/*
 * Builds the table of a model's terminals from its settings and fills in their state from the
 * drive. Inputs take rows 0 to 10 and outputs rows 11 to 16 of one array, however many are
 * configured. ReadAll makes the code list, which gives each row the slots of its codes, reads it,
 * and after a full read applyValues turns the words into bit states and logic. Slots refer to the
 * list last built. A new model kind reaches the rows only through Reload.
 */
#include "monitor/sheet/iomonitordata.h"

#include "drive/funccodenumber.h"
#include "kestrom/convert.h"
#include "platform/text.h"
#include "settings/modelsettingssection.h"
#include "settings/settingskeys.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

namespace drovane {

namespace {

// Serves both as the count when the setting is missing and as the limit of the key numbers tried,
// 0 to 126.
constexpr int kValueNameKeys = 127;
// Assignment words from here on mean close logic; valueKey and applyValues must agree on this
// limit.
constexpr int kCloseFrom = 1000;

bool isDigit(char c) noexcept {
    // The cast is needed because isdigit is undefined for a negative char.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The stem "ViewBit" with "MI" and 3 gives the key "ViewBitMI3".
std::string terminalKey(std::string_view stem, std::string_view prefix, int number) {
    return std::string(stem) + std::string(prefix) + std::to_string(number);
}

} // namespace

std::optional<WireCode> wireCodeOfNumber(std::string_view number) {
    // The length is tested first, so the indexing that follows stays inside the text. One to three
    // digits may follow the point.
    if (number.size() < 4 || number.size() > 6 || !isDigit(number[0]) || !isDigit(number[1]) ||
        number[2] != '.' || !std::all_of(number.begin() + 3, number.end(), isDigit)) {
        return std::nullopt;
    }
    const int functionNumber = plat::parseLeadingInt(number.substr(3));
    // Three digits reach 999, but the wire code holds the number in one byte: "01.08" passes with
    // 8, "01.300" is refused.
    if (functionNumber > std::numeric_limits<std::uint8_t>::max()) {
        return std::nullopt;
    }
    unsigned char group = 0;
    if (srvPrd_getAdrH(NumberToFuncCode(number).front(), &group) != 0) {
        return std::nullopt;
    }
    return WireCode{static_cast<std::uint8_t>(functionNumber), group};
}

CIOMonitorData::CIOMonitorData(DriveAccess& access, int modelKind)
    : CGetInverterData(access), m_nModelKind(modelKind) {
    LoadRows();
    LoadValueNames();
}

CIOMonitorData::~CIOMonitorData() = default;

void CIOMonitorData::loadRow(IOMonitorRow& row, std::string_view prefix, int number,
                             const ModelSettingsSection& section) {
    // A missing enable type counts as 15. Being nonzero, it leaves the code enabled in
    // BuildCodeList.
    row.viewEnableType =
        static_cast<std::uint16_t>(section.readInt(terminalKey("ViewEnableType", prefix, number), 15));
    row.view = wireCodeOfNumber(section.readString(terminalKey("View", prefix, number)));
    row.viewBit = section.readInt(terminalKey("ViewBit", prefix, number), 0);
    row.functionEnableType =
        static_cast<std::uint16_t>(section.readInt(terminalKey("FuncEnableType", prefix, number), 15));
    row.caption = section.readString(terminalKey("Caption", prefix, number), kCaptionBytes);
    row.function = wireCodeOfNumber(section.readString(terminalKey("Func", prefix, number)));
}

void CIOMonitorData::LoadRows() {
    const ModelSettingsSection section(inikey::kMIOMonitorItem, m_nModelKind);
    // Only the upper end is limited; a count of zero or less loads no row. Rows past the count are
    // not touched here, which is why Reload empties the table first.
    m_nInputs = std::min(section.readInt("MIControls", kInputRows), kInputRows);
    m_nOutputs = std::min(section.readInt("MOControls", kOutputRows), kOutputRows);
    for (int i = 0; i < m_nInputs; ++i) {
        loadRow(m_Rows[static_cast<std::size_t>(i)], "MI", i + 1, section);
    }
    for (int i = 0; i < m_nOutputs; ++i) {
        // Outputs start at the fixed row 11, so MO1 lands there even when fewer than eleven inputs
        // are configured.
        loadRow(m_Rows[static_cast<std::size_t>(kInputRows + i)], "MO", i + 1, section);
    }
}

void CIOMonitorData::LoadValueNames() {
    const ModelSettingsSection section(inikey::kMIOMonitorItem, m_nModelKind);
    const auto load = [&section](std::vector<IOValueName>& table, std::string_view prefix,
                                 std::size_t bytes) {
        const int count = section.readInt(std::string(prefix) + "NumVal", kValueNameKeys);
        // A count of zero or less leaves the names as they were.
        if (count <= 0) {
            return;
        }
        table.clear();
        // Gaps in the keys do not count towards the total, and each name keeps its key number.
        // With a count of 2 and names at 0 and 5, six keys are tried and the entries have the
        // indexes 0 and 5.
        for (int n = 0; n < kValueNameKeys && std::cmp_less(table.size(), count); ++n) {
            std::string name = section.readString(std::string(prefix) + "ValName" + std::to_string(n), bytes);
            if (!name.empty()) {
                table.push_back({n, std::move(name)});
            }
        }
    };
    load(m_InputNames, "MI", kInputNameBytes);
    load(m_OutputNames, "MO", kOutputNameBytes);
}

void CIOMonitorData::Reload() {
    // Without this, a kind with fewer terminals would keep rows of the kind before. It also sets
    // the slots back to -1, so functionWord and viewWord give 0 until the next read.
    m_Rows.fill(IOMonitorRow{});
    LoadRows();
    LoadValueNames();
}

// Asks the settings and not m_nInputs or m_nOutputs, so after SetModelKind it answers for the new
// kind while the rows are still those of the old one.
int CIOMonitorData::GetControlCount(bool outputs) const {
    const ModelSettingsSection section(inikey::kMIOMonitorItem, m_nModelKind);
    return outputs ? std::min(section.readInt("MOControls", kOutputRows), kOutputRows)
                   : std::min(section.readInt("MIControls", kInputRows), kInputRows);
}

void CIOMonitorData::BuildCodeList() {
    m_Codes.clear();
    // A code already listed gives its existing slot, so rows that share a word share one entry. 17
    // rows with two codes each need at most 34 entries, within kMaxCodes.
    const auto slotOf = [this](const WireCode& code) {
        const int found = m_Codes.find(code);
        return found >= 0 ? found : m_Codes.add(code);
    };
    const auto build = [&slotOf](IOMonitorRow& row) {
        row.viewPresent = row.viewEnableType != 0 && row.view ? 1 : 0;
        row.viewSlot = row.viewPresent != 0 ? slotOf(*row.view) : -1;
        row.functionPresent = row.functionEnableType != 0 && row.function ? 1 : 0;
        row.functionSlot = row.functionPresent != 0 ? slotOf(*row.function) : -1;
    };
    for (int i = 0; i < m_nInputs; ++i) {
        build(m_Rows[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < m_nOutputs; ++i) {
        build(m_Rows[static_cast<std::size_t>(kInputRows + i)]);
    }
}

std::string CIOMonitorData::GetValueName(bool outputs, int index) const {
    const auto& table = outputs ? m_OutputNames : m_InputNames;
    // The table may have gaps, so the index is searched for and is not a position. An unknown
    // index gives an empty name.
    const auto found =
        std::find_if(table.begin(), table.end(), [index](const IOValueName& v) { return v.index == index; });
    return found != table.end() ? found->name : std::string();
}

int CIOMonitorData::valueKey(std::uint16_t word) noexcept {
    // Adding 24 takes 1000 to 1024, a multiple of 128, so the mask gives 0 for 1000 and 5 for
    // 1005, the same key as the plain word 5. The keys start again at 1128.
    return word < kCloseFrom ? word : (word + 24) & 0x7F;
}

std::vector<WireCode> CIOMonitorData::codeList() const {
    return m_Codes.codes();
}

std::uint16_t CIOMonitorData::functionWord(int row) const {
    // A row outside 0 to 16 throws std::out_of_range, a negative one included, since the cast
    // makes it huge.
    const int slot = m_Rows.at(static_cast<std::size_t>(row)).functionSlot;
    return slot >= 0 ? m_Codes.value(slot) : 0;
}

std::uint16_t CIOMonitorData::viewWord(int row) const {
    const int slot = m_Rows.at(static_cast<std::size_t>(row)).viewSlot;
    return slot >= 0 ? m_Codes.value(slot) : 0;
}

IOReadOutcome CIOMonitorData::ReadAll(int station, std::stop_token stop) {
    short typeWord = 0;
    short status = 0;
    // The type word is not used further. A failure here returns before the list is rebuilt, so the
    // rows keep their slots and states.
    if (ReadOneFunction(station, 23, 8, &typeWord, &status) != 0) {
        return IOReadOutcome::Failed;
    }
    BuildCodeList();
    if (m_Codes.size() == 0) {
        return IOReadOutcome::Failed;
    }
    const IOReadOutcome outcome = m_Codes.read(*this, station, kBlock, std::move(stop));
    // After a failed or stopped read the rows keep their earlier bit states and logic.
    if (outcome == IOReadOutcome::Read) {
        applyValues();
    }
    return outcome;
}

void CIOMonitorData::applyValues() {
    for (int i = 0; i < kRows; ++i) {
        IOMonitorRow& row = m_Rows[static_cast<std::size_t>(i)];
        if (row.viewSlot >= 0) {
            // A bit number outside 0 to 15 gives 0 and is never used as a shift. Word 0x14 with
            // bit 2 gives 0x14 >> 2 = 5, whose lowest bit is 1.
            row.bitState = row.viewBit >= 0 && row.viewBit < 16 ? (viewWord(i) >> row.viewBit) & 1 : 0;
        }
        if (row.functionSlot >= 0) {
            row.closeLogic = functionWord(i) >= kCloseFrom ? 1 : 0;
        }
    }
}

} // namespace drovane
