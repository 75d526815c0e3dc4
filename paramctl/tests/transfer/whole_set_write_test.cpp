// The whole-set write to a drive: what each write mode sends, the permission checks, the running drive,
// mode 1's blocks and their one-by-one retry, cancel, link faults and the end of the write.
#include "kestrom/link.h"
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "kestrom/table.h"
#include "kestrom/transfer.h"
#include "lumeqa/lumeqa.h"
#include "platform/text.h"
#include "transfer_line.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using drivesim::FaultKind;
using linktest::Line;
using rtu::wire::Exception;
using transfertest::code;
using transfertest::kModelKind;
using transfertest::kRow;
using transfertest::TransferLine;

// Group codes in the form that both the records and drivesim::registerOf take. Modes 1 and 2
// refuse the codes of kProtectedGroup with -63, while mode 0 sends them.
constexpr int kF = 0, kE = 1, kProtectedGroup = 7, kY = 14;
// A value under test must not encode to this word. Otherwise written() would be true before
// anything was sent.
constexpr std::uint16_t kDriveWord = 999; // what the drive holds before a write

// A link to the test's drive, closed at the end.
class OpenLink {
public:
    explicit OpenLink(int station) { (void)srvPrd_Onc_Net_Open(static_cast<short>(station), &handle_); }
    ~OpenLink() { (void)Onc_Net_Close(handle_); }
    // A copy would close the same handle a second time.
    OpenLink(const OpenLink&) = delete;
    OpenLink& operator=(const OpenLink&) = delete;
    [[nodiscard]] int handle() const { return handle_; }

private:
    int handle_ = -1;
};

// A set built code by code and the drive that gets its codes.
class WriteFixture {
protected:
    explicit WriteFixture(Line l) : line(l) {}

    // Appends at nFuncCount, so a test that loops over cases must start each one with a new set or
    // the codes pile up. The record is copied in, and later changes to it go through rec().
    void add(SPrdFnc_Data rec) { set->stFunc[set->nFuncCount++] = rec; }

    // The drive gets the set's codes, every word at kDriveWord.
    void giveDrive() {
        // The words are overwritten in a copy, so the set keeps the values it is about to send.
        // Call this after the last add(), because the drive knows only the codes present at that
        // moment.
        auto drive = transfertest::newSet();
        *drive = *set;
        for (int i = 0; i < drive->nFuncCount; ++i) {
            drive->stFunc[i].dValue = kDriveWord;
        }
        line.giveCodes(*drive);
    }

    // The reference points into the current set. Assigning a new set destroys the old one, so look
    // the record up again after that.
    SPrdFnc_Data& rec(const char* name) { return kestrom::record(*set, srvPrd_Func_Get(set.get(), name)); }
    // Compares the drive's word with dValue cast to a whole number, so it fits only codes sent
    // without scaling. F04 at 50.0 goes out as 500 or 5000, and its test reads the word itself.
    [[nodiscard]] bool written(const char* name) {
        const SPrdFnc_Data& r = rec(name);
        return line.wordAt(r) == static_cast<std::uint16_t>(r.dValue);
    }

    // The forty consecutive codes F00..F39, each changed to its number + 1.
    void addRunOfForty() {
        for (int n = 0; n < 40; ++n) {
            // The name is padded to two digits, as n = 7 gives F07 with value 8. Values run from 1
            // to 40, so none equals the reference 0.0 set below or kDriveWord, and an update of
            // either one shows.
            SPrdFnc_Data r = code("F" + std::string(n < 10 ? "0" : "") + std::to_string(n), kF, n, n + 1.0);
            r.bChanged = 1;
            r.dRefValue = 0.0;
            add(r);
        }
    }

    // Opens a link for this one write and closes it on return, so a test can call it repeatedly.
    // The model kind is stored in the set first because it decides the block size.
    short writeAll(int modelKind = 0) {
        set->nModelKind = modelKind;
        const OpenLink link(line.station());
        return srvPrd_Para_Amp_Wt(link.handle(), kRow, SRVPRD_WRITE_ALL, set.get(), 0, 0);
    }

