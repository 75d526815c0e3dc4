/*
 * Keeps a simulated drive's alarm records as ordinary code words in its groups M, X and Z, with no
 * state of its own. recordAlarm moves the older entries one place back, writes the new alarm in
 * front, counts it among the current alarms and then stores a snapshot of the running data. The
 * clear functions write zeros over the same codes, and seedAlarmHistory fills the history by
 * replaying alarms through recordAlarm.
 */
#include "drivesim/alarmrecords.h"

#include "drivesim/simulateddrive.h"
#include "drivesim/wiregroups.h"

#include <array>

namespace drivesim {

namespace {

constexpr int kHistory = 4;
constexpr int kCurrent = 3;
constexpr int kSnapshotWords = 16;
// One word fewer than a snapshot: the sixteenth word has no place in this view.
constexpr int kSecondViewWords = 15; // M27..M41

// A run of consecutive code numbers in one group, from first on.
struct Block {
    std::uint8_t group;
    std::uint8_t first;
};
// The running data at the latest alarm and at the three before it.
constexpr std::array<Block, 4> kSnapshots{
    {{group::kX, 20}, {group::kX, 60}, {group::kZ, 0}, {group::kZ, 50}}};
constexpr std::array<std::uint8_t, kHistory> kCountedHistory{0, 5, 10, 15}; // X numbers

// Where the snapshot's words come from: output frequency, current, voltage, torque, reference frequency,
// running status, then the terminals; the rest stays 0.
constexpr std::array<std::uint16_t, kSnapshotWords> kSnapshotSources{registerOf(group::kM, 9),
                                                                     registerOf(group::kM, 11),
                                                                     registerOf(group::kM, 12),
                                                                     registerOf(group::kM, 13),
                                                                     registerOf(group::kM, 5),
                                                                     registerOf(group::kM, 14),
                                                                     0,
                                                                     0,
                                                                     0,
                                                                     0,
                                                                     0,
                                                                     registerOf(group::kM, 53),
                                                                     registerOf(group::kM, 15),
                                                                     0,
                                                                     0,
                                                                     0};

// A code the drive has no word for reads as 0, so copying from it records a 0.
std::uint16_t codeWord(const SimulatedDrive& drive, std::uint8_t group, int number) {
    return drive.word(registerOf(group, static_cast<std::uint8_t>(number))).value_or(0);
}

void put(SimulatedDrive& drive, std::uint8_t group, int number, std::uint16_t value) {
    (void)drive.setWord(registerOf(group, static_cast<std::uint8_t>(number)), value);
}

void shiftSnapshots(SimulatedDrive& drive) {
    // Goes from the oldest block to the newest, since the other direction would copy the latest
    // snapshot into them all: Z50 takes Z00, Z00 takes X60, X60 takes X20.
    for (std::size_t b = kSnapshots.size() - 1; b > 0; --b) {
        for (int i = 0; i < kSnapshotWords; ++i) {
            put(drive, kSnapshots[b].group, kSnapshots[b].first + i,
                codeWord(drive, kSnapshots[b - 1].group, kSnapshots[b - 1].first + i));
        }
    }
    for (int i = 0; i < kSnapshotWords; ++i) {
        const std::uint16_t source = kSnapshotSources[static_cast<std::size_t>(i)];
        const std::uint16_t value = source != 0 ? drive.word(source).value_or(0) : 0;
        put(drive, kSnapshots[0].group, kSnapshots[0].first + i, value);
        if (i < kSecondViewWords) {
            put(drive, group::kM, 27 + i, value);
        }
    }
}

} // namespace

void recordAlarm(SimulatedDrive& drive, std::uint16_t alarmCode) {
    const std::uint16_t code = alarmCode & 0xFFU;
    const std::uint16_t latest = codeWord(drive, group::kX, kCountedHistory[0]);
    // The X word holds a repeat count in its high byte and the code in the low one: after 0x0107
    // another alarm 7 gives 0x0207, while a different one starts at 1. A latest word of 0 is an
    // empty history, not a repeat of code 0.
    const unsigned repeats = (latest & 0xFFU) == code && latest != 0 ? ((latest >> 8) & 0xFFU) + 1 : 1;
    for (int i = kHistory - 1; i > 0; --i) {
        put(drive, group::kM, 16 + i, codeWord(drive, group::kM, 16 + i - 1));
        put(drive, group::kX, kCountedHistory[static_cast<std::size_t>(i)],
            codeWord(drive, group::kX, kCountedHistory[static_cast<std::size_t>(i - 1)]));
    }
    put(drive, group::kM, 16, code);
    put(drive, group::kX, kCountedHistory[0],
        static_cast<std::uint16_t>((std::min(repeats, 255U) << 8) | code));

    const unsigned count = std::min((codeWord(drive, group::kM, 72) & 0xFFU) + 1, 255U);
    // Only M73 carries the count, so it is masked off as an entry moves back: alarm 7 and then
    // alarm 3 leave M73 at 0x0203 and M74 at 0x0007.
    for (int i = kCurrent - 1; i > 0; --i) {
        put(drive, group::kM, 73 + i, codeWord(drive, group::kM, 73 + i - 1) & 0xFFU);
    }
    put(drive, group::kM, 73, static_cast<std::uint16_t>((count << 8) | code));
    put(drive, group::kM, 72, static_cast<std::uint16_t>(count));
    shiftSnapshots(drive);
}

void clearCurrentAlarms(SimulatedDrive& drive) {
    for (int n = 72; n <= 75; ++n) {
        put(drive, group::kM, n, 0);
    }
}

void clearAlarmRecords(SimulatedDrive& drive) {
    for (int i = 0; i < kHistory; ++i) {
        put(drive, group::kM, 16 + i, 0);
        put(drive, group::kX, kCountedHistory[static_cast<std::size_t>(i)], 0);
    }
    for (const Block& block : kSnapshots) {
        for (int i = 0; i < kSnapshotWords; ++i) {
            put(drive, block.group, block.first + i, 0);
        }
    }
    for (int i = 0; i < kSecondViewWords; ++i) {
        put(drive, group::kM, 27 + i, 0);
    }
}

void seedAlarmHistory(SimulatedDrive& drive, std::span<const std::uint16_t> latestFirst) {
    // Replayed from the oldest on, so that the front element ends as the latest: {7, 3} leaves 7
    // in M16 and 3 in M17.
    for (auto it = latestFirst.rbegin(); it != latestFirst.rend(); ++it) {
        recordAlarm(drive, *it);
    }
    clearCurrentAlarms(drive);
}

} // namespace drivesim
