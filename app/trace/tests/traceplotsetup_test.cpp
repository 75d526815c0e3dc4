// What the trace view puts into the plot: channel layout, time axis, scales, sample memory handles, names
// and the automatic Y adjustment, seen through a recording dispatch in place of the control.
#include "recordingdispatch.h"
#include "testsupport/languagescope.h"
#include "trace/view/traceplotsetup.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace drovane;
using plat::com::Variant;
using tracetest::RecordingDispatch;
namespace pid = tracetest::pid;

// The range is symmetric: only the full scale is passed, and the minimum is its negative. nValid
// marks the entry as filled; entries not set up here are the ones a channel's source can miss.
void addSource(TraceAnalogSource& r, std::uint8_t index, const char* name, const char* formula,
               std::uint16_t unit, float fullScale, std::uint16_t dataFormat) {
    r.byIndex = index;
    r.nValid = 1;
    r.szName.assign(name);
    r.szFormula.assign(formula);
    r.nUnitNo = unit;
    r.fMaxValue = fullScale;
    r.fMinValue = -fullScale;
    r.nDataFormat = dataFormat;
}

// Type 0 of the catalogue: list position 0 the output frequency (+-60 Hz), 1 the torque (+-200 %).
std::unique_ptr<TraceAnalogCatalog> smallCatalog() {
    auto catalog = std::make_unique<TraceAnalogCatalog>();
    // The index stored in an entry equals its list position, and bySource in the tests below picks
    // by that number: 0 for the frequency, 1 for the torque.
    addSource((*catalog)[0][0], 0, "Output frequency", "1/100:2", 2, 60, 12);
    addSource((*catalog)[0][1], 1, "Torque", "1/10:1", 11, 200, 24);
    return catalog;
}

// kinds: the eight nChannelKind values; the counts follow from them.
TraceSettings composition(std::vector<std::int16_t> kinds) {
    TraceSettings s;
    // Kind 1 counts as analog and kind 2 as digital; kinds not given keep their default. The list
    // may hold at most eight values, one for each channel entry.
    for (std::size_t n = 0; n < kinds.size(); ++n) {
        s.nChannelKind[n] = kinds[n];
        s.nAnalogCount = static_cast<std::int16_t>(s.nAnalogCount + (kinds[n] == 1 ? 1 : 0));
        s.nDigitalCount = static_cast<std::int16_t>(s.nDigitalCount + (kinds[n] == 2 ? 1 : 0));
    }
    // Period code 3 is a sample period of 10 ms, which the composition test expects both in the
    // plot and in the header.
    s.nPeriodCode = 3;
    return s;
}

// Wires a TracePlotSetup to a plot whose property writes and method calls land in `rec`. Tests set
// context, catalogue or line styles, call one setup method, then read the recorded puts. The
// sample areas point into arrays owned by the fixture, so these must live as long as the context
// is in use.
class PlotSetupTest : public ::testing::Test {
protected:
    PlotSetupTest() {
        plot.attach(rec);
        // Zero is the method result that SetupPlot passes on as success; a test that wants a
        // refused draw changes it.
        rec->methodResult = 0;
        setup.analogCatalog = catalog.get();
        for (std::size_t i = 0; i < 4; ++i) {
            context.areas.a.channels[i] = channelSamples[i].data();
        }
        // Capacities count samples, not bytes: 16 samples take 64 bytes in an analog channel but
        // 16 bytes in a bit array.
        context.areas.a.capacity = kSamples;
        for (std::size_t j = 0; j < 8; ++j) {
            context.areas.b.bits[j] = bitsB[j].data();
            context.areas.c.bits[j] = bitsC[j].data();
        }
        context.areas.b.capacity = kSamples;
        context.areas.c.capacity = kSamples;
    }

    static constexpr std::uint32_t kSamples = 16;
    testsupport::LanguageScope language{
        {{14147, "plot refused %d"}, {14181, "no bit arrays"}, {14400, "Plot Sans"}}};
    std::shared_ptr<RecordingDispatch> rec = std::make_shared<RecordingDispatch>();
    CWavomat plot;
    TraceContext context;
    CScopeCommon scope;
    SampleMemory memory;
    TraceRequest request;
    std::vector<std::string> messages;
    // Setup works on the fixture's own context, memory and request, so a test can change the
    // settings after construction and the next call sees them. Messages are collected as text
    // instead of being shown.
    TracePlotSetup setup{
        plot,   context, scope,
        memory, request, TraceMessages([this](const std::string& text) { messages.push_back(text); })};
    std::unique_ptr<TraceAnalogCatalog> catalog = smallCatalog();
    std::array<std::array<std::int32_t, kSamples>, 4> channelSamples{};
    std::array<std::array<std::uint8_t, kSamples>, 8> bitsB{};
    std::array<std::array<std::uint8_t, kSamples>, 8> bitsC{};
};

