/*
 * Builds the text of a trace's CSV export in memory; writing it to disk is left to the caller.
 * buildTraceCsv puts the description, the settings and the channel headings in front, then adds
 * one row per sample: the time, the scaled analog values and the digital bits. The wording and
 * layout of the headings come from string resources through the TextById it is given. All parts
 * are appended to one CsvText, whose line ends are converted once at the end.
 */
#include "trace/files/tracecsv.h"

#include "ids/stringids.h"
#include "platform/text.h"
#include "trace/files/wvffile.h"
#include "trace/scope/checkedformat.h"
#include "trace/scope/tracetables.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace drovane {

namespace {

using Values = std::vector<FormatValue>;

class CsvText {
public:
    // Only a reference is kept, so the text lookup has to outlive this object.
    explicit CsvText(const TextById& text) : text_(text) {}

    // Adds no line feed of its own: a row ends where the resource text or a raw call supplies one.
    void line(std::uint32_t id, const Values& values = {}) { out_ += fillChecked(text_(id), values); }
    void raw(std::string_view s) { out_ += s; }
    [[nodiscard]] std::string text(std::uint32_t id) const { return text_(id); }

    // Every line feed becomes CR LF, as a file written in text mode has it.
    [[nodiscard]] std::string crlf() const {
        std::string out;
        out.reserve(out_.size() + out_.size() / 16);
        for (std::size_t i = 0; i < out_.size(); ++i) {
            // A line feed that already follows a carriage return is left as it is, so a CR LF from
            // a resource text is not doubled.
            if (out_[i] == '\n' && (i == 0 || out_[i - 1] != '\r')) {
                out += '\r';
            }
            out += out_[i];
        }
        return out;
    }

private:
    const TextById& text_;
    std::string out_;
};

template <class T, std::size_t N>
Values numbers(const std::array<T, N>& values) {
    Values out;
    for (const T& v : values) {
        out.emplace_back(static_cast<std::int64_t>(v));
    }
    return out;
}

// Reduces each value to 0 or 1, so the file tells that a setting is non-zero but not its size: a
// level of -20 is written as 1.
template <class T, std::size_t N>
Values nonZero(const std::array<T, N>& values) {
    Values out;
    for (const T& v : values) {
        out.emplace_back(std::int64_t{v != 0 ? 1 : 0});
    }
    return out;
}

Values one(std::int64_t v) {
    return {FormatValue(v)};
}

void writeDescription(CsvText& csv, const WvfHeader& h) {
    const std::string kind = csv.text(h.kind == 1 ? kIdsTraceTitle : kIdsTraceCsvTriggeredTitle);
    csv.line(kIdsTraceCsvKind, {FormatValue(std::string_view(kind))});
    csv.line(kIdsTraceCsvWord4, one(h.word4 != 0 ? 1 : 0));
    csv.line(kIdsTraceCsvTrigKnown, one(h.trigKnown != 0 ? 1 : 0));
    csv.line(kIdsTraceCsvTrigIndex, one(h.trigIndex));
    csv.line(kIdsTraceCsvTrigChannel, one(h.trigChannel));
    csv.raw("\n");
    csv.line(kIdsTraceCsvAxisHeading);
    csv.line(kIdsTraceCsvXUnit, one(h.xUnit));
    csv.line(kIdsTraceCsvPeriod, one(h.samplePeriodMs));
    csv.line(kIdsTraceCsvSpan, one(h.timeSpanMs));
    csv.line(kIdsTraceCsvSpanTenth, one(h.timeSpanTenthMs));
    csv.raw("\n");
}

void writeSettings(CsvText& csv, const TraceSettings& s) {
    csv.line(kIdsTraceCsvSettingsHeading);
    csv.line(kIdsTraceCsvAnalogCount, one(s.nAnalogCount));
    csv.line(kIdsTraceCsvDigitalCount, one(s.nDigitalCount));
    csv.line(kIdsTraceCsvChannelKind, numbers(s.nChannelKind));
    csv.line(kIdsTraceCsvSource, numbers(s.bySource));
    csv.line(kIdsTraceCsvFileNo, numbers(s.byFileNo));
    csv.line(kIdsTraceCsvTrigSource, nonZero(s.bTrigSource));
    csv.line(kIdsTraceCsvTrigCond, nonZero(s.nTrigCond));
    csv.line(kIdsTraceCsvTrigMode, nonZero(s.nTrigMode));
    csv.line(kIdsTraceCsvTrigLevel, nonZero(s.nTrigLevelPct));
    csv.line(kIdsTraceCsvTrigEdge, nonZero(s.nTrigEdge));
    csv.line(kIdsTraceCsvPeriodCode, one(s.nPeriodCode));
    csv.line(kIdsTraceCsvTrigPosition, one(s.nTrigPosition));
    csv.line(kIdsTraceCsvWindowOnly, one(s.nSaveWindowOnly));
    csv.line(kIdsTraceCsvTimeBase, one(s.nTimeBaseCode));
    csv.line(kIdsTraceCsvAmplitude, numbers(s.nAmplitude));
    csv.line(kIdsTraceCsvBias, numbers(s.nBias));
    csv.raw("\n");
}

// Writes three rows in the same channel order, analog first and digital after: station labels,
// column kinds and channel names. The sample rows rely on this order.
void writeChannels(CsvText& csv, const WvfHeader& h, int analog, int digital) {
    const TraceSettings& s = h.settings;
    csv.line(kIdsTraceCsvDataHeading);
    csv.line(kIdsTraceCsvSampleCount, one(h.sampleCount));
    csv.line(kIdsTraceCsvStationHeading);
    for (int n = 0; n < analog + digital; ++n) {
        csv.line(kIdsTraceCsvStation, {FormatValue(std::int64_t{n + 1}),
                                       FormatValue(s.szStationLabel[static_cast<std::size_t>(n)].view())});
        // A digital channel's station entry gets an extra comma after it.
        if (n >= analog) {
            csv.raw(",");
        }
    }
    csv.raw("\n");
    csv.line(kIdsTraceCsvTimeHeading);
    for (int n = 0; n < analog + digital; ++n) {
        csv.line(n < analog ? kIdsTraceCsvAnalogColumn : kIdsTraceCsvDigitalColumn);
    }
    csv.raw("\n");
    csv.line(kIdsTraceCsvNameHeading);
    for (int n = 0; n < analog + digital; ++n) {
        csv.raw(",");
        csv.raw(s.szChannelName[static_cast<std::size_t>(n)].view());
    }
    csv.raw("\n");
}

// Drops the fraction toward zero and limits the value to the 32-bit range before the cast, which
// would be undefined outside it: -2.7 gives -2, 3e9 gives 2147483647. NaN would pass through the
// clamp, so it is caught first.
std::string int32Text(double value) {
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value)) {
        return "0";
    }
    return plat::formatInt(static_cast<std::int32_t>(std::clamp(std::trunc(value), kMin, kMax)));
}

} // namespace

