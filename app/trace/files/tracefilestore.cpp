#include "trace/files/tracefilestore.h"

#include "platform/atomicfile.h"
#include "platform/text.h"
#include "sorvin/sorvin.h"
#include "trace/scope/scopesettings.h"
#include "trace/scope/tracetables.h"
#include "trace/settings/tracesettingsrules.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

namespace drovane {

namespace {

constexpr int kLoadedTrace = 1;
constexpr std::int32_t kLoadedAreaKind = 2;
constexpr std::size_t kTimeStampBytes = 22;
constexpr std::size_t kTimeStampRoom = 128;
static_assert(kWvfColumns == kTraceAreaChannels);

void emptyAreas(TraceContext& trace) {
    if (trace.releaseSampleMemory) {
        trace.releaseSampleMemory();
    }
    DeleteIDTraceArea(1, 1);
    trace.areas.a = TraceArea{};
    trace.areas.b = TraceBitArea{};
    trace.areas.c = TraceBitArea{};
    trace.wvfHeader.sampleCount = 0;
}

void describeLoadedArea(TraceArea& area, std::uint32_t count) {
    nameArea(area.name, "R1");
    area.count = count;
    area.first = 0;
    area.last = count > 0 ? count - 1 : 0;
    area.kind = kLoadedAreaKind;
}

std::string msText(int ms) {
    return plat::formatInt(ms) + "[ms]";
}

} // namespace

std::uint32_t traceFullCount(const TraceContext& trace) noexcept {
    return trace.settings.nDigitalCount > 0 ? trace.areas.b.count : trace.areas.a.count;
}

TraceStoreResult storeTraceFile(TraceContext& trace, const std::filesystem::path& path,
                                const std::function<bool()>& confirmWindowOnly) {
    if (trace.wvfHeader.sampleCount == 0) {
        return TraceStoreResult::NothingToStore;
    }
    // The areas never hold fewer samples than their buffers can give: what is stored is cut to both.
    const std::uint32_t full = std::min({traceFullCount(trace), trace.areas.a.count, trace.areas.a.capacity});
    const WvfSavePlan plan = planWvfSave(trace.wvfHeader, trace.settings, full);
    if (plan.nothingToStore || plan.count == 0) {
        return TraceStoreResult::NothingToStore;
    }
    if (plan.windowOnly && confirmWindowOnly && !confirmWindowOnly()) {
        return TraceStoreResult::Cancelled;
    }
    WvfSampleSource source;
    for (std::size_t c = 0; c < source.columns.size(); ++c) {
        source.columns[c] = trace.areas.a.channels[c];
    }
    source.status = getBankBuff();
    const std::string bytes = encodeWvfFile(plan, source);
    if (!plat::writeFileAtomic(path, bytes)) {
        return TraceStoreResult::WriteFailed;
    }
    trace.bTraceModified = 0;
    return TraceStoreResult::Stored;
}

TraceLoad loadTraceFile(TraceContext& trace, const std::filesystem::path& path, std::int32_t areaBytes,
                        const std::string& timeStampFormat) {
    TraceLoad load;
    load.roomSamples = areaBytes > 0 ? static_cast<std::uint32_t>(areaBytes / 4) : 0;
    // The header first; the samples are read from the file straight into the areas further down.
    std::ifstream in(path, std::ios::binary);
    std::error_code sizeError;
    const std::uintmax_t fileBytes = std::filesystem::file_size(path, sizeError);
    if (!in || sizeError) {
        return load;
    }
    std::array<std::uint8_t, kWvfHeaderSize> head{};
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (in.bad()) {
        return load;
    }
    WvfHeaderRead read = readWvfHeader(std::span(head).first(static_cast<std::size_t>(in.gcount())),
                                       static_cast<std::size_t>(fileBytes), load.roomSamples);
    load.fileSamples = read.header.sampleCount;
    switch (read.error) {
    case WvfReadError::None:
        break;
    case WvfReadError::TooMany:
        load.result = TraceLoadResult::TooMany;
        return load;
    case WvfReadError::Short:
    case WvfReadError::Damaged:
        load.result = TraceLoadResult::Damaged;
        return load;
    }
    // Fields a program of another installation may have left out of range are brought back quietly. The
    // others' types are repaired to the first channel's, so one out of range gives way to the default.
    const int firstType = read.header.settings.nTypeIndex[0];
    const bool firstTypeKnown = firstType >= 0 && firstType < kTraceInverterTypes;
    static_cast<void>(
        repairSettings(read.header.settings, firstTypeKnown ? firstType : defaultTraceTypeIndex()));

    if (trace.areas.a.channels[0] != nullptr) {
        emptyAreas(trace);
    }
    trace.areas.a = TraceArea{};
    // The copy below writes the file's samples of its stored columns and its status words once; the
    // library clears only the rest, so no sample is written twice.
    const std::uint32_t count = read.header.sampleCount;
    const auto stored = wvfStoredColumns(read.header.settings);
    std::array<std::uint32_t, kWvfColumns> written{};
    for (std::size_t c = 0; c < written.size(); ++c) {
        written[c] = stored[c] ? count : 0;
    }
    if (GetTraceDataAreaToFill(1, &trace.areas.a, areaBytes, written.data()) == 0) {
        emptyAreas(trace);
        load.result = TraceLoadResult::NoSampleArea;
        return load;
    }
    if (GetBnkStsAreaToFill(areaBytes, count) == 0) {
        emptyAreas(trace);
        load.result = TraceLoadResult::NoStatusArea;
        return load;
    }
    WvfSampleTarget target;
    for (std::size_t c = 0; c < target.columns.size(); ++c) {
        target.columns[c] = trace.areas.a.channels[c];
    }
    target.status = getBankBuff();
    if (!readWvfSamples(in, read.header, target)) {
        // The file ended early: it changed since its size was taken.
        emptyAreas(trace);
        load.result = TraceLoadResult::Damaged;
        return load;
    }
    describeLoadedArea(trace.areas.a, count);

    // The bits are separated before the file's header and settings are taken: a failure leaves the
    // settings as they were, with no samples on show.
    trace.areas.b = TraceBitArea{};
    trace.areas.c = TraceBitArea{};
    if (read.header.settings.nDigitalCount > 0 &&
        TrgDigitalMemSeparation(&trace.areas.a, 4, &trace.areas.b, &trace.areas.c) == 0) {
        emptyAreas(trace);
        load.result = TraceLoadResult::NoSampleArea;
        return load;
    }
    trace.wvfHeader = read.header;
    // The period the samples were taken with, as their settings name it, whatever the header's own word says.
    trace.wvfHeader.samplePeriodMs =
        static_cast<std::int16_t>(samplePeriodMs(read.header.settings.nPeriodCode));
    trace.settings = read.header.settings;
    trace.editSettings = read.header.settings;
    setWaveInfForPrintMcnType(kLoadedTrace, trace.wvfHeader.machineType.c_str());
    trace.bTraceModified = 0;
    setWaveInfForPrintTimeStamp(kLoadedTrace, fileTimeStamp(path, timeStampFormat).c_str());
    setWaveInfForPrintFileName(kLoadedTrace, path.filename().string().c_str());
    setTracePrintInfo(trace);
    load.result = TraceLoadResult::Loaded;
    return load;
}

void setTracePrintInfo(const TraceContext& trace) {
    TraceSettings settings = trace.settings;
    const std::string span = msText(timeBaseOfSettings(settings));
    const std::string period = msText(samplePeriodMs(settings.nPeriodCode));
    setWaveInfForPrintGraph(kLoadedTrace, span.c_str(), period.c_str(), settings.nTrigEdge.data(),
                            settings.nTrigCond.data());
    for (int c = 0; c < kTraceChannels; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const bool analog = c < kTraceAnalogChannels;
        // Condition and mode exist for the four analog channels only; the others have none.
        const int cond = analog ? settings.nTrigCond[i] : 0;
        const int mode = analog ? settings.nTrigMode[i] : 0;
        int level = 0;
        std::string levelText;
        // A real-time trace was taken without a trigger.
        const int source = settings.nMode != 0 ? settings.bTrigSource[i] : 0;
        if (c < settings.nAnalogCount && source != 0) {
            level = settings.nTrigLevelPct[i];
            levelText = formatFixedDecimals(settings.fTrigLevel[i], headerDecimals(trace.wvfHeader, c));
        }
        setWaveInfForPrintTrgInf(kLoadedTrace, c, settings.nChannelKind[i], source, settings.nTrigEdge[i],
                                 cond, mode, settings.nTrigOption, level, levelText.c_str(),
                                 settings.szTrigLevel.c_str());
    }
}

std::string fileTimeStamp(const std::filesystem::path& path, const std::string& format) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error || format.empty()) {
        return {};
    }
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t time = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        return {};
    }
    std::array<char, kTimeStampRoom + 1> text{};
    const std::size_t length = std::strftime(text.data(), kTimeStampRoom, format.c_str(), &local);
    const std::string_view stamp(text.data(), length);
    return std::string(stamp.substr(0, plat::utf8FitLength(stamp, kTimeStampBytes)));
}

} // namespace drovane
