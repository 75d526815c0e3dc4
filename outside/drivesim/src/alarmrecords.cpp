#include "drivesim/alarmrecords.h"

#include "drivesim/simulateddrive.h"

#include <array>

namespace drivesim {

namespace {

constexpr std::uint8_t kGroupM = 8;
constexpr std::uint8_t kGroupX = 16;
constexpr std::uint8_t kGroupZ = 17;
constexpr int kHistory = 4;
constexpr int kCurrent = 3;
constexpr int kSnapshotWords = 16;
constexpr int kSecondViewWords = 15; // M27..M41

struct Block {
    std::uint8_t group;
    std::uint8_t first;
};
// The running data at the latest alarm and at the three before it.
constexpr std::array<Block, 4> kSnapshots{{{kGroupX, 20}, {kGroupX, 60}, {kGroupZ, 0}, {kGroupZ, 50}}};
constexpr std::array<std::uint8_t, kHistory> kCountedHistory{0, 5, 10, 15}; // X numbers

// Where the snapshot's words come from: output frequency, current, voltage, torque, reference frequency,
// running status, then the terminals; the rest stays 0.
constexpr std::array<std::uint16_t, kSnapshotWords> kSnapshotSources{registerOf(kGroupM, 9),
                                                                     registerOf(kGroupM, 11),
                                                                     registerOf(kGroupM, 12),
                                                                     registerOf(kGroupM, 13),
                                                                     registerOf(kGroupM, 5),
                                                                     registerOf(kGroupM, 14),
                                                                     0,
                                                                     0,
                                                                     0,
                                                                     0,
                                                                     0,
                                                                     registerOf(kGroupM, 53),
                                                                     registerOf(kGroupM, 15),
                                                                     0,
                                                                     0,
                                                                     0};

std::uint16_t wordAt(const SimulatedDrive& drive, std::uint8_t group, int number) {
    return drive.word(registerOf(group, static_cast<std::uint8_t>(number))).value_or(0);
}

void put(SimulatedDrive& drive, std::uint8_t group, int number, std::uint16_t value) {
    (void)drive.setWord(registerOf(group, static_cast<std::uint8_t>(number)), value);
}

void shiftSnapshots(SimulatedDrive& drive) {
    for (std::size_t b = kSnapshots.size() - 1; b > 0; --b) {
        for (int i = 0; i < kSnapshotWords; ++i) {
            put(drive, kSnapshots[b].group, kSnapshots[b].first + i,
                wordAt(drive, kSnapshots[b - 1].group, kSnapshots[b - 1].first + i));
        }
    }
    for (int i = 0; i < kSnapshotWords; ++i) {
        const std::uint16_t source = kSnapshotSources[static_cast<std::size_t>(i)];
        const std::uint16_t value = source != 0 ? drive.word(source).value_or(0) : 0;
        put(drive, kSnapshots[0].group, kSnapshots[0].first + i, value);
        if (i < kSecondViewWords) {
            put(drive, kGroupM, 27 + i, value);
        }
    }
}

} // namespace

void recordAlarm(SimulatedDrive& drive, std::uint16_t alarmCode) {
    const std::uint16_t code = alarmCode & 0xFFU;
    const std::uint16_t latest = wordAt(drive, kGroupX, kCountedHistory[0]);
    const unsigned repeats = (latest & 0xFFU) == code && latest != 0 ? ((latest >> 8) & 0xFFU) + 1 : 1;
    for (int i = kHistory - 1; i > 0; --i) {
        put(drive, kGroupM, 16 + i, wordAt(drive, kGroupM, 16 + i - 1));
        put(drive, kGroupX, kCountedHistory[static_cast<std::size_t>(i)],
            wordAt(drive, kGroupX, kCountedHistory[static_cast<std::size_t>(i - 1)]));
    }
    put(drive, kGroupM, 16, code);
    put(drive, kGroupX, kCountedHistory[0],
        static_cast<std::uint16_t>((std::min(repeats, 255U) << 8) | code));

    const unsigned count = std::min((wordAt(drive, kGroupM, 72) & 0xFFU) + 1, 255U);
    for (int i = kCurrent - 1; i > 0; --i) {
        put(drive, kGroupM, 73 + i, wordAt(drive, kGroupM, 73 + i - 1) & 0xFFU);
    }
    put(drive, kGroupM, 73, static_cast<std::uint16_t>((count << 8) | code));
    put(drive, kGroupM, 72, static_cast<std::uint16_t>(count));
    shiftSnapshots(drive);
}

void clearCurrentAlarms(SimulatedDrive& drive) {
    for (int n = 72; n <= 75; ++n) {
        put(drive, kGroupM, n, 0);
    }
}

void clearAlarmRecords(SimulatedDrive& drive) {
    for (int i = 0; i < kHistory; ++i) {
        put(drive, kGroupM, 16 + i, 0);
        put(drive, kGroupX, kCountedHistory[static_cast<std::size_t>(i)], 0);
    }
    for (const Block& block : kSnapshots) {
        for (int i = 0; i < kSnapshotWords; ++i) {
            put(drive, block.group, block.first + i, 0);
        }
    }
    for (int i = 0; i < kSecondViewWords; ++i) {
        put(drive, kGroupM, 27 + i, 0);
    }
}

void seedAlarmHistory(SimulatedDrive& drive, std::span<const std::uint16_t> latestFirst) {
    for (auto it = latestFirst.rbegin(); it != latestFirst.rend(); ++it) {
        recordAlarm(drive, *it);
    }
    clearCurrentAlarms(drive);
}

} // namespace drivesim
