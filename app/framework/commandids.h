// Command ids of the program's own commands that the framework posts or handles. The window framework's
// standard commands (File New, File Open, About, the recent files) are in platform/qt/frameworkids.h.
#pragma once

namespace drovane {

inline constexpr unsigned kIdCommSettings = 18772; // communication settings, posted by a plain start

} // namespace drovane