// Numbers put into the plot count channels from 1, with 0 for an unused slot. With two analog and
// three digital channels, the analog graphs show channels 1 and 2, and the digital slots hold 3, 4
// and 5. The column count is the number of channels in use, here 5, and the digital word is
// enabled as soon as there is one digital channel.
TEST_F(PlotSetupTest, CompositionGivesGraphsAndCounts) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> kinds;
        std::array<std::int32_t, 8> ch4Dch;
        std::array<std::int32_t, 4> showCh;
        std::int32_t columns;
        std::int32_t digitalWord;
    };
    const Case cases[] = {
        {"two analog, three digital", {1, 1, 2, 2, 2}, {3, 4, 5, 0, 0, 0, 0, 0}, {1, 2, 0, 0}, 5, 1},
        {"four analog", {1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4}, 4, 0},
        {"eight digital", {2, 2, 2, 2, 2, 2, 2, 2}, {1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 0, 0}, 8, 1},
    };
    const std::array<plat::com::DispId, 8> ch4Ids{pid::Ch4Dch1Enable, pid::Ch4Dch2Enable, pid::Ch4Dch3Enable,
                                                  pid::Ch4Dch4Enable, pid::Ch4Dch5Enable, pid::Ch4Dch6Enable,
                                                  pid::Ch4Dch7Enable, pid::Ch4Dch8Enable};
    const std::array<plat::com::DispId, 4> showIds{pid::ShowCh1, pid::ShowCh2, pid::ShowCh3, pid::ShowCh4};
    const std::array<plat::com::DispId, 4> enableIds{pid::Ch1Enable, pid::Ch2Enable, pid::Ch3Enable,
                                                     pid::Ch4Enable};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.settings = composition(c.kinds);
        EXPECT_EQ(setup.SetupPlot(true, true), 0);
        for (std::size_t j = 0; j < 8; ++j) {
            EXPECT_EQ(rec->putInt(ch4Ids[j]), c.ch4Dch[j]) << "Ch4Dch" << j + 1;
        }
        for (std::size_t n = 0; n < 4; ++n) {
            EXPECT_EQ(rec->putInt(showIds[n]), c.showCh[n]) << "ShowCh" << n + 1;
            EXPECT_EQ(rec->putInt(enableIds[n]), c.showCh[n] != 0 ? 1 : 0) << "Ch" << n + 1 << "Enable";
        }
        EXPECT_EQ(rec->putInt(pid::ColumCount), c.columns);
        EXPECT_EQ(rec->putInt(pid::DChCh4Enable), c.digitalWord);
        // The count the plot follows is the digital one whenever there are digital channels.
        EXPECT_EQ(rec->putInt(pid::TraceRealCont), c.digitalWord != 0 ? memory.countB() : memory.countA());
        // Without this the comparison above would also pass if both sides were 0.
        EXPECT_NE(rec->putInt(pid::TraceRealCont), 0);
        EXPECT_EQ(rec->putInt(pid::GrpDim), 1);
        EXPECT_EQ(rec->putInt(pid::SampleTime), 10);
        EXPECT_EQ(context.wvfHeader.samplePeriodMs, 10);
        EXPECT_EQ(context.wvfHeader.xUnit, 1);
        EXPECT_EQ(rec->invoked(pid::FuncGrpDraw), 1);
        // The recording must start empty for each composition, because the draw is expected
        // exactly once per case and an old put could stand in for a missing one.
        rec->calls.clear();
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(PlotSetupTest, MemoryHandlesReachTheirProperties) {
    context.settings = composition({1, 1, 2, 2, 2});
    setup.SetupPlot(true, false);
    // Property names count from 1 and the memory's accessors from 0. Channel 4's handle is put
    // although this composition has just two analog channels.
    EXPECT_EQ(rec->putInt(pid::TraceMemCh1), memory.channel(0));
    EXPECT_EQ(rec->putInt(pid::TraceMemCh4), memory.channel(3));
    EXPECT_EQ(rec->putInt(pid::TraceMemDg3), memory.bitsB(2));
    EXPECT_EQ(rec->putInt(pid::TraceMemGrg3), memory.bitsC(2));
    EXPECT_NE(memory.channel(0), 0);
    EXPECT_NE(memory.bitsC(2), 0);
    std::array<std::byte, 4> word{};
    // A sample is four bytes, so the last of the 16 starts at byte 60 and can be read whole. The
    // same read at byte 64 lies outside the buffer, which ties the buffer's size to the area's
    // capacity.
    EXPECT_EQ(plat::com::readHostBuffer(memory.channel(0), (kSamples - 1) * 4, word),
              plat::com::HostRead::Done);
    EXPECT_EQ(plat::com::readHostBuffer(memory.channel(0), kSamples * 4, word),
              plat::com::HostRead::OutOfRange);
}

