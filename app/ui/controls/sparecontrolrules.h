// What the spare list, combo and progress controls decide, as plain functions: the list's accelerated
// arrow keys, the fitting of a text into a column, the columns' alignment and colour, the tab stops of
// the combo box and the elapsed-time progress.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <QString>
#include <span>
#include <vector>

struct SPrdFnc_Data;

namespace drovane {

// A held arrow key of the list control: the first ten key downs move one item as the list itself does,
// each further one jumps eight items; at either end the jump stops on the end item and the count starts
// again.
inline constexpr int kListKeySingleSteps = 10;
inline constexpr int kListKeyJump = 8;

struct ListKeyOutcome {
    int count = 0;             // the key's repeat count afterwards
    std::optional<int> jumpTo; // the item the control moves to; nothing: the list handles the key
};

// One key down of Down (down) or Up in a list of itemCount items whose current item is current.
[[nodiscard]] ListKeyOutcome listArrowKey(int count, int current, int itemCount, bool down) noexcept;

// text fitted into width: unchanged when its width plus the margin fits, else its longest beginning (at
// least one character) followed by "..." whose width with the margin fits. width measures a text.
inline constexpr int kFitTextMargin = 4;
[[nodiscard]] QString fitText(const QString& text, int width,
                              const std::function<int(const QString&)>& measure, int margin = kFitTextMargin);

enum class ColumnAlign { Left, Center, Right };

// The alignment of a column of the list control: the label (column 0) and every column past the
// seventh are left-aligned.
[[nodiscard]] ColumnAlign listColumnAlign(int column) noexcept;

// Column 3 of a row shows in blue when the row is not selected and its record was changed to a value
// other than its reference value.
inline constexpr int kListValueColumn = 3;
[[nodiscard]] bool listValueInBlue(const SPrdFnc_Data* record, bool selected) noexcept;

// The tab stops of the tabbed combo box: a negative count is refused (nothing), else the first count
// stops (at most as many as given).
[[nodiscard]] std::optional<std::vector<int>> comboTabStops(int count, std::span<const int> stops);

// The elapsed-time progress dialog: its duration at least 100 ms, its poll period a fortieth of that
// (at least 100 ms), the time-out after Cancel twice the duration.
struct SimpleProgressTimes {
    int duration = 0;
    int pollPeriod = 0;
    int timeout = 0;
};
[[nodiscard]] SimpleProgressTimes simpleProgressTimes(int durationMs) noexcept;

// The progress of elapsedMs out of durationMs in percent, at most 100; -31 once cancelled.
inline constexpr int kSimpleProgressCancelled = -31;
[[nodiscard]] int simpleProgressPercent(std::uint32_t elapsedMs, int durationMs, bool cancelled) noexcept;

} // namespace drovane
