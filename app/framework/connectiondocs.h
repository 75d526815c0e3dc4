// Which open documents keep the connections from changing: every document of the six types that use a
// drive, and the trace and alarm-history ones that hold the link while they are open.
#pragma once

#include "settings/filenames.h"

#include <array>
#include <span>
#include <string_view>

namespace drovane {

inline constexpr std::array<std::string_view, 6> kConnectionDocumentTypes = {
    docext::kParameter, docext::kTrace,    docext::kHim,
    docext::kMonitor,   docext::kTrialRun, docext::kMultiMonitor};

// Whether a document of a template with one of the extensions is open; an extension without a template
// has none.
[[nodiscard]] bool isDocumentOpen(std::span<const std::string_view> extensions);
[[nodiscard]] inline bool isDocumentOpen(std::initializer_list<std::string_view> extensions) {
    return isDocumentOpen(std::span<const std::string_view>(extensions.begin(), extensions.size()));
}

} // namespace drovane