TEST_F(PlotSetupTest, AnalogChannelTakesItsSource) {
    context.settings = composition({1, 1});
    // The sources are crossed on purpose: channel 1 takes the torque and channel 2 the frequency,
    // so a mix-up of channel number and list position shows.
    context.settings.bySource = {1, 0};
    // Zoom is in thousandths taken off the full scale: 250 leaves 200 * (1 - 0.25) = 150 on both
    // sides of zero, and 0 leaves the full 60.
    context.settings.nZoom = {250, 0};
    setup.SetupPlot(true, true);
    EXPECT_EQ(rec->put(pid::CH1Conv)->asString(), "1/10:1");
    EXPECT_EQ(rec->putInt(pid::Y1Dim), 11);
    EXPECT_EQ(rec->putInt(pid::TraceMem1Dcl), 1);
    EXPECT_FLOAT_EQ(rec->putFloat(pid::AxisY1PScale), 150.0F);
    EXPECT_FLOAT_EQ(rec->putFloat(pid::AxisY1NScale), -150.0F);
    EXPECT_FLOAT_EQ(rec->putFloat(pid::AxisY2PScale), 60.0F);
    EXPECT_EQ(request.dataFormats[0], 24);
    EXPECT_EQ(request.dataFormats[1], 12);
    EXPECT_EQ(rec->putInt(pid::Y3Dim), 0);
}

TEST_F(PlotSetupTest, SourceMissingFromCatalogueLeavesConversionAndScales) {
    context.settings = composition({1});
    // The small catalogue has nothing valid at 7. The unit is still put, as 0, but conversion,
    // scales and the request's data format are left as they were, which the 99 makes visible.
    context.settings.bySource[0] = 7;
    request.dataFormats[0] = 99;
    setup.SetupPlot(true, true);
    EXPECT_EQ(rec->putInt(pid::Y1Dim), 0);
    EXPECT_FALSE(rec->put(pid::CH1Conv));
    EXPECT_FALSE(rec->put(pid::AxisY1PScale));
    EXPECT_EQ(request.dataFormats[0], 99);
    // A missing catalogue is treated like a missing source: the setup still runs and puts unit 0.
    setup.analogCatalog = nullptr;
    rec->calls.clear();
    setup.SetupPlot(true, true);
    EXPECT_EQ(rec->putInt(pid::Y1Dim), 0);
}

TEST_F(PlotSetupTest, LongTimeSpanKeepsLowBitsInHeader) {
    context.settings = composition({1});
    context.settings.nMode = 1;
    // The plot gets the whole 600000 ms and a tenth of it as grid width, but the header fields
    // have 16 bits. 600000 keeps 10176 there, and 60000 reads as -5536 when signed. Code that
    // needs the true span has to use timeBaseMs.
    context.settings.nTimeBaseCode = 13; // 600 s
    setup.SetupPlot(true, true);
    EXPECT_EQ(rec->putInt(pid::AxisXScale), 600000);
    EXPECT_EQ(rec->putInt(pid::SubXAxisWd), 60000);
    EXPECT_EQ(setup.timeBaseMs, 600000);
    EXPECT_EQ(context.wvfHeader.timeSpanMs, static_cast<std::int16_t>(600000 & 0xFFFF));
    EXPECT_EQ(context.wvfHeader.timeSpanTenthMs, static_cast<std::int16_t>(60000 & 0xFFFF));
    EXPECT_EQ(rec->putInt(pid::BnCkFnc), 0);
}