    void addFault(const char* name, FaultKind kind, Exception exception = Exception::DeviceFailure) {
        const SPrdFnc_Data& r = rec(name);
        drivesim::FaultRule rule;
        rule.station = line.station();
        // The rule covers a single register, but a block write that spans this register fails as
        // well. That is how a fault on F20 breaks the block F16 to F31.
        rule.firstRegister = rule.lastRegister = drivesim::registerOf(static_cast<std::uint8_t>(r.nGroupCode),
                                                                      static_cast<std::uint8_t>(r.nNumber));
        rule.kind = kind;
        rule.exception = exception;
        line.bank().addFault(rule);
    }

    TransferLine line;
    std::unique_ptr<SPrdPara_Data> set = transfertest::newSet();
};

class WholeSetWrite : public WriteFixture, public ::testing::Test {
protected:
    WholeSetWrite() : WriteFixture(Line::Simulator) {}
};

// Each code of one set, and what each write mode makes of it: written, or the mark it gets instead.
struct Expect {
    // False with mark 0 means the mode passed the code over in silence. False with a negative mark
    // means the code was picked and refused.
    bool written;
    int mark = 0;
};
struct PermissionRow {
    const char* name;
    bool changed;
    Expect mode[3];
};

// Runs all three modes over the same eight codes. Each mode needs a new set and a refilled drive,
// because a write clears bChanged and replaces words in the drive.
TEST_F(WholeSetWrite, EachModePicksItsCodesAndThePermissionCheckMarksTheRefused) {
    const PermissionRow rows[] = {
        {"F01", true, {{true}, {true}, {true}}},                   // not its default
        {"F02", false, {{false}, {true}, {false}}},                // its default
        {"F03", false, {{false}, {true}, {true}}},                 // not its default
        {"E01", true, {{false, -41}, {false, -41}, {false, -41}}}, // read-only
        {"E02", true, {{true}, {false, -63}, {false, -63}}},       // access level 1
        {"E03", true, {{false}, {false}, {false}}},                // write scope class 2 under scope 1
        {"J01", true, {{true}, {false, -63}, {false, -63}}},       // wire group code 7
        {"y97", true, {{false, -63}, {false, -63}, {false, -63}}}, // without y97Flag
    };
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode);
        set = transfertest::newSet();
        // E03 gets scope 2 below, above this limit, so it is left out without a mark although it
        // is flagged as changed.
        set->nWriteScope = 1;
        add(code("F01", kF, 1, 5.0));
        add(code("F02", kF, 2, 7.0));
        add(code("F03", kF, 3, 8.0));
        add(code("E01", kE, 1, 5.0));
        add(code("E02", kE, 2, 5.0));
        add(code("E03", kE, 3, 5.0));
        add(code("J01", kProtectedGroup, 1, 5.0));
        add(code("y97", kY, 97, 1.0));
        for (const PermissionRow& row : rows) {
            rec(row.name).bChanged = row.changed ? 1 : 0;
        }
        rec("F02").dDefault = 7.0;
        rec("E01").bReadOnly = 1;
        rec("E02").nAccessLevel = 1;
        rec("E03").nScope = 2;
        giveDrive();

        const OpenLink link(line.station());
        // Refused codes do not fail the call. E01 and y97 are refused in each mode and the result
        // is still 0, so a caller learns of them only from nTransferMark.
        ASSERT_EQ(srvPrd_Para_Amp_Wt(link.handle(), kRow, mode, set.get(), 0, 0), 0);
        for (const PermissionRow& row : rows) {
            EXPECT_EQ(written(row.name), row.mode[mode].written) << row.name;
            EXPECT_EQ(rec(row.name).nTransferMark, row.mode[mode].mark) << row.name;
            // A changed code that was not sent keeps its flag and stays pending: E02 ends at 0 in
            // mode 0 and at 1 in modes 1 and 2. F02 was not changed, so it stays at 0 even where
            // it is not sent.
            EXPECT_EQ(rec(row.name).bChanged, row.mode[mode].written || !row.changed ? 0 : 1) << row.name;
        }
    }
}

