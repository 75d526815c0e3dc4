// Connection type 2 (a copy adapter): the model data written before the codes, the copy-target flags,
// the codes the adapter leaves out, and the n03 and K54 that a read keeps.
#include "kestrom/link.h"
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "kestrom/transfer.h"
#include "lumeqa/lumeqa.h"
#include "transfer_line.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace {

using drivesim::FaultKind;
using linktest::Line;
using transfertest::code;
using transfertest::kRow;

// Wire group codes by the letter of the code names; kTargets is the group whose words hold the
// copy-target flags.
constexpr int kF = 0, kE = 1, kU = 250, kK = 253, kW = 15, kN = 251, kTargets = LUMEQA_COPY_TARGET_GROUP;
// Every code of the drive starts with this word, and no value of the set encodes to it, so a word
// other than 999 has been written by the transfer.
constexpr std::uint16_t kDriveWord = 999;

class CopyAdapter : public ::testing::TestWithParam<Line> {
protected:
    // Builds the set first and then copies it for the drive, so both have the same codes while the
    // drive's values all become 999.
    void SetUp() override {
        set->nModelKind = transfertest::kModelKind; // its write-cancel list names F00
        for (const auto& [name, group, number, value] : {
                 std::tuple{"F00", kF, 0, 1.0},
                 std::tuple{"F01", kF, 1, 2.0},
                 std::tuple{"F02", kF, 2, 3.0},
                 std::tuple{"F17", kF, 17, 4.0},
                 std::tuple{"F33", kF, 33, 5.0},
                 std::tuple{"E05", kE, 5, 6.0},
                 std::tuple{"W87", kW, 87, 7.0},
                 std::tuple{"n03", kN, 3, 500.0},
                 std::tuple{"u96", kU, 96, double{0x2004}},
                 std::tuple{"u97", kU, 97, 1.0},
                 std::tuple{"u98", kU, 98, 9.0},
                 std::tuple{"K54", kK, 54, 1.0},
             }) {
            set->stFunc[set->nFuncCount++] = code(name, group, number, value);
        }
        // Position 2 in the list above, so this index has to follow any change of the list's
        // order.
        set->stFunc[2].bVisible = 0; // F02 is not shown: no flag
        auto drive = transfertest::newSet();
        *drive = *set;
        for (int i = 0; i < drive->nFuncCount; ++i) {
            drive->stFunc[i].dValue = kDriveWord;
        }
        line.giveCodes(*drive);
    }

    // A word that cannot be read comes back as 0xFFFF, which no test expects, so it cannot pass
    // for a cleared flag word.
    std::uint16_t target(int number) { return line.word(kTargets, number).value_or(0xFFFF); }
    std::uint16_t valueWord(const char* name) {
        return line.wordAt(kestrom::record(*set, srvPrd_Func_Get(set.get(), name))).value_or(0);
    }

    // Members are destroyed in reverse order, so the connection type goes back to 0 while the line
    // still exists.
    transfertest::TransferLine line{GetParam()};
    transfertest::ConnectionType type{2};
    std::unique_ptr<SPrdPara_Data> set = transfertest::newSet();
};

