// The motor auto-tuning page's transfers and rules without its window: the monitor list read in blocks
// of 10, the drive check (series to settings kind), the checks and command write of a start, the stop,
// the status poll, the value texts of monitor words, and the mappings of a status to its text and to the
// progress dialog's value. Every transfer goes through Kestrom's single-code and monitor reads, each on
// a link of its own. User-interface thread.
#pragma once

#include "ids/stringids.h"
#include "params/autotuning/autotuningsettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace drovane {

inline constexpr std::size_t kTuningMaxMonitor = 210;
inline constexpr std::size_t kTuningMonitorBlock = 10;
inline constexpr int kTuningRunningProgress = 999; // the progress dialog's value of a running tuning

// The codes of one monitor read, each entry at its slot, and what the last read gave.
class TuningMonitor {
public:
    // Appends code; its slot, or nullopt when it has no address or the list is full.
    std::optional<std::size_t> add(const TuningCode& code);
    [[nodiscard]] std::size_t size() const noexcept { return numbers_.size(); }
    [[nodiscard]] std::uint16_t value(std::size_t slot) const { return values_.at(slot); }

    // One block read: n entries, their numbers and groups; count, values and first words out. Kestrom's
    // srvPrd_Para_MonFuncComRd at a station by default.
    using BlockReader = std::function<short(int n, const std::uint8_t* numbers, const std::uint8_t* groups,
                                            int* count, std::uint16_t* values, std::uint16_t* firstWords)>;
    [[nodiscard]] static BlockReader kestromReader(int station);

    // Reads every block of 10; 0 when every block was read, else the first failure (-1 for a block
    // answered with another count, which ends the read). A failed block leaves zeros at its slots.
    [[nodiscard]] short read(const BlockReader& reader);

private:
    std::vector<std::uint8_t> numbers_;
    std::vector<std::uint8_t> groups_;
    std::vector<std::uint16_t> values_;
    std::vector<std::uint16_t> firstWords_;
};

// The settings kind of a drive's series (bits 12..15 of u96): 2 → 3, 4 → 2, 7 → 5, 9 → 6, 11 → 1,
// 14 → 4 are supported; 5 gives 0 and any other 3, both unsupported.
struct TuningSeries {
    int settingsKind = 3;
    bool supported = false;
};
[[nodiscard]] TuningSeries tuningSeriesOf(std::uint16_t u96) noexcept;

// The drive check: reads u96. message 0 when the drive can tune, else 33102 (no answer), 28069
// (unsupported, its settings kind is the document's) or 28076 (unsupported, another kind).
struct TuningDriveCheck {
    std::uint32_t message = 0;
    std::optional<int> settingsKind; // what the drive's series gives, when u96 was read
};
[[nodiscard]] TuningDriveCheck checkTuningDrive(int station, int documentKind);

// How the run is started, compared with the drive's y99 at Start.
enum class TuningRunOption { Keypad, Loader, LoaderAlt }; // radios 2605, 2606, 2607

// The mode value of a start (mode | 0x100 for Loader, 0x200 for LoaderAlt) or the refusal's message:
// 28071 for mode 0, 28039 for a failed y99 read, 28072 when Loader or LoaderAlt meet y99 0 or 1, 28075
// when Keypad meets y99 2 or 3.
struct TuningStartCheck {
    std::uint32_t message = 0;
    std::uint16_t modeValue = 0;
};
[[nodiscard]] TuningStartCheck checkTuningStart(int mode, TuningRunOption option, std::optional<short> y99);
[[nodiscard]] std::optional<short> readTuningY99(int station);

// Writes value to the tuning command (attribute 0). 0 when written; 28039 for a failed write or a
// failed read-back; 28074 when the drive refused and the word read back differs. A refusal whose
// read-back holds the value counts as written.
[[nodiscard]] std::uint32_t writeTuningCommand(int station, const TuningCode& command, std::uint16_t value);

// A monitor word's value and text with a code's attribute and flags; attribute 22 reads n03 first.
struct TuningValue {
    double value = 0.0;
    std::string text;
};
[[nodiscard]] TuningValue formatTuningWord(int station, std::uint8_t attribute, std::uint8_t special,
                                           std::uint16_t word);

// The status text number of a state: 0..5 themselves, 20 → 6, 25 → 7, 30 → 8, any other 9.
[[nodiscard]] int tuningStatusTextIndex(int state) noexcept;

// How a tuning is doing, for the progress dialog: running, finished with results, or ended otherwise
// (no results, a failure, a stop, a failed poll).
enum class TuningOutcome { Idle, Running, Finished, Ended };
// The progress dialog's value: 100 finished, -1 ended or idle, the state for 1..99, else 999 (running).
[[nodiscard]] int tuningProgress(TuningOutcome outcome, int state) noexcept;

// The pixel widths of the result grid's columns from the percentages {0, 56, 22, 22} of width: each
// column percentage × width / 100 until the running sum reaches 100, that column takes the rest.
[[nodiscard]] std::array<int, 4> tuningColumnWidths(int width) noexcept;

} // namespace drovane