TEST_F(PlotSetupTest, DigitalChannelWithoutBitArrays) {
    context.settings = composition({1, 2, 2});
    // Of the channels analog, digital, digital, this removes the array of the second digital one.
    // That is channel 3 for SetDigitalChannel, which counts from 1 over all channels, and Dg2 for
    // the plot.
    context.areas.b.bits[1] = nullptr;
    struct Case {
        bool quiet;
        bool set;
        std::size_t messages;
    };
    for (const Case c : {Case{false, false, 1}, Case{true, true, 0}}) {
        SCOPED_TRACE(c.quiet ? "quiet" : "not quiet");
        messages.clear();
        setup.SetupPlot(true, true); // registers the areas
        // Clears the puts made by SetupPlot, so that the checks below see only what
        // SetDigitalChannel puts.
        rec->calls.clear();
        EXPECT_EQ(setup.SetDigitalChannel(3, c.quiet), c.set);
        EXPECT_EQ(messages.size(), c.messages);
        EXPECT_EQ(rec->put(pid::TraceMemDg2).has_value(), c.set);
        if (c.set) {
            // A zeroed placeholder that holds as many bytes as the area has room for samples: the plot
            // reads one byte a sample and refuses a shorter buffer.
            const auto placeholder = static_cast<plat::com::HostBufferHandle>(rec->putInt(pid::TraceMemDg2));
            EXPECT_EQ(rec->putInt(pid::TraceMemGrg2), placeholder);
            // Filled with ones first, so zeros found afterwards must have come from the
            // placeholder.
            std::vector<std::byte> bytes(context.areas.b.capacity, std::byte{1});
            ASSERT_GT(bytes.size(), 4U);
            ASSERT_EQ(plat::com::readHostBuffer(placeholder, 0, bytes), plat::com::HostRead::Done);
            EXPECT_TRUE(
                std::all_of(bytes.begin(), bytes.end(), [](std::byte b) { return b == std::byte{0}; }));
        }
    }
    EXPECT_EQ(messages.front(), "no bit arrays");
    rec->calls.clear();
    // Channel 2 is the first digital one and still has its array, so it gets the real handle and
    // no placeholder.
    EXPECT_TRUE(setup.SetDigitalChannel(2, false));
    EXPECT_EQ(rec->putInt(pid::TraceMemDg1), memory.bitsB(0));
    // A channel that is not digital behind the analog ones has no arrays.
    EXPECT_FALSE(setup.SetDigitalChannel(1, false));
}

TEST_F(PlotSetupTest, FailedDrawIsReportedUnlessQuiet) {
    context.settings = composition({1});
    rec->methodResult = 2;
    // The quiet call comes first so that the empty message list proves something. Both calls
    // return the plot's own result 2; quiet suppresses only the message, not the code.
    EXPECT_EQ(setup.SetupPlot(true, true), 2);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(setup.SetupPlot(true, false), 2);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0], "plot refused 2");
}

TEST_F(PlotSetupTest, AppearanceAndLineStyles) {
    context.settings.nBias[7] = -30;
    // Amplitude is stored one lower than the plot's value, so 4 is put as 5. AdjustYAxes takes the
    // one off again when it reads back.
    context.settings.nAmplitude[7] = 4;
    setup.backColor = 0x102030;
    // Entry 0 is the first channel's line, entry 8 the axis and entry 9 the grid along X. Each
    // holds colour, style and width, put into three separate properties.
    setup.lineStyles[0] = {0x0000FF, 2, 3};
    setup.lineStyles[8] = {0x808080, 1, 1};
    setup.lineStyles[9] = {0xC0C0C0, 3, 2};
    setup.ResetPlotAppearance(40);
    EXPECT_EQ(rec->put(pid::XYTxtFont)->asString(), "Plot Sans");
    EXPECT_EQ(rec->putInt(pid::BackColor), 0x102030);
    EXPECT_EQ(rec->putInt(pid::Y8Bias), -30);
    EXPECT_EQ(rec->putInt(pid::Y8Amplitude), 5);
    EXPECT_EQ(rec->putInt(pid::Visible), 0);
    // -1 stands for no trigger point, since 0 could be a real position.
    EXPECT_EQ(rec->putInt(pid::TrgPntX), -1);
    EXPECT_EQ(setup.minPlotSize, 80);
    EXPECT_EQ(rec->putInt(pid::MinZoomWidth), 100);
    EXPECT_EQ(rec->putInt(pid::Y1LnCl), 0x0000FF);
    EXPECT_EQ(rec->putInt(pid::Y1Line), 2);
    EXPECT_EQ(rec->putInt(pid::Y1LnBor), 3);
    EXPECT_EQ(rec->putInt(pid::AxisColor), 0x808080);
    EXPECT_EQ(rec->putInt(pid::SubXAxisLn), 3);
    EXPECT_EQ(rec->putInt(pid::SubXAxisBo), 2);
}

