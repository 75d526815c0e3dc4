// One round of the connection polling, apart from the window that runs it: which row of the connection
// file is probed next, and what a probe makes of the row's connection state. The scan runs on the
// poller's worker (connectionpoller.h); its result is applied on the user-interface thread.
#pragma once

#include <array>
#include <cstdint>

class CConnectedSetData;

namespace drovane {

inline constexpr int kConnectionRowCount = 32;

// Connection states of a row, and the text of each in the status bar (string kIdsEntryState + state).
enum EntryState : int {
    kEntryUnchecked = 0, // row not used, or connection checking switched off
    kEntryNoAnswer = 1,  // the probe failed
    kEntryAnswered = 2,  // the drive answered, status bit 2 clear
    kEntryBusy = 3,      // the drive answered, status bit 2 set
};

// Bits of a probed drive's status byte.
inline constexpr std::uint8_t kStatusAlarmBit = 0x01;
inline constexpr std::uint8_t kStatusBusyBit = 0x04;

// What one scan of the connection file found, starting at a row index.
struct PollScan {
    bool fileRead = false;
    // Rows whose record was taken but cannot be probed (disabled, or without station): state 0.
    std::array<bool, kConnectionRowCount> unusable{};
    int found = -1; // the row index to probe, -1 none
    int station = 0;
    int nextRow = 0; // where the next scan starts
};

// Scans rows startRow (index 0..31) to the end of table, which has been read, for the first enabled row
// with a station above 0. Without one the next scan starts at row 0.
[[nodiscard]] PollScan scanConnectionRows(CConnectedSetData& table, int startRow);

// What one poll found: the scan, and the probe of the row it found when a probe ran.
struct PollResult {
    PollScan scan;
    bool probed = false;
    int probeResult = 0;
    std::uint8_t status = 0;
};

// Reads the program's connection file and scans it; a file that cannot be read finds nothing and
// leaves the next row where it was.
[[nodiscard]] PollScan scanConnectionFile(int startRow);

// The state a probe result gives a row: 0 (answered) by its status byte, 1 (checking off) state 0, any
// other result state 1.
[[nodiscard]] int entryStateOfProbe(int probeResult, std::uint8_t status) noexcept;

} // namespace drovane