TEST_F(WholeSetWrite, ModeZeroWithoutChangesSendsNothing) {
    add(code("F01", kF, 1, 5.0));
    add(code("F02", kF, 2, 6.0));
    giveDrive();
    // Counted before the link is opened, so the total of one request also shows that opening sends
    // nothing.
    const std::size_t before = line.requests();
    const OpenLink link(line.station());
    EXPECT_EQ(srvPrd_Para_Amp_Wt(link.handle(), kRow, SRVPRD_WRITE_CHANGED, set.get(), 0, 0), 0);
    EXPECT_EQ(line.requests(), before + 1); // M14 alone
    EXPECT_FALSE(written("F01"));
}

TEST_F(WholeSetWrite, ScaledCodesTakeTheScaleOfTheirMode) {
    // Mode 0 scales by the codes' current n03, the other modes by the set's header.
    const struct {
        int mode;
        std::uint16_t expected;
    } cases[] = {{SRVPRD_WRITE_CHANGED, 500}, {SRVPRD_WRITE_ALL, 5000}, {SRVPRD_WRITE_NOT_DEFAULT, 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
        set = transfertest::newSet();
        add(code("F04", kF, 4, 50.0));
        add(code("n03", 251, 3, 700.0)); // above 600: tenths
        rec("F04").wAttribute = 22;
        rec("F04").bChanged = 1;
        // 700 and 500 lie on either side of 600, so the word tells which source set the scale.
        // With n03 at 700, 50.0 becomes 50 x 10 = 500; with the header at 500 it becomes 50 x 100
        // = 5000.
        set->dN03 = 500.0; // up to 600: hundredths
        giveDrive();
        const OpenLink link(line.station());
        ASSERT_EQ(srvPrd_Para_Amp_Wt(link.handle(), kRow, c.mode, set.get(), 0, 0), 0);
        EXPECT_EQ(line.wordAt(rec("F04")), c.expected);
    }
}

TEST_F(WholeSetWrite, ARunningDriveRefusesBeforeAnyWrite) {
    add(code("F01", kF, 1, 5.0));
    add(code("F02", kF, 2, 6.0));
    // F01 is both changed and stop-only, so mode 0 picks it just as mode 1 does. One such code
    // refuses the whole write, including F02, which could be sent while running.
    rec("F01").bChanged = 1;
    rec("F01").bStopOnly = 1;
    giveDrive();
    line.setRunning(true);
    for (const int mode : {SRVPRD_WRITE_CHANGED, SRVPRD_WRITE_ALL}) {
        const std::size_t before = line.requests();
        const OpenLink link(line.station());
        EXPECT_EQ(srvPrd_Para_Amp_Wt(link.handle(), kRow, mode, set.get(), 0, 0), SRVPRD_ERR_RUNNING) << mode;
        EXPECT_EQ(line.requests(), before + 1) << "only M14 was read";
    }
    // A stop-only code that mode 0 does not send leaves a running drive writable.
    rec("F01").bChanged = 0;
    rec("F02").bChanged = 1;
    const OpenLink link(line.station());
    EXPECT_EQ(srvPrd_Para_Amp_Wt(link.handle(), kRow, SRVPRD_WRITE_CHANGED, set.get(), 0, 0), 0);
    EXPECT_TRUE(written("F02"));
    EXPECT_FALSE(written("F01"));
    // Mode 0 did not pick F01, so being stop-only earns it no mark.
    EXPECT_EQ(rec("F01").nTransferMark, 0);
}

TEST_F(WholeSetWrite, AStateWordThatCannotBeReadRefusesTheWrite) {
    add(code("F01", kF, 1, 5.0));
    rec("F01").bChanged = 1;
    giveDrive();
    const struct {
        FaultKind kind;
        short expected;
    } cases[] = {{FaultKind::ExceptionAnswer, -79}, {FaultKind::NoAnswer, LUMEQA_ERR_TIMEOUT}};
    for (const auto& c : cases) {
        drivesim::FaultRule rule;
        // M14 is not a code of the set, so addFault(), which looks its code up by name, cannot
        // place this rule.
        rule.firstRegister = rule.lastRegister = drivesim::code::kM14;
        rule.kind = c.kind;
        line.bank().addFault(rule);
        const OpenLink link(line.station());
        EXPECT_EQ(srvPrd_Para_Amp_Wt(link.handle(), kRow, SRVPRD_WRITE_CHANGED, set.get(), 0, 0), c.expected);
        EXPECT_FALSE(written("F01"));
        // Rules stay in the bank until cleared, and the first case's rule would still be there in
        // the second.
        line.bank().clearFaults();
    }
}

TEST_F(WholeSetWrite, ModeOneWritesARunInBlocksOfItsModelKind) {
    const struct {
        int modelKind;
        std::size_t blocks;
    } cases[] = {{0, 3}, {3, 4}}; // 16 + 16 + 8, or 10 + 10 + 10 + 10
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model kind " << c.modelKind);
        set = transfertest::newSet();
        addRunOfForty();
        giveDrive();
        const std::size_t before = line.requests();
        ASSERT_EQ(writeAll(c.modelKind), 0);
        // The count covers opening and closing the link too, as writeAll() does both. Model kind 0
        // gives 1 + 3 = 4 requests, model kind 3 gives 1 + 4 = 5.
        EXPECT_EQ(line.requests() - before, 1 + c.blocks); // M14, then the blocks
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(written(set->stFunc[i].szName)) << i;
            ASSERT_EQ(set->stFunc[i].bChanged, 0);
            ASSERT_EQ(set->stFunc[i].dRefValue, set->stFunc[i].dValue);
        }
    }
}

