#include "trace/files/wvffile.h"

#include "platform/lebytes.h"
#include "trace/scope/tracetables.h"
#include "trace/settings/tracesettingsrules.h"

#include <algorithm>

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
        const std::int64_t period = samplePeriodMs(live.nPeriodCode);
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
    WvfHeaderRead read;
    if (bytes.size() < kWvfHeaderSize) {
        read.error = WvfReadError::Short;
        return read;
    }
    const WvfHeaderDecode decoded = decodeWvfHeader(bytes);
    read.header = decoded.header;
    const TraceSettings& settings = read.header.settings;
    if (decoded.textCut || countsClash(settings) || settings.nAnalogCount < 0 || settings.nDigitalCount < 0 ||
        !isPeriodCode(settings.nPeriodCode)) {
        read.error = WvfReadError::Damaged;
    } else if (read.header.sampleCount > roomSamples) {
        read.error = WvfReadError::TooMany;
    } else if ((bytes.size() - kWvfHeaderSize) / wvfBytesPerSample(settings) < read.header.sampleCount) {
        read.error = WvfReadError::Short;
    }
    return read;
}

void copyWvfSamples(std::span<const std::uint8_t> bytes, const WvfHeader& header,
                    const WvfSampleTarget& target) {
    const auto present = wvfStoredColumns(header.settings);
    // The stored columns in file order, with where each goes (nullptr: skipped).
    std::array<std::int32_t*, kWvfColumns> order{};
    std::size_t stored = 0;
    for (std::size_t c = 0; c < present.size(); ++c) {
        if (present[c]) {
            order[stored++] = target.columns[c];
        }
    }
    const std::size_t count = header.sampleCount;
    std::size_t at = kWvfHeaderSize;
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t k = 0; k < stored; ++k, at += kSampleBytes) {
            if (order[k] != nullptr) {
                order[k][i] = le::load<std::int32_t>(bytes, at);
            }
        }
    }
    for (std::size_t i = 0; i < count && target.status != nullptr; ++i) {
        target.status[i] = le::load<std::uint16_t>(bytes, at + i * kStatusBytes);
    }
}

} // namespace drovane
