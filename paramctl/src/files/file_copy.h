// A plain copy of a text file.
#pragma once

#include <filesystem>

namespace kestrom::files {

// Copies src onto dst line by line, every line end written as CR LF; dst is replaced only when the whole
// copy was written. Returns 0, -8 (the same file), -3 (src unreadable or dst not creatable) or -2.
[[nodiscard]] short copyTextFile(const std::filesystem::path& src, const std::filesystem::path& dst);

} // namespace kestrom::files