// Scaling is done in float and only the result is widened. Gain 0.5, offset 1 and raw 7 give 4.5;
// without decimals that is written as 4, cut and not rounded.
std::string csvAnalogValue(float gain, float offset, std::int32_t raw, int decimals) {
    const double value = static_cast<double>(gain * static_cast<float>(raw) + offset);
    return decimals > 0 ? formatFixedDecimals(value, decimals) : int32Text(value);
}

std::string buildTraceCsv(const WvfHeader& header, const TraceCsvSamples& samples, const TextById& text) {
    const TraceSettings& s = header.settings;
    const int analog = std::clamp<int>(s.nAnalogCount, 0, kTraceAnalogChannels);
    // The digital count gets what the analog channels leave, so together they cannot exceed
    // kTraceChannels even when the header holds larger or negative counts.
    const int digital = std::clamp<int>(s.nDigitalCount, 0, kTraceChannels - analog);
    CsvText csv(text);
    writeDescription(csv, header);
    writeSettings(csv, s);
    writeChannels(csv, header, analog, digital);
    for (std::uint32_t k = 0; k < samples.count; ++k) {
        // Multiplied as double, so a long trace stops at the 32-bit limit instead of wrapping.
        // Sample 5 at a period of 2 is written as 10.
        std::string row = int32Text(static_cast<double>(k) * header.samplePeriodMs);
        for (int c = 0; c < analog; ++c) {
            const auto i = static_cast<std::size_t>(c);
            // A channel without samples still gets its column: raw 0 goes through gain and offset
            // here, and a missing digital channel below gives 0.
            const std::int32_t raw = samples.analog[i] != nullptr ? samples.analog[i][k] : 0;
            row += ',';
            row += csvAnalogValue(header.gain[i], header.offset[i], raw, headerDecimals(header, c));
        }
        for (int j = 0; j < digital; ++j) {
            const std::uint8_t* bits = samples.digital[static_cast<std::size_t>(j)];
            row += (bits != nullptr && bits[k] != 0) ? ",1" : ",0";
        }
        row += '\n';
        csv.raw(row);
    }
    return csv.crlf();
}

} // namespace drovane
