// Model kinds, the series names that parameter files carry and the table file of each series.
#pragma once

#include <optional>
#include <string_view>

namespace kestrom::files {

// The series name written for a model kind: K4100 (0), K4300 (1), K4200 (2), K4500 (3), K4400 (4),
// K6100 (5), K6200 (6), K6300 (21); "OTHER" for any other kind.
[[nodiscard]] std::string_view seriesName(int modelKind) noexcept;

// The model kind of a series name (exact); nullopt for any other name, "OTHER" included.
[[nodiscard]] std::optional<int> modelKindOfSeries(std::string_view name) noexcept;

// The table file of a model kind: K4100.fpb .. K6100.fpb for 0..5, K6300.fpb for 6; nullopt otherwise.
[[nodiscard]] std::optional<std::string_view> tableFileName(int modelKind) noexcept;

} // namespace kestrom::files
