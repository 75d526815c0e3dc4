/*
 * Reads the values of the items chosen for the meter's slots and turns them into text.
 * LoadSettings fills the item table; ReadValues lists the codes to read and notes each slot's
 * position in that list; slotText later converts the word found there. slotText relies on the
 * positions of the last ReadValues and on the item table as it is now, so loading other settings
 * in between would pair a word with another item's format.
 */
#include "monitor/sheet/meterdata.h"

#include "drive/funccodenumber.h"
#include "kestrom/convert.h"
#include "platform/text.h"
#include "settings/modelsettingssection.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"

#include <algorithm>
#include <utility>

namespace drovane {

namespace {

constexpr int kDefaultPeriod = 1000;
constexpr int kDefaultItems = 36;
constexpr int kDefaultAttribute = 5;
constexpr std::string_view kN03Key = "n03";

// Keys count from 1: item 0 is read from "No1", "No1_Name", "No1_Format" and "No1_Unit".
std::string itemKey(int number, std::string_view suffix = {}) {
    return "No" + std::to_string(number) + std::string(suffix);
}

std::string choiceKey(int combo) {
    return "CurSelectCmbItemMon" + std::to_string(combo + 1);
}

// Values of these two attributes are converted with the value of n03, which slotText must work out
// first.
bool scalesWithN03(std::uint8_t attribute) noexcept {
    return attribute == 22 || attribute == 37;
}

std::optional<double> meterValue(std::uint8_t attribute, std::uint16_t word, double n03) {
    double value = 0.0;
    if (srvPrd_wZokusei_XRd(attribute, word, &value, 0.0, nullptr, nullptr, nullptr, nullptr, n03, 0, 0.0,
                            0) != 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Loads no settings, so the item table is empty until LoadSettings. The positions start at -1,
// which makes slotText answer kNotRead before the first ReadValues.
CMeterData::CMeterData(DriveAccess& access, int modelKind) : CGetInverterData(access) {
    m_Settings.modelKind = modelKind;
    m_SlotCodes.fill(-1);
}

CMeterData::~CMeterData() = default;

void CMeterData::LoadSettings() {
    const ModelSettingsSection section(inikey::kDataMonitor, m_Settings.modelKind);
    m_Settings.period = section.readInt("Elapse", kDefaultPeriod);
    if (m_Settings.period <= 0) {
        m_Settings.period = kDefaultPeriod;
    }
    const int count = section.readInt("NumOfItem", kDefaultItems);
    m_Settings.items.clear();
    // A count above kMaxItems leaves the table empty instead of cutting it short. The choices
    // below are still read.
    m_Settings.tableFailed = count > kMaxItems;
    if (!m_Settings.tableFailed) {
        m_Settings.items.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            DataMonitorItem& item = m_Settings.items[static_cast<std::size_t>(i)];
            const std::string number = section.readString(itemKey(i + 1));
            // An item without a number keeps its place with no code, so the indexes of the items
            // after it, which the choices use, do not shift.
            if (!number.empty()) {
                item.code = NumberToFuncCode(number);
                item.wire = wireCodeOfNumber(number);
            }
            item.title = section.readString(itemKey(i + 1, "_Name"), kTitleBytes);
            item.attribute =
                static_cast<std::uint8_t>(section.readInt(itemKey(i + 1, "_Format"), kDefaultAttribute));
            item.unit = section.readString(itemKey(i + 1, "_Unit"), kUnitBytes);
        }
    }
    // The choices are not checked against the table; item() answers an index outside it with
    // nullptr.
    for (int j = 0; j < 4; ++j) {
        m_Settings.chosen[static_cast<std::size_t>(j)] = section.readInt(choiceKey(j), 0);
    }
}

// Writes the keys LoadSettings reads, for the same model kind. A failed write is ignored.
void CMeterData::SaveChoices() const {
    for (int j = 0; j < 4; ++j) {
        (void)WriteModelIniInt(inikey::kDataMonitor, choiceKey(j),
                               m_Settings.chosen[static_cast<std::size_t>(j)], m_Settings.modelKind);
    }
}

const DataMonitorItem* CMeterData::item(int index) const {
    return index >= 0 && std::cmp_less(index, m_Settings.items.size())
               ? &m_Settings.items[static_cast<std::size_t>(index)]
               : nullptr;
}

bool CMeterData::AddCode(std::string_view name) {
    unsigned char group = 0;
    // The length test comes first because front() needs a character. In "n03" the letter gives the
    // group and the rest the number 3. False also means that the list took no further code.
    if (name.size() < 2 || srvPrd_getAdrH(name.front(), &group) != 0) {
        return false;
    }
    return m_Codes.add({static_cast<std::uint8_t>(plat::parseLeadingInt(name.substr(1))), group}) >= 0;
}

MeterReadOutcome CMeterData::ReadValues(int station, const std::array<int, kSlots>& slotItems,
                                        std::stop_token stop) {
    // The list is cleared before n03 goes in, so n03 has position 0, where slotText looks for it.
    // The slots' codes must be added after it.
    m_Codes.clear();
    m_SlotItems = slotItems;
    (void)AddCode(kN03Key);
    for (int k = 0; k < kSlots; ++k) {
        const DataMonitorItem* shown = item(slotItems[static_cast<std::size_t>(k)]);
        // A slot with no item, or with an item that has no wire code, gets -1 and adds nothing to
        // the read.
        m_SlotCodes[static_cast<std::size_t>(k)] =
            shown != nullptr && shown->wire ? m_Codes.add(*shown->wire) : -1;
    }
    return m_Codes.read(*this, station, kBlock, std::move(stop));
}

// Tells two cases apart: kNotRead for a slot that had nothing to read, and no value for a word
// that could not be converted.
std::optional<std::string> CMeterData::slotText(int slot) const {
    const int position = m_SlotCodes.at(static_cast<std::size_t>(slot));
    const DataMonitorItem* shown = item(m_SlotItems[static_cast<std::size_t>(slot)]);
    if (position < 0 || shown == nullptr) {
        return std::string(kNotRead);
    }
    double n03 = 0.0;
    // n03 is converted only for the attributes that need it, so a bad n03 word does not spoil the
    // other slots. Its own conversion uses attribute 1 and a scale of 0.
    if (scalesWithN03(shown->attribute)) {
        const auto scale = meterValue(1, m_Codes.value(0), 0.0);
        if (!scale) {
            return std::nullopt;
        }
        n03 = *scale;
    }
    const auto value = meterValue(shown->attribute, m_Codes.value(position), n03);
    if (!value) {
        return std::nullopt;
    }
    return valueText(*value);
}

std::vector<WireCode> CMeterData::codeList() const {
    return m_Codes.codes();
}

std::string CMeterData::valueText(double value) {
    std::string text = plat::formatFixed(value, 2);
    // Short texts are padded on the left to eight characters: 12.5 becomes "12.50" with three
    // spaces before it. Longer texts are not cut.
    if (text.size() < 8) {
        text.insert(0, 8 - text.size(), ' ');
    }
    return text;
}

} // namespace drovane