TEST_F(WholeSetWrite, AFailingBlockIsRetriedCodeByCode) {
    // An absent code lets the retry go on; any other refusal ends the write at that code.
    const struct {
        Exception exception;
        short expected;
    } cases[] = {{Exception::IllegalAddress, SRVPRD_ERR_ABSENT}, {Exception::IllegalValue, -73}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "result " << c.expected);
        set = transfertest::newSet();
        addRunOfForty();
        giveDrive();
        line.bank().clearFaults();
        addFault("F20", FaultKind::ExceptionAnswer, c.exception);
        const std::size_t before = line.requests();
        // The absent code's result is returned even though the codes after it were written.
        ASSERT_EQ(writeAll(), c.expected);
        const bool goesOn = c.expected == SRVPRD_ERR_ABSENT;
        // M14, two blocks, then F16.. one by one up to F20 (or up to F39).
        EXPECT_EQ(line.requests() - before, 1 + 2 + (goesOn ? 24U : 5U));
        for (int n = 0; n < 40; ++n) {
            const SPrdFnc_Data& r = set->stFunc[n];
            const bool expectWritten = n != 20 && (goesOn || n < 20);
            ASSERT_EQ(written(r.szName), expectWritten) << n;
            ASSERT_EQ(r.bChanged, expectWritten ? 0 : 1) << n;
            ASSERT_EQ(r.nTransferMark, n == 20 ? c.expected : 0) << n;
        }
        // What reached the drive is the set's reference now; the code that did not keeps its own.
        EXPECT_EQ(set->stFunc[19].dRefValue, set->stFunc[19].dValue);
        EXPECT_NE(set->stFunc[20].dRefValue, set->stFunc[20].dValue);
    }
}

