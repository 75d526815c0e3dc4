/*
 * Moves the live trace settings between memory and the settings file, and tells which sampling
 * period fits the samples on show. A load decodes the bytes, puts the record right, writes it back
 * if that was needed, then sets mode and period and copies the result to the edit record. A save
 * encodes the live record and replaces the file. File failures are reported through messages, a
 * missing program folder only through the return value.
 */
#include "trace/acquisition/tracecontext.h"

#include "ids/stringids.h"
#include "platform/atomicfile.h"
#include "platform/lineio.h"
#include "platform/paths.h"
#include "settings/filenames.h"
#include "settings/settings.h"
#include "trace/scope/scopesettings.h"
#include "trace/scope/tracetables.h"
#include "trace/settings/tracesettingsrules.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace drovane {

namespace {

constexpr std::int16_t kLoadedPeriodCode = 7;

// The settings file in the program folder; nullopt when the program folder cannot be told.
std::optional<std::filesystem::path> settingsFilePath() {
    std::array<char, 260> folder{};
    if (GetExeFolder(folder) != 0) {
        return std::nullopt;
    }
    return plat::resolveNoCase(std::filesystem::path(folder.data()), filename::kTraceSettings);
}

bool writeSettingsFile(const std::filesystem::path& file, const TraceSettings& settings) {
    std::array<std::uint8_t, kTraceSettingsSize> bytes{};
    encodeTraceSettings(settings, bytes);
    return plat::writeFileAtomic(file,
                                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

SettingsFileLoad loadSettingsBytes(std::span<const std::uint8_t> bytes, int defaultType) {
    const TraceSettingsDecode decoded = decodeTraceSettings(bytes);
    SettingsFileLoad load{decoded.settings, decoded.textCut};
    // The repair stands left of the || so that it runs even when a cut text has already set
    // putRight.
    load.putRight = putLoadedSettingsRight(load.settings, defaultType).changed() || load.putRight;
    return load;
}

int TraceContext::LoadSettingsFile() {
    const auto file = settingsFilePath();
    if (!file) {
        return 0;
    }
    // Emptied before the file is touched, so a failed load does not leave the previous record
    // live; editSettings keeps its old contents then.
    settings = TraceSettings{};
    const int defaultType = defaultTraceTypeIndex();
    std::error_code error;
    if (!std::filesystem::exists(*file, error)) {
        // Built apart from the live record, which takes the defaults only once the file has been
        // written.
        TraceSettings created;
        applyDefaultSettings(created, defaultType);
        if (!writeSettingsFile(*file, created)) {
            messages.show(kIdsTraceSettingsNoFile);
            return 0;
        }
        settings = created;
        triggerblock::resetToDefaults(triggerBlock);
    } else {
        const auto bytes = plat::readFileBytes(*file);
        if (!bytes) {
            messages.show(kIdsTraceSettingsNoFile);
            return 0;
        }
        const SettingsFileLoad load = loadSettingsBytes(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), defaultType);
        settings = load.settings;
        if (load.putRight) {
            messages.show(kIdsTraceSettingsRepaired);
            // Written back as put right; a failure leaves the old file, which the next load repairs again.
            writeSettingsFile(*file, settings);
        }
    }
    // A trace window starts in real time at the slowest period.
    settings.nMode = 0;
    // Set after the write-back above, so the file keeps its own mode and period until the next
    // save.
    settings.nPeriodCode = kLoadedPeriodCode;
    editSettings = settings;
    return 1;
}

int TraceContext::SaveSettingsFile() {
    const auto file = settingsFilePath();
    if (!file) {
        return 1;
    }
    // The check comes before the write, which the || skips when the file is gone. A failed query
    // counts as gone too.
    std::error_code error;
    // A file deleted while the trace window was open stays deleted.
    if (!std::filesystem::is_regular_file(*file, error) || !writeSettingsFile(*file, settings)) {
        messages.show(kIdsTraceSettingsNotSaved);
        return 0;
    }
    return 1;
}

int TraceContext::shownSamplePeriodMs() const noexcept {
    // A trace that is stopping is not idle yet, so it still gets the live record's period, as does
    // a header whose period is 0.
    if (areas.hasSamples() && areas.traceState == kTraceIdle && wvfHeader.samplePeriodMs > 0) {
        return wvfHeader.samplePeriodMs;
    }
    return samplePeriodMs(settings.nPeriodCode);
}

int TraceContext::SetDefaultSettings() {
    applyDefaultSettings(settings, defaultTraceTypeIndex());
    return 1;
}

TraceContext& traceContext() {
    // Built on the first call, so its use does not depend on the order in which other globals are
    // initialised.
    static TraceContext context;
    return context;
}

} // namespace drovane
