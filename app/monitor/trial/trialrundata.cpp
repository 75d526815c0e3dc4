/*
 * Turns one model kind's settings into a list of drive codes, reads that list in blocks, and sends
 * single values back. LoadSettings fills m_Settings, and ReadStatus rebuilds the list from it in
 * every cycle that gets past the first close test, so a changed monitor selection counts from the
 * next cycle. The parallel arrays for numbers, groups, values and states share one index, and the
 * position members hold that index for each purpose. readout() copies the result out for the
 * window. The write methods bypass the list and go through write(), which resolves the code name
 * again each time.
 */
#include "monitor/trial/trialrundata.h"

#include "drive/funccodenumber.h"
#include "ids/stringids.h"
#include "kestrom/convert.h"
#include "monitor/alarmmnemonic.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "settings/modelsettingssection.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"
#include "ui/controls/connectionlist.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

namespace drovane {

namespace {

// These sizes count a closing byte, so the text kept is one byte shorter: 19 for a code, 79 for a
// name, 9 for a unit.
constexpr std::size_t kTrialCodeBytes = 20;
constexpr std::size_t kTrialItemNameBytes = 80;
constexpr std::size_t kTrialUnitBytes = 10;
constexpr int kStatusCodes = 3; // alarm, status, maximum frequency

// The order must follow StatusTest, because LoadSettings uses the enum value as index here and
// builds keys such as FWD_Monitor_Mask from the name.
constexpr std::array<std::string_view, kStatusTests> kTestNames{"FWD", "REV", "STOP", "IL",
                                                                "VL",  "LU",  "TL",   "ALM"};

std::string trialCodeOf(const ModelSettingsSection& section, std::string_view key) {
    // The display number is at most 11 characters; its code name fits 19.
    std::string code = NumberToFuncCode(section.readString(key, 12));
    code.resize(plat::utf8FitLength(code, kTrialCodeBytes - 1));
    return code;
}

// A missing key gives format 1. The cast keeps the low eight bits, so 257 in the file would also
// become 1.
std::uint8_t formatOf(const ModelSettingsSection& section, std::string_view key) {
    return static_cast<std::uint8_t>(section.readInt(key, 1));
}

// The name a status test shows in the language library; the settings keys keep the English names.
std::string runStateName(StatusTest test) {
    return platqt::loadString(kIdsRunStateNames.at(static_cast<std::size_t>(test)));
}

// With mask 0x0003 and andValue 0x0001, status 0x0005 matches (5 AND 3 is 1) but 0x0007 does not
// (7 AND 3 is 3). An andValue with a bit outside the mask can never match.
bool matches(const StatusMask& test, std::uint16_t status) noexcept {
    return (status & test.mask) == test.andValue;
}

} // namespace

std::optional<WireCode> wireCodeOfName(std::string_view code) {
    // The length test must come first, as begin() + 1 is not valid on an empty name. The cast is
    // needed because isdigit is undefined for negative char values.
    if (code.size() < 2 || !std::all_of(code.begin() + 1, code.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        return std::nullopt;
    }
    const int number = plat::parseLeadingInt(code.substr(1));
    unsigned char group = 0;
    // The number travels in one byte, so a name ending in 256 yields nothing even when its letter
    // has a group.
    if (number > std::numeric_limits<std::uint8_t>::max() || srvPrd_getAdrH(code.front(), &group) != 0) {
        return std::nullopt;
    }
    return WireCode{static_cast<std::uint8_t>(number), group};
}

std::optional<std::uint16_t> TrialReadout::value(int pos) const {
    // std::cmp_less compares by value, so -1 counts as less than the size. The separate test for
    // pos >= 0 is what stops it from becoming a huge index.
    return pos >= 0 && std::cmp_less(pos, values.size())
               ? std::optional(values[static_cast<std::size_t>(pos)])
               : std::nullopt;
}

std::uint16_t TrialReadout::state(int pos) const {
    return pos >= 0 && std::cmp_less(pos, states.size()) ? states[static_cast<std::size_t>(pos)] : 0;
}

CTrialRunData::CTrialRunData(DriveAccess& access) : CIOMonitorData(access, 3) {
    // The reset comes first because it also empties m_Settings. After the load, settings() is
    // usable before any drive has been chosen.
    ResetData();
    LoadSettings();
}

CTrialRunData::~CTrialRunData() = default;

// A close request raised before this call is lost. The monitor selection and the once-only flag
// for the missing code are left alone, so a change of drive does not bring the report back.
void CTrialRunData::ResetData() {
    m_nCloseRequest.store(0);
    Reload();
    m_Settings = TrialRunSettings{};
}

void CTrialRunData::LoadSettings() {
    // Starting from defaults keeps values of the previous model kind from surviving.
    m_Settings = TrialRunSettings{};
    const ModelSettingsSection section(inikey::kTrialRun, modelKind());
    TrialRunSettings& s = m_Settings;
    s.elapse = section.readInt("Elapse", 1000);
    s.freqCode = trialCodeOf(section, "Freq_Ins");
    s.freqFormat = formatOf(section, "Freq_Ins_Format");
    s.maxFreqCode = trialCodeOf(section, "Freq_Ins_MaxFunc");
    s.maxFreqFormat = formatOf(section, "Freq_Ins_MaxFunc_Format");
    s.sourceCode = trialCodeOf(section, "Ins_Switch");
    s.operationCode = trialCodeOf(section, "Ins_Operation");
    s.resetCode = trialCodeOf(section, "Reset_Operation");
    s.resetFormat = formatOf(section, "Reset_Operation_Format");
    s.alarmCode = trialCodeOf(section, "Alarm");
    for (int i = 0; i < TrialRunSettings::kStatusItem; ++i) {
        // Keys count from 1: item 0 is Ope_Para1 and item 14 is Ope_Para15.
        const std::string key = "Ope_Para" + std::to_string(i + 1);
        TrialMonitorItem& item = s.items[static_cast<std::size_t>(i)];
        item.code = trialCodeOf(section, key);
        item.name = section.readString(key + "_Name", kTrialItemNameBytes);
        item.format = static_cast<std::uint8_t>(section.readInt(key + "_Format", 5));
        item.unit = section.readString(key + "_Unit", kTrialUnitBytes);
    }
    // The status word takes the last item so that it can be chosen like a monitor value. Its
    // format keeps the default 5 and its unit stays empty.
    TrialMonitorItem& status = s.items[TrialRunSettings::kStatusItem];
    s.statusCode = trialCodeOf(section, "Monitor");
    status.code = s.statusCode;
    status.name = section.readString("Monitor_Name", kTrialItemNameBytes);
    for (int t = 0; t < kStatusTests; ++t) {
        const std::string name(kTestNames[static_cast<std::size_t>(t)]);
        StatusMask& test = s.tests[static_cast<std::size_t>(t)];
        // Without its two keys a test has mask 1 and value 1, so it matches when bit 0 of the
        // status word is set.
        test.mask = static_cast<std::uint16_t>(section.readInt(name + "_Monitor_Mask", 1));
        test.andValue = static_cast<std::uint16_t>(section.readInt(name + "_Monitor_AndVal", 1));
    }
    for (int i = 0; i < kMonitorFields; ++i) {
        SetMonitorSelection(i, section.readInt("Monitor_Index" + std::to_string(i + 1), 0));
    }
    LoadOperationCodes();
}

void CTrialRunData::LoadOperationCodes() {
    const ModelSettingsSection section("MIOMonitorItem", modelKind());
    // This is the code written to. operationCode, from the other section, is the one read back.
    m_Settings.opeFuncCode = trialCodeOf(section, "OpeFunc_MI");
}

void CTrialRunData::SetMonitorSelection(int field, int item) {
    // An index of 20 becomes 15 and -3 becomes 0, but a field outside 0 to 3 throws
    // std::out_of_range.
    m_nMonitorSel.at(static_cast<std::size_t>(field)) = std::clamp(item, 0, TrialRunSettings::kItems - 1);
}

// The position returned is the count before the entry was added. A full list is left unchanged.
int CTrialRunData::append(WireCode code) {
    if (m_nListCount >= kListRoom) {
        return -1;
    }
    const auto at = static_cast<std::size_t>(m_nListCount);
    m_ListNumbers[at] = code.number;
    m_ListGroups[at] = code.group;
    return m_nListCount++;
}

int CTrialRunData::append(std::string_view code) {
    const auto wire = wireCodeOfName(code);
    return wire ? append(*wire) : -1;
}

// With everything configured and no field on item 15, alarm, status and maximum frequency take 0
// to 2, n03 takes 3, item 0 takes 4 and the fields 5 to 8. ReadStatus then adds frequency at 9 and
// operation at 10.
void CTrialRunData::BuildReadList() {
    m_nListCount = 0;
    m_nGroup251 = 0;
    m_bCodeMissingNow = false;
    m_nAlarmPos = m_nStatusPos = m_nMaxFreqPos = m_nGroup251Pos = m_nFreqPos = m_nOperationPos = -1;
    m_nMonitorPos.fill(-1);
    const std::array<std::pair<const std::string*, int*>, kStatusCodes> required{
        {{&m_Settings.alarmCode, &m_nAlarmPos},
         {&m_Settings.statusCode, &m_nStatusPos},
         {&m_Settings.maxFreqCode, &m_nMaxFreqPos}}};
    for (const auto& [code, pos] : required) {
        *pos = append(*code);
        if (*pos < 0 && m_bCodeMissingReported == 0) {
            // Reported once; the first list stops here, later ones go on without the code.
            m_bCodeMissingReported = 1;
            m_bCodeMissingNow = true;
            return;
        }
    }
    m_nGroup251Pos = append(code::kN03);
    m_nGroup251 = 1;
    (void)AddOpeParaCode(0);
    // Duplicates are not merged: two fields on one item get an entry and a position each, and a
    // field on item 0 gets its own besides the fixed one.
    for (int i = 0; i < kMonitorFields; ++i) {
        m_nMonitorPos[static_cast<std::size_t>(i)] =
            AddOpeParaCode(m_nMonitorSel[static_cast<std::size_t>(i)]);
    }
}

int CTrialRunData::AddOpeParaCode(int item) {
    // Item 15 is refused because the status word already stands in the list at m_nStatusPos. A
    // field set to it gets position -1.
    if (item < 0 || item >= TrialRunSettings::kStatusItem) {
        return -1;
    }
    return append(m_Settings.items[static_cast<std::size_t>(item)].code);
}

int CTrialRunData::ReadStatus(bool* codeMissing) {
    // Cleared before the first exit, since a stopped cycle also returns 0: only m_nReady tells a
    // completed cycle from a stopped one.
    m_nReady = 0;
    m_nReturned = 0;
    if (codeMissing != nullptr) {
        *codeMissing = false;
    }
    // The exchange consumes the request, so one request stops one cycle.
    if (m_nCloseRequest.exchange(0) != 0) {
        return 0;
    }
    BuildReadList();
    if (codeMissing != nullptr) {
        *codeMissing = m_bCodeMissingNow;
    }
    // These must follow BuildReadList, which sets both positions to -1. They are added even when
    // it stopped early at a missing code.
    m_nFreqPos = append(m_Settings.freqCode);
    m_nOperationPos = append(m_Settings.operationCode);
    // After a failed or stopped cycle the blocks not reached then read as 0, not as values of the
    // cycle before.
    m_ListValues.fill(0);
    m_ListStates.fill(0);
    // Eleven entries make two transfers: ten from index 0 and one from index 10.
    for (int first = 0; first < m_nListCount; first += kReadBlock) {
        const int items = std::min(kReadBlock, m_nListCount - first);
        const auto at = static_cast<std::size_t>(first);
        short status = 0;
        if (ReadMonitorFunctions(m_nStation, items, &m_ListNumbers[at], &m_ListGroups[at], &m_nReturned,
                                 &status, &m_ListValues[at], &m_ListStates[at]) != 0) {
            return -1;
        }
        m_wStatusWord = static_cast<std::uint16_t>(status);
        // A running cycle can stop only here, between transfers. A request that arrives during the
        // last block still leaves m_nReady at 0.
        if (m_nCloseRequest.exchange(0) != 0) {
            return 0;
        }
        if (m_nReturned != items) {
            return -1;
        }
    }
    m_nReady = 1;
    return 0;
}

TrialReadout CTrialRunData::readout() const {
    TrialReadout r;
    r.ready = m_nReady;
    r.returned = m_nReturned;
    r.statusWord = m_wStatusWord;
    r.codeMissing = m_bCodeMissingNow;
    r.group251 = m_nGroup251;
    r.alarmPos = m_nAlarmPos;
    r.statusPos = m_nStatusPos;
    r.maxFreqPos = m_nMaxFreqPos;
    r.group251Pos = m_nGroup251Pos;
    r.freqPos = m_nFreqPos;
    r.operationPos = m_nOperationPos;
    r.monitorPos = m_nMonitorPos;
    const auto count = static_cast<std::size_t>(m_nListCount);
    // Only the part in use is copied, so TrialReadout::value finds nothing beyond the end of this
    // cycle's list.
    r.values.assign(m_ListValues.begin(), m_ListValues.begin() + static_cast<std::ptrdiff_t>(count));
    r.states.assign(m_ListStates.begin(), m_ListStates.begin() + static_cast<std::ptrdiff_t>(count));
    return r;
}

std::string CTrialRunData::FormatRunStatus(std::uint16_t status, std::uint8_t alarm, bool withLimits) const {
    return formatRunStatus(m_Settings, status, alarm, withLimits);
}

std::string formatRunStatus(const TrialRunSettings& settings, std::uint16_t status, std::uint8_t alarm,
                            bool withLimits) {
    std::string run;
    // The first match wins: a status word that satisfies both the FWD and the STOP test shows FWD.
    for (const StatusTest t : {StatusTest::Fwd, StatusTest::Rev, StatusTest::Stop}) {
        if (matches(settings.test(t), status)) {
            run = runStateName(t);
            break;
        }
    }
    std::string alarmText;
    if (matches(settings.test(StatusTest::Alm), status)) {
        alarmText = alarmMnemonic(alarm);
        // An alarm replaces the run state. The mnemonic is used without limits and falls back to
        // the ALM name when empty; with limits, the ALM name stands before them.
        run = runStateName(StatusTest::Alm);
    }
    if (!withLimits) {
        return alarmText.empty() ? run : alarmText;
    }
    std::string limits;
    for (const StatusTest t : {StatusTest::Il, StatusTest::Vl, StatusTest::Lu, StatusTest::Tl}) {
        if (matches(settings.test(t), status)) {
            limits += (limits.empty() ? "" : " ") + runStateName(t);
        }
    }
    return limits.empty() ? run : run + " " + limits;
}

bool CTrialRunData::IsGroupS(std::string_view code) noexcept {
    return !code.empty() && code.front() == 'S';
}

int CTrialRunData::write(std::string_view code, int attribute, double value, bool skipGroupS) {
    m_nLastResult = 0;
    const auto wire = wireCodeOfName(code);
    if (!wire || m_nStation == 0) {
        m_nLastResult = -1;
        return -1;
    }
    // A skipped write counts as success and leaves m_nLastResult at 0. WriteOperationWord passes
    // false, so run and stop commands go out whatever the group.
    if (skipGroupS && m_nConnectTarget == kSingleRowTarget && IsGroupS(code)) {
        return 0;
    }
    SPrdFnc_Data record{};
    record.nNumber = wire->number;
    record.nGroupCode = wire->group;
    record.wAttribute = static_cast<std::uint16_t>(attribute);
    record.dValue = value;
    short status = 0;
    (void)Lock(true);
    m_nLastResult = WriteOneFunction(m_nStation, record, &status);
    (void)Lock(false);
    return m_nLastResult == 0 ? 0 : -1;
}

int CTrialRunData::WriteOperationWord(std::uint16_t word) {
    const int result = write(m_Settings.opeFuncCode, 0, word, false);
    // A failed write keeps the last word known to have been accepted.
    if (result == 0) {
        m_wLastOperation.store(word);
    }
    return result;
}

int CTrialRunData::WriteCommandSource(double value) {
    return write(m_Settings.sourceCode, 0, value, true);
}

int CTrialRunData::WriteFrequency(double value) {
    return write(m_Settings.freqCode, m_Settings.freqFormat, value, true);
}

int CTrialRunData::WriteReset() {
    return write(m_Settings.resetCode, m_Settings.resetFormat, 1.0, true);
}

int CTrialRunData::ReadOperationWord() {
    const auto wire = wireCodeOfName(m_Settings.operationCode);
    if (!wire || m_nStation == 0) {
        return -1;
    }
    short value = 0;
    short status = 0;
    const short result = ReadOneFunction(m_nStation, wire->number, wire->group, &value, &status);
    if (result == 0) {
        // The cast keeps the bit pattern: a value of -32768 becomes 0x8000, so the top bit can be
        // tested like the others.
        m_wLastOperation.store(static_cast<std::uint16_t>(value));
    }
    return result;
}

} // namespace drovane