TEST_F(WholeSetWrite, F80GoesFirst) {
    addRunOfForty();
    // Added behind F39, so sending in set order would reach it last. Its refusal ends the write
    // with F00 still unwritten, which shows that it went out first.
    add(code("F80", kF, 80, 1.0));
    giveDrive();
    addFault("F80", FaultKind::ExceptionAnswer, Exception::IllegalValue);
    EXPECT_EQ(writeAll(), -73);
    EXPECT_EQ(rec("F80").nTransferMark, -73);
    EXPECT_FALSE(written("F00"));

    line.bank().clearFaults();
    // The same set can be written again once the fault is gone; the mark left on F80 does not hold
    // it back.
    EXPECT_EQ(writeAll(), 0);
    EXPECT_TRUE(written("F80"));
    EXPECT_TRUE(written("F39"));
}

TEST_F(WholeSetWrite, Y97IsSetToTwoAndTheSetCanBeReadBack) {
    add(code("F01", kF, 1, 5.0));
    add(code("y97", kY, 97, 1.0));
    rec("F01").bChanged = 1;
    giveDrive();
    const OpenLink link(line.station());
    ASSERT_EQ(srvPrd_Para_Amp_Wt(link.handle(), kRow, SRVPRD_WRITE_CHANGED, set.get(), 1, 1), 0);
    // The set holds 1.0 and the drive started at 999, so the 2 comes from the write itself.
    EXPECT_EQ(line.wordAt(rec("y97")), 2);
    EXPECT_EQ(rec("y97").dValue, 2.0); // read back from the drive
    // After the read-back this is the drive's value. Had F01 not arrived, it would be 999 here.
    EXPECT_EQ(rec("F01").dValue, 5.0);
    EXPECT_EQ(rec("F01").bChanged, 0);
}

struct WriteFault {
    const char* name;
    FaultKind kind;
    short expected;
};

class WholeSetWriteOnLine : public WriteFixture, public ::testing::TestWithParam<Line> {
protected:
    // GetParam() runs before the TestWithParam base is built, since WriteFixture is the first
    // base. This works because GetParam() is static and gtest sets the parameter before it creates
    // the test.
    WholeSetWriteOnLine() : WriteFixture(GetParam()) {}
};

TEST_P(WholeSetWriteOnLine, ALinkFaultMidWriteMarksTheCodeThatFailed) {
    // The case without an answer waits out the full time-out, so a short one keeps the test quick.
    line.setTimeOut(linktest::kShortTimeOut);
    const WriteFault faults[] = {
        {"no answer", FaultKind::NoAnswer, LUMEQA_ERR_TIMEOUT},
        {"corrupt frame", FaultKind::CorruptFrame, LUMEQA_ERR_FRAME},
        {"exception answer", FaultKind::ExceptionAnswer, -79},
    };
    for (const WriteFault& f : faults) {
        SCOPED_TRACE(f.name);
        set = transfertest::newSet();
        addRunOfForty();
        giveDrive();
        line.bank().clearFaults();
        addFault("F20", f.kind);
        ASSERT_EQ(writeAll(), f.expected);
        // A drive may have taken a write whose answer was lost: the set counts only what was answered.
        for (int n = 0; n < 40; ++n) {
            const SPrdFnc_Data& r = set->stFunc[n];
            ASSERT_EQ(r.nTransferMark, n == 20 ? f.expected : 0) << n;
            ASSERT_EQ(r.bChanged, n < 20 ? 0 : 1) << n;
            // F20 to F31 were in the failed block and the drive may hold either word, so they are
            // not checked. F32 to F39 were not sent at all and must still hold the old word.
            if (n < 20 || n >= 32) {
                ASSERT_EQ(written(r.szName), n < 20) << n;
            }
        }
    }
}

