/*
 * Carries the trace settings, sample buffers and source data over to the CWavomat plot, and brings
 * the plot's own axis adjustment back. A full setup renews the sample memory first, then passes on
 * channels, time axis, buffer handles and scales, and draws last. Smaller entry points push only
 * line styles, scales or a single zoom. AdjustYAxes runs the other way: it lets the plot adjust
 * itself and stores the result in both the live settings and the header's copy. All of them share
 * the context's settings, and analog scales also need the catalog to be set, since a channel
 * without a known source is skipped.
 */
#include "trace/view/traceplotsetup.h"

#include "ids/stringids.h"
#include "platform/index.h"
#include "platform/qt/resourcetext.h"
#include "sorvin/sorvin.h"
#include "trace/scope/tracetables.h"
#include "trace/view/plotrules.h"

#include <algorithm>

namespace drovane {

namespace {

using LongSetter = void (CWavomat::*)(std::int32_t);
using ColorSetter = void (CWavomat::*)(std::uint32_t);
using FloatSetter = void (CWavomat::*)(float);
using FloatGetter = float (CWavomat::*)() const;
using LongGetter = std::int32_t (CWavomat::*)() const;
using TextSetter = void (CWavomat::*)(std::string_view);

// The plot has a separate, numbered method for each channel, so these tables of member pointers
// turn a zero-based index into the right one. The position in a table is the mapping: entry 0 must
// be the method numbered 1. A getter table must keep the same order as its setter table, or values
// read back would land on another channel.
constexpr std::array<LongSetter, 4> kChEnable{&CWavomat::SetCh1Enable, &CWavomat::SetCh2Enable,
                                              &CWavomat::SetCh3Enable, &CWavomat::SetCh4Enable};
constexpr std::array<LongSetter, 4> kShowCh{&CWavomat::SetShowCh1, &CWavomat::SetShowCh2,
                                            &CWavomat::SetShowCh3, &CWavomat::SetShowCh4};
constexpr std::array<LongSetter, 8> kCh4Dch{&CWavomat::SetCh4Dch1Enable, &CWavomat::SetCh4Dch2Enable,
                                            &CWavomat::SetCh4Dch3Enable, &CWavomat::SetCh4Dch4Enable,
                                            &CWavomat::SetCh4Dch5Enable, &CWavomat::SetCh4Dch6Enable,
                                            &CWavomat::SetCh4Dch7Enable, &CWavomat::SetCh4Dch8Enable};
constexpr std::array<LongSetter, 8> kCh3Dch{&CWavomat::SetCh3Dch1Enable, &CWavomat::SetCh3Dch2Enable,
                                            &CWavomat::SetCh3Dch3Enable, &CWavomat::SetCh3Dch4Enable,
                                            &CWavomat::SetCh3Dch5Enable, &CWavomat::SetCh3Dch6Enable,
                                            &CWavomat::SetCh3Dch7Enable, &CWavomat::SetCh3Dch8Enable};
constexpr std::array<LongSetter, 4> kTraceMemCh{&CWavomat::SetTraceMemCh1, &CWavomat::SetTraceMemCh2,
                                                &CWavomat::SetTraceMemCh3, &CWavomat::SetTraceMemCh4};
constexpr std::array<LongSetter, 8> kTraceMemDg{&CWavomat::SetTraceMemDg1, &CWavomat::SetTraceMemDg2,
                                                &CWavomat::SetTraceMemDg3, &CWavomat::SetTraceMemDg4,
                                                &CWavomat::SetTraceMemDg5, &CWavomat::SetTraceMemDg6,
                                                &CWavomat::SetTraceMemDg7, &CWavomat::SetTraceMemDg8};
constexpr std::array<LongSetter, 8> kTraceMemGrg{&CWavomat::SetTraceMemGrg1, &CWavomat::SetTraceMemGrg2,
                                                 &CWavomat::SetTraceMemGrg3, &CWavomat::SetTraceMemGrg4,
                                                 &CWavomat::SetTraceMemGrg5, &CWavomat::SetTraceMemGrg6,
                                                 &CWavomat::SetTraceMemGrg7, &CWavomat::SetTraceMemGrg8};
constexpr std::array<TextSetter, 4> kConv{&CWavomat::SetCH1Conv, &CWavomat::SetCH2Conv, &CWavomat::SetCH3Conv,
                                          &CWavomat::SetCH4Conv};
constexpr std::array<LongSetter, 4> kMemDcl{&CWavomat::SetTraceMem1Dcl, &CWavomat::SetTraceMem2Dcl,
                                            &CWavomat::SetTraceMem3Dcl, &CWavomat::SetTraceMem4Dcl};
constexpr std::array<LongSetter, 4> kYDim{&CWavomat::SetY1Dim, &CWavomat::SetY2Dim, &CWavomat::SetY3Dim,
                                          &CWavomat::SetY4Dim};
constexpr std::array<FloatSetter, 4> kPScaleSet{&CWavomat::SetAxisY1PScale, &CWavomat::SetAxisY2PScale,
                                                &CWavomat::SetAxisY3PScale, &CWavomat::SetAxisY4PScale};
constexpr std::array<FloatSetter, 4> kNScaleSet{&CWavomat::SetAxisY1NScale, &CWavomat::SetAxisY2NScale,
                                                &CWavomat::SetAxisY3NScale, &CWavomat::SetAxisY4NScale};
constexpr std::array<FloatGetter, 4> kPScaleGet{&CWavomat::GetAxisY1PScale, &CWavomat::GetAxisY2PScale,
                                                &CWavomat::GetAxisY3PScale, &CWavomat::GetAxisY4PScale};
constexpr std::array<FloatGetter, 4> kNScaleGet{&CWavomat::GetAxisY1NScale, &CWavomat::GetAxisY2NScale,
                                                &CWavomat::GetAxisY3NScale, &CWavomat::GetAxisY4NScale};
constexpr std::array<LongSetter, 8> kAxisEnable{&CWavomat::SetAxisY1Enable, &CWavomat::SetAxisY2Enable,
                                                &CWavomat::SetAxisY3Enable, &CWavomat::SetAxisY4Enable,
                                                &CWavomat::SetAxisY5Enable, &CWavomat::SetAxisY6Enable,
                                                &CWavomat::SetAxisY7Enable, &CWavomat::SetAxisY8Enable};
constexpr std::array<LongSetter, 8> kBiasSet{&CWavomat::SetY1Bias, &CWavomat::SetY2Bias, &CWavomat::SetY3Bias,
                                             &CWavomat::SetY4Bias, &CWavomat::SetY5Bias, &CWavomat::SetY6Bias,
                                             &CWavomat::SetY7Bias, &CWavomat::SetY8Bias};
constexpr std::array<LongGetter, 8> kBiasGet{&CWavomat::GetY1Bias, &CWavomat::GetY2Bias, &CWavomat::GetY3Bias,
                                             &CWavomat::GetY4Bias, &CWavomat::GetY5Bias, &CWavomat::GetY6Bias,
                                             &CWavomat::GetY7Bias, &CWavomat::GetY8Bias};
constexpr std::array<LongSetter, 8> kAmplitudeSet{&CWavomat::SetY1Amplitude, &CWavomat::SetY2Amplitude,
                                                  &CWavomat::SetY3Amplitude, &CWavomat::SetY4Amplitude,
                                                  &CWavomat::SetY5Amplitude, &CWavomat::SetY6Amplitude,
                                                  &CWavomat::SetY7Amplitude, &CWavomat::SetY8Amplitude};
constexpr std::array<LongGetter, 8> kAmplitudeGet{&CWavomat::GetY1Amplitude, &CWavomat::GetY2Amplitude,
                                                  &CWavomat::GetY3Amplitude, &CWavomat::GetY4Amplitude,
                                                  &CWavomat::GetY5Amplitude, &CWavomat::GetY6Amplitude,
                                                  &CWavomat::GetY7Amplitude, &CWavomat::GetY8Amplitude};
constexpr std::array<LongSetter, 8> kLine{&CWavomat::SetY1Line, &CWavomat::SetY2Line, &CWavomat::SetY3Line,
                                          &CWavomat::SetY4Line, &CWavomat::SetY5Line, &CWavomat::SetY6Line,
                                          &CWavomat::SetY7Line, &CWavomat::SetY8Line};
constexpr std::array<LongSetter, 8> kLineWidth{
    &CWavomat::SetY1LnBor, &CWavomat::SetY2LnBor, &CWavomat::SetY3LnBor, &CWavomat::SetY4LnBor,
    &CWavomat::SetY5LnBor, &CWavomat::SetY6LnBor, &CWavomat::SetY7LnBor, &CWavomat::SetY8LnBor};
constexpr std::array<ColorSetter, 8> kLineColor{
    &CWavomat::SetY1LnCl, &CWavomat::SetY2LnCl, &CWavomat::SetY3LnCl, &CWavomat::SetY4LnCl,
    &CWavomat::SetY5LnCl, &CWavomat::SetY6LnCl, &CWavomat::SetY7LnCl, &CWavomat::SetY8LnCl};

// Conversion to unsigned is modulo 2^32, so a colour stored as a negative number keeps its bit
// pattern.
std::uint32_t colorOf(std::int32_t color) noexcept {
    return static_cast<std::uint32_t>(color);
}

// Kind 1 is an analog channel; the code below treats kind 2 as digital. The range test comes first
// because callers pass the index of every trace channel, and one beyond the analog channels must
// count as not analog whatever its kind says.
bool isAnalog(const TraceSettings& settings, int i) noexcept {
    return i >= 0 && i < kTraceAnalogChannels && settings.nChannelKind[plat::toIndex(i)] == 1;
}

} // namespace

TracePlotSetup::TracePlotSetup(CWavomat& plot, TraceContext& context, CScopeCommon& scope,
                               SampleMemory& memory, TraceRequest& request, TraceMessages messages)
    : plot_(plot), context_(context), scope_(scope), memory_(memory), request_(request),
      messages_(std::move(messages)) {}

// The lookup takes two steps: the channel's type index selects the record set, then the stored
// source, which is a position and not an index, is turned into the index that GetAnalogSource
// needs. No catalog, a channel out of range or an unknown position gives nullopt, and callers must
// then leave the plot's conversion and scales alone.
std::optional<AnalogSourceInfo> TracePlotSetup::analogSource(int i) const {
    const TraceSettings& settings = context_.settings;
    if (analogCatalog == nullptr || i < 0 || i >= kTraceAnalogChannels) {
        return std::nullopt;
    }
    const AnalogSourceRecords& records =
        analogRecordsOf(*analogCatalog, settings.nTypeIndex[plat::toIndex(i)]);
    const auto pick = scope_.GetAnalogByPosition(&records, settings.bySource[plat::toIndex(i)]);
    if (!pick) {
        return std::nullopt;
    }
    return scope_.GetAnalogSource(&records, nmax, pick->index);
}

// n counts from 1 here, while analogSource counts from 0: n = 3 reads entry 2 of the settings. A
// channel that is not digital gives nullopt, which lets UpdateChannelNames call this for unused
// channels too. The pair of file number and bit position is checked before it is used for the
// search.
std::optional<std::string> TracePlotSetup::digitalName(int type, int n) const {
    const TraceSettings& settings = context_.settings;
    if (digitalCatalog == nullptr || n < 1 || n > kTraceChannels ||
        settings.nChannelKind[plat::toIndex(n - 1)] != 2) {
        return std::nullopt;
    }
    const int fileNo = settings.byFileNo[plat::toIndex(n - 1)];
    const int bitPos = settings.bySource[plat::toIndex(n - 1)];
    if (!CScopeCommon::IsDigitalPairValid(fileNo, bitPos)) {
        return std::nullopt;
    }
    const auto found = scope_.FindDigitalName(digitalPartOf(*digitalCatalog, type), fileNo, bitPos);
    if (!found) {
        return std::nullopt;
    }
    return found->name;
}

// Returns the result of the draw, where 0 means success; quiet suppresses the messages but not the
// result. With keepStatusBuffer the status buffer of an earlier call is used again instead of
// fetching one.
int TracePlotSetup::SetupPlot(bool keepStatusBuffer, bool quiet) {
    TraceSettings& settings = context_.settings;
    WvfHeader& header = context_.wvfHeader;
    TraceAreas& areas = context_.areas;
    if (!keepStatusBuffer) {
        statusBuffer = getBankBuff();
    }
    // This has to come before the handles are fetched, because the channel, bit, count and status
    // handles passed to the plot below are all taken from memory_.
    memory_.renew(areas, statusBuffer);

    header.xUnit = 1;
    plot_.SetGrpDim(1);
    plot_.SetDChCh3Enable(0);
    plot_.SetDChCh4Enable(settings.nDigitalCount > 0 ? 1 : 0);
    plot_.SetVisible(1);
    plot_.SetColumCount(settings.nAnalogCount + settings.nDigitalCount);
    plot_.SetAnrgCount(settings.nAnalogCount);
    plot_.SetDigiCount(settings.nDigitalCount);
    plot_.SetGrigeEnable(1);
    plot_.SetDigiPack(0);
    for (int n = 0; n < kTraceAnalogChannels; ++n) {
        (plot_.*kChEnable[plat::toIndex(n)])(isAnalog(settings, n) ? 1 : 0);
    }
    // The value is the channel's own number counted from 1, with 0 for a channel that is not
    // analog: index 2 passes 3.
    for (int n = 0; n < kTraceAnalogChannels; ++n) {
        (plot_.*kShowCh[plat::toIndex(n)])(isAnalog(settings, n) ? n + 1 : 0);
    }
    const int analogGraphs = analogGraphCount(settings);
    // Digital graphs are numbered after the analog ones. With analogGraphs at 2 and three digital
    // channels, slots 0 to 2 get 3, 4 and 5, and the remaining slots get 0.
    for (int j = 0; j < kTraceChannels; ++j) {
        (plot_.*kCh4Dch[plat::toIndex(j)])(settings.nDigitalCount >= j + 1 ? analogGraphs + j + 1 : 0);
    }
    // Samples kept on show are drawn at the period they were taken with, not at a mode's chosen since.
    const int period = context_.shownSamplePeriodMs();
    plot_.SetSampleTime(period);
    header.samplePeriodMs = static_cast<std::int16_t>(period);
    plot_.SetScaleX(1);
    plot_.SetScaleY(1);
    plot_.SetAxisXOffset(0);
    applyTimeAxis();
    plot_.SetAxKankaku(2);
    plot_.SetSubXAxisText(1);
    plot_.SetSubXAxisMode(1);
    plot_.SetTraceSelect(1);
    plot_.SetTraceRead(0);
    for (const LongSetter set : kCh3Dch) {
        (plot_.*set)(0);
    }
    plot_.SetDchLabel(0);
    // Every slot is given a handle here, including those of channels not in use; where the memory
    // has none, the zero-filled placeholder stands in.
    for (int i = 0; i < kTraceAnalogChannels; ++i) {
        (plot_.*kTraceMemCh[plat::toIndex(i)])(orPlaceholder(memory_.channel(i)));
    }
    for (int j = 0; j < kTraceChannels; ++j) {
        (plot_.*kTraceMemDg[plat::toIndex(j)])(orPlaceholder(memory_.bitsB(j)));
        (plot_.*kTraceMemGrg[plat::toIndex(j)])(orPlaceholder(memory_.bitsC(j)));
    }
    // This second pass goes by the kind of each channel. The result of SetDigitalChannel is not
    // looked at: when it reports missing bit arrays, the setup goes on and the slot keeps the
    // handles given by the loop above.
    for (int n = 1; n <= kTraceChannels; ++n) {
        if (isAnalog(settings, n - 1)) {
            (plot_.*kTraceMemCh[plat::toIndex(n - 1)])(orPlaceholder(memory_.channel(n - 1)));
        } else if (settings.nChannelKind[plat::toIndex(n - 1)] == 2) {
            SetDigitalChannel(n, quiet);
        }
    }
    // One digital channel is enough to select the count of area B, even when analog channels are
    // shown beside it; the count of area A is used only without digital channels.
    plot_.SetTraceRealCont(orPlaceholder(settings.nDigitalCount >= 1 ? memory_.countB() : memory_.countA()));
    for (int i = 0; i < kTraceAnalogChannels; ++i) {
        if (!isAnalog(settings, i)) {
            (plot_.*kYDim[plat::toIndex(i)])(0);
            continue;
        }
        const auto source = analogSource(i);
        if (!source) {
            // Nothing known of the source: no unit, and the conversion and scales stay as they were.
            (plot_.*kYDim[plat::toIndex(i)])(0);
            continue;
        }
        (plot_.*kConv[plat::toIndex(i)])(source->formula);
        // The request learns the format from the same source record as the plot. Channels skipped
        // above keep the format they had in the request.
        request_.dataFormats[plat::toIndex(i)] = static_cast<std::int16_t>(source->nDataFormat);
        (plot_.*kMemDcl[plat::toIndex(i)])(1);
        (plot_.*kYDim[plat::toIndex(i)])(source->nUnitNo);
        // Both ends are scaled by the same factor, so a source of -10 to 10 with a factor of 0.5
        // gets an axis of -5 to 5. ApplyChannelZoom uses the same formula, and the two must stay
        // alike or a later zoom change would jump.
        const double factor = zoomFactor(settings.nZoom[plat::toIndex(i)]);
        SetAxisScale(i, static_cast<float>(factor * source->maxValue),
                     static_cast<float>(factor * source->minValue));
    }
    plot_.SetTraceDatRFlsh(5);
    plot_.SetBnCkFnc(settings.nMode == 0 ? 1 : 0);
    plot_.SetBnCkSet(2);
    if (statusBuffer != nullptr) {
        plot_.SetTraceStatus(memory_.status());
    }
    // Drawn only after everything above is set. A failure code is returned to the caller even when
    // quiet keeps it from being shown.
    const int result = plot_.FuncGrpDraw(0);
    if (result != 0 && !quiet) {
        messages_.show(kIdsTracePlotFailed, result);
    }
    return result;
}

// Passes the two bit arrays of channel n, counted from 1, to its digital slot j. If either is
// missing, the loud call shows a message and returns false without touching the plot, while the
// quiet call goes on with placeholders and returns true.
bool TracePlotSetup::SetDigitalChannel(int n, bool quiet) {
    const int j = digitalIndexOf(context_.settings, n);
    plat::com::HostBufferHandle b = j >= 0 ? memory_.bitsB(j) : 0;
    plat::com::HostBufferHandle c = j >= 0 ? memory_.bitsC(j) : 0;
    if (b == 0 || c == 0) {
        if (!quiet) {
            messages_.show(kIdsTraceNoBitArrays);
            return false;
        }
        // Both handles are replaced even if only one was missing, so this call does not pair a
        // real array with a zeroed one.
        b = orPlaceholder(0);
        c = orPlaceholder(0);
    }
    // Only a quiet call gets here with a negative j, since such a j leaves both handles at 0
    // above. The test must stay ahead of the table accesses, which j would index.
    if (j < 0) {
        return true; // no slot of the plot belongs to this channel
    }
    (plot_.*kTraceMemDg[plat::toIndex(j)])(b);
    (plot_.*kTraceMemGrg[plat::toIndex(j)])(c);
    return true;
}

// Passes a non-zero handle through and otherwise returns that of one shared zero-filled buffer,
// which is made on first need and only ever grows.
plat::com::HostBufferHandle TracePlotSetup::orPlaceholder(plat::com::HostBufferHandle handle) {
    if (handle != 0) {
        return handle;
    }
    // The plot reads a sample count of bytes from a bit array and of words from a channel: the room of
    // the largest buffer covers any count the areas can hold.
    const TraceAreas& areas = context_.areas;
    // Capacities of 1000, 6000 and 6000 give max(4000, 6000, 6000, 4) = 6000 bytes. The last term
    // keeps the buffer from being empty when the areas have no capacity yet.
    const std::size_t bytes =
        std::max({std::size_t{areas.a.capacity} * sizeof(std::int32_t), std::size_t{areas.b.capacity},
                  std::size_t{areas.c.capacity}, sizeof(std::int32_t)});
    if (placeholder_.size() < bytes || placeholderRegistration_.handle() == 0) {
        // The old registration is dropped before assign, which may move the storage it was made
        // for; the new one is then made from the final address and size.
        placeholderRegistration_.reset();
        placeholder_.assign(bytes, std::byte{0});
        placeholderRegistration_ =
            plat::com::HostBufferRegistration(placeholder_.data(), placeholder_.size());
    }
    return placeholderRegistration_.handle();
}

void TracePlotSetup::ResetPlotAppearance(int modePictureWidth) {
    const TraceSettings& settings = context_.settings;
    plot_.SetXYTxtFont(platqt::loadString(kIdsTracePlotFont));
    plot_.SetXYTxtFontSize(90);
    ApplyLineStyles();
    plot_.SetDispForm(1);
    plot_.SetBackColor(colorOf(backColor));
    plot_.SetXYTxtClr(0);
    plot_.SetXYTxtBkClr(0xE0E0E0);
    for (const LongSetter set : kAxisEnable) {
        (plot_.*set)(1);
    }
    plot_.SetHlblSH(1);
    plot_.SetGrdRtp(1);
    // The plot is hidden from here on; within this class it is SetupPlot that makes it visible
    // again.
    plot_.SetVisible(0);
    plot_.SetRepaint(0);
    // Amplitudes are stored one lower than the plot counts them: a stored 0 is passed as 1.
    // AdjustYAxes takes the 1 off again, so the two places must change together.
    for (int n = 0; n < kTraceChannels; ++n) {
        (plot_.*kBiasSet[plat::toIndex(n)])(settings.nBias[plat::toIndex(n)]);
        (plot_.*kAmplitudeSet[plat::toIndex(n)])(settings.nAmplitude[plat::toIndex(n)] + 1);
    }
    plot_.SetTrgPntX(-1);
    plot_.SetTrgPntSize(1);
    // A picture 300 wide gives a minimum plot size of 600 and a minimum zoom width of 620.
    minPlotSize = 2 * modePictureWidth;
    plot_.SetMinZoomWidth(minPlotSize + 20);
}

// Entries 8 and 9 of lineStyles belong to the axes and the grid, and the entries from 0 belong to
// the channels, so the order of that array is fixed.
void TracePlotSetup::ApplyLineStyles() {
    const TraceLineStyle& axes = lineStyles[8];
    plot_.SetAxisLine(axes.nKind);
    plot_.SetAxisBorder(axes.nThickness);
    plot_.SetAxisColor(colorOf(axes.nColor));
    const TraceLineStyle& grid = lineStyles[9];
    plot_.SetSubXAxisLn(grid.nKind);
    plot_.SetSubXAxisBo(grid.nThickness);
    plot_.SetSubXAxisCl(colorOf(grid.nColor));
    for (int n = 0; n < kTraceChannels; ++n) {
        const TraceLineStyle& style = lineStyles[plat::toIndex(n)];
        (plot_.*kLine[plat::toIndex(n)])(style.nKind);
        (plot_.*kLineWidth[plat::toIndex(n)])(style.nThickness);
        (plot_.*kLineColor[plat::toIndex(n)])(colorOf(style.nColor));
    }
}

// Setup and ApplyScales both come through here, which keeps the plot's axis, timeBaseMs and the
// header on one time base. A span of 1000 gives sub-axis steps of 1000 / 10 = 100; the division
// drops any remainder.
void TracePlotSetup::applyTimeAxis() {
    const int t = timeBaseOfSettings(context_.settings);
    plot_.SetAxisXScale(t);
    timeBaseMs = t;
    context_.wvfHeader.timeSpanMs = static_cast<std::int16_t>(t);
    context_.wvfHeader.timeSpanTenthMs = static_cast<std::int16_t>(t / 10);
    plot_.SetSubXAxisWd(t / 10);
}

// Sends biases, amplitudes, time axis and zooms from the settings to the plot without renewing
// buffers or calling a draw, so drawing is left to the caller.
void TracePlotSetup::ApplyScales() {
    const TraceSettings& settings = context_.settings;
    for (int n = 0; n < kTraceChannels; ++n) {
        (plot_.*kBiasSet[plat::toIndex(n)])(settings.nBias[plat::toIndex(n)]);
        (plot_.*kAmplitudeSet[plat::toIndex(n)])(settings.nAmplitude[plat::toIndex(n)] + 1);
    }
    applyTimeAxis();
    plot_.SetAxKankaku(2);
    for (int i = 0; i < kTraceAnalogChannels; ++i) {
        ApplyChannelZoom(i, settings.nZoom[plat::toIndex(i)]);
    }
}

// The zoom is applied but not stored; a caller that wants to keep it must write it to the settings
// itself, as AdjustYAxes does.
void TracePlotSetup::ApplyChannelZoom(int i, std::int16_t zoom) {
    if (!isAnalog(context_.settings, i)) {
        return;
    }
    const auto source = analogSource(i);
    if (!source) {
        return;
    }
    const double factor = zoomFactor(zoom);
    SetAxisScale(i, static_cast<float>(factor * source->maxValue),
                 static_cast<float>(factor * source->minValue));
}

void TracePlotSetup::SetAxisScale(int i, float positive, float negative) {
    if (i < 0 || i >= kTraceAnalogChannels) {
        return;
    }
    (plot_.*kPScaleSet[plat::toIndex(i)])(positive);
    (plot_.*kNScaleSet[plat::toIndex(i)])(negative);
}

// Returns false, with nothing changed, when there are no samples or a trace is running.
bool TracePlotSetup::AdjustYAxes() {
    if (!context_.areas.hasSamples() || context_.areas.traceState == kTraceRunning) {
        return false;
    }
    // The plot must adjust first, because the biases, amplitudes and scales read below are its
    // results.
    plot_.FuncGrpYGraphAdjust();
    TraceSettings& live = context_.settings;
    TraceSettings& copy = context_.wvfHeader.settings;
    readBiases();
    for (int n = 0; n < kTraceChannels; ++n) {
        const auto amplitude = static_cast<std::int16_t>((plot_.*kAmplitudeGet[plat::toIndex(n)])() - 1);
        live.nAmplitude[plat::toIndex(n)] = copy.nAmplitude[plat::toIndex(n)] = amplitude;
    }
    for (int i = 0; i < kTraceAnalogChannels; ++i) {
        if (!isAnalog(live, i)) {
            continue;
        }
        const auto source = analogSource(i);
        if (!source) {
            continue;
        }
        // The adjusted scales are turned into a 16-bit zoom and then set again from that zoom. The
        // plot thus shows what the stored value gives, and a later ApplyScales does not shift the
        // graph.
        const std::int16_t zoom = adjustedZoom((plot_.*kPScaleGet[plat::toIndex(i)])(), source->maxValue,
                                               (plot_.*kNScaleGet[plat::toIndex(i)])(), source->minValue);
        live.nZoom[plat::toIndex(i)] = copy.nZoom[plat::toIndex(i)] = zoom;
        ApplyChannelZoom(i, zoom);
    }
    plot_.FuncGrpDraw(1);
    return true;
}

void TracePlotSetup::readBiases() {
    for (int n = 0; n < kTraceChannels; ++n) {
        const auto bias = static_cast<std::int16_t>((plot_.*kBiasGet[plat::toIndex(n)])());
        context_.settings.nBias[plat::toIndex(n)] = context_.wvfHeader.settings.nBias[plat::toIndex(n)] =
            bias;
    }
}

// Fills the legend and also rewrites the channel names in the settings. An analog channel with an
// unknown source is still marked analog, but found stays unset.
ChannelLegend TracePlotSetup::UpdateChannelNames() {
    TraceSettings& settings = context_.settings;
    ChannelLegend legend{};
    for (int n = 1; n <= kTraceChannels; ++n) {
        ChannelLegendEntry& entry = legend[plat::toIndex(n - 1)];
        // Cleared first, so a channel whose source is not found ends with an empty name instead of
        // its earlier one.
        settings.szChannelName[plat::toIndex(n - 1)].assign("");
        if (isAnalog(settings, n - 1)) {
            entry.analog = true;
            if (const auto source = analogSource(n - 1)) {
                entry.found = true;
                entry.name = source->name;
                entry.unit = source->nUnitNo;
            }
        } else if (const auto name = digitalName(settings.nTypeIndex[plat::toIndex(n - 1)], n)) {
            entry.found = true;
            entry.name = *name;
        }
        if (entry.found) {
            // Cut on a character boundary to the field's 59 bytes.
            settings.szChannelName[plat::toIndex(n - 1)].assign(entry.name);
        }
    }
    return legend;
}

} // namespace drovane
