// The extremes of any run of a channel's samples, as the block summary gives them, against a plain scan.
#include "traceanalogbuffers.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace wavomat;

TEST(TraceAnalogBuffers, ExtentOfAnyRunMatchesAScan) {
    constexpr std::size_t kCount = 5 * TraceAnalogBuffers::kBlockSamples + 17;
    std::vector<std::int16_t> samples(kCount);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(-32768, 32767);
    for (auto& s : samples) {
        s = static_cast<std::int16_t>(value(random));
    }
    TraceAnalogBuffers channel;
    const auto bytes = channel.allocate(SampleElement::Int16, kCount);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    channel.summarize(100); // as the parts of a copy arrive
    channel.summarize(kCount);

    for (std::size_t first = 0; first <= kCount + 1; first += 3) {
        for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64},
                                  std::size_t{65}, std::size_t{130}, kCount}) {
            const auto got = channel.extentOf(first, count);
            if (first >= kCount || count == 0) {
                EXPECT_FALSE(got) << first << "+" << count;
                continue;
            }
            const auto begin = samples.begin() + static_cast<std::ptrdiff_t>(first);
            const auto end = samples.begin() + static_cast<std::ptrdiff_t>(std::min(kCount, first + count));
            const auto [lo, hi] = std::minmax_element(begin, end);
            ASSERT_TRUE(got) << first << "+" << count;
            EXPECT_EQ(got->min, *lo) << first << "+" << count;
            EXPECT_EQ(got->max, *hi) << first << "+" << count;
        }
    }
    EXPECT_EQ(channel.int16Samples().size(), kCount);
    EXPECT_TRUE(channel.uint16Samples().empty());

    channel.release();
    EXPECT_FALSE(channel.present());
    EXPECT_FALSE(channel.extent());
}

TEST(OwnedArray, KeepsStorageForSimilarLengthsOnly) {
    OwnedArray<std::int32_t> array;
    EXPECT_FALSE(array.present());
    const auto* first = array.allocate(100).data();
    array.clear();
    EXPECT_FALSE(array.present());
    EXPECT_TRUE(array.span().empty());
    EXPECT_EQ(array.allocate(60).data(), first); // taken again: no fresh pages for a reload
    EXPECT_EQ(array.size(), 60u);
    array.allocate(120);
    EXPECT_EQ(array.capacity(), 150u); // growing: half again, so a growing trace rarely moves
    array.allocate(70);
    EXPECT_EQ(array.capacity(), 70u); // under half of the storage: the rest is handed back
    array.allocate(0);
    EXPECT_TRUE(array.present());
    EXPECT_EQ(array.capacity(), 0u);
    array.clear();
    array.trim();
    EXPECT_EQ(array.capacity(), 0u);
}

} // namespace