TEST_P(WholeSetWriteOnLine, ModeOneWritesTheShippedTable) {
    ASSERT_EQ(srvPrd_ParaIni_XRd(kModelKind, kModelKind, set.get(), 1, line.tablePath().c_str(), 0), 0);
    giveDrive();
    // Codes that the write must leave alone are compared with these words afterwards.
    std::vector<std::optional<std::uint16_t>> before;
    for (int i = 0; i < set->nFuncCount; ++i) {
        before.push_back(line.wordAt(set->stFunc[i]));
    }
    ASSERT_EQ(srvPrd_Para_ComWt(nullptr, kRow, 0, SRVPRD_WRITE_ALL, set.get(), 0, 0, 0, 0), 0);
    int sent = 0;
    for (int i = 0; i < set->nFuncCount; ++i) {
        const SPrdFnc_Data& r = set->stFunc[i];
        // The same rules as in the permission test, worked out per code from the table. y97 is
        // left out because the call passes 0 for its flag.
        const bool expectSent = r.bReadOnly == 0 && r.nAccessLevel == 0 && r.nGroupCode != kProtectedGroup &&
                                r.nScope <= 2 && plat::bufferText(r.szName) != "y97";
        // Table codes may be scaled, so the expected word comes from the simulator's own
        // conversion rather than from a plain cast as in written().
        const std::uint16_t word = expectSent ? drivesim::wordOf(*set, r, r.dValue) : before[i].value_or(0);
        ASSERT_EQ(line.wordAt(r), word) << r.szName;
        ASSERT_EQ(r.nTransferMark, 0) << r.szName;
        sent += expectSent ? 1 : 0;
    }
    // Guards against a table that loads with few codes or none, where the loop above would pass
    // without proving much.
    EXPECT_GT(sent, 400);
}

INSTANTIATE_TEST_SUITE_P(Lines, WholeSetWriteOnLine,
                         ::testing::Values(Line::Simulator, Line::PseudoTerminal));

// A cancel while a block is on the line: the write stops after it. Only a real line keeps an answer
// waiting.
TEST(WholeSetWriteCancel, ACancelDuringABlockStopsTheWriteAfterIt) {
    // WriteFixture's constructor and members are protected, so a plain TEST reaches them through a
    // local subclass with the test body in run().
    class Fixture : public WriteFixture {
    public:
        Fixture() : WriteFixture(Line::PseudoTerminal) {}
        void run() {
            addRunOfForty();
            giveDrive();
            drivesim::FaultRule late;
            late.station = line.station();
            // F16 is the first code of the second block, so that block's answer is the one held
            // back. The delay must stay below the line's time-out, because the block is expected
            // to count as answered.
            late.firstRegister = late.lastRegister = drivesim::registerOf(kF, 16);
            late.kind = FaultKind::LateAnswer;
            late.delay = 300ms;
            line.bank().addFault(late);
            const std::size_t before = line.requests();
            std::thread canceller([&] {
                const auto deadline = std::chrono::steady_clock::now() + 10s;
                // Three requests are M14, F00 to F15 and F16 to F31, so the cancel lands while the
                // second block waits for its answer. The deadline lets the thread end, and join()
                // return, even if those requests do not come.
                while (line.requests() < before + 3 && std::chrono::steady_clock::now() < deadline) {
                    std::this_thread::sleep_for(1ms);
                }
                kestrom::cancelWord(*set).store(SRVPRD_ERR_CANCEL);
            });
            const short r = writeAll();
            // Join before the first ASSERT: a failing one returns from run(), and destroying a
            // thread that is still joinable terminates the program.
            canceller.join();
            EXPECT_EQ(r, SRVPRD_ERR_CANCEL);
            for (int n = 0; n < 40; ++n) {
                // The block on the line is finished and counted, which gives 2 x 16 = 32 codes.
                // F32 to F39 stay unsent and keep their changed flag.
                ASSERT_EQ(written(set->stFunc[n].szName), n < 32) << n;
                ASSERT_EQ(set->stFunc[n].bChanged, n < 32 ? 0 : 1) << n;
            }
        }
    } fixture;
    fixture.run();
}

} // namespace