// After the plot's own adjustment each scale is read back and turned into a zoom, using the larger
// of the two sides relative to the full scale. Torque at +50 and -100 of 200 gives 0.25 and 0.5,
// so 0.5 wins and the zoom is 1000 - 500 = 500. Frequency at +15 and 0 of 60 gives 0.25 and a zoom
// of 750. The scales are then put back symmetric, as +-100 and +-15.
TEST_F(PlotSetupTest, AdjustYAxesReadsBackBiasAmplitudeAndZoom) {
    context.settings = composition({1, 1, 1});
    context.settings.bySource = {0, 1, 0};
    // `stored` is what the plot answers when a property is read, standing in for the values its
    // adjustment would leave.
    rec->stored[pid::Y1Bias] = Variant(std::int32_t{12});
    rec->stored[pid::Y1Amplitude] = Variant(std::int32_t{3});
    rec->stored[pid::AxisY1PScale] = Variant(60.0F); // the full range
    rec->stored[pid::AxisY1NScale] = Variant(-60.0F);
    rec->stored[pid::AxisY2PScale] = Variant(50.0F);
    rec->stored[pid::AxisY2NScale] = Variant(-100.0F); // the larger ratio wins: 0.5
    rec->stored[pid::AxisY3PScale] = Variant(15.0F);
    rec->stored[pid::AxisY3NScale] = Variant(0.0F);

    EXPECT_FALSE(setup.AdjustYAxes()); // no samples on show
    EXPECT_EQ(rec->invoked(pid::FuncGrpYGraphAdjust), 0);
    // Samples alone are not enough: the adjustment is also refused while a trace is running, and
    // goes through once it is idle.
    context.areas.a.count = 4;
    context.areas.traceState = kTraceRunning;
    EXPECT_FALSE(setup.AdjustYAxes());
    context.areas.traceState = kTraceIdle;
    ASSERT_TRUE(setup.AdjustYAxes());

    // The same values must be in the current settings and in the header's copy, or the two would
    // describe different scales.
    for (const TraceSettings* s : {&context.settings, &context.wvfHeader.settings}) {
        EXPECT_EQ(s->nBias[0], 12);
        EXPECT_EQ(s->nAmplitude[0], 2);
        EXPECT_EQ(s->nZoom[0], 0);
        EXPECT_EQ(s->nZoom[1], 500);
        EXPECT_EQ(s->nZoom[2], 750);
    }
    EXPECT_FLOAT_EQ(rec->putFloat(pid::AxisY2PScale), 100.0F);
    EXPECT_FLOAT_EQ(rec->putFloat(pid::AxisY3NScale), -15.0F);
    EXPECT_EQ(rec->invoked(pid::FuncGrpDraw), 1);
}

TEST_F(PlotSetupTest, ChannelNamesFitTheirFields) {
    (*catalog)[0][0].szName.assign(std::string(100, 'F'));
    context.settings = composition({1, 1, 2});
    context.settings.bySource = {0, 1, 0};
    // Old text in every name lets the test tell a cleared name from one that was never touched.
    for (auto& name : context.settings.szChannelName) {
        name.assign("old");
    }
    const ChannelLegend legend = setup.UpdateChannelNames();
    // The 100-character source name is cut to 59, leaving the last byte of the 60-byte field for
    // the terminator.
    EXPECT_EQ(context.settings.szChannelName[0].view(), std::string(59, 'F'));
    EXPECT_EQ(context.settings.szChannelName[1].view(), "Torque");
    EXPECT_EQ(legend[1].unit, 11);
    // The digital channel's name is not in the (empty) digital catalogue; unused channels are cleared.
    EXPECT_FALSE(legend[2].found);
    EXPECT_EQ(context.settings.szChannelName[2].view(), "");
    EXPECT_EQ(context.settings.szChannelName[7].view(), "");
}

} // namespace