TEST_P(CopyAdapter, ModeOneWritesTheModelDataAndTheFlagsFirst) {
    ASSERT_EQ(srvPrd_Para_ComWt(nullptr, kRow, 0, SRVPRD_WRITE_ALL, set.get(), 0, 0, 0, 0), 0);
    for (const char* name : {"u96", "u98", "K54", "W87", "u97", "F01", "F17", "E05", "n03"}) {
        EXPECT_NE(valueWord(name), kDriveWord) << name;
    }
    EXPECT_EQ(valueWord("F00"), kDriveWord); // on the write-cancel list
    // Bit n mod 16 of word n / 16 from each group's base: F at 1, E at 8.
    EXPECT_EQ(target(0), 1);
    EXPECT_EQ(target(1), 0x0002); // F01 (F00 is on the list, F02 not shown)
    // 17 / 16 = 1 with remainder 1, so the flag is bit 1 of word 1 + 1 = 2.
    EXPECT_EQ(target(2), 0x0002); // F17
    // 33 / 16 = 2 with remainder 1: again bit 1, now of word 1 + 2 = 3.
    EXPECT_EQ(target(3), 0x0002); // F33
    // 5 / 16 = 0 with remainder 5: bit 5, or 0x0020, of E's base word 8.
    EXPECT_EQ(target(8), 0x0020); // E05
    EXPECT_EQ(target(99), 0);

    // The second call takes the flags back: words 0 to 98 read 0 afterwards, the 1 in word 0
    // included.
    ASSERT_EQ(srvPrd_Para_Dat_Exist2(line.station()), 0);
    for (int number = 0; number < 99; ++number) {
        ASSERT_EQ(target(number), 0) << number;
    }
}

TEST_P(CopyAdapter, AFailedPreWriteStopsEverythingAfterIt) {
    drivesim::FaultRule rule;
    rule.station = line.station();
    // K54 comes after u96 and u98 and before W87, u97 and the ordinary codes, so a refusal here
    // splits the pre-writes into a written and an untouched part.
    rule.firstRegister = rule.lastRegister = drivesim::registerOf(kK, 54);
    rule.kind = FaultKind::ExceptionAnswer;
    line.bank().addFault(rule);

    EXPECT_EQ(srvPrd_Para_ComWt(nullptr, kRow, 0, SRVPRD_WRITE_ALL, set.get(), 0, 0, 0, 0),
              SRVPRD_ERR_PREWRITE);
    EXPECT_NE(valueWord("u96"), kDriveWord);
    EXPECT_NE(valueWord("u98"), kDriveWord);
    for (const char* name : {"W87", "u97", "F01"}) {
        EXPECT_EQ(valueWord(name), kDriveWord) << name;
    }
    // The flags follow the pre-writes, so not even word 0 has been set.
    EXPECT_EQ(target(0), 0);
    // -1 in the progress field tells a watcher that the transfer ended in failure.
    EXPECT_EQ(set->nProgressDone, -1);
}

TEST_P(CopyAdapter, AReadKeepsTheSetsN03AndK54) {
    // The drive answers 999 for n03 and K54 as for the rest, so 500 and 1 after the read can come
    // from the set alone, while F01 takes the drive's 999.
    set->dN03 = 500.0;
    ASSERT_EQ(srvPrd_Para_ComRd(nullptr, kRow, transfertest::kModelKind, 0, set.get()), 0);
    EXPECT_EQ(kestrom::record(*set, srvPrd_Func_Get(set.get(), "n03")).dValue, 500.0);
    EXPECT_EQ(kestrom::record(*set, srvPrd_Func_Get(set.get(), "K54")).dValue, 1.0);
    EXPECT_EQ(kestrom::record(*set, srvPrd_Func_Get(set.get(), "F01")).dValue, kDriveWord);
}

INSTANTIATE_TEST_SUITE_P(Lines, CopyAdapter, ::testing::Values(Line::Simulator, Line::PseudoTerminal));

TEST(CopyTargetFlags, NumbersBeyondTheSevenWordsAndTheLastGroupAreHandled) {
    transfertest::TransferLine line(Line::Simulator);
    auto set = transfertest::newSet();
    // Bit 8 of word 1 + 12 = 13 would lie beyond E's base at 8, so F200 must leave no flag in F's
    // words 1 to 7.
    set->stFunc[0] = code("F200", kF, 200); // word 12: outside F's seven words
    set->stFunc[1] = code("E05", kE, 5);
    // The wire group is 0, the same as F's, yet the flag belongs at base 92: the base follows the
    // letter of the name and not the group code.
    set->stFunc[2] = code("U03", 0, 3); // the last group of the set, at base 92
    set->nFuncCount = 3;
    ASSERT_EQ(srvPrd_Para_Dat_Exist(line.station(), set.get()), 0);
    for (int number = 1; number < 8; ++number) {
        EXPECT_EQ(line.word(kTargets, number), 0) << number;
    }
    EXPECT_EQ(line.word(kTargets, 8), 0x0020);
    // 3 / 16 = 0 with remainder 3, so bit 3 of word 92.
    EXPECT_EQ(line.word(kTargets, 92), 0x0008);
}

