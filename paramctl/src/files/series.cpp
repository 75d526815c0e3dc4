/*
 * Translates model kinds to series names and back, and finds the table file of a kind. Both name
 * lookups search kSeries by its stored kinds, whereas tableFileName uses the kind as a position in
 * kTables, so the order of that array matters.
 */
#include "files/series.h"

#include <iterator>

namespace kestrom::files {

namespace {

struct Series {
    int modelKind;
    std::string_view name;
};

constexpr Series kSeries[] = {
    {0, "K4100"}, {1, "K4300"}, {2, "K4200"}, {3, "K4500"},
    {4, "K4400"}, {5, "K6100"}, {6, "K6200"}, {21, "K6300"},
};

// Model kind 6 shares the table of the K6300 series; kind 21 has no table of its own.
constexpr std::string_view kTables[] = {"K4100.fpb", "K4300.fpb", "K4200.fpb", "K4500.fpb",
                                        "K4400.fpb", "K6100.fpb", "K6300.fpb"};

} // namespace

std::string_view seriesName(int modelKind) noexcept {
    for (const auto& s : kSeries) {
        if (s.modelKind == modelKind) {
            return s.name;
        }
    }
    return "OTHER";
}

std::optional<int> modelKindOfSeries(std::string_view name) noexcept {
    for (const auto& s : kSeries) {
        if (s.name == name) {
            return s.modelKind;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> tableFileName(int modelKind) noexcept {
    // Both bounds are checked before indexing: kind 6 gives the last entry, while 7, 21 and -1
    // give nullopt.
    if (modelKind < 0 || modelKind >= static_cast<int>(std::size(kTables))) {
        return std::nullopt;
    }
    return kTables[modelKind];
}

} // namespace kestrom::files
