// The whole-set read from a drive: every code, the table refresh, absent codes, cancel and link faults.
#include "kestrom/edit.h"
#include "kestrom/files.h"
#include "kestrom/link.h"
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "kestrom/table.h"
#include "kestrom/transfer.h"
#include "lumeqa/lumeqa.h"
#include "platform/text.h"
#include "transfer/read_runs.h"
#include "transfer_line.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using drivesim::FaultKind;
using linktest::Line;
using transfertest::kModelKind;
using transfertest::kRow;
using transfertest::TransferLine;

// A drive holding the shipped K4500 table, each code's value moved off its default where it can, and a
// set that has loaded the same table.
class WholeSetRead : public ::testing::TestWithParam<Line> {
protected:
    // The drive gets its values before the set is loaded, so the set starts from the table's
    // defaults and has to obtain the moved values by reading.
    void SetUp() override {
        ASSERT_EQ(load(*drive), 0);
        for (int i = 0; i < drive->nFuncCount; ++i) {
            SPrdFnc_Data& rec = drive->stFunc[i];
            // A code whose default is already its upper limit, or lies below its lower limit,
            // keeps the table's value.
            if (rec.dMax > rec.dDefault && rec.dMin <= rec.dDefault) {
                rec.dValue = rec.dMax; // every movable code reads as its upper limit
            }
        }
        line.giveCodes(*drive);
        ASSERT_EQ(load(*set), 0);
    }

    short load(SPrdPara_Data& s) {
        return srvPrd_ParaIni_XRd(kModelKind, kModelKind, &s, 1, line.tablePath().c_str(), 0);
    }

    // Index of a named code of the set.
    int indexOf(const char* name) {
        // The index counts from 1, so callers subtract 1 to reach stFunc.
        const short index = srvPrd_Func_Get(set.get(), name);
        EXPECT_GT(index, 0) << name;
        return index;
    }

    // True when the set holds the drive's word for the code at 0-based position i.
    bool holdsDriveWord(int i) {
        // Compares words and not doubles: the set's value is encoded with the set's own scale. A
        // code the drive does not have yields no word and so counts as a mismatch.
        const SPrdFnc_Data& rec = set->stFunc[i];
        return drivesim::wordOf(*set, rec, rec.dValue) == line.wordAt(rec);
    }

    TransferLine line{GetParam()};
    std::unique_ptr<SPrdPara_Data> drive = transfertest::newSet();
    std::unique_ptr<SPrdPara_Data> set = transfertest::newSet();
};

