/*
 * Makes the decisions of list, combo and progress controls without touching a widget. The
 * functions are independent of each other and keep no state: the caller passes in what they need,
 * such as the repeat count, which listArrowKey returns updated for the next key down.
 */
#include "ui/controls/sparecontrolrules.h"

#include "kestrom/paramset.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr int kCountRestartAbove = 1000;
constexpr int kCountRestartAt = 11;
constexpr int kLeastDurationMs = 100;
constexpr int kPollShare = 40;
constexpr int kLeastPollMs = 100;
constexpr int kTimeoutFactor = 2;
constexpr int kPercent = 100;
const QString kEllipsis = QStringLiteral("...");

} // namespace

ListKeyOutcome listArrowKey(int count, int current, int itemCount, bool down) noexcept {
    // Keeps the count bounded while a key stays down. It restarts above the single steps, so
    // jumping goes on: 1001 becomes 11 and then 12.
    if (count > kCountRestartAbove) {
        count = kCountRestartAt;
    }
    ++count;
    if (count <= kListKeySingleSteps) {
        return {count, std::nullopt};
    }
    // An empty list gives 0 here, not -1.
    const int last = std::max(itemCount - 1, 0);
    // With 20 items, Down at item 5 jumps to 13; the next one would reach 21, so it stops at 19
    // and the count returns to 0.
    const int target = down ? current + kListKeyJump : current - kListKeyJump;
    if (target > last) {
        return {0, last};
    }
    if (target < 0) {
        return {0, 0};
    }
    return {count, target};
}

QString fitText(const QString& text, int width, const std::function<int(const QString&)>& measure,
                int margin) {
    if (measure(text) + margin <= width) {
        return text;
    }
    // A character outside the basic plane is two UTF-16 units: it goes, or stays, whole.
    const auto lastCharacter = [](const QString& s) -> qsizetype {
        return s.size() >= 2 && s.back().isLowSurrogate() && s[s.size() - 2].isHighSurrogate() ? 2 : 1;
    };
    const int ellipsis = measure(kEllipsis);
    QString cut = text;
    // With characters 10 wide, an ellipsis of 30, margin 4 and width 80, four characters stay, as
    // 40 + 34 fits and 50 + 34 does not. The size test stops at the last character even if that is
    // still too wide.
    while (cut.size() > lastCharacter(cut) && measure(cut) + ellipsis + margin > width) {
        cut.chop(lastCharacter(cut));
    }
    return cut + kEllipsis;
}

ColumnAlign listColumnAlign(int column) noexcept {
    constexpr ColumnAlign kAlign[] = {ColumnAlign::Left,   ColumnAlign::Center, ColumnAlign::Left,
                                      ColumnAlign::Right,  ColumnAlign::Left,   ColumnAlign::Right,
                                      ColumnAlign::Center, ColumnAlign::Center};
    // The bound follows the table's size; a negative column is left-aligned too.
    return column >= 0 && column < static_cast<int>(std::size(kAlign)) ? kAlign[column] : ColumnAlign::Left;
}

bool listValueInBlue(const SPrdFnc_Data* record, bool selected) noexcept {
    // The null test must come first. The values are compared exactly, so a record set back to its
    // reference value loses the blue.
    return record != nullptr && !selected && record->bChanged != 0 && record->dValue != record->dRefValue;
}

std::optional<std::vector<int>> comboTabStops(int count, std::span<const int> stops) {
    // Refused before the cast, which would turn a negative count into a huge one and take all the
    // stops. A count of 0 gives an empty vector instead.
    if (count < 0) {
        return std::nullopt;
    }
    const auto taken = std::min(static_cast<std::size_t>(count), stops.size());
    return std::vector<int>(stops.begin(), stops.begin() + static_cast<std::ptrdiff_t>(taken));
}

SimpleProgressTimes simpleProgressTimes(int durationMs) noexcept {
    const int duration = std::max(durationMs, kLeastDurationMs);
    // 10000 ms gives a poll of 250 and a time-out of 20000; 2000 ms would give a poll of 50, which
    // is raised to 100.
    return {duration, std::max(duration / kPollShare, kLeastPollMs), duration * kTimeoutFactor};
}

int simpleProgressPercent(std::uint32_t elapsedMs, int durationMs, bool cancelled) noexcept {
    if (cancelled) {
        return kSimpleProgressCancelled;
    }
    const auto duration = static_cast<std::uint64_t>(std::max(durationMs, 1));
    // Multiplied in 64 bits, since 50000000 ms times 100 no longer fits in 32. The division
    // truncates: 1500 of 4000 ms is 37.
    const std::uint64_t percent = std::uint64_t{elapsedMs} * kPercent / duration;
    return static_cast<int>(std::min<std::uint64_t>(percent, kPercent));
}

} // namespace drovane
