// The host-buffer registry: reads stay inside the registered bytes, a handle that names nothing reads
// nothing, and a buffer taken back while another thread reads from it is never read after it is freed.
#include "platform/component/hostbuffer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace {

using plat::com::HostBufferRegistration;
using plat::com::HostRead;

struct ReadCase {
    std::size_t offset;
    std::size_t count;
    HostRead expected;
};

TEST(HostBuffer, ReadsOnlyInsideTheRegisteredBytes) {
    std::array<std::uint8_t, 16> memory{};
    std::iota(memory.begin(), memory.end(), std::uint8_t{1});
    const HostBufferRegistration buffer{std::span<const std::uint8_t>(memory)};
    ASSERT_GT(buffer.handle(), 0);

    const ReadCase cases[] = {
        {0, 16, HostRead::Done},
        {12, 4, HostRead::Done},       // up to the last byte
        {16, 0, HostRead::Done},       // nothing, at the end
        {13, 4, HostRead::OutOfRange}, // one byte past the end
        {0, 17, HostRead::OutOfRange},
        {17, 0, HostRead::OutOfRange},
        {std::numeric_limits<std::size_t>::max(), 2, HostRead::OutOfRange}, // offset + count wraps
    };
    for (const auto& c : cases) {
        std::vector<std::byte> dst(c.count, std::byte{0xEE});
        EXPECT_EQ(plat::com::readHostBuffer(buffer.handle(), c.offset, dst), c.expected) << c.offset;
        for (std::size_t i = 0; i < dst.size(); ++i) {
            const auto expected = c.expected == HostRead::Done ? memory[c.offset + i] : 0xEE;
            EXPECT_EQ(std::to_integer<int>(dst[i]), expected) << c.offset << "+" << i;
        }
    }
}

TEST(HostBuffer, ZeroUnknownAndReleasedHandlesReadNothing) {
    std::array<std::int32_t, 2> memory{7, 8};
    HostBufferRegistration buffer{std::span<std::int32_t>(memory)};
    const auto released = buffer.handle();
    buffer.reset();
    EXPECT_EQ(buffer.handle(), 0);
    EXPECT_FALSE(plat::com::unregisterHostBuffer(released));

    const HostBufferRegistration next{std::span<std::int32_t>(memory)};
    EXPECT_NE(next.handle(), released); // a stale handle does not come back to name another buffer

    for (const auto handle : {0, released, -5, std::numeric_limits<std::int32_t>::max()}) {
        std::array<std::byte, 1> dst{};
        EXPECT_EQ(plat::com::readHostBuffer(handle, 0, dst), HostRead::NoBuffer) << handle;
        EXPECT_EQ(plat::com::readHostBuffer(handle, 0, {}), HostRead::NoBuffer) << handle;
        std::int32_t value = 99;
        EXPECT_EQ(plat::com::loadHostInt32(handle, 0, value), HostRead::NoBuffer) << handle;
        EXPECT_EQ(value, 99);
    }
    EXPECT_EQ(plat::com::registerHostBuffer(nullptr, 4), 0);
}

TEST(HostBuffer, LoadsAlignedWholeWordsOnly) {
    alignas(4) std::array<std::byte, 12> memory{};
    const std::int32_t stored = -123456;
    std::memcpy(memory.data() + 4, &stored, sizeof stored);
    const HostBufferRegistration buffer(memory.data(), memory.size());

    std::int32_t value = 0;
    EXPECT_EQ(plat::com::loadHostInt32(buffer.handle(), 4, value), HostRead::Done);
    EXPECT_EQ(value, stored);
    value = 5;
    EXPECT_EQ(plat::com::loadHostInt32(buffer.handle(), 2, value), HostRead::OutOfRange);  // not aligned
    EXPECT_EQ(plat::com::loadHostInt32(buffer.handle(), 12, value), HostRead::OutOfRange); // past the end
    EXPECT_EQ(value, 5);

    const HostBufferRegistration shortBuffer(memory.data(), 3);
    EXPECT_EQ(plat::com::loadHostInt32(shortBuffer.handle(), 0, value), HostRead::OutOfRange);
}

TEST(HostBuffer, MovedRegistrationKeepsItsHandle) {
    std::array<std::byte, 4> memory{};
    HostBufferRegistration first(memory.data(), memory.size());
    const auto handle = first.handle();
    HostBufferRegistration second(std::move(first));
    EXPECT_EQ(second.handle(), handle);
    first = std::move(second);
    EXPECT_EQ(second.handle(), 0);
    std::array<std::byte, 4> dst{};
    EXPECT_EQ(plat::com::readHostBuffer(handle, 0, dst), HostRead::Done);
    first.reset();
    EXPECT_EQ(plat::com::readHostBuffer(handle, 0, dst), HostRead::NoBuffer);
}

// A capture thread replaces its buffer over and over (register, publish, take back, free) while the
// interface thread keeps reading through whatever handle is current. Under the address sanitizer a read
// from freed memory fails the test. Each buffer stays until the reader has tried it once, so that every
// round has a read of a live buffer, which must succeed; the reads after it race the freeing.
TEST(HostBuffer, ReadersNeverSeeFreedMemory) {
    constexpr int kRounds = 300;
    std::atomic<plat::com::HostBufferHandle> current{0};
    std::atomic<plat::com::HostBufferHandle> tried{0};
    std::atomic<bool> done{false};
    std::thread capture([&] {
        for (int round = 0; round < kRounds; ++round) {
            auto memory = std::make_unique<std::vector<std::int32_t>>(256, round);
            HostBufferRegistration buffer{std::span<const std::int32_t>(*memory)};
            current.store(buffer.handle());
            while (tried.load() != buffer.handle()) {
                std::this_thread::yield();
            }
            buffer.reset();
            memory.reset();
        }
        done.store(true);
    });
    std::array<std::int32_t, 256> seen{};
    const auto dst = std::as_writable_bytes(std::span(seen));
    int reads = 0;
    while (!done.load()) {
        const plat::com::HostBufferHandle handle = current.load();
        if (plat::com::readHostBuffer(handle, 0, dst) == HostRead::Done) {
            ++reads;
            // The host wrote the buffer before registering it and never after: a read sees all of it.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), seen[0]), 256);
        }
        std::int32_t count = 0;
        static_cast<void>(plat::com::loadHostInt32(handle, 1020, count));
        tried.store(handle);
    }
    capture.join();
    EXPECT_GE(reads, kRounds);
}

} // namespace