TEST_P(WholeSetRead, ReadsEveryCodeRefreshesTheTableAndStampsTheSet) {
    // The drive's own function table differs from the file for one selected code.
    const int c = indexOf("C10");
    const SPrdFnc_Data& rec = set->stFunc[c - 1];
    // The table is a temporary that ends with this statement, so the entry is copied out of it.
    drivesim::CodeDef def = *drivesim::driveTableOf(*drive).find(static_cast<std::uint8_t>(rec.nGroupCode),
                                                                 static_cast<std::uint8_t>(rec.nNumber));
    // Without the two writable flags the refresh must turn both bReadOnly and bStopOnly on.
    def.flags = drivesim::entryflag::kVisible; // read-only and stop-only on this drive
    // Derived from the lower word, so the new upper limit is known without regard to the code's
    // scale.
    def.upperWord = static_cast<std::uint16_t>(def.lowerWord + 7);
    def.unit = 0x0800; // "s"
    line.redefine(def);

    // The read loads the table itself: the set has no file name.
    const std::string table = line.tablePath();
    auto fresh = transfertest::newSet();
    plat::copyBounded(fresh->szLoadTablePath, table);
    // Taken over from the loaded set, as the fresh one has not read a table yet.
    fresh->nGroupCount = set->nGroupCount;
    std::fill(std::begin(fresh->nGroupOption), std::end(fresh->nGroupOption), 1);
    // This destroys the old set and leaves rec dangling; from here on the code is reached through
    // its index c.
    set = std::move(fresh);

    // The fourth argument 1 makes the read load the table named in szLoadTablePath first; the
    // tests that pass 0 read into a set that already has one.
    ASSERT_EQ(srvPrd_Para_ComRd(nullptr, kRow, kModelKind, 1, set.get()), 0);
    EXPECT_EQ(plat::bufferText(set->szTablePath), table);
    for (int i = 0; i < set->nFuncCount; ++i) {
        ASSERT_TRUE(holdsDriveWord(i)) << set->stFunc[i].szName;
        ASSERT_EQ(set->stFunc[i].nTransferMark, 0) << set->stFunc[i].szName;
        ASSERT_EQ(set->stFunc[i].bChanged, 0);
    }
    const SPrdFnc_Data& refreshed = set->stFunc[c - 1];
    EXPECT_EQ(refreshed.bReadOnly, 1);
    EXPECT_EQ(refreshed.bStopOnly, 1);
    // Compared as words, since the refreshed limit went through the same conversion.
    EXPECT_EQ(drivesim::wordOf(*set, refreshed, refreshed.dMax), def.upperWord);
    EXPECT_EQ(kestrom::unitText(refreshed), "s");

    char station[8];
    // At least three digits, so a station 1 would be stamped as 001.
    std::snprintf(station, sizeof station, "%03d", line.station());
    EXPECT_EQ(plat::bufferText(set->szStation), station);
    EXPECT_NE(plat::bufferText(set->szDateTime).find(" - "), std::string_view::npos);
    EXPECT_GT(set->nProgressTotal, set->nFuncCount); // every code, and every selected code once more
    EXPECT_EQ(set->nProgressDone, set->nProgressTotal);
}

TEST_P(WholeSetRead, AnAbsentRunIsMarkedAndTheLaterRunsAreStillRead) {
    const int h = indexOf("H05");
    const SPrdFnc_Data& absent = set->stFunc[h - 1];
    line.removeCode(absent.nGroupCode, absent.nNumber);
    const int last = set->nFuncCount - 1;
    // Puts a known word behind the absent code, so that the 1.0 found at the end shows the read
    // went on to the last run.
    line.setWord(set->stFunc[last].nGroupCode, set->stFunc[last].nNumber, 1);
    const auto runs = kestrom::transfer::readRuns(*set);
    // The result is dereferenced directly, which relies on H05 being in use: an unused code
    // belongs to no run.
    const auto run = *std::find_if(runs.begin(), runs.end(), [&](const auto& r) {
        return r.first <= h - 1 && h - 1 < r.first + r.count;
    });

    ASSERT_EQ(srvPrd_Para_ComRd(nullptr, kRow, kModelKind, 0, set.get()), SRVPRD_ERR_ABSENT);
    for (int i = 0; i < set->nFuncCount; ++i) {
        const bool inRun = i >= run.first && i < run.first + run.count;
        // A run is one exchange, so one missing code marks all codes of its run and not H05 alone.
        EXPECT_EQ(set->stFunc[i].nTransferMark, inRun ? 1 : 0) << set->stFunc[i].szName;
        if (!inRun) {
            ASSERT_TRUE(holdsDriveWord(i)) << set->stFunc[i].szName;
        }
    }
    EXPECT_EQ(set->stFunc[last].dValue, 1.0);
    // An absent code does not stop the read, so the set is still stamped with the station, unlike
    // after a link fault.
    EXPECT_NE(set->szStation[0], '\0');

    // With the table refreshed the same read succeeds; the absent code keeps its mark.
    plat::copyBounded(set->szLoadTablePath, line.tablePath());
    std::fill(std::begin(set->nGroupOption), std::end(set->nGroupOption), 1);
    ASSERT_EQ(srvPrd_Para_ComRd(nullptr, kRow, kModelKind, 1, set.get()), 0);
    EXPECT_EQ(set->stFunc[h - 1].nTransferMark, 1);
}

// One way for the link to fail and the code with which the read must then return.
struct LinkFault {
    const char* name;
    FaultKind kind;
    short expected;
};

