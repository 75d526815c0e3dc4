// A simulated drive: a model kind, its function-code table and a memory of transfer words, with the
// state that the link shows of a real drive (running, busy) and the copy-target flag words.
// Not thread-safe by itself: a DriveBank guards the drives it serves.
#pragma once

#include "drivesim/codetable.h"
#include "drivesim/driveinit.h"
#include "drivesim/drivetrace.h"
#include "drivesim/linkcommands.h"
#include "drivesim/tuningmodel.h"
#include "drivesim/runmodel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

namespace drivesim {

// Addresses the drive's state lives at: the drive's own firmware, as a real drive has them; the link's
// callers take the same addresses from lumeqa.h.
namespace code {
inline constexpr std::uint16_t kM14 = registerOf(8, 14);  // state word: bit 0 forward, bit 1 reverse
inline constexpr std::uint16_t kM23 = registerOf(8, 23);  // type word
inline constexpr std::uint16_t kR67 = registerOf(10, 67); // bit 2: busy
inline constexpr std::uint8_t kCopyTargetGroup = 247;     // numbers 0..99: control word, flags, end mark
inline constexpr std::uint8_t kCopyTargetWords = 100;
} // namespace code

// Bits below 12 of a status word that the drive sets itself (its own firmware; see lumeqa.h).
inline constexpr std::uint16_t kStatusAlarm = 0x0001;
inline constexpr std::uint16_t kStatusBusy = 0x0004;

// A function-table entry as the drive's firmware answers it: 14 bytes, little-endian.
inline constexpr std::size_t kTableEntryBytes = 14;
using TableEntry = std::array<std::uint8_t, kTableEntryBytes>;

class SimulatedDrive {
public:
    enum class RunState { Stopped, Forward, Reverse };

    SimulatedDrive(int modelKind, CodeTable table);

    [[nodiscard]] int modelKind() const noexcept { return modelKind_; }
    [[nodiscard]] const CodeTable& table() const noexcept { return table_; }

    // Takes another table; every word goes back to its default and the copy-target flags to 0.
    // The run and busy state stay and are written into the new M14 and r67.
    void loadTable(CodeTable table);

    // The transfer word at a register, nullopt when the drive has no such code.
    [[nodiscard]] std::optional<std::uint16_t> word(std::uint16_t reg) const;
    // Stores a word; false (nothing stored) when the drive has no such code.
    [[nodiscard]] bool setWord(std::uint16_t reg, std::uint16_t value);
    [[nodiscard]] bool has(std::uint16_t reg) const;

    // The function-table entry of a code, nullopt when the drive does not have it.
    [[nodiscard]] std::optional<TableEntry> tableEntry(std::uint16_t reg) const;

    void setRunState(RunState state);
    [[nodiscard]] RunState runState() const noexcept { return runState_; }
    // A busy drive refuses writes and sets the busy bit in r67 and in the status word it answers.
    void setBusy(bool busy);
    [[nodiscard]] bool busy() const noexcept { return busy_; }
    // A drive with an alarm (a trip) sets the alarm bit in the status word it answers.
    void setAlarm(bool alarm) noexcept { alarm_ = alarm; }
    [[nodiscard]] bool alarm() const noexcept { return alarm_; }
    // The bits below 12 of the status word the drive answers with.
    [[nodiscard]] std::uint16_t statusBits() const noexcept {
        return static_cast<std::uint16_t>((busy_ ? kStatusBusy : 0) | (alarm_ ? kStatusAlarm : 0) |
                                          LinkCommands::sourceBits(word(code::kH30).value_or(0)));
    }

    // The drive's motion as run from its keypad; the bank advances it whenever the drive serves a request.
    [[nodiscard]] RunModel& runModel() noexcept { return run_; }
    // The commands the drive takes over the link.
    [[nodiscard]] LinkCommands& linkCommands() noexcept { return link_; }
    // The drive's trace sampling.
    [[nodiscard]] DriveTrace& trace() noexcept { return trace_; }
    [[nodiscard]] const DriveTrace& trace() const noexcept { return trace_; }
    // The motor auto-tuning, moved on with the run model; its status word is M76.
    [[nodiscard]] TuningModel& tuning() noexcept { return tuning_; }
    // The drive's data initialisation.
    [[nodiscard]] DriveInit& initialisation() noexcept { return init_; }

private:
    void resetWords();
    void applyState();

    int modelKind_;
    CodeTable table_;
    std::map<std::uint16_t, std::uint16_t> words_; // one entry per code of the table
    std::array<std::uint16_t, code::kCopyTargetWords> copyTargets_{};
    RunState runState_ = RunState::Stopped;
    bool busy_ = false;
    bool alarm_ = false;
    RunModel run_;
    LinkCommands link_;
    DriveTrace trace_;
    TuningModel tuning_;
    DriveInit init_;
};

} // namespace drivesim
