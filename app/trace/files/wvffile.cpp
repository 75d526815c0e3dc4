#include "trace/files/wvffile.h"

#include "platform/lebytes.h"
#include "trace/scope/tracetables.h"
#include "trace/settings/tracesettingsrules.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <istream>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace drovane {

namespace {

namespace le = plat::le;

constexpr std::size_t kSampleBytes = 4;
constexpr std::size_t kStatusBytes = 2;
constexpr int kStoredMaxDecimals = 6;

void appendLe(std::string& out, std::uint32_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
    }
}

// Rows are gathered a block at a time: the block's rows stay in the cache while each column takes its
// samples from them in one plain loop.
constexpr std::size_t kRowBlock = 1024;

// From this many samples on, a load writes its columns past the cache: a trace this long does not stay in
// it anyway, and a plain store would first read every line of the column it overwrites.
constexpr std::size_t kStreamFromSamples = std::size_t{64} * 1024;

#if defined(__SSE2__)
constexpr std::size_t kStreamBytes = sizeof(__m128i);
constexpr std::size_t kStreamSamples = kStreamBytes / kSampleBytes;
#endif

template <std::size_t Stride>
std::int32_t sampleAt(const std::uint8_t* samples, std::size_t i) noexcept {
    return le::load<std::int32_t>(std::span(samples + i * Stride * kSampleBytes, kSampleBytes), 0);
}

// Samples `Stride` apart, n of them, into column; the column never overlaps the file's bytes. Streamed,
// the column's lines are written whole without being read first.
template <std::size_t Stride>
void gatherColumn(const std::uint8_t* __restrict samples, std::size_t n, std::int32_t* __restrict column,
                  bool stream) noexcept {
    std::size_t i = 0;
#if defined(__SSE2__)
    if (stream && std::endian::native == std::endian::little) {
        const std::size_t head = (kStreamBytes - reinterpret_cast<std::uintptr_t>(column) % kStreamBytes) %
                                 kStreamBytes / kSampleBytes;
        for (; i < std::min(head, n); ++i) {
            column[i] = sampleAt<Stride>(samples, i);
        }
        for (; i + kStreamSamples <= n; i += kStreamSamples) {
            const __m128i four =
                _mm_setr_epi32(sampleAt<Stride>(samples, i), sampleAt<Stride>(samples, i + 1),
                               sampleAt<Stride>(samples, i + 2), sampleAt<Stride>(samples, i + 3));
            _mm_stream_si128(reinterpret_cast<__m128i*>(column + i), four);
        }
    }
#else
    static_cast<void>(stream);
#endif
    for (; i < n; ++i) {
        column[i] = sampleAt<Stride>(samples, i);
    }
}

// Rows of four samples into four columns of one alignment, streamed four rows at a time: the rows' 4 x 4
// samples are turned in registers, and each column takes its four at once. Returns the rows done, none
// when the columns do not fit that form.
std::size_t streamFourColumns(const std::uint8_t* rows, std::size_t count,
                              const std::array<std::int32_t*, kWvfColumns>& order) noexcept {
    std::size_t i = 0;
#if defined(__SSE2__)
    if constexpr (std::endian::native == std::endian::little) {
        const auto offset = [](const std::int32_t* column) {
            return reinterpret_cast<std::uintptr_t>(column) % kStreamBytes;
        };
        if (std::any_of(order.begin(), order.end(), [&](const std::int32_t* column) {
                return column == nullptr || offset(column) != offset(order[0]);
            })) {
            return 0;
        }
        const std::size_t head =
            std::min((kStreamBytes - offset(order[0])) % kStreamBytes / kSampleBytes, count);
        for (; i < head; ++i) {
            for (std::size_t k = 0; k < order.size(); ++k) {
                order[k][i] = sampleAt<kWvfColumns>(rows + k * kSampleBytes, i);
            }
        }
        for (; i + kStreamSamples <= count; i += kStreamSamples) {
            const auto row = [&](std::size_t r) {
                return _mm_loadu_si128(
                    reinterpret_cast<const __m128i*>(rows + (i + r) * kWvfColumns * kSampleBytes));
            };
            const __m128i r0 = row(0);
            const __m128i r1 = row(1);
            const __m128i r2 = row(2);
            const __m128i r3 = row(3);
            // Columns 0 and 1, then 2 and 3, of rows 0 and 1, and of rows 2 and 3.
            const __m128i low01 = _mm_unpacklo_epi32(r0, r1);
            const __m128i low23 = _mm_unpacklo_epi32(r2, r3);
            const __m128i high01 = _mm_unpackhi_epi32(r0, r1);
            const __m128i high23 = _mm_unpackhi_epi32(r2, r3);
            const auto put = [&](std::size_t k, __m128i four) {
                _mm_stream_si128(reinterpret_cast<__m128i*>(order[k] + i), four);
            };
            put(0, _mm_unpacklo_epi64(low01, low23));
            put(1, _mm_unpackhi_epi64(low01, low23));
            put(2, _mm_unpacklo_epi64(high01, high23));
            put(3, _mm_unpackhi_epi64(high01, high23));
        }
    }
#else
    static_cast<void>(rows);
    static_cast<void>(count);
    static_cast<void>(order);
#endif
    return i;
}