TEST_P(WholeSetRead, ALinkFaultMidReadEndsItTruthfully) {
    // Keeps the round without an answer short.
    line.setTimeOut(linktest::kShortTimeOut);
    const LinkFault faults[] = {
        {"no answer", FaultKind::NoAnswer, LUMEQA_ERR_TIMEOUT},
        {"corrupt frame", FaultKind::CorruptFrame, LUMEQA_ERR_FRAME},
        {"exception answer", FaultKind::ExceptionAnswer, -79},
    };
    const int h = indexOf("H05");
    const SPrdFnc_Data& hit = set->stFunc[h - 1];
    const auto runs = kestrom::transfer::readRuns(*set);
    const auto run = *std::find_if(runs.begin(), runs.end(), [&](const auto& r) {
        return r.first <= h - 1 && h - 1 < r.first + r.count;
    });
    for (const LinkFault& f : faults) {
        SCOPED_TRACE(f.name);
        // Each round starts from the defaults again; otherwise the values read in the round before
        // would hide what this one left alone.
        ASSERT_EQ(load(*set), 0);
        drivesim::FaultRule rule;
        rule.station = line.station();
        // The rule covers the register of H05 alone, but the exchange that contains it fails as a
        // whole.
        rule.firstRegister = rule.lastRegister = drivesim::registerOf(
            static_cast<std::uint8_t>(hit.nGroupCode), static_cast<std::uint8_t>(hit.nNumber));
        rule.kind = f.kind;
        line.bank().addFault(rule);

        EXPECT_EQ(srvPrd_Para_ComRd(nullptr, kRow, kModelKind, 0, set.get()), f.expected);
        // Removed at once, so that the next round meets its own fault and no other.
        line.bank().clearFaults();
        for (int i = 0; i < run.first; ++i) {
            ASSERT_TRUE(holdsDriveWord(i)) << set->stFunc[i].szName;
        }
        // The failing run and every later one keep the table's defaults.
        for (int i = run.first; i < set->nFuncCount; ++i) {
            ASSERT_EQ(set->stFunc[i].dValue, set->stFunc[i].dDefault) << set->stFunc[i].szName;
        }
        // A read that broke off must not look complete, so the set carries no station.
        EXPECT_EQ(set->szStation[0], '\0');
    }
}

TEST_P(WholeSetRead, ScaledCodesAreConvertedWithTheScaleTheReadBrings) {
    // More than a hundred codes whose value depends on n03, which the drive answers last.
    constexpr int kScaled = 120;
    auto small = transfertest::newSet();
    for (int n = 0; n < kScaled; ++n) {
        small->stFunc[n] = transfertest::code("F" + std::to_string(n), 0, n, 50.0);
        small->stFunc[n].wAttribute = 22;
    }
    // n03 takes position 120, behind all the scaled codes, so their words arrive before the scale
    // they need.
    small->stFunc[kScaled] = transfertest::code("n03", 251, 3, 700.0);
    small->nFuncCount = kScaled + 1;
    small->nModelKind = kModelKind;
    // giveCodes encodes with the scale of the set, so 700 has to be in place while the words for
    // 50.0 are made.
    small->dN03 = 700.0;
    line.giveCodes(*small);
    // Cleared again so that the values can come out as 50.0 only with the n03 that the read itself
    // brings.
    small->dN03 = 0.0;
    for (int n = 0; n <= kScaled; ++n) {
        small->stFunc[n].dValue = 0.0;
    }

    int handle = -1;
    // srvPrd_Para_Amp_Rd works on a handle the caller has opened, and the caller closes it as
    // well.
    ASSERT_EQ(srvPrd_Onc_Net_Open(static_cast<short>(line.station()), &handle), 0);
    EXPECT_EQ(srvPrd_Para_Amp_Rd(handle, kRow, 1, 0, small.get()), 0);
    (void)Onc_Net_Close(handle);
    for (int n = 0; n < kScaled; ++n) {
        ASSERT_DOUBLE_EQ(small->stFunc[n].dValue, 50.0) << n;
    }
}