TEST(CopyTargetFlags, TheFirstFailureIsReturnedAndTheEndMarkStillSent) {
    transfertest::TransferLine line(Line::Simulator);
    auto set = transfertest::newSet();
    set->stFunc[0] = code("F01", kF, 1);
    set->stFunc[1] = code("E05", kE, 5);
    set->nFuncCount = 2;
    drivesim::FaultRule rule;
    // Covers all seven flag words of F, so the first group already fails and E's word 8 stays
    // unwritten.
    rule.firstRegister = drivesim::registerOf(kTargets, 1);
    rule.lastRegister = drivesim::registerOf(kTargets, 7);
    rule.kind = FaultKind::ExceptionAnswer;
    line.bank().addFault(rule);
    // Starts at a value other than 0, so that the 0 found below proves the end mark was sent
    // despite the failure.
    line.setWord(kTargets, 99, 5);
    EXPECT_EQ(srvPrd_Para_Dat_Exist(line.station(), set.get()), -79);
    EXPECT_EQ(line.word(kTargets, 8), 0); // E comes after the failure
    EXPECT_EQ(line.word(kTargets, 99), 0);
    // The fault rule is still in force, so clearing the flags meets the same exception answer.
    EXPECT_EQ(srvPrd_Para_Dat_Exist2(line.station()), -79);
    EXPECT_EQ(srvPrd_Para_Dat_Exist(line.station(), nullptr), SRVPRD_ERR_GENERAL);
}

TEST(TransferArguments, AreCheckedBeforeAnyLink) {
    transfertest::TransferLine line(Line::Simulator);
    auto set = transfertest::newSet();
    EXPECT_EQ(srvPrd_Para_ComRd(nullptr, kRow, 0, 0, nullptr), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_ComWt(nullptr, kRow, 0, 0, nullptr, 0, 0, 0, 0), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_ComWt(nullptr, kRow, 0, 3, set.get(), 0, 0, 0, 0), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_Amp_Rd(0, kRow, 0, 0, nullptr), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_Amp_Rd(0, nullptr, 0, 0, set.get()), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_Amp_Wt(0, kRow, -1, set.get(), 0, 0), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_Amp_Wt(0, kRow, 0, nullptr, 0, 0), SRVPRD_ERR_GENERAL);
    // None of the refusals above may have reached the drive.
    EXPECT_EQ(line.requests(), 0U);
    // Rows the connection file does not have.
    EXPECT_EQ(srvPrd_Para_ComRd(nullptr, "33", 0, 0, set.get()), -5);
    EXPECT_EQ(srvPrd_Para_ComRd(nullptr, "one", 0, 0, set.get()), -5);
    EXPECT_EQ(set->nProgressDone, -1);
    line.folder().write("KORV.CST", "");
    EXPECT_EQ(srvPrd_Para_ComWt(nullptr, kRow, 0, 0, set.get(), 0, 0, 0, 0), -3);
}

TEST(TaskTimeMonitor, IsNotAvailable) {
    // Starts with a character so that the check of out[0] shows the failing call still ending the
    // text at its first position.
    char out[SRVPRD_TASK_TIME_ITEMS * SRVPRD_TASK_TIME_ITEM_CHARS] = "x";
    EXPECT_EQ(srvPrd_Task_Time_Ctl_init(1), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Task_Time_Ctl_Onc(0, out), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(srvPrd_Task_Time_Ctl_Onc(0, nullptr), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Task_Time_Ctl_Clr(), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Task_Time_Ctl_End(0), SRVPRD_ERR_GENERAL);
}

} // namespace
