// The zoom arithmetic of the plot set-up and the sample memory handed to the plot.
#include "sorvin/sorvin.h"
#include "trace/acquisition/samplememory.h"
#include "trace/view/plotrules.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace drovane;
using plat::com::HostRead;

// The factor is (1000 - zoom) / 1000 for a zoom of 0 to 999, so 250 gives 0.75. Anything else
// counts as unzoomed: 1000 would give a factor of 0, and 65535 and 40000 become -1 and -25536 in
// 16 bits.
TEST(PlotRules, ZoomFactor) {
    struct Case {
        std::int16_t zoom;
        double factor;
    };
    for (const Case c :
         {Case{0, 1.0}, Case{250, 0.75}, Case{999, 0.001}, Case{1000, 1.0},
          Case{static_cast<std::int16_t>(65535), 1.0}, Case{static_cast<std::int16_t>(40000), 1.0}}) {
        EXPECT_DOUBLE_EQ(zoomFactor(c.zoom), c.factor) << c.zoom;
    }
}

// The larger of p / fullP and n / fullN is the share of the range in use, and the zoom is the rest
// in thousandths, cut to a whole number: 20 / 60 leaves 666.67, stored as 666. With both divisors
// zero the rest would be 1000, which is stored as 0, the full range.
TEST(PlotRules, ZoomLeftByAdjustment) {
    struct Case {
        const char* name;
        double p, fullP, n, fullN;
        std::int16_t zoom;
    };
    const Case cases[] = {
        {"full range is stored as 0", 60, 60, -60, -60, 0},
        {"beyond the full range", 90, 60, -10, -60, 0},
        {"half", 30, 60, -15, -60, 500},
        {"the larger ratio wins", 15, 60, -30, -60, 500},
        {"truncated", 20, 60, 0, -60, 666},
        {"zero divisor gives ratio 0", 30, 0, -15, -60, 750},
        {"both divisors zero", 30, 0, -15, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(adjustedZoom(c.p, c.fullP, c.n, c.fullN), c.zoom) << c.name;
    }
}

// digitalIndexOf takes a channel number counted from 1 and returns a place counted from 0 among
// the digital channels. With 2 analog channels, channel 3 is place 0 and channel 5 is place 2;
// channel 2 is analog and channel 6 is unused.
TEST(PlotRules, DigitalChannelsFollowTheAnalogOnes) {
    TraceSettings s;
    s.nAnalogCount = 2;
    s.nDigitalCount = 3;
    s.nChannelKind = {1, 1, 2, 2, 2, 0, 0, 0};
    EXPECT_EQ(analogGraphCount(s), 2);
    EXPECT_EQ(digitalIndexOf(s, 3), 0);
    EXPECT_EQ(digitalIndexOf(s, 5), 2);
    EXPECT_EQ(digitalIndexOf(s, 2), -1);
    EXPECT_EQ(digitalIndexOf(s, 6), -1);
    // A digital kind in front of the analog count has no place.
    s.nChannelKind[0] = 2;
    EXPECT_EQ(digitalIndexOf(s, 1), -1);
    EXPECT_EQ(digitalIndexOf(s, 0), -1);
    EXPECT_EQ(digitalIndexOf(s, 9), -1);
}

class SampleMemoryTest : public ::testing::Test {
protected:
    // Runs while both members still exist. The last test has already freed the areas by then, so
    // freeTraceAreas has to bear a second call.
    ~SampleMemoryTest() override { freeTraceAreas(memory, areas); }

    // Has the trace library allocate area A and the bit areas, as a capture does.
    void allocate(int channelBytes) {
        // Area A comes first because the separation into bit areas works on it. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        ASSERT_EQ(GetTraceDataArea(1, &areas.a, channelBytes), 1);
        ASSERT_EQ(TrgDigitalMemSeparation(&areas.a, 4, &areas.b, &areas.c), 1);
        ASSERT_TRUE(allocateStatusBuffer(areas, channelBytes));
    }

    // Every handle the memory hands out but the dummy word's.
    [[nodiscard]] std::vector<SampleMemory::Handle> handles() const {
        std::vector<SampleMemory::Handle> list{memory.countA(), memory.countB(), memory.status()};
        for (int i = 0; i < 4; ++i) {
            list.push_back(memory.channel(i));
        }
        for (int j = 0; j < 8; ++j) {
            list.push_back(memory.bitsB(j));
            list.push_back(memory.bitsC(j));
        }
        return list;
    }

    TraceAreas areas;
    SampleMemory memory;
};

TEST_F(SampleMemoryTest, RegistersEveryBufferAtItsLength) {
    allocate(400);
    memory.renew(areas, getBankBuff());
    for (const SampleMemory::Handle h : handles()) {
        EXPECT_NE(h, 0);
    }
    // Each buffer is read at its last element and just past it. 400 bytes a channel are 100
    // samples of four bytes, so the last one starts at 396; the status has two bytes a sample, 200
    // in all, and each bit buffer one, 100 in all.
    std::array<std::byte, 4> word{};
    EXPECT_EQ(plat::com::readHostBuffer(memory.channel(3), 396, word), HostRead::Done);
    EXPECT_EQ(plat::com::readHostBuffer(memory.channel(3), 400, word), HostRead::OutOfRange);
    std::array<std::byte, 2> status{};
    EXPECT_EQ(plat::com::readHostBuffer(memory.status(), 198, status), HostRead::Done);
    EXPECT_EQ(plat::com::readHostBuffer(memory.status(), 200, status), HostRead::OutOfRange);
    std::array<std::byte, 1> bit{};
    EXPECT_EQ(plat::com::readHostBuffer(memory.bitsC(7), 99, bit), HostRead::Done);
    EXPECT_EQ(plat::com::readHostBuffer(memory.bitsC(7), 100, bit), HostRead::OutOfRange);
    EXPECT_EQ(plat::com::readHostBuffer(memory.dummy(), 0, word), HostRead::Done);
}

// A handle stays the same while its buffer does. After a release and a new allocation the handles
// have to be new, and the old one has to find no buffer instead of reading the new memory.
TEST_F(SampleMemoryTest, RenewKeepsWhatStayedAndFollowsWhatMoved) {
    allocate(400);
    memory.renew(areas, getBankBuff());
    const SampleMemory::Handle count = memory.countA();
    const SampleMemory::Handle channel = memory.channel(0);
    memory.renew(areas, getBankBuff());
    EXPECT_EQ(memory.channel(0), channel);

    memory.release(); // before the library frees what it had
    allocate(800);
    memory.renew(areas, getBankBuff());
    EXPECT_NE(memory.channel(0), channel);
    EXPECT_NE(memory.countA(), count);
    std::array<std::byte, 4> word{};
    EXPECT_EQ(plat::com::readHostBuffer(memory.channel(0), 796, word), HostRead::Done);
    EXPECT_EQ(plat::com::readHostBuffer(channel, 0, word), HostRead::NoBuffer);
}

TEST_F(SampleMemoryTest, NothingLiveAfterTheAreasAreFreed) {
    allocate(400);
    memory.renew(areas, getBankBuff());
    // Taken before the free, so the loop tests the very handles a plot could still be holding.
    const std::vector<SampleMemory::Handle> before = handles();
    freeTraceAreas(memory, areas);
    std::array<std::byte, 1> byte{};
    for (const SampleMemory::Handle h : before) {
        EXPECT_EQ(plat::com::readHostBuffer(h, 0, byte), HostRead::NoBuffer) << h;
    }
    EXPECT_EQ(areas.a.channels[0], nullptr);
    EXPECT_EQ(areas.b.bits[0], nullptr);
    EXPECT_FALSE(areas.hasSamples());
    // A renewal over freed areas registers nothing of them.
    memory.renew(areas, nullptr);
    EXPECT_EQ(memory.channel(0), 0);
    EXPECT_EQ(memory.status(), 0);
}

} // namespace