TEST_P(WholeSetRead, WithoutARowReadsAFileOrTheTableDefaults) {
    const std::string file = (line.folder() / "drive.FPC").string();
    // Any value that differs from the default would do; it shows that the file and not the table
    // supplied it.
    set->stFunc[indexOf("F07") - 1].dValue = 12.5;
    ASSERT_EQ(srvPrd_Para_ComWt(file.c_str(), nullptr, 0, 0, set.get(), 0, 0, 0, 0), 0);

    auto back = transfertest::newSet();
    ASSERT_EQ(srvPrd_Para_ComRd(file.c_str(), nullptr, kModelKind, 0, back.get()), 0);
    EXPECT_EQ(back->stFunc[indexOf("F07") - 1].dValue, 12.5);

    // With neither file nor row the read just loads the table, which counts as a single progress
    // step.
    auto defaults = transfertest::newSet();
    plat::copyBounded(defaults->szLoadTablePath, line.tablePath());
    ASSERT_EQ(srvPrd_Para_ComRd(nullptr, nullptr, kModelKind, 1, defaults.get()), 0);
    EXPECT_EQ(defaults->nFuncCount, set->nFuncCount);
    EXPECT_EQ(defaults->nProgressTotal, 1);
    EXPECT_EQ(defaults->nProgressDone, 1);
    EXPECT_EQ(plat::bufferText(defaults->szTablePath), line.tablePath());
    // Neither the file nor the table path may touch the drive.
    EXPECT_EQ(line.requests(), 0U);
}

