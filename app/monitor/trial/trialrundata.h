// CTrialRunData: what the trial run reads from and writes to one drive. Section [TrialRun] of the model
// kind's settings file names the codes that carry the frequency command, the command source, the
// operation word, the reset, the alarm code, the status word, the maximum frequency and up to fifteen
// monitor values; [MIOMonitorItem] OpeFunc_MI names the code the run commands are written to. A code is
// configured by its display number ("14.05") and kept by its name ("S05"); a name shorter than two
// characters, or one whose letter has no wire group, is not configured.
//
// ReadStatus makes one read cycle: the alarm, status and maximum-frequency codes, n03, monitor item 0,
// the four selected monitor items, the frequency and operation codes, in blocks of 10 through the gate.
// Positions in the list are those of the last cycle; a code not in it has position -1.
//
// Writes hold the gate closed for their transfer (Lock(true), WriteOneFunction, Lock(false)), so a write
// waits for a block in progress and the next block waits for the write. Nothing is ever written to
// station 0 (a broadcast).
//
// Threads: the window makes every call on its worker, one at a time; the close request alone is
// set from the interface thread while a cycle runs.
#pragma once

#include "monitor/sheet/iomonitordata.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drovane {

struct TrialMonitorItem {
    std::string name; // at most 79 bytes
    std::string code; // code name, at most 19 bytes
    std::uint8_t format = 5;
    std::string unit; // at most 9 bytes; item 15 has none
};

// The tests on the status word, in the order their names are tried.
enum class StatusTest { Fwd, Rev, Stop, Il, Vl, Lu, Tl, Alm };
inline constexpr int kStatusTests = 8;

// A test matches when (status AND mask) equals andValue.
struct StatusMask {
    std::uint16_t mask = 1;
    std::uint16_t andValue = 1;
};

struct TrialRunSettings {
    static constexpr int kItems = 16; // 0..14 monitor values, 15 the status word
    static constexpr int kStatusItem = 15;

    int elapse = 1000; // ms between read cycles
    std::string freqCode;
    std::uint8_t freqFormat = 1;
    std::string maxFreqCode;
    std::uint8_t maxFreqFormat = 1;
    std::string sourceCode;
    std::string operationCode; // read every cycle
    std::string resetCode;
    std::uint8_t resetFormat = 1;
    std::string opeFuncCode; // the run command word is written here
    std::array<TrialMonitorItem, kItems> items{};
    std::string alarmCode;
    std::string statusCode;
    std::array<StatusMask, kStatusTests> tests{};

    [[nodiscard]] const StatusMask& test(StatusTest t) const { return tests.at(static_cast<std::size_t>(t)); }
    // The frequency is given per unit of 20000 of the maximum frequency.
    [[nodiscard]] bool perUnit() const noexcept { return freqCode == "S01"; }
};

// What one read cycle leaves for the window.
struct TrialReadout {
    int ready = 0;    // 1: the cycle completed
    int returned = 0; // items of the last block
    std::uint16_t statusWord = 0;
    bool codeMissing = false; // a required code is not configured: message 43335, once per object
    int group251 = 0;
    int alarmPos = -1;
    int statusPos = -1;
    int maxFreqPos = -1;
    int group251Pos = -1;
    int freqPos = -1;
    int operationPos = -1;
    std::array<int, 4> monitorPos{-1, -1, -1, -1};
    std::vector<std::uint16_t> values;
    std::vector<std::uint16_t> states;

    // The value read at a position; none for -1 or a position outside the list.
    [[nodiscard]] std::optional<std::uint16_t> value(int pos) const;
    // The item state at a position (128 valid); 0 outside the list.
    [[nodiscard]] std::uint16_t state(int pos) const;
};

class CTrialRunData : public CIOMonitorData {
public:
    static constexpr int kListRoom = 210;
    static constexpr int kReadBlock = 10;
    static constexpr int kMonitorFields = 4;

    explicit CTrialRunData(DriveAccess& access = kestromDriveAccess());
    ~CTrialRunData() override;

