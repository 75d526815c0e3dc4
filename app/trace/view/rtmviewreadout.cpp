// The values under the trace view's cursors, converted with each source's formula, written into the
// measure panel; the channel's conversion goes into the .WVF header with them.
#include "ids/stringids.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/scope/tracetables.h"
#include "trace/view/graphpanel.h"
#include "trace/view/measurepanel.h"
#include "trace/view/rtmview.h"
#include "trace/view/tracecursor.h"
#include "trace/view/tracepanelrules.h"

#include <QLineEdit>
#include <QScrollBar>

using namespace drovane;

namespace {

using FloatGetter = float (CWavomat::*)() const;
using LongGetter = std::int32_t (CWavomat::*)() const;

// These tables let a loop over channels call the plot's numbered getters. The index is the
// zero-based channel, so entry 0 must stay the getter for channel 1, and a table must have an
// entry for each channel index its callers let through.
constexpr std::array<FloatGetter, 4> kLevelA{&CWavomat::GetYkY1CsYDat, &CWavomat::GetYkY2CsYDat,
                                             &CWavomat::GetYkY3CsYDat, &CWavomat::GetYkY4CsYDat};
constexpr std::array<FloatGetter, 4> kLevelB{&CWavomat::GetYkY1CsYDatB, &CWavomat::GetYkY2CsYDatB,
                                             &CWavomat::GetYkY3CsYDatB, &CWavomat::GetYkY4CsYDatB};
constexpr std::array<FloatGetter, 4> kDataMax{&CWavomat::GetCh1DataMax, &CWavomat::GetCh2DataMax,
                                              &CWavomat::GetCh3DataMax, &CWavomat::GetCh4DataMax};
constexpr std::array<FloatGetter, 4> kDataMin{&CWavomat::GetCh1DataMin, &CWavomat::GetCh2DataMin,
                                              &CWavomat::GetCh3DataMin, &CWavomat::GetCh4DataMin};
// One entry for each trace channel, analog or digital, since plotBias accepts indexes up to
// kTraceChannels - 1.
constexpr std::array<LongGetter, 8> kBias{&CWavomat::GetY1Bias, &CWavomat::GetY2Bias, &CWavomat::GetY3Bias,
                                          &CWavomat::GetY4Bias, &CWavomat::GetY5Bias, &CWavomat::GetY6Bias,
                                          &CWavomat::GetY7Bias, &CWavomat::GetY8Bias};

// A level read-out out of the channel's measured range.
constexpr std::string_view kOver = "over";
// Bit tested in a sample's status word. When it is set, the read-out shows "-" in place of the
// value.
constexpr std::uint16_t kUndelivered = 0x0001;

// A formed read-out: its text and unit.
struct Readout {
    std::string text;
    // Digital read-outs leave this at 0, because FormatDigitalValue fills in the text alone.
    int unit = 0;
};

// The conversion of analog channel c's source and its unit; nullopt when the catalogue lacks the source
// or its formula converts nothing.
std::optional<std::pair<ChannelConversion, int>> sourceConversion(const TracePlotSetup& plot, int c) {
    if (c < 0 || c >= kTraceAnalogChannels) {
        return std::nullopt;
    }
    const auto source = plot.analogSource(c);
    if (!source) {
        return std::nullopt;
    }
    const auto conversion = channelConversion(source->formula, source->nSign);
    if (!conversion) {
        return std::nullopt;
    }
    return std::pair{*conversion, static_cast<int>(source->nUnitNo)};
}

// Writes the conversion into the shared trace context's header. The offset is always set to 0, so
// gain and decimals alone describe the channel there.
void storeConversion(int c, const ChannelConversion& conversion) {
    WvfHeader& header = traceContext().wvfHeader;
    header.gain[static_cast<std::size_t>(c)] = conversion.gain;
    header.offset[static_cast<std::size_t>(c)] = 0.0F;
    header.decimals[static_cast<std::size_t>(c)] = conversion.word;
}

} // namespace