// What one function-table entry makes of a code.
TEST(TableRefresh, AnEntrySetsTheCodesFlagsAndSpecialValues) {
    namespace f = drivesim::entryflag;
    // The special value, access level and entry flags a code starts with, and the fields expected
    // after the refresh.
    struct Case {
        const char* what;
        std::uint8_t special;
        std::int16_t accessLevel;
        std::uint16_t flags;
        std::uint8_t expectSpecial;
        double expectDefault;
        std::uint8_t expectVisible, expectReadOnly, expectStopOnly;
    };
    // The default word is 0x7FFF, or 32767, in all cases: where the special value is kept it stays
    // 32767.0, otherwise tenths make it 3276.7. Read-only and stop-only are expected as 1 where
    // the matching writable flag is missing.
    const Case cases[] = {
        {"special values kept", 0x84, 0, f::kVisible | f::kWritable | f::kKeepSpecial, 0x84, 32767.0, 1, 0,
         1},
        {"special values cleared", 0x84, 0, f::kVisible | f::kWritable, 0x00, 3276.7, 1, 0, 1},
        {"zero allowed", 0x00, 0, f::kVisible | f::kZeroOutsideLimits | f::kWritableWhileRunning, 0x02,
         3276.7, 1, 1, 0},
        {"hidden", 0x00, 0, 0, 0x00, 3276.7, 0, 1, 1},
        {"hidden keeps an access level's visibility", 0x00, 1, 0, 0x00, 3276.7, 1, 1, 1},
    };
    TransferLine line(Line::Simulator);
    auto set = transfertest::newSet();
    const int count = static_cast<int>(std::size(cases));
    for (int n = 0; n < count; ++n) {
        SPrdFnc_Data rec = transfertest::code("F0" + std::to_string(n), 0, n, 1.0);
        rec.wAttribute = 3; // tenths: the word 0x7FFF is 3276.7 unless it is a special value
        rec.bSpecial = cases[n].special;
        rec.nAccessLevel = cases[n].accessLevel;
        // Selected codes are the ones whose table entry is read along with the value.
        rec.bSelected = 1;
        set->stFunc[n] = rec;
    }
    set->nFuncCount = count;
    // The drive first gets the table made from the set; redefine then swaps in one entry after
    // another, so the set itself still has the old flags and a default of 0.
    line.giveCodes(*set);
    for (int n = 0; n < count; ++n) {
        drivesim::CodeDef def = *drivesim::driveTableOf(*set).find(0, static_cast<std::uint8_t>(n));
        def.flags = cases[n].flags;
        def.defaultWord = 0x7FFF;
        line.redefine(def);
    }
    int handle = -1;
    ASSERT_EQ(srvPrd_Onc_Net_Open(static_cast<short>(line.station()), &handle), 0);
    // The last 1 asks for the table refresh, which the scaled test leaves out with 0.
    EXPECT_EQ(srvPrd_Para_Amp_Rd(handle, kRow, 1, 1, set.get()), 0);
    (void)Onc_Net_Close(handle);
    for (int n = 0; n < count; ++n) {
        const Case& k = cases[n];
        const SPrdFnc_Data& rec = set->stFunc[n];
        SCOPED_TRACE(k.what);
        EXPECT_EQ(rec.bSpecial, k.expectSpecial);
        EXPECT_DOUBLE_EQ(rec.dDefault, k.expectDefault);
        EXPECT_EQ(rec.bVisible, k.expectVisible);
        EXPECT_EQ(rec.bReadOnly, k.expectReadOnly);
        EXPECT_EQ(rec.bStopOnly, k.expectStopOnly);
        // The refresh changes the entry and not the value: 1.0 travels as the word 10 and comes
        // back.
        EXPECT_DOUBLE_EQ(rec.dValue, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, WholeSetRead, ::testing::Values(Line::Simulator, Line::PseudoTerminal));

// A cancel while a run is on the line: the run's answer is dropped and no later run is read. Only a
// real line keeps a late answer waiting.
TEST(WholeSetReadCancel, ACancelDuringARunKeepsTheEarlierRuns) {
    TransferLine line(Line::PseudoTerminal);
    auto drive = transfertest::newSet();
    ASSERT_EQ(srvPrd_ParaIni_XRd(kModelKind, kModelKind, drive.get(), 1, line.tablePath().c_str(), 0), 0);
    for (int i = 0; i < drive->nFuncCount; ++i) {
        drive->stFunc[i].dValue = drive->stFunc[i].dMax;
    }
    line.giveCodes(*drive);
    auto set = transfertest::newSet();
    ASSERT_EQ(srvPrd_ParaIni_XRd(kModelKind, kModelKind, set.get(), 1, line.tablePath().c_str(), 0), 0);

    const auto runs = kestrom::transfer::readRuns(*set);
    // The middle run leaves runs before it that must be kept and runs after it that must not be
    // read. With 10 runs this is index 5.
    const std::size_t lateRun = runs.size() / 2;
    const SPrdFnc_Data& first = set->stFunc[runs[lateRun].first];
    drivesim::FaultRule late;
    late.station = line.station();
    late.firstRegister = late.lastRegister = drivesim::registerOf(static_cast<std::uint8_t>(first.nGroupCode),
                                                                  static_cast<std::uint8_t>(first.nNumber));
    late.kind = FaultKind::LateAnswer;
    // Long enough for the polling thread to set the cancel word while the answer is still
    // outstanding.
    late.delay = 300ms;
    line.bank().addFault(late);

    // Requests are counted from here, so anything sent earlier does not shift the trigger.
    const std::size_t before = line.requests();
    std::thread canceller([&] {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Each run is one request, so the count reaches before + lateRun + 1 once the late run has
        // been asked for. The deadline keeps the thread from waiting forever if the read ends
        // sooner.
        while (line.requests() < before + lateRun + 1 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        kestrom::cancelWord(*set).store(SRVPRD_ERR_CANCEL);
    });
    const short r = srvPrd_Para_ComRd(nullptr, kRow, kModelKind, 0, set.get());
    // The thread refers to locals of this test, so it must end before the checks can fail and
    // leave the function.
    canceller.join();
    EXPECT_EQ(r, SRVPRD_ERR_CANCEL);
    // The late run was the last request: it was neither repeated nor followed by another.
    EXPECT_EQ(line.requests(), before + lateRun + 1);
    for (int i = 0; i < set->nFuncCount; ++i) {
        const SPrdFnc_Data& rec = set->stFunc[i];
        if (i < runs[lateRun].first) {
            ASSERT_EQ(drivesim::wordOf(*set, rec, rec.dValue), line.wordAt(rec)) << rec.szName;
        } else {
            ASSERT_EQ(rec.dValue, rec.dDefault) << rec.szName;
        }
    }
}

// A model-kind-4 drive that shows its speeds in Hz (C21 = 2) read into a set: a later change of the
// initial-value set ends every code as a fresh load of the table in that set, whether the read loaded
// the table itself or went into a set that already held it.
TEST(WholeSetReadSpeedScaling, ALaterInitialSetChangeEndsAsAFreshLoad) {
    constexpr int kK4400 = 4;
    TransferLine line(Line::Simulator);
    line.folder().copyShipped("K4400.fpb");
    const std::string table = line.tablePath("K4400.fpb");
    const auto load = [&](SPrdPara_Data& s) {
        return srvPrd_ParaIni_XRd(kK4400, kK4400, &s, 1, table.c_str(), 0);
    };

    auto drive = transfertest::newSet();
    ASSERT_EQ(load(*drive), 0);
    // Done before giveCodes, so the drive's words for all codes are made from the set as it stands
    // after this change.
    ASSERT_EQ(srvPrd_Para_Dat_Chg(drive.get(), srvPrd_Func_Get(drive.get(), "C21"), 2), 0);
    line.giveCodes(*drive);
    auto fresh = transfertest::newSet();
    ASSERT_EQ(load(*fresh), 0);
    // The reference changes u97 to 3 straight after loading and has not seen C21 = 2, so any trace
    // the drive's speed scaling leaves in a read set shows up as a difference.
    ASSERT_EQ(srvPrd_Para_Dat_Chg(fresh.get(), srvPrd_Func_Get(fresh.get(), "u97"), 3), 0);

    // The two flags tell how the set gets its table and whether the drive's entries then replace
    // its limits and defaults.
    struct Case {
        const char* name;
        bool loadedByTheRead;
        bool refreshed; // every group selected: the drive's function table brings limits and defaults
    };
    for (const Case& c : {Case{"table loaded by the read, refreshed", true, true},
                          Case{"table loaded by the read", true, false},
                          Case{"table loaded before the read", false, false}}) {
        SCOPED_TRACE(c.name);
        auto set = transfertest::newSet();
        if (c.loadedByTheRead) {
            plat::copyBounded(set->szLoadTablePath, table);
            set->nGroupCount = fresh->nGroupCount;
            // With all options at 0 the read still loads the table but selects no group for the
            // refresh.
            std::fill(std::begin(set->nGroupOption), std::end(set->nGroupOption), c.refreshed ? 1 : 0);
        } else {
            ASSERT_EQ(load(*set), 0);
        }
        ASSERT_EQ(srvPrd_Para_ComRd(nullptr, kRow, kK4400, c.loadedByTheRead ? 1 : 0, set.get()), 0);
        // The same change as on the reference, now on a set that holds the drive's values.
        ASSERT_EQ(srvPrd_Para_Dat_Chg(set.get(), srvPrd_Func_Get(set.get(), "u97"), 3), 0);
        for (const char* name : {"F03", "F04", "C21", "n03"}) {
            const SPrdFnc_Data& got = set->stFunc[srvPrd_Func_Get(set.get(), name) - 1];
            const SPrdFnc_Data& want = fresh->stFunc[srvPrd_Func_Get(fresh.get(), name) - 1];
            EXPECT_NEAR(got.dValue, want.dValue, 1e-6) << name;
            EXPECT_NEAR(got.dMax, want.dMax, 1e-6) << name;
            EXPECT_NEAR(got.dDefault, want.dDefault, 1e-6) << name;
            // Slots 1 to 5 are compared; slot 0 is left out.
            for (int s = 1; s < 6; ++s) {
                EXPECT_NEAR(got.dInitValue[s], want.dInitValue[s], 1e-6) << name << " set " << s;
            }
        }
    }
}

} // namespace