    // Clears the close request and the settings, and reloads the terminal table of the model kind.
    void ResetData();
    // Every key of [TrialRun], then LoadOperationCodes.
    void LoadSettings();
    void LoadOperationCodes();

    void BuildReadList();
    // Appends monitor item `item` (0..14) when its code is configured: its position, else -1.
    int AddOpeParaCode(int item);
    // One read cycle: 0 completed or stopped on request, -1 a failed or short block. codeMissing, when
    // given, says that a required code is missing (reported once per object).
    int ReadStatus(bool* codeMissing = nullptr);
    [[nodiscard]] TrialReadout readout() const;

    // The run-state text of a status word: FWD, REV or STOP (the first that matches), ALM with the alarm
    // mnemonic; with limits followed by the matching IL, VL, LU, TL.
    [[nodiscard]] std::string FormatRunStatus(std::uint16_t status, std::uint8_t alarm,
                                              bool withLimits) const;

    // 0 written (or skipped: a code of group S on the single-row connection), -1 not configured, station
    // 0, or failed; lastTransferResult() then holds the link's result.
    int WriteOperationWord(std::uint16_t word);
    int WriteCommandSource(double value);
    int WriteFrequency(double value);
    int WriteReset();
    // The last operation word's read: 0, else the link's result. On success the last operation word.
    int ReadOperationWord();

    [[nodiscard]] static bool IsGroupS(std::string_view code) noexcept;

    [[nodiscard]] const TrialRunSettings& settings() const noexcept { return m_Settings; }
    void SetStation(int station) noexcept { m_nStation = station; }
    [[nodiscard]] int station() const noexcept { return m_nStation; }
    void SetConnectTarget(int target) noexcept { m_nConnectTarget = target; }
    void SetMonitorSelection(int field, int item);
    [[nodiscard]] int monitorSelection(int field) const {
        return m_nMonitorSel.at(static_cast<std::size_t>(field));
    }
    void RequestClose() noexcept { m_nCloseRequest.store(1); }
    [[nodiscard]] std::uint16_t lastOperationWord() const noexcept { return m_wLastOperation.load(); }
    [[nodiscard]] int lastTransferResult() const noexcept { return m_nLastResult; }

private:
    // Appends a code; its position, or -1 when it is not configured or the list is full.
    int append(std::string_view code);
    int append(WireCode code);
    int write(std::string_view code, int attribute, double value, bool skipGroupS);

    TrialRunSettings m_Settings;
    std::array<int, kMonitorFields> m_nMonitorSel{};
    int m_nStation = 0;
    int m_nConnectTarget = 0;
    std::atomic<int> m_nCloseRequest{0};
    std::atomic<std::uint16_t> m_wLastOperation{0};
    int m_nLastResult = 0;
    int m_bCodeMissingReported = 0;
    bool m_bCodeMissingNow = false;

    // The list of the last cycle.
    int m_nListCount = 0;
    std::array<std::uint8_t, kListRoom> m_ListNumbers{};
    std::array<std::uint8_t, kListRoom> m_ListGroups{};
    std::array<std::uint16_t, kListRoom> m_ListValues{};
    std::array<std::uint16_t, kListRoom> m_ListStates{};
    int m_nReturned = 0;
    std::uint16_t m_wStatusWord = 0;
    int m_nReady = 0;
    int m_nGroup251 = 0;
    int m_nAlarmPos = -1;
    int m_nStatusPos = -1;
    int m_nMaxFreqPos = -1;
    int m_nGroup251Pos = -1;
    int m_nFreqPos = -1;
    int m_nOperationPos = -1;
    std::array<int, kMonitorFields> m_nMonitorPos{-1, -1, -1, -1};
};

// The run-state text of a status word by the status tests of settings (CTrialRunData::FormatRunStatus).
[[nodiscard]] std::string formatRunStatus(const TrialRunSettings& settings, std::uint16_t status,
                                          std::uint8_t alarm, bool withLimits);

// The wire code of a code name: its first letter's wire group and the number from its second character;
// none for a name shorter than two characters or a letter without a wire group.
[[nodiscard]] std::optional<WireCode> wireCodeOfName(std::string_view code);

} // namespace drovane