// count rows of Stride samples into the columns of order (nullptr: skipped).
template <std::size_t Stride>
void gatherColumns(const std::uint8_t* rows, std::size_t count,
                   const std::array<std::int32_t*, kWvfColumns>& order, bool stream) noexcept {
    std::size_t at = 0;
    if constexpr (Stride == kWvfColumns) {
        at = stream ? streamFourColumns(rows, count, order) : 0;
    }
    for (; at < count; at += kRowBlock) {
        const std::size_t n = std::min(kRowBlock, count - at);
        const std::uint8_t* const block = rows + at * Stride * kSampleBytes;
        for (std::size_t k = 0; k < Stride; ++k) {
            if (order[k] != nullptr) {
                gatherColumn<Stride>(block + k * kSampleBytes, n, order[k] + at, stream);
            }
        }
    }
}

// Makes the streamed stores visible in order with every store after them.
void endStreaming() noexcept {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// What a load reads at once: large enough that the reads cost few calls, small enough for the cache.
constexpr std::size_t kReadChunkBytes = std::size_t{256} * 1024;

[[nodiscard]] bool readExactly(std::istream& in, std::span<std::uint8_t> bytes) {
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<std::size_t>(in.gcount()) == bytes.size();
}

void copyStatusWords(const std::uint8_t* __restrict words, std::size_t count,
                     std::uint16_t* __restrict status) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(status, words, count * kStatusBytes);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            status[i] = le::load<std::uint16_t>(std::span(words + i * kStatusBytes, kStatusBytes), 0);
        }
    }
}

// Copies whole sample rows (the columns, without the status words) into target from row `first` on.
void copyWvfRows(std::span<const std::uint8_t> rows, std::size_t first, const WvfHeader& header,
                 const WvfSampleTarget& target, bool stream) {
    const auto present = wvfStoredColumns(header.settings);
    const std::size_t stored = static_cast<std::size_t>(std::count(present.begin(), present.end(), true));
    if (stored == 0) {
        return;
    }
    // The stored columns in file order, from the first row on (nullptr: skipped).
    std::array<std::int32_t*, kWvfColumns> order{};
    for (std::size_t c = 0, k = 0; c < present.size(); ++c) {
        if (present[c]) {
            order[k++] = target.columns[c] != nullptr ? target.columns[c] + first : nullptr;
        }
    }
    const std::size_t count = rows.size() / (stored * kSampleBytes);
    switch (stored) {
    case 1:
        gatherColumns<1>(rows.data(), count, order, stream);
        break;
    case 2:
        gatherColumns<2>(rows.data(), count, order, stream);
        break;
    case 3:
        gatherColumns<3>(rows.data(), count, order, stream);
        break;
    default:
        gatherColumns<4>(rows.data(), count, order, stream);
        break;
    }
}

} // namespace

std::array<bool, kWvfColumns> wvfStoredColumns(const TraceSettings& settings) noexcept {
    const int analog = settings.nAnalogCount;
    return {analog >= 1, analog >= 2, analog >= 3, analog >= 4 || settings.nDigitalCount >= 1};
}

std::size_t wvfBytesPerSample(const TraceSettings& settings) noexcept {
    const auto columns = wvfStoredColumns(settings);
    return kStatusBytes +
           kSampleBytes * static_cast<std::size_t>(std::count(columns.begin(), columns.end(), true));
}

WvfSavePlan planWvfSave(const WvfHeader& header, const TraceSettings& live,
                        std::uint32_t fullCount) noexcept {
    WvfSavePlan plan;
    plan.stored = header;
    plan.count = fullCount;
    plan.stored.settings.nSaveWindowOnly = live.nSaveWindowOnly;
    if (live.nSaveWindowOnly == 1) {
        plan.windowOnly = true;
        plan.stored.settings.nSaveWindowOnly = 1;
        // The samples' own period: a mode chosen since the capture does not move the window's samples.
        const std::int64_t period =
            header.samplePeriodMs > 0 ? header.samplePeriodMs : samplePeriodMs(live.nPeriodCode);
        const std::int64_t span = timeBaseMs(live.nMode != 0, live.nTimeBaseCode);
        const std::int64_t start = std::max<std::int64_t>(header.windowStartMs, 0) / period;
        if (start >= fullCount) {
            plan.nothingToStore = true;
            plan.count = 0;
            return plan;
        }
        plan.first = static_cast<std::uint32_t>(start);
        plan.count =
            static_cast<std::uint32_t>(std::clamp<std::int64_t>(span / period, 1, fullCount - start));
        if (header.trigKnown != 0) {
            if (header.trigIndex >= plan.first && header.trigIndex - plan.first < plan.count) {
                plan.stored.trigIndex = header.trigIndex - plan.first;
            } else {
                plan.stored.trigKnown = 0;
                plan.stored.trigIndex = 0;
            }
        }
    }
    plan.stored.sampleCount = plan.count;
    return plan;
}

