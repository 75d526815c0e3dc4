// CDMBreakDownData: the alarm reader of the drive monitor's alarm page. [AlarmMonitor] of the model kind's
// settings file names the codes of the current alarms and their count, the reset and initialise codes,
// the alarm-data items (each with a code per function variant 0..3) and the alarm history. A read
// lists u96, n03, the five current alarms, the reset code, the items of the chosen variant and the ten
// history entries, always at these positions, and reads the list in batches of 10.
//
// A position whose code is not configured (current alarms 4 and 5, history 4 to 10, an empty or rejected
// code) keeps its place in the list but is not sent; its word stays 0.
//
// Threads: one thread at a time; the page gives each read a copy of its table.
#pragma once

#include "drive/getinverterdata.h"
#include "monitor/sheet/monitorcodelist.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace drovane {

struct AlarmDataItem {
    std::string name;
    std::uint8_t format = 1;
    std::string unit;
    std::array<std::string, 4> codes; // code name of function variant 0..3; empty: none
    std::uint16_t enable = 31;        // 0: the value is not shown
};

struct AlarmHistoryEntry {
    std::string code;
    std::uint8_t format = 10;
    std::uint16_t enable = 31;
};

class CDMBreakDownData : public CGetInverterData {
public:
    static constexpr int kCurrentAlarms = 5;
    static constexpr int kConfigurableAlarms = 3;
    static constexpr int kHistoryEntries = 10;
    static constexpr int kConfigurableHistory = 3;
    static constexpr int kMaxItems = 64;
    static constexpr int kVariants = 4;
    static constexpr int kListCapacity = 272;
    static constexpr int kBatch = 10;
    static constexpr int kU96Position = 0;
    static constexpr int kN03Position = 1;

    explicit CDMBreakDownData(DriveAccess& access = kestromDriveAccess());
    ~CDMBreakDownData() override;

    // Reads [AlarmMonitor] of the model kind into a table cleared first.
    void LoadAlarmTable();
    void SetModelKind(int kind) noexcept { m_nModelKind = kind; }
    [[nodiscard]] int modelKind() const noexcept { return m_nModelKind; }

    // The variant chosen at the read (0..3); any other counts as none, and no item is listed then.
    void setVariant(int variant) noexcept { m_nVariant = variant >= 0 && variant < kVariants ? variant : -1; }
    [[nodiscard]] int variant() const noexcept { return m_nVariant; }
    void setStation(int station) noexcept { m_nStation = station; }
    [[nodiscard]] int station() const noexcept { return m_nStation; }

    void BuildAddressList();
    // Appends one code at the next position; a code without a wire code holds its place, unsent.
    void AddCode(std::string_view name);
    // Builds the list and reads it: Read, Failed (a batch failed), ShortBlock or Stopped.
    [[nodiscard]] BlockReadOutcome ReadAll(std::stop_token stop = {});

    // Table and words of another object.
    void copyFrom(const CDMBreakDownData& other);

    [[nodiscard]] int listCount() const noexcept { return m_nListCount; }
    // The wire code of a position, none when it is not sent.
    [[nodiscard]] std::optional<WireCode> listed(int position) const;
    [[nodiscard]] std::uint16_t word(int position) const;
    void setWord(int position, std::uint16_t word);
    [[nodiscard]] int currentIndex() const noexcept { return m_nCurrentIndex; }
    [[nodiscard]] int countIndex() const noexcept { return m_nCountIndex; }
    [[nodiscard]] int itemIndex() const noexcept { return m_nItemIndex; }
    [[nodiscard]] int historyIndex() const noexcept { return m_nHistoryIndex; }
    [[nodiscard]] int returnedCount() const noexcept { return m_nReturned; }

    [[nodiscard]] const std::array<std::string, kCurrentAlarms>& currentCodes() const noexcept {
        return m_CurrentCodes;
    }
    [[nodiscard]] const std::array<AlarmHistoryEntry, kHistoryEntries>& history() const noexcept {
        return m_History;
    }
    [[nodiscard]] const std::vector<AlarmDataItem>& items() const noexcept { return m_Items; }
    [[nodiscard]] int itemCount() const noexcept { return static_cast<int>(m_Items.size()); }
    [[nodiscard]] const std::string& countCode() const noexcept { return m_CountCode; }
    [[nodiscard]] std::uint16_t countMask() const noexcept { return m_wCountMask; }
    [[nodiscard]] int countShift() const noexcept { return m_nCountShift; }
    [[nodiscard]] const std::string& resetCode() const noexcept { return m_ResetCode; }
    [[nodiscard]] int resetBit() const noexcept { return m_nResetBit; }
    [[nodiscard]] const std::string& initCode() const noexcept { return m_InitCode; }
    [[nodiscard]] std::int16_t initValue() const noexcept { return m_nInitValue; }

    // (word AND count mask) shifted right by the count shift.
    [[nodiscard]] unsigned maskedCount(std::uint16_t word) const noexcept;

private:
    int m_nModelKind = 3;
    std::array<std::string, kCurrentAlarms> m_CurrentCodes;
    int m_nCurrentIndex = 0;
    std::string m_CountCode;
    std::uint16_t m_wCountMask = 0;
    int m_nCountShift = 8;
    int m_nCountIndex = 0;
    std::string m_ResetCode;
    int m_nResetBit = 15;
    std::string m_InitCode;
    std::int16_t m_nInitValue = 1;
    int m_nVariant = -1;
    std::vector<AlarmDataItem> m_Items;
    int m_nItemIndex = 0;
    std::array<AlarmHistoryEntry, kHistoryEntries> m_History;
    int m_nHistoryIndex = 0;
    int m_nStation = 0;

    int m_nListCount = 0;
    std::array<std::optional<WireCode>, kListCapacity> m_List{};
    int m_nReturned = 0;
    short m_nStatus = 0;
    std::array<std::uint16_t, kListCapacity> m_Words{};
};

} // namespace drovane
