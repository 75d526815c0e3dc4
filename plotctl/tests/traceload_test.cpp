// Loading the sample store from registered host memory and from sample files: the element types and the
// channel extremes, the failures and what they leave behind, the count the load takes, which loads bring
// the digital bits, and loads that follow one another.
#include "hostrig.h"
#include "platform/component/hostbuffer.h"
#include "propertyfamilies.h"
#include "testsupport/tempfolder.h"
#include "traceloader.h"
#include "wavomatctrl.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace wavomat;
using testkit::encode;
using testkit::HostRig;

// One channel's input and the extremes expected from it. The samples are raw values that get
// encoded at width bytes each, so a negative reading can be written as its bit pattern, such as
// 0xFFFF for -1.
struct ElementCase {
    std::int32_t code;
    std::size_t width;
    std::vector<std::int64_t> samples;
    // The extremes are compared as floats, which cannot hold every 32-bit integer: 4294967295 is
    // expected as 4294967296 and 2147483647 as 2147483648.
    float max;
    float min;
};

// A run long enough for whole blocks and a ragged end, whose largest sample is the last.
std::vector<std::int64_t> peakAtEnd(std::int64_t low, std::int64_t high) {
    // The low sits at index 70 and the high at index 149, so a scan that misses the ragged end
    // reports a maximum of 1.
    std::vector<std::int64_t> v(150, 1);
    v[70] = low;
    v.back() = high;
    return v;
}

// The short cases feed the same bytes to a signed and an unsigned code, which must differ only in
// how they are read: 0x80 is -128 under code 2 and 128 under code 5.
std::vector<ElementCase> elementCases() {
    return {
        {3, 2, {0xFFFF, 0x0001}, 65535.0f, 1.0f}, // unsigned 16-bit
        {0, 2, {0xFFFF, 0x0001}, 1.0f, -1.0f},    // the same bytes as signed 16-bit
        {4, 4, {0xFFFFFFFF, 7}, 4294967296.0f, 7.0f},
        {1, 4, {-2147483648LL, 2147483647LL}, 2147483648.0f, -2147483648.0f},
        {2, 1, {0x80, 0x7F}, 127.0f, -128.0f},
        {5, 1, {0x80, 0x7F}, 128.0f, 127.0f},
        {0, 2, peakAtEnd(-300, 30000), 30000.0f, -300.0f},
        {1, 4, peakAtEnd(-70000, 1 << 30), 1073741824.0f, -70000.0f},
        {2, 1, peakAtEnd(-100, 120), 120.0f, -100.0f},
        {3, 2, peakAtEnd(0, 65000), 65000.0f, 0.0f},
        {4, 4, peakAtEnd(0, 4000000000LL), 4000000000.0f, 0.0f},
        {5, 1, peakAtEnd(0, 250), 250.0f, 0.0f},
    };
}

// The store's samples of a channel as 64-bit values, whatever their type.
std::vector<std::int64_t> samplesOf(const TraceAnalogBuffers& ch) {
    std::vector<std::int64_t> out;
    // The lambda is generic because the six views differ in element type. Views of the types not
    // loaded add nothing, so the result is the channel's samples in order, widened to 64 bits
    // without loss.
    const auto take = [&](auto span) { out.insert(out.end(), span.begin(), span.end()); };
    take(ch.int16Samples());
    take(ch.int32Samples());
    take(ch.int8Samples());
    take(ch.uint16Samples());
    take(ch.uint32Samples());
    take(ch.uint8Samples());
    return out;
}

// Signed element types read back as signed values.
std::int64_t asElement(std::int64_t raw, std::int32_t code) {
    // Narrowing and then widening again extends the sign: 0xFFFF becomes -1 for code 0 and 0x80
    // becomes -128 for code 2. Codes 3 to 5 pass through, as their raw values are already the
    // expected ones.
    switch (code) {
    case 0:
        return static_cast<std::int16_t>(raw);
    case 1:
        return static_cast<std::int32_t>(raw);
    case 2:
        return static_cast<std::int8_t>(raw);
    default:
        return raw;
    }
}

// Checks channel 2, so callers have to load the case there and leave channel 1 disabled.
void expectLoaded(const HostRig& rig, const ElementCase& c) {
    const auto& ch = rig.store().analog[1];
    EXPECT_EQ(ch.elementType(), c.code);
    std::vector<std::int64_t> expected;
    for (const auto v : c.samples) {
        expected.push_back(asElement(v, c.code));
    }
    EXPECT_EQ(samplesOf(ch), expected); // also: no array of another type is present
    EXPECT_EQ(rig.prop(Prop::Ch2DataMax), c.max);
    EXPECT_EQ(rig.prop(Prop::Ch2DataMin), c.min);
    EXPECT_EQ(rig.prop(Prop::Ch1DataMax), 0.0f); // not enabled: 0 and 0
}

