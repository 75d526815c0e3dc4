/*
 * Chooses which system words to read from a drive, reads them and turns the stored numbers into
 * display text. LoadSettings lays the settings section over the built-in defaults and has to run
 * before a read, because until then each item has enable 0 and no wire code. ReadAll takes the
 * series from the type word, lets BuildRequest list the codes and mark them in m_Requested, and
 * StoreValues uses the same marks to hand the replies back to their items. ValueText, ModelCode
 * and fanLabelIsAlternate work from those stored values and never touch the drive.
 */
#include "monitor/sheet/systemmonitordata.h"

#include "drive/funccodenumber.h"
#include "kestrom/convert.h"
#include "kestrom/edit.h"
#include "platform/text.h"
#include "settings/modelsettingssection.h"
#include "settings/settingskeys.h"

#include <algorithm>

namespace drovane {

namespace {

// Stands in for a missing NumOfFunc. The table has 33 items, so a section without that key makes
// LoadSettings return false.
constexpr int kDefaultDeclared = 32;
constexpr std::uint8_t kGroupM = 8;
constexpr std::uint8_t kTypeWord = 23;
constexpr std::uint8_t kU97Number = 97;
constexpr std::uint8_t kGroupU = 250;
constexpr std::uint8_t kCapacityIndex = 28;

// Defaults for one item, used where the section lacks the matching key.
struct BuiltinItem {
    std::string_view key;
    std::int16_t enable;
    int format; // -1: the item has no _Format key
    // Decides whether the _ItemList key is looked up at all; the setting itself still defaults to
    // 0.
    bool itemList;
};

// The rows must keep the order of SystemItem, since the enum value is the index here and in
// m_Items, m_ItemValues and m_Requested. A row too many does not compile, but a missing one
// silently leaves an empty key at the end.
constexpr std::array<BuiltinItem, kSystemItemCount> kBuiltin{{
    {"Main_Ver", 15, -1, false},
    {"Sub_Ver", 8, -1, false},
    {"Ctrlpad_Ver", 8, -1, false},
    {"OptCard1", 8, -1, true},
    {"OptCard2", 8, -1, true},
    {"OptCard3", 8, -1, true},
    {"OptCard4", 8, -1, true},
    {"Capacity_Type", 15, 17, false},
    {"InvType_Type", 15, -1, false},
    {"SPC_Type", 15, -1, false},
    {"Mode", 0, -1, true},
    {"Drive_Instruction", 15, -1, false},
    {"Frequency_Instruction", 15, -1, false},
    {"Parameter_Set", 0, -1, false},
    {"Motor_Selection_M1", 0, -1, false},
    {"Motor_M1_Capacity", 0, -1, false},
    {"Motor_Selection_M2", 0, -1, false},
    {"Motor_M2_Capacity", 0, -1, false},
    {"Motor_Selection_M3", 0, -1, false},
    {"Motor_M3_Capacity", 0, -1, false},
    {"Motor_Selection_M4", 0, -1, false},
    {"Motor_M4_Capacity", 0, -1, false},
    {"Motor_Output", 0, -1, false},
    {"Drive_Time", 15, -1, false},
    {"Spc_Cap", 14, -1, false},
    {"Fan_Run_Time", 15, -1, false},
    {"Running_Cnt", 15, -1, false},
    {"PowerAmount", 15, 1, false},
    {"Type_Code", 15, -1, false},
    {"MAX_Current", 15, 3, false},
    {"Inv_Temperature", 14, -1, false},
    {"Fin_Temperature", 15, -1, false},
    {"PowerChargeAmount", 15, 1, false},
}};

std::string keyOf(int item, std::string_view suffix) {
    return std::string(kBuiltin.at(static_cast<std::size_t>(item)).key) + std::string(suffix);
}

// Pads on the left and never cuts: at width 4, 12 becomes "0012" and 12345 stays as it is.
std::string zeroPadded(int value, std::size_t width) {
    std::string text = plat::formatInt(value);
    if (text.size() < width) {
        text.insert(0, width - text.size(), '0');
    }
    return text;
}

} // namespace

CDSystemMonitorData::CDSystemMonitorData(DriveAccess& access, int modelKind)
    : CGetInverterData(access), m_nModelKind(modelKind) {}

CDSystemMonitorData::~CDSystemMonitorData() = default;

std::string_view CDSystemMonitorData::keyName(int item) {
    return kBuiltin.at(static_cast<std::size_t>(item)).key;
}

bool CDSystemMonitorData::LoadSettings() {
    const ModelSettingsSection section(inikey::kSystemMonitor, m_nModelKind);
    m_nDeclared = section.readInt("NumOfFunc", kDefaultDeclared);
    for (int i = 0; i < kItems; ++i) {
        const BuiltinItem& builtin = kBuiltin[static_cast<std::size_t>(i)];
        SystemMonitorItem& item = m_Items[static_cast<std::size_t>(i)];
        // Starts from an empty item, because code and wire are set only when the section has a
        // number. Without this, a reload for another model kind would keep the previous kind's
        // code.
        item = SystemMonitorItem{};
        const std::string number = section.readString(builtin.key);
        if (!number.empty()) {
            item.code = NumberToFuncCode(number);
            item.wire = wireCodeOfNumber(number);
        }
        item.enable = static_cast<std::int16_t>(section.readInt(keyOf(i, "_Enable"), builtin.enable));
        // Items with format -1 keep attribute 0 from the reset above.
        if (builtin.format >= 0) {
            item.attribute = static_cast<std::uint8_t>(section.readInt(keyOf(i, "_Format"), builtin.format));
        }
        if (builtin.itemList) {
            item.itemList = static_cast<std::int16_t>(section.readInt(keyOf(i, "_ItemList"), 0));
        }
    }
    return m_nDeclared == kItems;
}

// The series is 0 until ReadAll, setSeries or copyFrom sets it, so no item counts as shown before
// then.
bool CDSystemMonitorData::IsItemShown(int enable) const noexcept {
    return (m_nSeries == 2 || m_nSeries == 4) && enable != 0;
}

bool CDSystemMonitorData::IsItemShown(SystemItem item) const noexcept {
    return IsItemShown(m_Items[static_cast<std::size_t>(item)].enable);
}

void CDSystemMonitorData::BuildRequest() {
    m_Codes.clear();
    m_Requested.fill(false);
    (void)m_Codes.add({kU97Number, kGroupU});
    for (int i = 0; i < kItems; ++i) {
        const SystemMonitorItem& item = m_Items[static_cast<std::size_t>(i)];
        if (IsItemShown(item.enable) && item.wire) {
            // A code the list refuses gives a negative result and stays unmarked, so StoreValues
            // does not assign it a reply that belongs to the next item.
            m_Requested[static_cast<std::size_t>(i)] = m_Codes.add(*item.wire) >= 0;
        }
    }
}

SystemReadOutcome CDSystemMonitorData::ReadAll(int station, std::stop_token stop) {
    short typeWord = 0;
    short status = 0;
    if (ReadOneFunction(station, kTypeWord, kGroupM, &typeWord, &status) != 0) {
        return SystemReadOutcome::Failed;
    }
    // The top nibble is the series: 0x4300 gives 4. It must be set before BuildRequest, whose item
    // test depends on it.
    m_nSeries = static_cast<std::int16_t>((static_cast<std::uint16_t>(typeWord) >> 12) & 0xF);
    BuildRequest();
    const SystemReadOutcome outcome = m_Codes.read(*this, station, kBlock, std::move(stop));
    // After any other outcome the item values and u97 stay as they were, though the series may
    // already be new.
    if (outcome == SystemReadOutcome::Read) {
        StoreValues();
    }
    return outcome;
}

void CDSystemMonitorData::StoreValues() {
    const int replies = m_Codes.replyCount();
    if (replies < 1) {
        return;
    }
    m_nU97 = m_Codes.value(0);
    // Replies come without gaps while items may be skipped, so two indexes run side by side. With
    // items 0 and 2 requested, reply 1 goes to item 0 and reply 2 to item 2; item 1 keeps its
    // earlier value.
    int next = 1;
    for (int i = 0; i < kItems && next < replies; ++i) {
        if (m_Requested[static_cast<std::size_t>(i)]) {
            m_ItemValues[static_cast<std::size_t>(i)] = m_Codes.value(next++);
        }
    }
}

// The code list and the request marks are not copied. They belong to the object that made the
// read, and ReadAll builds them anew.
void CDSystemMonitorData::copyFrom(const CDSystemMonitorData& other) {
    m_nModelKind = other.m_nModelKind;
    m_nDeclared = other.m_nDeclared;
    m_Items = other.m_Items;
    m_ItemValues = other.m_ItemValues;
    m_nU97 = other.m_nU97;
    m_nSeries = other.m_nSeries;
}

std::vector<WireCode> CDSystemMonitorData::codeList() const {
    return m_Codes.codes();
}

// Gives an empty text when the conversion reports an error. The value is passed as its low 16
// bits.
std::string CDSystemMonitorData::convertedText(std::uint8_t attribute, int value, int u97) const {
    std::array<char, SRVPRD_VALUE_TEXT_SIZE> text{};
    double converted = 0.0;
    if (srvPrd_wZokusei_XRd(attribute, static_cast<std::uint16_t>(value), &converted, 0.0, nullptr, nullptr,
                            nullptr, text.data(), 0.0, u97, 0.0, 0) != 0) {
        return {};
    }
    return std::string(plat::bufferText(std::span<const char>(text)));
}

// Puts the parts together from three stored words and u97. With 0x2001 in kInvTypeType and a low
// nibble of 2 in kTypeCode the result is "K4500C-4T", the capacity and "G". A nibble without a
// case leaves its part empty.
std::string CDSystemMonitorData::ModelCode() const {
    const int type = itemValue(kInvTypeType);
    const bool typeC = (itemValue(kTypeCode) & 0xF) == 2;
    std::string series;
    switch ((type >> 12) & 0xF) {
    case 2:
        series = typeC ? "4500C" : "4500";
        break;
    case 4:
        series = "4200";
        break;
    default:
        break;
    }
    std::string voltage;
    switch (type & 0xF) {
    case 1:
    case 2:
    case 4:
        voltage = "-4T";
        break;
    case 3:
        voltage = "-2T";
        break;
    default:
        break;
    }
    std::string capacity;
    const std::uint8_t attribute = m_Items[kCapacityType].attribute;
    if (attribute == kCapacityIndex) {
        std::array<char, SRVPRD_CAPACITY_TEXT_SIZE> text{};
        // The C type uses the entry after the drive's own index: a stored 10 looks up 11.
        const auto index = static_cast<unsigned short>(itemValue(kCapacityType) + (typeC ? 1 : 0));
        if (srvPrd_Para_getCapacityString(index, m_nU97, text.data(), nullptr) == 0) {
            capacity = plat::bufferText(std::span<const char>(text));
        }
    } else {
        capacity = convertedText(attribute, itemValue(kCapacityType), m_nU97);
    }
    return "K" + series + voltage + capacity + "G";
}

bool CDSystemMonitorData::fanLabelIsAlternate() const noexcept {
    if (!IsItemShown(kCapacityType)) {
        return false;
    }
    // The series is taken from the stored kInvTypeType word, not from m_nSeries, which the check
    // above has already tested.
    const int series = (m_ItemValues[kInvTypeType] >> 12) & 0xF;
    return series == 2 || series == 4 || series == 7 || series == 9;
}

std::string CDSystemMonitorData::ValueText(SystemItem item) const {
    if (!IsItemShown(item)) {
        return {};
    }
    const SystemMonitorItem& entry = m_Items[static_cast<std::size_t>(item)];
    const int value = itemValue(item);
    switch (item) {
    case kMainVer:
    case kCtrlpadVer:
        return zeroPadded(value, 4);
    case kOptCard1:
    case kOptCard2:
    case kOptCard3:
    case kOptCard4:
    case kMode:
        if (entry.itemList == 1) {
            const ModelSettingsSection section(inikey::kSystemMonitor, m_nModelKind);
            // The value completes the key name: for kMode with value 3 the text comes from
            // "Mode_ItemList_Name3".
            return section.readString(keyOf(item, "_ItemList_Name") + plat::formatInt(value));
        }
        return plat::formatInt(value);
    case kCapacityType:
        // The capacity item shows the whole model code, so its text also depends on kInvTypeType,
        // kTypeCode and u97.
        return ModelCode();
    case kTypeCode:
        return "0x" + plat::formatHex(static_cast<unsigned>(value));
    case kPowerAmount:
    case kMaxCurrent:
    case kPowerChargeAmount:
        return convertedText(entry.attribute, value, 0);
    default:
        return plat::formatInt(value);
    }
}

} // namespace drovane
