// CDSystemMonitorData: the system facts and counters of a drive for the system page. The items are
// built in (versions, option cards, the parts of the model code, counters, temperatures); [SystemMonitor]
// of the model kind's settings file says which code carries each, whether it is read (_Enable), how it
// converts (_Format) and whether its value names a text of the section (_ItemList). Only drives of
// series 2 and 4 (the M23 word's top nibble) have their items read; every drive has u97 read.
//
// An item whose code is empty or has no wire code is not read. Item values stay between reads.
//
// Threads: one thread at a time; the page gives each read an object of its own (a copy of its table).
#pragma once

#include "drive/getinverterdata.h"
#include "monitor/sheet/iomonitordata.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace drovane {

struct SystemMonitorItem {
    std::string code;             // "W83": the name of the display number; empty when none
    std::optional<WireCode> wire; // none: the item is not read
    std::uint8_t attribute = 0;
    std::int16_t enable = 0;   // 0: never read nor shown
    std::int16_t itemList = 0; // 1: the value names a text of the section
};

// The built-in items, in table order.
enum SystemItem : int {
    kMainVer,
    kSubVer,
    kCtrlpadVer,
    kOptCard1,
    kOptCard2,
    kOptCard3,
    kOptCard4,
    kCapacityType,
    kInvTypeType,
    kSpcType,
    kMode,
    kDriveInstruction,
    kFrequencyInstruction,
    kParameterSet,
    kMotorSelectionM1,
    kMotorM1Capacity,
    kMotorSelectionM2,
    kMotorM2Capacity,
    kMotorSelectionM3,
    kMotorM3Capacity,
    kMotorSelectionM4,
    kMotorM4Capacity,
    kMotorOutput,
    kDriveTime,
    kSpcCap,
    kFanRunTime,
    kRunningCnt,
    kPowerAmount,
    kTypeCode,
    kMaxCurrent,
    kInvTemperature,
    kFinTemperature,
    kPowerChargeAmount,
    kSystemItemCount
};

// Failed also stands for the type word.
using SystemReadOutcome = BlockReadOutcome;

class CDSystemMonitorData : public CGetInverterData {
public:
    static constexpr int kItems = kSystemItemCount;
    static constexpr int kMaxCodes = 42;
    static constexpr int kBlock = 8;

    explicit CDSystemMonitorData(DriveAccess& access = kestromDriveAccess(), int modelKind = 0);
    ~CDSystemMonitorData() override;

    // Reads [SystemMonitor] of the model kind. False when its NumOfFunc is not the built-in count: the
    // caller shows 43334 once.
    bool LoadSettings();
    void SetModelKind(int kind) noexcept { m_nModelKind = kind; }
    [[nodiscard]] int modelKind() const noexcept { return m_nModelKind; }
    [[nodiscard]] int declaredCount() const noexcept { return m_nDeclared; }

    // The key name of a built-in item ("Main_Ver").
    [[nodiscard]] static std::string_view keyName(int item);

    // True when the drive's series is 2 or 4 and enable is not 0.
    [[nodiscard]] bool IsItemShown(int enable) const noexcept;
    [[nodiscard]] bool IsItemShown(SystemItem item) const noexcept;
    // u97, then every shown item with a code, in table order.
    void BuildRequest();
    // M23 (the series), then the request in blocks of 8, then StoreValues.
    [[nodiscard]] SystemReadOutcome ReadAll(int station, std::stop_token stop = {});
    // The words of the last reply to u97 and the requested items, in request order.
    void StoreValues();

    // Table and values of another object (a read's copy, or the page's object for a read).
    void copyFrom(const CDSystemMonitorData& other);

    [[nodiscard]] const std::array<SystemMonitorItem, kItems>& items() const noexcept { return m_Items; }
    [[nodiscard]] int itemValue(SystemItem item) const { return m_ItemValues.at(item); }
    void setItemValue(SystemItem item, int value) { m_ItemValues.at(item) = value; }
    [[nodiscard]] int u97() const noexcept { return m_nU97; }
    void setU97(int value) noexcept { m_nU97 = value; }
    [[nodiscard]] int series() const noexcept { return m_nSeries; }
    void setSeries(int series) noexcept { m_nSeries = static_cast<std::int16_t>(series); }
    [[nodiscard]] std::vector<WireCode> codeList() const;
    [[nodiscard]] int replyCount() const noexcept { return m_Codes.replyCount(); }

    // "K%s%s%sG" of series, voltage and capacity.
    [[nodiscard]] std::string ModelCode() const;
    // The value text of a shown item (empty when it is not shown).
    [[nodiscard]] std::string ValueText(SystemItem item) const;
    // True when the fan run time takes its second label (11004).
    [[nodiscard]] bool fanLabelIsAlternate() const noexcept;

private:
    [[nodiscard]] std::string convertedText(std::uint8_t attribute, int value, int u97) const;

    int m_nModelKind = 0;
    int m_nDeclared = kItems;
    MonitorCodeList<kMaxCodes> m_Codes;
    std::array<SystemMonitorItem, kItems> m_Items{};
    std::array<int, kItems> m_ItemValues{};
    std::array<bool, kItems> m_Requested{};
    int m_nU97 = 0;
    std::int16_t m_nSeries = 0;
};

} // namespace drovane
