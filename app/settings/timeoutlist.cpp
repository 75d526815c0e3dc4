/*
 * Builds the time-out texts and turns such a text back into milliseconds. The selection goes
 * through the parser: timeoutListFor builds the entries, reads each back with timeoutOfEntry until
 * one equals the stored time-out, and keeps its index. Values are therefore not kept in a second
 * table beside the texts.
 */
#include "settings/timeoutlist.h"

#include <algorithm>
#include <charconv>

namespace drovane {

namespace {

// Gives 3 + 10 + 8 + 6 = 27 entries in ascending order of time.
std::vector<std::string> standardEntries() {
    std::vector<std::string> entries = {"100 [ms]", "300 [ms]", "500 [ms]"};
    for (int tenth = 0; tenth <= 9; ++tenth) {
        entries.push_back("1." + std::to_string(tenth) + " [s]");
    }
    for (int seconds = 2; seconds <= 9; ++seconds) {
        entries.push_back(std::to_string(seconds) + ".0 [s]");
    }
    for (int seconds = 10; seconds <= 60; seconds += 10) {
        entries.push_back(std::to_string(seconds) + ".0 [s]");
    }
    return entries;
}

// A run of decimal digits as a number; nullopt when empty, not all digits or too large.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus, so that is refused separately, and it stops quietly at
    // the first other character, so the end must be the end of the text.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || text.front() == '-') {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> timeoutOfEntry(std::string_view entry) {
    constexpr std::string_view kMillis = " [ms]";
    constexpr std::string_view kSeconds = " [s]";
    if (entry.ends_with(kMillis)) {
        return digits(entry.substr(0, entry.size() - kMillis.size()));
    }
    if (!entry.ends_with(kSeconds)) {
        return std::nullopt;
    }
    const std::string_view number = entry.substr(0, entry.size() - kSeconds.size());
    const std::size_t point = number.find('.');
    const auto whole = digits(number.substr(0, point));
    // Keeps the result inside a 32-bit int: 2,000,000 * 1000 + 999 is still below 2,147,483,647.
    if (!whole || *whole > 2'000'000) {
        return std::nullopt;
    }
    int millis = 0;
    if (point != std::string_view::npos) {
        const std::string_view fraction = number.substr(point + 1);
        const auto parts = digits(fraction);
        if (!parts || fraction.size() > 3) {
            return std::nullopt;
        }
        millis = *parts;
        // Pads the fraction to three digits: "25" is read as 25 and becomes 250, "05" is read as 5
        // and becomes 50.
        for (std::size_t i = fraction.size(); i < 3; ++i) {
            millis *= 10;
        }
    }
    return *whole * 1000 + millis;
}

TimeoutList timeoutListFor(int timeoutMs) {
    TimeoutList list{standardEntries(), 0};
    const auto match = std::find_if(list.entries.begin(), list.entries.end(), [&](const std::string& entry) {
        // An entry that does not parse gives nullopt, which equals no number, so it cannot be
        // selected.
        return timeoutOfEntry(entry) == timeoutMs;
    });
    list.selected = match != list.entries.end() ? static_cast<int>(match - list.entries.begin()) : 0;
    return list;
}

} // namespace drovane