// Looks the conversion up once and keeps it per channel until the catalogue, nmax, type index or
// source changes. A failed lookup is kept too, as an empty result, so a channel without a
// conversion isn't searched again on each cursor move. The reference points into the cache, and a
// later call for the same channel may change what it refers to. Anything new that the conversion
// comes to depend on must join the key and the comparison below.
const std::optional<std::pair<ChannelConversion, int>>& CRtmView::channelConversionOf(int c) {
    static const std::optional<std::pair<ChannelConversion, int>> none;
    if (c < 0 || c >= kTraceAnalogChannels) {
        return none;
    }
    const auto i = static_cast<std::size_t>(c);
    const TraceSettings& settings = traceContext().settings;
    const CachedConversion key{
        plot_.analogCatalog, plot_.nmax, settings.nTypeIndex[i], settings.bySource[i], {}};
    std::optional<CachedConversion>& cached = conversions_[i];
    if (!cached || cached->catalog != key.catalog || cached->nmax != key.nmax ||
        cached->typeIndex != key.typeIndex || cached->source != key.source) {
        // The key goes in first with an empty result, which the lookup then fills.
        cached = key;
        cached->found = sourceConversion(plot_, c);
    }
    return cached->found;
}

// Returns 0 and leaves the header as it was when the channel has no conversion.
int CRtmView::StoreChannelConversion(int c) {
    const auto& found = channelConversionOf(c);
    if (!found) {
        return 0;
    }
    storeConversion(c, found->first);
    return 1;
}

// On a return of 0 the caller's text and unit are unchanged.
int CRtmView::FormatLevelValue(int c, float raw, std::string& text, int& unit) {
    const auto& found = channelConversionOf(c);
    if (!found) {
        return 0;
    }
    const auto formed = convertedText(found->first, raw);
    // Stored before the text is checked, so the header gets the channel's conversion even when
    // this value can't be formed.
    storeConversion(c, found->first);
    if (!formed) {
        return 0;
    }
    text = std::move(*formed);
    unit = found->second;
    return 1;
}

// Converts sample i of analog channel c. A negative i is refused, which UpdateCursorReadouts
// relies on when it has no valid sample period.
int CRtmView::FormatAnalogValue(int c, int i, std::string& text, int& unit) {
    const TraceAreas& areas = traceContext().areas;
    if (c < 0 || c >= kTraceAnalogChannels || i < 0 || static_cast<std::uint32_t>(i) >= areas.sampleCount()) {
        return 0;
    }
    const std::int32_t* samples = areas.a.channels[static_cast<std::size_t>(c)];
    if (samples == nullptr || FormatLevelValue(c, static_cast<float>(samples[i]), text, unit) == 0) {
        return 0;
    }
    // The dash replaces the text after the conversion, so the unit and the header entry are still
    // set.
    if (plot_.statusBuffer != nullptr && (plot_.statusBuffer[i] & kUndelivered) != 0) {
        text = "-";
    }
    return 1;
}

int CRtmView::FormatDigitalValue(int j, int i, std::string& text) {
    const TraceContext& context = traceContext();
    const TraceBitArea& area = context.areas.b;
    if (j < 0 || j >= kTraceChannels || i < 0 || static_cast<std::uint32_t>(i) >= area.count) {
        return 0;
    }
    const std::uint8_t* bits = area.bits[static_cast<std::size_t>(j)];
    // A channel without a bit array reads as level 0.
    const std::uint8_t level = bits != nullptr ? bits[i] : 0;
    // Unlike the analog read-out, the status word counts here in mode 0 only.
    if (context.settings.nMode == 0 && plot_.statusBuffer != nullptr &&
        (plot_.statusBuffer[i] & kUndelivered) != 0) {
        text = "-";
    } else {
        // The texts are stored high level first: level 1 takes entry 0, any other level entry 1.
        text = bitTexts_[level == 1 ? 0 : 1];
    }
    return 1;
}

