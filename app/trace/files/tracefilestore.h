// The trace document's files without windows: a .WVF written from the sample areas and the header, and
// a .WVF read back into the trace library's areas. The document asks and shows; these only act and report.
#pragma once

#include "trace/acquisition/tracecontext.h"
#include "trace/files/wvffile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace drovane {

// Samples of the trace on show: the first digital area's count with digital channels, else the analog
// area's.
[[nodiscard]] std::uint32_t traceFullCount(const TraceContext& trace) noexcept;

enum class TraceStoreResult {
    Stored,
    NothingToStore, // no samples, or a window that starts past the last sample
    Cancelled,      // the window-only question was answered with Cancel
    WriteFailed,    // the old file, if any, is whole
};

// Writes the trace to path through an atomic replace. confirmWindowOnly is asked before anything is
// touched when only the visible window is stored; false cancels. The header in memory keeps its count
// and trigger point; bTraceModified is cleared once the file is written.
[[nodiscard]] TraceStoreResult storeTraceFile(TraceContext& trace, const std::filesystem::path& path,
                                              const std::function<bool()>& confirmWindowOnly);

enum class TraceLoadResult {
    Loaded,
    Unreadable,   // the file cannot be read
    Damaged,      // short, or a header the trace cannot work with
    TooMany,      // more samples than the area holds
    NoSampleArea, // the trace library could not allocate the sample area
    NoStatusArea, // nor the status buffer
};

struct TraceLoad {
    TraceLoadResult result = TraceLoadResult::Unreadable;
    std::uint32_t fileSamples = 0; // the count the file's header gives
    std::uint32_t roomSamples = 0; // what the area holds
};

// Reads a .WVF file into the trace library's areas. Header and settings are read and checked first: a
// file refused there changes nothing. When the library cannot allocate, the areas are left empty and
// the header's count 0, the rest of the trace as it was. On success the header, the live settings and
// the edit copy are the file's, the digital bits separated, bTraceModified cleared and the print
// information set (file name, timeStampFormat applied to the file's time, graph and trigger texts).
[[nodiscard]] TraceLoad loadTraceFile(TraceContext& trace, const std::filesystem::path& path,
                                      std::int32_t areaBytes, const std::string& timeStampFormat);

// The print information of the trace on show (kind 1): the graph's span and period texts and each
// channel's trigger information.
void setTracePrintInfo(const TraceContext& trace);

// The modification time of a file as strftime formats it with format, at most 22 bytes, cut on a
// character boundary; empty when the time cannot be had.
[[nodiscard]] std::string fileTimeStamp(const std::filesystem::path& path, const std::string& format);

} // namespace drovane
