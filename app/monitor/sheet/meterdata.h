// CMeterData: the items of the data page and their read. [DataMonitor] of the model kind's settings file
// names the items (a code, a title, an attribute and a unit), the tick period and the four items the
// user chose. A read asks the drive for n03 and the item of each display slot in one list, in blocks of
// 10; a slot's text is its item's value with two decimals. Attributes 22 and 37 scale with n03, which
// the same request reads.
//
// A slot whose item lies outside the table, or whose code is empty or has no wire code, is not asked
// for and shows "---"; the other slots keep their positions in the request.
//
// Threads: one thread at a time; the page gives each tick's read an object of its own.
#pragma once

#include "drive/getinverterdata.h"
#include "monitor/sheet/iomonitordata.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace drovane {

struct DataMonitorItem {
    std::string code;             // "M09": the name of the display number; empty when none
    std::optional<WireCode> wire; // none: the item is not read
    std::string title;            // at most 79 bytes
    std::uint8_t attribute = 5;   // of the value's conversion
    std::string unit;             // at most 9 bytes
};

using MeterReadOutcome = BlockReadOutcome;

// What the page keeps of [DataMonitor]: copied into each tick's read.
struct MeterSettings {
    int modelKind = 0;
    int period = 1000; // ms between ticks
    std::vector<DataMonitorItem> items;
    std::array<int, 4> chosen{}; // list positions of the combos: item chosen + 8
    bool tableFailed = false;    // the item count could not be held: 23040 was due
};

class CMeterData : public CGetInverterData {
public:
    static constexpr int kSlots = 12;
    static constexpr int kFixedItems = 8;
    static constexpr int kMaxCodes = 20;
    static constexpr int kBlock = 10;
    // Item counts above this are refused as a table that cannot be allocated.
    static constexpr int kMaxItems = 1000;
    static constexpr std::size_t kTitleBytes = 80;
    static constexpr std::size_t kUnitBytes = 10;

    explicit CMeterData(DriveAccess& access = kestromDriveAccess(), int modelKind = 0);
    ~CMeterData() override;

    // Reads [DataMonitor] of the model kind: period, items, chosen items. A count that cannot be held
    // leaves an empty table with tableFailed set; the caller shows 23040.
    void LoadSettings();
    // Writes the four chosen items back under CurSelectCmbItemMon1..4 of the model kind.
    void SaveChoices() const;

    [[nodiscard]] const MeterSettings& settings() const noexcept { return m_Settings; }
    void setSettings(const MeterSettings& settings) { m_Settings = settings; }
    void SetModelKind(int kind) noexcept { m_Settings.modelKind = kind; }
    void setChosen(int combo, int position) {
        m_Settings.chosen.at(static_cast<std::size_t>(combo)) = position;
    }

    // The item of an index, or nullptr when the index lies outside the table.
    [[nodiscard]] const DataMonitorItem* item(int index) const;

    // Adds a code name ("M09") to the request: its number after the first character, the wire group
    // code of that character. A name that has no wire code adds nothing and gives false.
    bool AddCode(std::string_view name);

    // Asks the drive for n03 and the items of the twelve slots (slot k shows item slotItems[k]).
    [[nodiscard]] MeterReadOutcome ReadValues(int station, const std::array<int, kSlots>& slotItems,
                                              std::stop_token stop = {});
    // The slot's text after a read: "%8.2f" of its value; "---" when it was not asked for; nullopt when
    // its value (or the n03 it scales with) cannot be converted: the slot keeps its text.
    [[nodiscard]] std::optional<std::string> slotText(int slot) const;

    [[nodiscard]] std::vector<WireCode> codeList() const;
    [[nodiscard]] int replyCount() const noexcept { return m_Codes.replyCount(); }

    // "%8.2f" of value.
    [[nodiscard]] static std::string valueText(double value);
    // The text of a slot whose item is not read.
    static constexpr std::string_view kNotRead = "---";

private:
    MeterSettings m_Settings;
    MonitorCodeList<kMaxCodes> m_Codes;
    std::array<int, kSlots> m_SlotItems{};
    std::array<int, kSlots> m_SlotCodes{}; // position in the request; -1 not asked for
};

} // namespace drovane