std::int16_t CRtmView::plotBias(int c) {
    return c >= 0 && c < kTraceChannels
               ? static_cast<std::int16_t>((m_wndPlot.*kBias[static_cast<std::size_t>(c)])())
               : 0;
}

// The colour is held both by the view and in the plot setup, and the two must change together.
void CRtmView::setBackColor(std::int32_t color) {
    m_nBackColor = color;
    plot_.backColor = color;
}

// On the time axis index is a sample number, otherwise a position of the vertical cursor bar. With
// show other than 1 the rows in use are still written, but blank, and the cursor box still gets
// its number. Returns 1 when the rows were written, and 0 when there are no samples, no panel or
// the index is out of range.
int CRtmView::UpdateCursorReadouts(int index, int show) {
    TraceContext& context = traceContext();
    CRtmMeasure* const measure = m_pMeasurePanel;
    if (!context.areas.hasSamples()) {
        cursorTimeBox_->setText(QStringLiteral("0"));
        return 0;
    }
    if (measure == nullptr) {
        return 0;
    }
    const TraceSettings& settings = context.settings;
    // Analog rows come first and digital rows get what is left, which keeps row numbers inside the
    // array. With 8 channels, 3 analog and 7 digital set, the digital count becomes 5.
    const int analogCount = std::clamp<int>(settings.nAnalogCount, 0, kTraceAnalogChannels);
    const int digitalCount = std::clamp<int>(settings.nDigitalCount, 0, kTraceChannels - analogCount);
    const int selection = measure->selection;
    const bool shown = show == 1;
    // The rows are gathered first, each starting empty, and each box is written once at the end.
    struct Row {
        std::array<std::string, 3> texts;
        int unit = -1;
        bool touched = false;
    };
    std::array<Row, kTraceChannels> rows;
    // Column 0 is cursor A, 1 is cursor B and 2 their difference. A missing value leaves its box
    // blank, and the last value put decides the row's unit.
    const auto put = [&rows, shown](int column, int row, std::optional<Readout>&& value) {
        if (!shown || !value) {
            return;
        }
        Row& r = rows[static_cast<std::size_t>(row)];
        r.texts[static_cast<std::size_t>(column)] = std::move(value->text);
        r.unit = value->unit;
    };
    const auto emptyRow = [&rows](int row) { rows[static_cast<std::size_t>(row)].touched = true; };
    const auto flush = [&rows, measure] {
        for (int row = 0; row < kTraceChannels; ++row) {
            const Row& r = rows[static_cast<std::size_t>(row)];
            // Rows past the channels in use are not written and keep what the panel shows.
            if (r.touched) {
                measure->SetRow(row, r.texts, r.unit);
            }
        }
    };
    // The three times, blank unless set below, also written once: a box set twice is laid out twice.
    std::array<std::string, 3> times;
    const auto writeTimes = [&times, measure] {
        for (int t = 0; t < 3; ++t) {
            measure->SetTime(t, times[static_cast<std::size_t>(t)]);
        }
    };

    if (measure->axis == kTimeAxis) {
        // An index outside the samples blanks the times but leaves the rows and the cursor box
        // alone.
        if (index < 0 || static_cast<std::uint32_t>(index) >= context.areas.sampleCount()) {
            writeTimes();
            return 0;
        }
        const int period = context.shownSamplePeriodMs();
        // The cursors' own times are read out only when both cursors are.
        const bool both = selection == kCursorBoth;
        const std::int32_t a = both ? m_wndPlot.GetCursolXdat() : 0;
        const std::int32_t b = both ? m_wndPlot.GetCursolXdatB() : 0;
        if (shown) {
            if (both) {
                // Widened before subtracting, so two 32-bit times far apart can't overflow.
                times = {plat::formatInt(a), plat::formatInt(b),
                         plat::formatInt(static_cast<long long>(b) - a)};
            } else if (selection >= 0 && selection < 3) {
                // With a single cursor the selection number also serves as the box index. A period
                // of 20 ms and index 5 give 100.
                times[static_cast<std::size_t>(selection)] =
                    plat::formatInt(static_cast<long long>(period) * index);
            }
        }
        // Turns cursor times back into sample numbers: with a period of 20, times 100 and 260 give
        // samples 5 and 13. Without a positive period, -1 makes both lookups fail and avoids
        // dividing by zero.
        const int ia = period > 0 ? a / period : -1;
        const int ib = period > 0 ? b / period : -1;
        for (int c = 0; c < analogCount; ++c) {
            emptyRow(c);
            const auto at = [this, c](int i) -> std::optional<Readout> {
                Readout r;
                return FormatAnalogValue(c, i, r.text, r.unit) != 0 ? std::optional(r) : std::nullopt;
            };
            if (selection != kCursorBoth) {
                put(selection, c, at(index));
                continue;
            }
            auto ta = at(ia);
            auto tb = at(ib);
            std::optional<Readout> diff;
            if (ta && tb) {
                // The difference is taken from the two formed texts, and must be taken before they
                // are moved into the row below.
                if (auto text = differenceText(ta->text, tb->text)) {
                    diff = Readout{std::move(*text), tb->unit};
                }
            }
            put(0, c, std::move(ta));
            put(1, c, std::move(tb));
            put(2, c, std::move(diff));
        }
        for (int j = 0; j < digitalCount; ++j) {
            const int row = analogCount + j;
            emptyRow(row);
            const auto at = [this, j](int i) -> std::optional<Readout> {
                Readout r;
                return FormatDigitalValue(j, i, r.text) != 0 ? std::optional(r) : std::nullopt;
            };
            if (selection != kCursorBoth) {
                put(selection, row, at(index));
            } else {
                put(0, row, at(ia));
                // Digital channels have no difference, so the third box stays blank.
                put(1, row, at(ib));
            }
        }
        writeTimes();
        flush();
        cursorTimeBox_->setText(
            QString::fromStdString(plat::formatInt(static_cast<long long>(period) * index)));
        return 1;
    }

    writeTimes();
    // The bar's maximum, set in Layout, is itself out of range. The times are already blank by
    // now, while the rows stay as they were.
    if (index < 0 || index >= m_wndCursorScrollV->maximum()) {
        return 0;
    }
    for (int c = 0; c < analogCount; ++c) {
        emptyRow(c);
        const auto i = static_cast<std::size_t>(c);
        const float a = (m_wndPlot.*kLevelA[i])();
        const float b = (m_wndPlot.*kLevelB[i])();
        const float most = (m_wndPlot.*kDataMax[i])();
        const float least = (m_wndPlot.*kDataMin[i])();
        const auto inRange = [most, least](float v) { return least <= v && v <= most; };
        const auto level = [this, c](float v, bool within) -> std::optional<Readout> {
            Readout r;
            if (FormatLevelValue(c, v, r.text, r.unit) == 0) {
                return std::nullopt;
            }
            if (!within) {
                // Replaces the text only after the conversion succeeded: a channel without one
                // shows a blank box, not this word.
                r.text = kOver;
            }
            return r;
        };
        if (selection != kCursorB) {
            put(0, c, level(a, inRange(a)));
        }
        if (selection != kCursorA) {
            put(1, c, level(b, inRange(b)));
        }
        if (selection == kCursorBoth) {
            // Here the raw difference is converted, not the two texts. It counts as in range only
            // if both levels do: with data from 0 to 200, levels 100 and 250 give a value for A
            // and "over" for both B and the difference.
            put(2, c, level(b - a, inRange(a) && inRange(b)));
        }
    }
    for (int j = 0; j < digitalCount; ++j) {
        // Digital channels have no level to read, so their rows are only cleared.
        emptyRow(analogCount + j);
    }
    flush();
    // On this axis the box shows the bar position itself, with no conversion.
    cursorTimeBox_->setText(QString::fromStdString(plat::formatInt(index)));
    return 1;
}
