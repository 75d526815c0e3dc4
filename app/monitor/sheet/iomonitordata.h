// CIOMonitorData: the terminal table of the I/O page and its read. [MIOMonitorItem] of the model kind's
// settings file names, for up to 11 input and 6 output terminals, the code that carries the terminal's
// state and its bit, the code that holds the function assigned to it, its caption, and the names of the
// assignable functions. BuildCodeList makes the list of distinct codes to read, so a state word shared
// by several terminals is read once; ReadAll reads the list in blocks through the gate.
//
// A code is named by its display number "GG.NN"; a text of another form, or a group without a wire
// code, leaves the code unconfigured and unread. Longer settings are cut to the table's room.
//
// Threads: one thread at a time (a read's object is its own; the gate serialises its transfers).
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

class ModelSettingsSection;

// The wire code of a display number "GG.NN"; none for another form or a group without a wire code.
[[nodiscard]] std::optional<WireCode> wireCodeOfNumber(std::string_view number);

struct IOMonitorRow {
    int viewPresent = 0;
    int functionPresent = 0;
    std::uint16_t viewEnableType = 15;
    std::uint16_t functionEnableType = 15;
    int bitState = 0;
    int closeLogic = 0;
    std::optional<WireCode> view;
    int viewBit = 0;
    std::optional<WireCode> function;
    int viewSlot = -1; // index into the values read; -1 none
    int functionSlot = -1;
    std::string caption; // at most 19 bytes
};

struct IOValueName {
    int index = 0;
    std::string name;
};

// Failed also stands for the type word and an empty list.
using IOReadOutcome = BlockReadOutcome;

class CIOMonitorData : public CGetInverterData {
public:
    static constexpr int kInputRows = 11;
    static constexpr int kOutputRows = 6;
    static constexpr int kRows = kInputRows + kOutputRows;
    static constexpr int kMaxCodes = 42;
    static constexpr int kBlock = 10;
    static constexpr std::size_t kCaptionBytes = 20;
    static constexpr std::size_t kInputNameBytes = 80;
    static constexpr std::size_t kOutputNameBytes = 60;

    explicit CIOMonitorData(DriveAccess& access = kestromDriveAccess(), int modelKind = 3);
    ~CIOMonitorData() override;

    void LoadRows();
    void LoadValueNames();
    void Reload();
    void SetModelKind(int kind) noexcept { m_nModelKind = kind; }
    [[nodiscard]] int modelKind() const noexcept { return m_nModelKind; }
    // MIControls or MOControls of the model kind, read afresh, within the table's room.
    [[nodiscard]] int GetControlCount(bool outputs) const;
    void BuildCodeList();
    [[nodiscard]] std::string GetValueName(bool outputs, int index) const;

    // The type word, then the list in blocks of 10; then the rows' bit states and logic.
    [[nodiscard]] IOReadOutcome ReadAll(int station, std::stop_token stop);

    [[nodiscard]] int inputCount() const noexcept { return m_nInputs; }
    [[nodiscard]] int outputCount() const noexcept { return m_nOutputs; }
    [[nodiscard]] const std::array<IOMonitorRow, kRows>& rows() const noexcept { return m_Rows; }
    [[nodiscard]] std::vector<WireCode> codeList() const;
    // The row's assignment word as last read; 0 without one.
    [[nodiscard]] std::uint16_t functionWord(int row) const;
    [[nodiscard]] std::uint16_t viewWord(int row) const;
    // The value-name key of an assignment word: the word below 1000, else (word + 24) & 0x7F.
    [[nodiscard]] static int valueKey(std::uint16_t word) noexcept;

private:
    void loadRow(IOMonitorRow& row, std::string_view prefix, int number, const ModelSettingsSection& section);
    void applyValues();

    int m_nInputs = kInputRows;
    int m_nOutputs = kOutputRows;
    std::array<IOMonitorRow, kRows> m_Rows{};
    std::vector<IOValueName> m_InputNames;
    std::vector<IOValueName> m_OutputNames;
    MonitorCodeList<kMaxCodes> m_Codes;
    int m_nModelKind = 3;
};

} // namespace drovane