TEST(TraceLoad, ElementTypesFromHostMemory) {
    for (const auto& c : elementCases()) {
        SCOPED_TRACE(testing::Message() << "type " << c.code << ", " << c.samples.size() << " samples");
        HostRig rig;
        // A leftover value in a disabled channel's maximum; expectLoaded then shows that the load
        // put 0 in its place.
        rig.ctrl.props().setFloat(Prop::Ch1DataMax, 99.0f);
        rig.count(static_cast<std::int32_t>(c.samples.size()));
        rig.channel(2, c.code, c.samples, c.width);
        ASSERT_EQ(rig.load(), 0);
        expectLoaded(rig, c);
    }
}

TEST(TraceLoad, ElementTypesFromSampleFiles) {
    const testsupport::TempFolder folder;
    for (const auto& c : elementCases()) {
        SCOPED_TRACE(testing::Message() << "type " << c.code << ", " << c.samples.size() << " samples");
        HostRig rig;
        const auto bytes = encode(c.samples, c.width);
        // The string is built with its length because the encoded bytes can contain zeros. The
        // file is written again for each case under the same name.
        folder.write("run_ch2.bin", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        rig.count(static_cast<std::int32_t>(c.samples.size()));
        rig.set(Prop::Ch2Enable, 1);
        rig.set(Prop::TraceMem2Dcl, c.code);
        rig.set(Prop::TraceRead, 1);
        // The base path and the file name are joined as they stand: a base ending in run_ and the
        // name ch2.bin give run_ch2.bin.
        rig.setText(Prop::TracePathBase, (folder.path() / "run_").string()); // no separator is added
        rig.setText(Prop::TraceFileCh2, "ch2.bin");
        ASSERT_EQ(rig.load(), 0);
        expectLoaded(rig, c);
    }
}

TEST(TraceLoad, ShortSampleFilesReadAsZerosAndBitsComeFromFiles) {
    const testsupport::TempFolder folder;
    // The explicit length keeps the zero bytes, which would otherwise end the string after the
    // first byte. Read as 16-bit little-endian samples the file holds 5 and 7.
    folder.write("ch1.bin", std::string("\x05\x00\x07\x00", 4)); // two of four samples
    HostRig rig;
    rig.count(4);
    rig.set(Prop::TraceRead, 1);
    rig.setText(Prop::TracePathBase, folder.path().string() + "/");
    rig.set(Prop::Ch1Enable, 1);
    rig.setText(Prop::TraceFileCh1, "ch1.bin");
    // Channel 4 has to be in digital mode without its analog enable, or the bit files would not be
    // loaded.
    rig.set(Prop::DChCh4Enable, 1);
    for (std::size_t b = 0; b < 8; ++b) {
        const auto n = std::to_string(b + 1);
        // The first file of a bit is complete, four bytes of value b, while the second has one
        // byte out of four and must be filled up with zeros.
        folder.write("dg" + n, std::string(4, static_cast<char>(b)));
        folder.write("grg" + n, "\x01");
        rig.setText(family::kTraceFileDg[b], "dg" + n);
        rig.setText(family::kTraceFileGrg[b], "grg" + n);
    }
    ASSERT_EQ(rig.load(), 0);
    EXPECT_EQ(samplesOf(rig.store().analog[0]), (std::vector<std::int64_t>{5, 7, 0, 0}));
    // The samples filled in as zeros count for the extremes: the minimum is 0, not the 5 that the
    // file itself would give.
    EXPECT_EQ(rig.prop(Prop::Ch1DataMin), 0.0f);
    for (std::size_t b = 0; b < 8; ++b) {
        const auto& bits = rig.store().digital[b];
        EXPECT_EQ(std::vector<std::uint8_t>(bits.dgBytes.span().begin(), bits.dgBytes.span().end()),
                  std::vector<std::uint8_t>(4, static_cast<std::uint8_t>(b)));
        EXPECT_EQ(std::vector<std::uint8_t>(bits.grgBytes.span().begin(), bits.grgBytes.span().end()),
                  (std::vector<std::uint8_t>{1, 0, 0, 0}));
    }
}

// A good four-sample load of channels 1 and 2 and the digital bits, spoilt in one way by each case.
struct FailureCase {
    const char* what;
    // Runs after the complete set-up, so what it changes is the one thing wrong with the load.
    std::function<void(HostRig&, const testsupport::TempFolder&)> spoil;
    std::int32_t result;
    std::int32_t sampleCount;
    std::array<bool, 2> channelsLoaded;
    // Bit 1's first array is followed by its second, then come those of bit 2. A failure at the
    // second array of bit 5 therefore leaves 4 * 2 + 1 = 9 arrays.
    std::size_t bitArraysLoaded; // first and second arrays of bits 1, 2, ... in load order
};

// The expected leftovers also pin the order of a load: the count, the status words, the channels
// by number, then the bits. What was complete before the failing step stays, and nothing after it
// is loaded.
TEST(TraceLoad, FailuresStopTheLoadAndLeaveNoHalfFilledArray) {
    const testsupport::TempFolder folder;
    // Eight bytes are exactly four 16-bit samples, enough for channel 1 in the missing-file case.
    folder.write("ch1.bin", std::string(8, '\x01'));
    const std::vector<FailureCase> cases = {
        {"element type 6", [](HostRig& r, auto&) { r.set(Prop::TraceMem2Dcl, 6); }, 1, 4, {true, false}, 0},
        {"no channel address",
         [](HostRig& r, auto&) { r.set(Prop::TraceMemCh2, 0); },
         1,
         4,
         {true, false},
         0},
        {"stale channel handle",
         [](HostRig& r, auto&) { r.set(Prop::TraceMemCh1, r.staleHandle()); },
         1,
         4,
         {false, false},
         0},
        {"count beyond the channel buffer",
         [](HostRig& r, auto&) {
             // Three samples against a count of four: the channel must be refused as a whole, not
             // loaded in part.
             r.set(Prop::TraceMemCh2, r.hostArray(std::vector<std::int16_t>{1, 2, 3}));
         },
         1,
         4,
         {true, false},
         0},
        {"no bit array", [](HostRig& r, auto&) { r.set(Prop::TraceMemGrg5, 0); }, 1, 4, {true, true}, 9},
        {"count beyond a bit array",
         [](HostRig& r, auto&) { r.set(Prop::TraceMemDg1, r.hostArray(std::vector<std::uint8_t>{1})); },
         1,
         4,
         {true, true},
         0},
        {"missing sample file",
         [](HostRig& r, const testsupport::TempFolder& f) {
             r.set(Prop::TraceRead, 1);
             r.setText(Prop::TracePathBase, f.path().string() + "/");
             r.setText(Prop::TraceFileCh1, "ch1.bin");
             // No ch2.bin is written to the folder, so channel 1 loads and channel 2 fails with
             // result 2, where failures over host memory give 1.
             r.setText(Prop::TraceFileCh2, "ch2.bin");
         },
         2,
         4,
         {true, false},
         0},
        {"negative count", [](HostRig& r, auto&) { r.count(-1); }, 1, 0, {false, false}, 0},
        {"count beyond the status words",
         [](HostRig& r, auto&) {
             // Two status words for four samples. The count is already taken when this fails, so
             // sampleCount stays 4 although no channel is loaded.
             r.set(Prop::TraceStatus, r.hostArray(std::vector<std::uint16_t>{0, 0}));
         },
         1,
         4,
         {false, false},
         0},
        {"count word too short",
         [](HostRig& r, auto&) { r.set(Prop::TraceRealCont, r.hostBytes({std::byte{4}})); },
         1,
         0,
         {false, false},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostRig rig;
        rig.count(4);
        rig.set(Prop::TraceStatus, rig.hostArray(std::vector<std::uint16_t>{1, 2, 3, 4}));
        rig.channel(1, 0, {1, 2, 3, 4}, 2);
        rig.channel(2, 0, {5, 6, 7, 8}, 2);
        rig.digitalBits(4);
        // A value that the samples cannot produce, so the checks at the end can tell extremes
        // written by the load from ones left alone.
        for (const auto p : family::kChDataMax) {
            rig.ctrl.props().setFloat(p, 99.0f);
        }
        c.spoil(rig, folder);

        EXPECT_EQ(rig.load(), c.result);
        const auto& store = rig.store();
        EXPECT_EQ(store.sampleCount, c.sampleCount);
        for (std::size_t ch = 0; ch < 2; ++ch) {
            const auto& buffers = store.analog[ch];
            EXPECT_EQ(buffers.present(), c.channelsLoaded[ch]) << "CH" << ch + 1;
            // A channel is either absent or holds the full count, whichever step failed.
            EXPECT_TRUE(!buffers.present() || buffers.size() == static_cast<std::size_t>(store.sampleCount));
        }
        std::size_t bitArrays = 0;
        for (const auto& bits : store.digital) {
            for (const auto* array : {&bits.dgBytes, &bits.grgBytes}) {
                bitArrays += array->present() ? 1 : 0;
                EXPECT_TRUE(!array->present() ||
                            array->size() == static_cast<std::size_t>(store.sampleCount));
            }
        }
        EXPECT_EQ(bitArrays, c.bitArraysLoaded);
        // The extremes are written only when all four channels loaded.
        const bool analogDone = c.channelsLoaded[0] && c.channelsLoaded[1];
        // Channel 1 holds 1 to 4, hence 4, and channel 3 is not enabled, hence 0. A failure among
        // the bits comes after the channels, so the extremes are written although the load reports
        // 1.
        EXPECT_EQ(rig.prop(Prop::Ch1DataMax), analogDone ? 4.0f : 99.0f);
        EXPECT_EQ(rig.prop(Prop::Ch3DataMax), analogDone ? 0.0f : 99.0f);
    }
}

TEST(TraceLoad, TraceSelectChoosesTheCountAndTheStatusWords) {
    HostRig rig;
    // The count is read from host memory through a handle, here to a single 32-bit value. The two
    // counts differ, so the sample count shows which one was used.
    rig.set(Prop::TraceRealCont, rig.hostArray(std::vector<std::int32_t>{3}));
    rig.set(Prop::TraceHistCont, rig.hostArray(std::vector<std::int32_t>{2}));
    rig.set(Prop::TraceStatus, rig.hostArray(std::vector<std::uint16_t>{7, 0, 9}));
    rig.channel(1, 1, {10, -20, 30}, 4);

    // With 1 the real-time count of 3 applies and the status words are copied along.
    rig.set(Prop::TraceSelect, 1);
    ASSERT_EQ(rig.load(), 0);
    EXPECT_EQ(rig.store().sampleCount, 3);
    EXPECT_EQ(rig.store().statusCount(), 3);
    EXPECT_EQ(std::vector<std::uint16_t>(rig.store().statusMask.span().begin(),
                                         rig.store().statusMask.span().end()),
              (std::vector<std::uint16_t>{7, 0, 9}));
    EXPECT_EQ(rig.prop(Prop::Ch1DataMax), 30.0f);

    rig.set(Prop::TraceSelect, 0);
    ASSERT_EQ(rig.load(), 0);
    EXPECT_EQ(rig.store().sampleCount, 2);
    EXPECT_EQ(rig.store().statusCount(), 0); // the history count brings no status words
    EXPECT_FALSE(rig.store().statusMask.present());
    // The same three samples are still registered, but the history count takes two, so 30 drops
    // out and the maximum falls to 10.
    EXPECT_EQ(samplesOf(rig.store().analog[0]), (std::vector<std::int64_t>{10, -20}));
    EXPECT_EQ(rig.prop(Prop::Ch1DataMax), 10.0f);

    // Back to the real-time count, now without a status handle: the words must be three fresh
    // zeros, not the 7, 0, 9 of the first load.
    rig.set(Prop::TraceSelect, 1);
    rig.set(Prop::TraceStatus, 0);
    ASSERT_EQ(rig.load(), 0);
    EXPECT_EQ(std::vector<std::uint16_t>(rig.store().statusMask.span().begin(),
                                         rig.store().statusMask.span().end()),
              (std::vector<std::uint16_t>{0, 0, 0})); // no status area: zeros, one per sample
}

TEST(TraceLoad, NoCountMeansNoSamplesButStillWantsTheAddresses) {
    // A handle of 0 and a stale one both read as a count of 0 and the load succeeds, unlike a
    // count word that is too short, which fails it.
    for (const bool stale : {false, true}) {
        HostRig rig;
        rig.set(Prop::TraceSelect, 1);
        rig.set(Prop::TraceRealCont, stale ? rig.staleHandle() : 0);
        rig.channel(1, 0, {4, 5}, 2);
        rig.channel(3, 4, {4, 5}, 4);
        rig.ctrl.props().setFloat(Prop::Ch1DataMax, 99.0f);
        ASSERT_EQ(rig.load(), 0);
        EXPECT_EQ(rig.store().sampleCount, 0);
        EXPECT_EQ(rig.store().statusCount(), 0);
        // Being present means that the channel was loaded, even with no samples in it; this is not
        // the same as having a length.
        EXPECT_TRUE(rig.store().analog[0].present());
        EXPECT_TRUE(rig.store().analog[2].uint32Samples().empty());
        EXPECT_EQ(rig.prop(Prop::Ch1DataMax), 0.0f);

        // Channel 3 is still enabled, so its missing address fails the load although there is
        // nothing to copy.
        rig.set(Prop::TraceMemCh3, 0);
        EXPECT_EQ(rig.load(), 1); // an address is wanted even for no samples
    }
}

// The four enables as 0 or 1, in the order channel 4 digital, channel 4 analog, then the same for
// channel 3.
struct GateCase {
    std::int32_t dchCh4, ch4, dchCh3, ch3;
    bool bitsLoaded;
};

TEST(TraceLoad, DigitalBitsLoadOnlyWhenAChannelCarriesThem) {
    // A channel carries the bits when its digital enable is set and its analog enable is not. One
    // such channel is enough: in 1, 1, 1, 0 channel 4 shows samples but channel 3 brings the bits.
    const GateCase cases[] = {
        {1, 0, 0, 0, true}, {1, 1, 0, 0, false}, {0, 0, 1, 0, true},  {0, 0, 1, 1, false},
        {1, 1, 1, 0, true}, {0, 0, 0, 0, false}, {1, 1, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dchCh4 << c.ch4 << c.dchCh3 << c.ch3);
        HostRig rig;
        rig.count(2);
        rig.digitalBits(2);
        rig.channel(3, 0, {1, 2}, 2);
        rig.channel(4, 0, {1, 2}, 2);
        // The enables come after the channels are registered, so that the values of the case are
        // the ones in force at the load.
        rig.set(Prop::DChCh4Enable, c.dchCh4);
        rig.set(Prop::Ch4Enable, c.ch4);
        rig.set(Prop::DChCh3Enable, c.dchCh3);
        rig.set(Prop::Ch3Enable, c.ch3);
        ASSERT_EQ(rig.load(), 0);
        for (std::size_t b = 0; b < 8; ++b) {
            const auto& bits = rig.store().digital[b];
            ASSERT_EQ(bits.dgBytes.present(), c.bitsLoaded);
            ASSERT_EQ(bits.grgBytes.present(), c.bitsLoaded);
            if (c.bitsLoaded) {
                // The second sample of bit b is b in the first array and b + 100 in the second, so
                // swapped bits or swapped arrays would show.
                EXPECT_EQ(bits.dgBytes.span()[1], b);
                EXPECT_EQ(bits.grgBytes.span()[1], b + 100);
            }
        }
    }
}

TEST(TraceLoad, ALoadLeavesNothingOfTheOneBefore) {
    HostRig rig;
    // Long enough to be copied in several parts.
    std::vector<std::int64_t> ramp(50'000);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        // The value differs at each index, from -1000 to 49999 - 1000 = 48999, so a part copied to
        // the wrong place cannot pass.
        ramp[i] = static_cast<std::int64_t>(i) - 1000;
    }
    rig.count(static_cast<std::int32_t>(ramp.size()));
    rig.set(Prop::TraceStatus, rig.hostArray(std::vector<std::uint16_t>(ramp.size(), 1)));
    for (std::size_t c = 1; c <= 3; ++c) {
        rig.channel(c, 1, ramp, 4);
    }
    rig.digitalBits(ramp.size());
    ASSERT_EQ(rig.load(), 0);
    EXPECT_EQ(samplesOf(rig.store().analog[2]), ramp);
    EXPECT_EQ(rig.prop(Prop::Ch3DataMax), 48999.0f);
    EXPECT_EQ(rig.prop(Prop::Ch3DataMin), -1000.0f);

    // The second load is far shorter, brings no status words and has channels 2 and 3 and the bits
    // turned off, so anything found there would be left from the first.
    rig.count(5, false);
    rig.set(Prop::Ch2Enable, 0);
    rig.set(Prop::Ch3Enable, 0);
    rig.set(Prop::DChCh4Enable, 0);
    ASSERT_EQ(rig.load(), 0);
    const auto& store = rig.store();
    EXPECT_EQ(store.sampleCount, 5);
    // Channel 1 still points to the long ramp, of which just the first five samples, -1000 to
    // -996, may remain.
    EXPECT_EQ(samplesOf(store.analog[0]), std::vector<std::int64_t>(ramp.begin(), ramp.begin() + 5));
    EXPECT_FALSE(store.analog[1].present());
    EXPECT_FALSE(store.analog[2].present());
    EXPECT_FALSE(store.statusMask.present());
    for (const auto& bits : store.digital) {
        EXPECT_FALSE(bits.dgBytes.present());
        EXPECT_EQ(bits.grgBytes.capacity(), 0u); // and no memory kept for them
    }
    // The length alone would not show storage still held, so the capacity is checked as well.
    EXPECT_EQ(store.statusMask.capacity(), 0u);
    EXPECT_EQ(rig.prop(Prop::Ch3DataMax), 0.0f);
}

// The real-time refresh's load over memory the host fills as it goes: every element type in channels 1 to
// 4 (a pair per case), the status words and the bits of the digital channels, a count the test moves.
class Appending {
public:
    // Room is the largest count that may be published. The memory has that size from the start, so
    // its handles stay the same while the count grows, and this is what lets a refresh append.
    explicit Appending(std::size_t room) : room_(room), status_(room), count_(0) {
        rig.set(Prop::TraceSelect, 1);
        rig.set(Prop::TraceRealCont, countMemory_.handle());
        std::uint32_t noise = 7;
        for (auto& word : status_) {
            noise = noise * 1664525u + 1013904223u;
            // A fixed seed repeats the same pattern on each run, and the unsigned arithmetic wraps
            // harmlessly. The upper bits are used because the low bits of such a generator repeat
            // after short periods. About one word in seven becomes 1: the first state is
            // 1025555898, shifted down 978, and 978 % 7 = 5 gives 0.
            word = (noise >> 20) % 7 == 0 ? 1 : 0;
        }
        statusMemory_ = plat::com::HostBufferRegistration(std::span<const std::uint16_t>(status_));
        rig.set(Prop::TraceStatus, statusMemory_.handle());
    }
    // Channel c (1..4) with samples of element type code, width bytes each, noise within +-spread.
    void channel(std::size_t c, std::int32_t code, std::size_t width) {
        auto& bytes = bytes_[c - 1];
        // The resize can move the bytes, so it has to come before they are registered.
        bytes.resize(room_ * width);
        // The seed depends on the channel and the code, so two channels of one type hold different
        // samples, while a second call with the same arguments makes the same bytes again.
        std::uint32_t noise = static_cast<std::uint32_t>(c * 977 + static_cast<std::size_t>(code));
        for (auto& b : bytes) {
            noise = noise * 1664525u + 1013904223u;
            b = static_cast<std::byte>(noise >> 24);
        }
        channels_[c - 1] = plat::com::HostBufferRegistration(std::span<const std::byte>(bytes));
        rig.set(family::kChEnable[c - 1], 1);
        rig.set(family::kTraceMemDcl[c - 1], code);
        rig.set(family::kTraceMemCh[c - 1], channels_[c - 1].handle());
    }
    // The bits of channel 4 in place of samples.
    void bits() {
        // Both enables are needed: bits load for channel 4 only while its analog enable is off.
        rig.set(Prop::Ch4Enable, 0);
        rig.set(Prop::DChCh4Enable, 1);
        for (std::size_t b = 0; b < 8; ++b) {
            for (auto* array : {&dg_[b], &grg_[b]}) {
                array->resize(room_);
                // Bit b changes after b + 3 samples: bit 0 reads 0, 0, 0, 1, 1, 1 and bit 7 holds
                // its value for ten samples. An append that starts at the wrong index shifts the
                // edges.
                for (std::size_t i = 0; i < room_; ++i) {
                    (*array)[i] = static_cast<std::uint8_t>((i / (b + 3)) % 2);
                }
            }
            dgMemory_[b] = plat::com::HostBufferRegistration(std::span<const std::uint8_t>(dg_[b]));
            grgMemory_[b] = plat::com::HostBufferRegistration(std::span<const std::uint8_t>(grg_[b]));
            rig.set(family::kTraceMemDg[b], dgMemory_[b].handle());
            rig.set(family::kTraceMemGrg[b], grgMemory_[b].handle());
            rig.set(family::kCh4Dch[b], static_cast<std::int32_t>(b + 1));
        }
    }
    // Samples and status words for the whole room are in place beforehand, so moving the count is
    // all it takes to make more of them part of the trace.
    void publish(std::int32_t count) { std::atomic_ref<std::int32_t>(count_).store(count); }
    [[nodiscard]] std::int32_t refresh() { return rig.ctrl.GrpRefreshTrace(); }

    HostRig rig;

private:
    std::size_t room_;
    std::vector<std::uint16_t> status_;
    std::array<std::vector<std::byte>, 4> bytes_;
    std::array<std::vector<std::uint8_t>, 8> dg_;
    std::array<std::vector<std::uint8_t>, 8> grg_;
    // std::atomic_ref requires an aligned object. countMemory_ registers the address of this
    // member itself, so an Appending has to stay where it was built.
    alignas(4) std::int32_t count_;
    plat::com::HostBufferRegistration countMemory_{&count_, sizeof count_};
    // The registrations are declared after the vectors they refer to and are therefore destroyed
    // before that memory is freed.
    plat::com::HostBufferRegistration statusMemory_;
    std::array<plat::com::HostBufferRegistration, 4> channels_;
    std::array<plat::com::HostBufferRegistration, 8> dgMemory_;
    std::array<plat::com::HostBufferRegistration, 8> grgMemory_;
};

// The same store a whole load of the same memory makes: samples, block extremes over any run, status
// words, bits and each channel's extremes.
void expectSameAsWholeLoad(Appending& appended) {
    TraceStore whole;
    // A copy, because the load writes the channel extremes into the properties it is given.
    // Loading with the control's own would overwrite the very values to be compared.
    PropertyStore props = appended.rig.ctrl.props();
    ASSERT_EQ(TraceLoader(props).load(whole), LoadResult::Done);
    const TraceStore& store = appended.rig.store();
    ASSERT_EQ(store.sampleCount, whole.sampleCount);
    for (std::size_t c = 0; c < 4; ++c) {
        SCOPED_TRACE(testing::Message() << "channel " << c + 1);
        const auto& a = store.analog[c];
        const auto& b = whole.analog[c];
        ASSERT_EQ(a.present(), b.present());
        EXPECT_EQ(samplesOf(a), samplesOf(b));
        const std::size_t n = a.size();
        // Starts 37 apart fall at changing places within the blocks, so the runs begin and end
        // both at and between block edges. Starts near the end ask for more samples than are left,
        // and both stores must cut them alike.
        for (std::size_t first = 0; first < n; first += 37) {
            for (const std::size_t count :
                 {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{200}}) {
                ASSERT_EQ(a.extentOf(first, count), b.extentOf(first, count)) << first << "+" << count;
            }
        }
        EXPECT_EQ(appended.rig.prop(family::kChDataMax[c]), props.floatValue(family::kChDataMax[c]));
        EXPECT_EQ(appended.rig.prop(family::kChDataMin[c]), props.floatValue(family::kChDataMin[c]));
    }
    // Also false when the lengths differ, so missing or surplus status words are caught.
    EXPECT_TRUE(std::ranges::equal(store.statusMask.span(), whole.statusMask.span()));
    for (std::size_t b = 0; b < 8; ++b) {
        EXPECT_TRUE(std::ranges::equal(store.digital[b].dgBytes.span(), whole.digital[b].dgBytes.span()))
            << b;
        EXPECT_TRUE(std::ranges::equal(store.digital[b].grgBytes.span(), whole.digital[b].grgBytes.span()))
            << b;
    }
}

TEST(TraceRefresh, AppendedSamplesMakeTheStoreOfAWholeLoadForEveryElementType) {
    // Element type codes 0..5 and their widths.
    constexpr std::array<std::size_t, 6> kWidth = {2, 4, 1, 2, 4, 1};
    for (std::int32_t code = 0; code < 6; ++code) {
        SCOPED_TRACE(testing::Message() << "type " << code);
        const std::size_t width = kWidth[static_cast<std::size_t>(code)];
        // Channel 3 takes the next code, with 5 wrapping to 0, so one append handles channels of
        // two element types.
        const std::int32_t other = (code + 1) % 6;
        for (const bool bits : {false, true}) {
            Appending run(2000);
            run.channel(1, code, width);
            run.channel(2, code, width);
            run.channel(3, other, kWidth[static_cast<std::size_t>(other)]);
            if (bits) {
                run.bits();
            } else {
                run.channel(4, code, width);
            }
            run.publish(130);
            // The first load has to be whole and successful; refreshes can append only to such a
            // store.
            ASSERT_EQ(run.rig.load(), 0);
            // Past a block edge, within a block, many blocks at once.
            std::int32_t before = 130;
            for (const std::int32_t count : {131, 190, 191, 1000, 1999}) {
                run.publish(count);
                ASSERT_EQ(run.refresh(), 0);
                // The steps must append 1, 59, 1, 809 and 999 samples. Without this check a
                // refresh that loads everything anew would pass the comparison below.
                EXPECT_EQ(run.rig.store().appended, count - before);
                expectSameAsWholeLoad(run);
                before = count;
            }
        }
    }
}

TEST(TraceRefresh, LoadsWholeWhenTheMemoryOrTheCountDoNotFollowOn) {
    struct Case {
        const char* what;
        std::function<void(Appending&)> change;
    };
    const Case cases[] = {
        {"the count fell", [](Appending& run) { run.publish(100); }},
        {"another element type", [](Appending& run) { run.rig.set(Prop::TraceMem1Dcl, 0); }},
        {"a channel's memory moved", [](Appending& run) { run.channel(2, 1, 4); }},
        {"a channel enabled since", [](Appending& run) { run.channel(3, 1, 4); }},
        {"the status words elsewhere",
         [](Appending& run) { run.rig.statusWords(std::vector<std::uint16_t>(400)); }},
        {"the bits in place of channel 4", [](Appending& run) { run.bits(); }},
        {"sample files", [](Appending& run) { run.rig.set(Prop::TraceRead, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Appending run(400);
        // Channel 3 stays off for the case that enables it later, and channel 4 is on for the case
        // that turns it into bits.
        run.channel(1, 1, 4);
        run.channel(2, 1, 4);
        run.channel(4, 1, 4);
        run.publish(150);
        ASSERT_EQ(run.rig.load(), 0);
        // Fifty more samples are ready, which a refresh would append if the change did not prevent
        // it. The case of the falling count then publishes 100 over this.
        run.publish(200);
        // Where channel 2's memory is said to move, the bytes are made again alike in the same
        // place, so it is the new registration that must cause the whole load.
        c.change(run);
        // Taken after the change and just before the refresh, so the rise checked below can come
        // only from the refresh.
        const std::uint64_t generation = run.rig.store().loadGeneration;
        (void)run.refresh();
        EXPECT_EQ(run.rig.store().appended, 0);
        EXPECT_GT(run.rig.store().loadGeneration, generation);
        // The sample-file case has no files to read and leaves no complete store to compare; there
        // the generation alone shows that a whole load was begun.
        if (run.rig.ctrl.props().get<Prop::TraceRead>() == 0) {
            expectSameAsWholeLoad(run);
        }
    }
    // A load that failed is never appended to: the next refresh loads whole.
    Appending run(400);
    run.channel(1, 1, 4);
    run.publish(150);
    // Code 9 is no element type, so this load fails after the count of 150 has been published.
    run.rig.set(Prop::TraceMem1Dcl, 9);
    EXPECT_EQ(run.rig.load(), 1);
    run.rig.set(Prop::TraceMem1Dcl, 1);
    // The type is right again and the count has grown by 10, so the earlier failure is the only
    // reason left not to append.
    run.publish(160);
    ASSERT_EQ(run.refresh(), 0);
    // Zero rather than 10: the samples came from a whole load.
    EXPECT_EQ(run.rig.store().appended, 0);
    expectSameAsWholeLoad(run);
}

TEST(TraceLoad, WaitCursorWhileBusyAndLoadResultsThroughTheMethods) {
    HostRig rig;
    rig.count(1);
    rig.channel(1, 0, {1}, 2);
    EXPECT_EQ(rig.load(), 0);
    // Without TraceBsy a load leaves the cursor alone.
    EXPECT_TRUE(rig.host.waitCursor.empty());
    rig.set(Prop::TraceBsy, 1);
    EXPECT_EQ(rig.load(), 0);
    // One begin and one end, in this order, around a single load.
    EXPECT_EQ(rig.host.waitCursor, (std::vector<bool>{true, false}));

    rig.set(Prop::TraceRead, 1); // no sample file by that name
    EXPECT_EQ(rig.ctrl.FuncGrpDraw(0), 2);
    EXPECT_EQ(rig.ctrl.FuncGrpRealRflash(), 2);
    // Two entries from the load before and two from each of the two calls above: a load that fails
    // still ends the wait cursor it began.
    EXPECT_EQ(rig.host.waitCursor.size(), 6u);
    rig.set(Prop::TraceSelect, 0);
    EXPECT_EQ(rig.ctrl.FuncGrpRealRflash(), 1); // only the real-time count refreshes: no load
    // The count of entries has not grown, which shows that the refused refresh did not reach the
    // loader; its result 1 is no load result.
    EXPECT_EQ(rig.host.waitCursor.size(), 6u);
}

} // namespace
