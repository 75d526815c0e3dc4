// What the trace's logic tests share: a program folder of their own, the language texts the logic shows,
// and a recorder of the messages it hands to its sink.
#pragma once

#include "platform/lebytes.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"
#include "trace/acquisition/tracemessages.h"
#include "trace/settings/tracesettings.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tracetest {

class MessageRecorder {
public:
    [[nodiscard]] drovane::TraceMessages sink() {
        return drovane::TraceMessages([this](const std::string& text) { texts.push_back(text); });
    }
    std::vector<std::string> texts;
};

// The language texts the trace's logic shows, with the placeholders of the real ones, so that a test
// sees which message came and with what.
class TraceLanguage : public testsupport::LanguageScope {
public:
    TraceLanguage()
        : LanguageScope({{10845, "station changed"},
                         {14178, "settings file not created"},
                         {14179, "settings repaired"},
                         {14180, "settings not saved"},
                         {14196, "scaling of row %d failed"},
                         {14199, "type of row %d unknown"},
                         {14209, "unit list missing"},
                         {14963, "status 8"},
                         {14000, "r/min"},
                         {14001, "Hz"},
                         {14010, "%"}}) {}
};

inline std::string fileBytes(const drovane::TraceSettings& settings) {
    std::array<std::uint8_t, drovane::kTraceSettingsSize> bytes{};
    drovane::encodeTraceSettings(settings, bytes);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

inline drovane::TraceSettings recordOf(std::string_view bytes) {
    return drovane::decodeTraceSettings(
               std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
        .settings;
}

} // namespace tracetest