int headerDecimals(const WvfHeader& header, int c) noexcept {
    if (c < 0 || c >= kTraceAnalogChannels) {
        return 0;
    }
    return std::min(header.decimals[static_cast<std::size_t>(c)] & 0x7FFF, kStoredMaxDecimals);
}

std::string encodeWvfFile(const WvfSavePlan& plan, const WvfSampleSource& samples) {
    std::array<std::uint8_t, kWvfHeaderSize> head{};
    encodeWvfHeader(plan.stored, head);
    std::string out(reinterpret_cast<const char*>(head.data()), head.size());
    out.reserve(head.size() + plan.count * wvfBytesPerSample(plan.stored.settings));
    const auto present = wvfStoredColumns(plan.stored.settings);
    const std::uint64_t end = std::uint64_t{plan.first} + plan.count;
    for (std::uint64_t i = plan.first; i < end; ++i) {
        for (int c = 0; c < kWvfColumns; ++c) {
            const std::int32_t* column = samples.columns[static_cast<std::size_t>(c)];
            if (present[static_cast<std::size_t>(c)]) {
                appendLe(out, column != nullptr ? static_cast<std::uint32_t>(column[i]) : 0U, kSampleBytes);
            }
        }
    }
    for (std::uint64_t i = plan.first; i < end; ++i) {
        appendLe(out, samples.status != nullptr ? samples.status[i] : 0U, kStatusBytes);
    }
    return out;
}

WvfHeaderRead readWvfHeader(std::span<const std::uint8_t> bytes, std::uint32_t roomSamples) {
    return readWvfHeader(bytes, bytes.size(), roomSamples);
}

WvfHeaderRead readWvfHeader(std::span<const std::uint8_t> head, std::size_t fileBytes,
                            std::uint32_t roomSamples) {
    WvfHeaderRead read;
    if (head.size() < kWvfHeaderSize || fileBytes < kWvfHeaderSize) {
        read.error = WvfReadError::Short;
        return read;
    }
    const WvfHeaderDecode decoded = decodeWvfHeader(head);
    read.header = decoded.header;
    const TraceSettings& settings = read.header.settings;
    if (decoded.textCut || countsClash(settings) || settings.nAnalogCount < 0 || settings.nDigitalCount < 0 ||
        !isPeriodCode(settings.nPeriodCode)) {
        read.error = WvfReadError::Damaged;
    } else if (read.header.sampleCount > roomSamples) {
        read.error = WvfReadError::TooMany;
    } else if ((fileBytes - kWvfHeaderSize) / wvfBytesPerSample(settings) < read.header.sampleCount) {
        read.error = WvfReadError::Short;
    }
    return read;
}

bool readWvfSamples(std::istream& in, const WvfHeader& header, const WvfSampleTarget& target) {
    const std::size_t count = header.sampleCount;
    const std::size_t rowBytes = wvfBytesPerSample(header.settings) - kStatusBytes;
    // A stretch of rows at a time through a buffer that stays in the cache: no copy of the whole file.
    const std::size_t widest = std::max(rowBytes, kStatusBytes);
    const std::size_t chunkRows = kReadChunkBytes / widest;
    const auto chunk = std::make_unique_for_overwrite<std::uint8_t[]>(chunkRows * widest);
    const bool stream = count >= kStreamFromSamples;
    for (std::size_t first = 0; rowBytes > 0 && first < count; first += chunkRows) {
        const std::span rows(chunk.get(), std::min(chunkRows, count - first) * rowBytes);
        if (!readExactly(in, rows)) {
            endStreaming();
            return false;
        }
        copyWvfRows(rows, first, header, target, stream);
    }
    endStreaming();
    if constexpr (std::endian::native == std::endian::little) {
        // The status words go straight into their buffer.
        if (target.status != nullptr) {
            return readExactly(
                in, std::span(reinterpret_cast<std::uint8_t*>(target.status), count * kStatusBytes));
        }
    }
    for (std::size_t first = 0; first < count; first += chunkRows) {
        const std::span words(chunk.get(), std::min(chunkRows, count - first) * kStatusBytes);
        if (!readExactly(in, words)) {
            return false;
        }
        if (target.status != nullptr) {
            copyStatusWords(words.data(), words.size() / kStatusBytes, target.status + first);
        }
    }
    return true;
}

} // namespace drovane
