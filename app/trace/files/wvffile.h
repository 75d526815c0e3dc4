// The .WVF file: the 1570-byte header, then for each sample the int32 values of the columns its settings
// hold (channels 1..3 as the analog count says, channel 4 for a fourth analog channel or for the digital
// bits), then one uint16 status word per sample. Plain C++: the document writes and reads files through
// it, the fuzz target reads bytes through it.
#pragma once

#include "trace/files/wvfheader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

namespace drovane {

inline constexpr int kWvfColumns = 4;

// Which of the four sample columns a file of these settings stores.
[[nodiscard]] std::array<bool, kWvfColumns> wvfStoredColumns(const TraceSettings& settings) noexcept;
// Bytes of one sample row, status word included.
[[nodiscard]] std::size_t wvfBytesPerSample(const TraceSettings& settings) noexcept;

// What a save stores: the header as written and the stretch of samples.
struct WvfSavePlan {
    WvfHeader stored;            // count, trigger and window flag as the file gets them
    std::uint32_t first = 0;     // first stored sample
    std::uint32_t count = 0;     // samples stored
    bool windowOnly = false;     // the visible window only (asked before writing)
    bool nothingToStore = false; // the window starts past the last sample
};

// Plans the save of a trace of fullCount samples. With the live record's window-only switch the window
// is the visible span from the header's window start, cut at the last sample; a trigger point inside it
// is stored relative to its start, one outside it as not known.
[[nodiscard]] WvfSavePlan planWvfSave(const WvfHeader& header, const TraceSettings& live,
                                      std::uint32_t fullCount) noexcept;

// The samples a save reads: the four column buffers and the status buffer, each holding at least
// first + count entries of the plan. A null buffer stores zeros.
struct WvfSampleSource {
    std::array<const std::int32_t*, kWvfColumns> columns{};
    const std::uint16_t* status = nullptr;
};

// The whole file of a plan.
[[nodiscard]] std::string encodeWvfFile(const WvfSavePlan& plan, const WvfSampleSource& samples);

// The decimals of analog channel c (0..3) from the header's decimals word: bits 0..14, held to 0..6.
[[nodiscard]] int headerDecimals(const WvfHeader& header, int c) noexcept;

enum class WvfReadError {
    None,
    Short,   // fewer bytes than the header and its samples need
    Damaged, // a text without terminator, channel counts that clash, a period code outside its table
    TooMany, // more samples than the area holds
};

struct WvfHeaderRead {
    WvfHeader header;
    WvfReadError error = WvfReadError::None;
};

// Reads and checks the header of a file's bytes against an area of roomSamples samples per column.
[[nodiscard]] WvfHeaderRead readWvfHeader(std::span<const std::uint8_t> bytes, std::uint32_t roomSamples);
// The same for a file of fileBytes bytes of which head holds the first ones, the whole header when the
// file has one.
[[nodiscard]] WvfHeaderRead readWvfHeader(std::span<const std::uint8_t> head, std::size_t fileBytes,
                                          std::uint32_t roomSamples);

// The destination of a load: four column buffers and the status buffer, room for header.sampleCount
// entries each. Columns the file does not store are left alone.
struct WvfSampleTarget {
    std::array<std::int32_t*, kWvfColumns> columns{};
    std::uint16_t* status = nullptr;
};

// Reads the samples of a file whose header readWvfHeader accepted from in, which stands after the
// header, into target; false when the file ends or fails before them.
[[nodiscard]] bool readWvfSamples(std::istream& in, const WvfHeader& header, const WvfSampleTarget& target);

} // namespace drovane
