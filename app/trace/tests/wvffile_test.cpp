// The .WVF file: its bytes, what a save stores of the window, and saving and loading a trace through the
// trace library's areas.
#include "platform/atomicfile.h"
#include "platform/lebytes.h"
#include "platform/lineio.h"
#include "sorvin/faults.h"
#include "testsupport/tempfolder.h"
#include "trace/files/tracefilestore.h"
#include "trace/files/wvffile.h"
#include "trace/scope/scopesettings.h"
#include "tracefile_fixture.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <span>
#include <sstream>
#include <vector>

namespace {

using drovane::TraceContext;
using drovane::TraceLoadResult;
using drovane::TraceStoreResult;
namespace le = plat::le;

// The span only points into the string, so the string has to outlive it; callers keep the file's
// bytes in a named variable for this reason.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

class WvfFile : public ::testing::Test {
protected:
    // The sample area belongs to the trace library and not to the contexts of a test, so it is
    // deleted here before the next test fills its own.
    void TearDown() override { DeleteIDTraceArea(1, 1); }

    // Stores under the same name each time, so a second call replaces the file of the first. A
    // file that cannot be read comes back empty, which then fails the caller's size or content
    // check.
    std::string saved(TraceContext& trace) {
        const auto path = folder_ / "t.WVF";
        EXPECT_EQ(drovane::storeTraceFile(trace, path, [] { return true; }), TraceStoreResult::Stored);
        return plat::readFileBytes(path).value_or("");
    }

    testsupport::TempFolder folder_;
    TraceContext trace_;
};

TEST_F(WvfFile, StoresThePresentColumnsSampleMajorThenTheStatusWords) {
    struct Case {
        std::int16_t analog, digital;
        std::vector<std::int32_t> firstRow; // the columns of sample 0
    };
    // The digital channels share one column however many there are: 2 analog and 3 digital make
    // three columns, 0 and 2 make one. Analog column k starts at 1000 * (k + 1), the digital one
    // at 0, and each rises by one per sample.
    for (const Case& c : {Case{2, 3, {1000, 2000, 0}}, Case{4, 0, {1000, 2000, 3000, 4000}}, Case{0, 2, {0}},
                          Case{3, 0, {1000, 2000, 3000}}}) {
        tracetest::fillTrace(trace_, c.analog, c.digital, 3);
        const std::string file = saved(trace_);
        const std::size_t row = 4 * c.firstRow.size();
        // Each sample takes its row of 4-byte values and a 2-byte status word. With three columns
        // a row is 12 bytes, so three samples add 3 * 14 = 42 bytes to the header.
        ASSERT_EQ(file.size(), drovane::kWvfHeaderSize + 3 * (row + 2)) << c.analog << "+" << c.digital;
        const auto b = bytesOf(file);
        for (std::size_t k = 0; k < c.firstRow.size(); ++k) {
            EXPECT_EQ(le::load<std::int32_t>(b, drovane::kWvfHeaderSize + 4 * k), c.firstRow[k]);
            // Sample 2 of the same column.
            EXPECT_EQ(le::load<std::int32_t>(b, drovane::kWvfHeaderSize + 2 * row + 4 * k),
                      c.firstRow[k] + 2);
        }
        // The status words form a block of their own behind the last row, one after the other and
        // not mixed in with the samples.
        const std::size_t status = drovane::kWvfHeaderSize + 3 * row;
        EXPECT_EQ(le::load<std::uint16_t>(b, status), 0);
        EXPECT_EQ(le::load<std::uint16_t>(b, status + 2), 1);
        EXPECT_EQ(le::load<std::uint32_t>(b, drovane::wvfheaderoffset::kSampleCount), 3U);
        // The analog channel count is the first word of the settings, so it is read at the very
        // offset where they begin.
        EXPECT_EQ(le::load<std::int16_t>(b, drovane::wvfheaderoffset::kSettings), c.analog);
    }
}

TEST_F(WvfFile, WindowOnlyStoresTheVisibleSpanCutAtTheLastSample) {
    // Period code 3 is 10 ms; real-time code 0 shows 1000 ms: a window of 100 samples.
    struct Case {
        const char* what;
        std::int32_t windowStartMs;
        std::int32_t trigKnown;
        std::uint32_t trigIndex;
        std::uint32_t first, count;
        std::int32_t storedKnown;
        std::uint32_t storedIndex;
        bool nothing;
    };
    // At 10 ms a sample, a start of 200 ms is sample 20 and the window covers samples 20 to 119. A
    // trigger at 50 is stored as 30, while 10 and 500 lie outside and are stored as unknown with
    // index 0. A start of 9950 ms is sample 995, which leaves 5 of the 1000 samples.
    const Case cases[] = {
        {"trigger made relative", 200, 1, 50, 20, 100, 1, 30, false},
        {"trigger before the window", 200, 1, 10, 20, 100, 0, 0, false},
        {"trigger after the window", 200, 1, 500, 20, 100, 0, 0, false},
        {"window cut at the end", 9950, 0, 0, 995, 5, 0, 0, false},
        {"window past the end", 10000, 1, 5, 0, 0, 1, 5, true},
    };
    drovane::TraceSettings live;
    live.nPeriodCode = 3;
    live.nSaveWindowOnly = 1;
    for (const Case& c : cases) {
        drovane::WvfHeader header;
        header.windowStartMs = c.windowStartMs;
        header.trigKnown = c.trigKnown;
        header.trigIndex = c.trigIndex;
        header.sampleCount = 1000;
        const drovane::WvfSavePlan plan = drovane::planWvfSave(header, live, 1000);
        EXPECT_EQ(plan.nothingToStore, c.nothing) << c.what;
        // A plan that stores nothing is checked for that answer alone; its other fields carry no
        // promise here.
        if (!c.nothing) {
            EXPECT_EQ(plan.first, c.first) << c.what;
            EXPECT_EQ(plan.count, c.count) << c.what;
            EXPECT_EQ(plan.stored.sampleCount, c.count) << c.what;
            EXPECT_EQ(plan.stored.trigKnown, c.storedKnown) << c.what;
            EXPECT_EQ(plan.stored.trigIndex, c.storedIndex) << c.what;
            // The flag was set in the live settings and not in the header passed in, so finding it
            // here shows that the plan puts the live settings into the stored header.
            EXPECT_EQ(plan.stored.settings.nSaveWindowOnly, 1) << c.what;
        }
    }
}

TEST_F(WvfFile, WindowOnlySaveKeepsTheHeaderInMemoryAndCancelWritesNothing) {
    tracetest::fillTrace(trace_, 2, 0, 300);
    trace_.settings.nSaveWindowOnly = 1;
    trace_.wvfHeader.windowStartMs = 100;
    trace_.wvfHeader.trigKnown = 1;
    trace_.wvfHeader.trigIndex = 40;
    const drovane::WvfHeader before = trace_.wvfHeader;
    const auto path = folder_ / "w.WVF";
    // An existing file with known content shows whether a save that does not go through has
    // touched it.
    ASSERT_TRUE(plat::writeFileAtomic(path, "old"));

    EXPECT_EQ(drovane::storeTraceFile(trace_, path, [] { return false; }), TraceStoreResult::Cancelled);
    EXPECT_EQ(plat::readFileBytes(path), "old");

    int asked = 0;
    // The callback counts its calls and agrees, so the check below proves that one save asks
    // exactly once.
    EXPECT_EQ(drovane::storeTraceFile(trace_, path, [&] { return ++asked > 0; }), TraceStoreResult::Stored);
    EXPECT_EQ(asked, 1);
    // The cut to the window applies to the stored header alone: memory still describes all 300
    // samples, with the trigger at 40.
    EXPECT_EQ(trace_.wvfHeader, before);
    const std::string file = plat::readFileBytes(path).value_or("");
    const auto b = bytesOf(file);
    EXPECT_EQ(le::load<std::uint32_t>(b, drovane::wvfheaderoffset::kSampleCount), 100U);
    // The window starts at 100 ms, which is sample 10, so the trigger at 40 is stored as 40 - 10 =
    // 30.
    EXPECT_EQ(le::load<std::uint32_t>(b, drovane::wvfheaderoffset::kTrigIndex), 30U);
    EXPECT_EQ(le::load<std::int32_t>(b, drovane::kWvfHeaderSize), 1010); // channel 1 of sample 10

    trace_.wvfHeader.windowStartMs = 5000; // sample 500 of 300
    EXPECT_EQ(drovane::storeTraceFile(trace_, path, [] { return true; }), TraceStoreResult::NothingToStore);
    EXPECT_EQ(plat::readFileBytes(path), file);
}

TEST_F(WvfFile, ASavedTraceLoadsBackWhole) {
    tracetest::fillTrace(trace_, 2, 3, 50);
    trace_.wvfHeader.machineType.assign("K4500");
    trace_.bTraceModified = 1;
    const std::string file = saved(trace_);
    EXPECT_EQ(trace_.bTraceModified, 0);
    // Copied after the save, so that the comparison is with the header as the save left it.
    const drovane::WvfHeader header = trace_.wvfHeader;

    TraceContext loaded;
    // Marked as modified beforehand, so the 0 found below must come from the load.
    loaded.bTraceModified = 1;
    // The area size is given in bytes: 4096 bytes give each column room for 1024 four-byte
    // samples, far more than the 50 in the file.
    const auto load = drovane::loadTraceFile(loaded, folder_ / "t.WVF", 4096, "%Y");
    ASSERT_EQ(load.result, TraceLoadResult::Loaded);
    EXPECT_EQ(loaded.wvfHeader, header);
    EXPECT_EQ(loaded.settings, header.settings);
    EXPECT_EQ(loaded.editSettings, header.settings);
    EXPECT_EQ(loaded.bTraceModified, 0);
    EXPECT_EQ(loaded.areas.a.count, 50U);
    EXPECT_EQ(loaded.areas.a.last, 49U);
    EXPECT_EQ(std::string_view(loaded.areas.a.name), "R1");
    EXPECT_EQ(loaded.areas.a.channels[1][49], 2049);
    // The digital word lands in the last column, index 3, although the file holds just two analog
    // columns before it; the position in memory does not depend on how many columns are stored.
    EXPECT_EQ(loaded.areas.a.channels[3][6], 6);
    EXPECT_EQ(loaded.areas.b.count, 50U);
    // The digital word is also split into one array per bit. Sample 6 holds 6, binary 110, so bit
    // 1 is set and bit 0 is clear.
    EXPECT_EQ(loaded.areas.b.bits[1][6], 1); // bit 1 of 6
    EXPECT_EQ(loaded.areas.b.bits[0][6], 0);
    // The status words alternate 0 and 1 with the sample number, so sample 7 has 1.
    EXPECT_EQ(getBankBuff()[7], 1);
    WaveInfo info{};
    ASSERT_EQ(getWaveInfForPrint(1, &info), 0);
    EXPECT_STREQ(info.fileName, "t.WVF");
    EXPECT_STREQ(info.span, "1000[ms]");
    EXPECT_STREQ(info.period, "10[ms]");
}

// A loaded trace's printout names its trigger only when it was a triggered capture: a real-time trace was
// taken without one, whatever the trigger page held.
TEST_F(WvfFile, ALoadedTracesPrintoutNamesATriggerOnlyForATriggeredCapture) {
    // Mode 0 is real time and mode 1 is triggered. The flags expected in the printout are 0 and 1
    // in the same order, so the mode itself serves as the expected value.
    for (const std::int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        tracetest::fillTrace(trace_, 2, 0, 50);
        trace_.settings.nMode = mode;
        trace_.settings.bTrigSource[0] = 1;
        trace_.settings.nTrigLevelPct[0] = 40;
        // Both copies of the settings get the same trigger page, so the outcome does not hang on
        // which of them is stored or read.
        trace_.wvfHeader.settings = trace_.settings;
        static_cast<void>(saved(trace_));
        TraceContext loaded;
        ASSERT_EQ(drovane::loadTraceFile(loaded, folder_ / "t.WVF", 4096, "%Y").result,
                  TraceLoadResult::Loaded);
        WaveInfo info{};
        ASSERT_EQ(getWaveInfForPrint(1, &info), 0);
        // The record is packed: its words are read into values of their own.
        EXPECT_EQ(int{info.levelFlags[0]}, mode);
        EXPECT_EQ(int{info.percentFlags[0]}, mode);
        EXPECT_EQ(std::int32_t{info.anyTrigger}, mode);
    }
}

// Files longer than what a load reads at once, of every column count: each sample lands in its own
// column and row, and a file that ends early is refused.
TEST_F(WvfFile, ALongFileLoadsToTheSamplesItWasSavedFrom) {
    constexpr std::uint32_t kCount = 70'001;
    // Exactly enough bytes for the samples, 280004 for 70001, so the load must also accept a file
    // that fills its area to the last sample.
    constexpr std::int32_t kAreaBytes = 4 * kCount;
    struct Case {
        std::int16_t analog, digital;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{4, 0}, Case{3, 2}, Case{0, 1}}) {
        tracetest::fillTrace(trace_, c.analog, c.digital, kCount, kAreaBytes);
        const std::string file = saved(trace_);
        TraceContext loaded;
        ASSERT_EQ(drovane::loadTraceFile(loaded, folder_ / "t.WVF", kAreaBytes, "%Y").result,
                  TraceLoadResult::Loaded)
            << c.analog << "+" << c.digital;
        const auto stored = drovane::wvfStoredColumns(trace_.settings);
        int wrong = 0;
        for (std::size_t col = 0; col < stored.size(); ++col) {
            if (stored[col]) {
                wrong += std::equal(trace_.areas.a.channels[col], trace_.areas.a.channels[col] + kCount,
                                    loaded.areas.a.channels[col])
                             ? 0
                             : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << c.analog << "+" << c.digital;
        const std::uint16_t* status = getBankBuff();
        for (std::uint32_t i = 0; i < kCount; ++i) {
            // The count goes on from the column check, so a column that was wrong above is
            // reported here again.
            wrong += status[i] != (i & 1) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << c.analog << "+" << c.digital;

        // Only column 0 is given memory and the status words get none. The stream lacks its last
        // byte, the second half of the final status word, and the read must still fail although
        // the caller did not ask for that block.
        drovane::WvfSampleTarget target;
        std::vector<std::int32_t> column(kCount);
        target.columns[0] = column.data();
        std::istringstream cut(
            file.substr(drovane::kWvfHeaderSize, file.size() - drovane::kWvfHeaderSize - 1));
        EXPECT_FALSE(drovane::readWvfSamples(cut, trace_.wvfHeader, target)) << c.analog << "+" << c.digital;
    }
}

// A long load into columns that start anywhere: each lands whole, whatever the alignment of its memory
// and whether its columns share one.
TEST_F(WvfFile, ALongFileReadsIntoColumnsOfAnyAlignment) {
    constexpr std::uint32_t kCount = 70'001;
    struct Case {
        std::int16_t analog, digital;
        std::array<std::size_t, drovane::kWvfColumns> offsets; // samples into each column's memory
    };
    // Each step of an offset moves a column by 4 bytes. Equal offsets such as 1, 1, 1, 1 keep the
    // columns aligned alike, while 0, 1, 2, 3 gives each a different start; the last case has a
    // single stored column.
    for (const Case& c : {Case{3, 2, {1, 1, 1, 1}}, Case{3, 2, {0, 1, 2, 3}}, Case{4, 0, {3, 3, 3, 3}},
                          Case{3, 0, {1, 2, 3, 0}}, Case{1, 0, {2, 0, 0, 0}}}) {
        tracetest::fillTrace(trace_, c.analog, c.digital, kCount, 4 * kCount);
        const std::string file = saved(trace_);
        std::array<std::vector<std::int32_t>, drovane::kWvfColumns> memory;
        std::vector<std::uint16_t> status(kCount);
        drovane::WvfSampleTarget target;
        for (std::size_t k = 0; k < memory.size(); ++k) {
            // Filled with -1 to mark memory that was not written, with extra room in front of the
            // target for the offset.
            memory[k].assign(kCount + c.offsets[k], -1);
            target.columns[k] = memory[k].data() + c.offsets[k];
        }
        target.status = status.data();
        // The reader takes the samples from the current position of the stream, so the header is
        // cut off first.
        std::istringstream in(file.substr(drovane::kWvfHeaderSize));
        ASSERT_TRUE(drovane::readWvfSamples(in, trace_.wvfHeader, target)) << c.analog << "+" << c.digital;
        const auto stored = drovane::wvfStoredColumns(trace_.settings);
        for (std::size_t k = 0; k < memory.size(); ++k) {
            // A column the file does not store has no expected samples: it must still hold -1
            // throughout, because the reader leaves such a target alone.
            const std::int32_t* expected = stored[k] ? trace_.areas.a.channels[k] : nullptr;
            // The samples in front of the target must be untouched too, which catches a read that
            // rounds the start of a column down.
            int wrong = std::count_if(memory[k].begin(),
                                      memory[k].begin() + static_cast<std::ptrdiff_t>(c.offsets[k]),
                                      [](std::int32_t v) { return v != -1; });
            for (std::uint32_t i = 0; i < kCount; ++i) {
                wrong += target.columns[k][i] != (expected != nullptr ? expected[i] : -1) ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0) << c.analog << "+" << c.digital << " column " << k;
        }
        EXPECT_TRUE(std::equal(status.begin(), status.end(), getBankBuff())) << c.analog << "+" << c.digital;
    }
}

// A file of fewer columns and samples opened over a fuller one: the areas hold the file and zeros,
// nothing of the trace before it.
TEST_F(WvfFile, AFileOpenedOverAFullerTraceLeavesOnlyZerosBesideItsSamples) {
    tracetest::fillTrace(trace_, 3, 2, 300);
    static_cast<void>(saved(trace_));
    const auto full = folder_ / "full.WVF";
    // The next save writes to t.WVF again, so the fuller file has to be moved out of its way
    // first.
    std::filesystem::rename(folder_ / "t.WVF", full);
    tracetest::fillTrace(trace_, 2, 0, 20);
    static_cast<void>(saved(trace_));

    TraceContext shown;
    ASSERT_EQ(drovane::loadTraceFile(shown, full, 4096, "%Y").result, TraceLoadResult::Loaded);
    ASSERT_EQ(drovane::loadTraceFile(shown, folder_ / "t.WVF", 4096, "%Y").result, TraceLoadResult::Loaded);
    // The area's room in samples: 4096 bytes at 4 bytes each make 1024.
    constexpr std::uint32_t kRoom = 4096 / 4;
    ASSERT_EQ(shown.areas.a.capacity, kRoom);
    EXPECT_EQ(shown.areas.a.channels[0][19], 1019);
    EXPECT_EQ(shown.areas.a.channels[1][19], 2019);
    EXPECT_EQ(getBankBuff()[19], 1);
    // Counts what is left over from the given sample to the end of the room and not just to the
    // end of the file. The fuller trace had 300 samples, so its samples 20 to 299 would show up
    // here if they were not cleared.
    const auto nonZero = [](const auto* values, std::uint32_t from) {
        return std::count_if(values + from, values + kRoom, [](auto v) { return v != 0; });
    };
    EXPECT_EQ(nonZero(shown.areas.a.channels[0], 20), 0);
    EXPECT_EQ(nonZero(shown.areas.a.channels[1], 20), 0);
    // Columns 2 and 3 held samples of the fuller trace and are absent from the second file, so
    // they are checked from sample 0.
    EXPECT_EQ(nonZero(shown.areas.a.channels[2], 0), 0) << "a column the file does not store";
    EXPECT_EQ(nonZero(shown.areas.a.channels[3], 0), 0) << "a column the file does not store";
    EXPECT_EQ(nonZero(getBankBuff(), 20), 0);
}

TEST_F(WvfFile, ARefusedLoadChangesNothing) {
    tracetest::fillTrace(trace_, 2, 0, 20);
    const std::string good = saved(trace_);
    auto damaged = good;
    damaged[drovane::wvfheaderoffset::kSettings] = 9; // nine analog channels
    auto badPeriod = good;
    badPeriod[drovane::wvfheaderoffset::kSettings + drovane::tracesettingsoffset::kPeriodCode] = 40;
    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t areaBytes;
        TraceLoadResult result;
    };
    // For the last case, 76 bytes hold 76 / 4 = 19 samples, one fewer than the 20 in the file.
    const Case cases[] = {
        {"truncated samples", good.substr(0, good.size() - 1), 4096, TraceLoadResult::Damaged},
        {"truncated header", good.substr(0, 100), 4096, TraceLoadResult::Damaged},
        {"counts that clash", damaged, 4096, TraceLoadResult::Damaged},
        {"period outside the table", badPeriod, 4096, TraceLoadResult::Damaged},
        {"more samples than the area holds", good, 76, TraceLoadResult::TooMany},
    };
    TraceContext shown;
    // The trace on show differs from the file in channel and sample count, so a load that got part
    // of the way would be seen. The bytes for the cases are already in strings and do not depend
    // on the library's area.
    tracetest::fillTrace(shown, 3, 0, 7);
    shown.bTraceModified = 1;
    const drovane::WvfHeader header = shown.wvfHeader;
    const auto path = folder_ / "bad.WVF";
    for (const Case& c : cases) {
        ASSERT_TRUE(plat::writeFileAtomic(path, c.bytes));
        const auto load = drovane::loadTraceFile(shown, path, c.areaBytes, "%Y");
        EXPECT_EQ(load.result, c.result) << c.what;
        // The same context goes through the cases one after another, so each refusal has to leave
        // header, samples and the modified mark as they were.
        EXPECT_EQ(shown.wvfHeader, header) << c.what;
        EXPECT_EQ(shown.areas.a.count, 7U) << c.what;
        EXPECT_EQ(shown.areas.a.channels[2][6], 3006) << c.what;
        EXPECT_EQ(shown.bTraceModified, 1) << c.what;
    }
    ASSERT_TRUE(plat::writeFileAtomic(path, good));
    const auto tooMany = drovane::loadTraceFile(shown, path, 76, "%Y");
    // A refusal for size also reports both numbers, what the file holds and what the area has room
    // for.
    EXPECT_EQ(tooMany.fileSamples, 20U);
    EXPECT_EQ(tooMany.roomSamples, 19U);
}

TEST_F(WvfFile, AFileWhoseFirstTypeIsOutOfRangeLoadsWithTypesInRange) {
    tracetest::fillTrace(trace_, 2, 0, 20);
    // Entries 0 and 2 lie outside the type table on either side; entry 1 is valid and must survive
    // the repair of its neighbours.
    trace_.settings.nTypeIndex = {99, 3, -1, 3, 3, 3, 3, 3};
    trace_.wvfHeader.settings = trace_.settings;
    static_cast<void>(saved(trace_));
    TraceContext loaded;
    ASSERT_EQ(drovane::loadTraceFile(loaded, folder_ / "t.WVF", 4096, "%Y").result, TraceLoadResult::Loaded);
    const int fallback = drovane::defaultTraceTypeIndex();
    EXPECT_EQ(loaded.settings.nTypeIndex[0], fallback);
    EXPECT_EQ(loaded.settings.nTypeIndex[1], 3);
    EXPECT_EQ(loaded.settings.nTypeIndex[2], fallback);
    // The repair has to reach the header's copy as well, or the two sets of settings would
    // disagree after a load.
    EXPECT_EQ(loaded.wvfHeader.settings, loaded.settings);
}

TEST_F(WvfFile, ALoadTheLibraryCannotHoldLeavesNoSamplesBehind) {
    tracetest::fillTrace(trace_, 2, 0, 20);
    static_cast<void>(saved(trace_));
    const drovane::TraceSettings settings = trace_.settings;
    // The trace library's allocations are made to fail during the load. The file itself is good,
    // so this failure comes after the checks that refuse a bad file, and the trace that was on
    // show is given up.
    sorvin::failAllocations(1);
    const auto load = drovane::loadTraceFile(trace_, folder_ / "t.WVF", 4096, "%Y");
    // Switched off right after the load: the fixture does not reset it, and later tests would
    // inherit the failure.
    sorvin::failAllocations(0);
    EXPECT_EQ(load.result, TraceLoadResult::NoSampleArea);
    EXPECT_EQ(trace_.areas.a.channels[0], nullptr);
    EXPECT_EQ(trace_.wvfHeader.sampleCount, 0U); // nothing left that a save would read
    // The samples are lost, but the settings stay those from before the load.
    EXPECT_EQ(trace_.settings, settings);
    EXPECT_EQ(drovane::storeTraceFile(trace_, folder_ / "x.WVF", [] { return true; }),
              TraceStoreResult::NothingToStore);
}

} // namespace
