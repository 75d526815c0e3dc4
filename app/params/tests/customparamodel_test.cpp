// The custom-parameter tool's rules, its settings, and its read and write loops against a simulated drive.
#include "drive/getinverterdata.h"
#include "linktest/drive_line.h"
#include "params/custom/customparamodel.h"
#include "settings/settings.h"
#include "testsupport/tempfolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace drovane;

// Tries each group from 0 to 99 with number 7: group 7 gives the text "707", wire group 10 and
// number 7. Short texts such as "7" for group 0 are accepted as well.
TEST(CustomParaRules, AddressesTakeTheirWireGroupFromTheGroupTable) {
    // Indexed by group: groups 0 to 5 keep their number, while group 6 becomes 18. A new group
    // needs its place here, since nothing but the order links the two.
    const std::array<int, 19> low{0, 1, 2, 3, 4, 5, 18, 10, 13, 19, 11, 14, 6, 9, 7, 8, 15, 16, 17};
    for (int group = 0; group < 100; ++group) {
        // What a group gets when it is neither in the table nor in the high range.
        int expected = 144;
        if (group < 19) {
            expected = low[static_cast<std::size_t>(group)];
        } else if ((group >= 87 && group <= 93) || group == 95) {
            // The high groups move up by 160: 87 becomes 247 and 95 becomes 255. Group 94 lies
            // between them but is not one of them.
            expected = group + 160;
        }
        const CustomAddress a = customAddress(std::to_string(group * 100 + 7));
        EXPECT_EQ(a.group, expected) << group;
        EXPECT_EQ(a.number, 7) << group;
    }
}

TEST(CustomParaRules, AddressTextsBecomeFourDigits) {
    struct Case {
        std::string_view typed;
        std::string_view shown;
        int group;
        int number;
    };
    // Negative numbers and texts of more than four digits become 9999, and texts without digits
    // become 0000. "9512" splits into group 95, sent as 255, and number 12.
    for (const Case& c : {Case{"95", "0095", 0, 95}, Case{"9512", "9512", 255, 12},
                          Case{"12345", "9999", 144, 99}, Case{"-3", "9999", 144, 99}, Case{"", "0000", 0, 0},
                          Case{"abc", "0000", 0, 0}, Case{"0701", "0701", 10, 1}}) {
        const CustomAddress a = customAddress(c.typed);
        EXPECT_EQ(a.text, c.shown) << c.typed;
        EXPECT_EQ(a.group, c.group) << c.typed;
        EXPECT_EQ(a.number, c.number) << c.typed;
    }
}

TEST(CustomParaRules, ValuesAreHeldToOneWord) {
    struct Case {
        std::string_view typed;
        bool hex;
        int value;
        // Tells that the number was out of range, not that the text had other flaws: "12x" is read
        // as 12 and an empty text as 0, both without a correction.
        bool corrected;
    };
    // A negative number goes to the upper end, like one that is too large. Hexadecimal 10000 is
    // 65536, the first value beyond one word.
    for (const Case& c :
         {Case{"70000", false, 0xFFFF, true}, Case{"-1", false, 0xFFFF, true}, Case{"", false, 0, false},
          Case{"65535", false, 0xFFFF, false}, Case{"12x", false, 12, false}, Case{"ff", true, 0xFF, false},
          Case{"10000", true, 0xFFFF, true}, Case{"-1", true, 0xFFFF, true}, Case{"", true, 0, false}}) {
        const CustomValue v = customValue(c.typed, c.hex);
        EXPECT_EQ(v.value, c.value) << c.typed << " hex " << c.hex;
        EXPECT_EQ(v.corrected, c.corrected) << c.typed << " hex " << c.hex;
    }
    // Hexadecimal text has capital letters and neither prefix nor leading zeros.
    EXPECT_EQ(customValueText(10, true), "A");
    EXPECT_EQ(customValueText(0xFFFF, false), "65535");
}

TEST(CustomParaRules, PeriodsAreHeldToOneToTenSeconds) {
    struct Case {
        std::string_view typed;
        int seconds;
        bool corrected;
    };
    // Zero is raised to 1, but -2 becomes 10, since negative input counts as too large. An empty
    // text means one second and is not reported as corrected, so an edit can be emptied while
    // typing.
    for (const Case& c : {Case{"0", 1, true}, Case{"25", 10, true}, Case{"-2", 10, true}, Case{"", 1, false},
                          Case{"7", 7, false}}) {
        const CustomPeriod p = customPeriod(c.typed);
        EXPECT_EQ(p.seconds, c.seconds) << c.typed;
        EXPECT_EQ(p.corrected, c.corrected) << c.typed;
    }
    EXPECT_EQ(clampCustomPeriodMs(500), 1000);
    // Milliseconds are only held between 1000 and 10000, not rounded to whole seconds.
    EXPECT_EQ(clampCustomPeriodMs(1500), 1500);
    EXPECT_EQ(clampCustomPeriodMs(25000), 10000);
}

TEST(CustomParaSettingsFile, RowsSurviveASaveAndLoad) {
    // Declared first and kept to the end of the test, so that saving and loading meet in the same
    // settings file.
    const testsupport::ProgramFolder program;
    CustomParaSettings saved;
    saved.periodMs = 4000;
    saved.rows[0] = {true, true, customAddress("0701"), 0, "speed"};
    saved.rows[19] = {true, false, customAddress("9512"), 0, std::string(200, 'x')};
    saved.rows[5].comment = std::string(189, 'a') + "é"; // 190 characters, 191 bytes
    std::string chinese;
    for (int i = 0; i < 200; ++i) {
        chinese += "\xE8\xBD\xAC"; // three bytes each
    }
    // 150 characters take 450 bytes. A limit that counted bytes would cut them, so this row and
    // the next show that characters are counted.
    saved.rows[6].comment = chinese.substr(0, 150 * 3);
    saved.rows[7].comment = chinese;
    saveCustomParaSettings(saved);

    const CustomParaSettings loaded = loadCustomParaSettings();
    EXPECT_EQ(loaded.periodMs, 4000);
    EXPECT_TRUE(loaded.rows[0].enabled);
    EXPECT_TRUE(loaded.rows[0].write);
    EXPECT_EQ(loaded.rows[0].address.text, "0701");
    EXPECT_EQ(loaded.rows[0].address.group, 10);
    EXPECT_EQ(loaded.rows[0].comment, "speed");
    EXPECT_FALSE(loaded.rows[19].write);
    EXPECT_EQ(loaded.rows[19].address.group, 255);
    // 200 were saved; the limit of 190 characters holds for plain letters too.
    EXPECT_EQ(loaded.rows[19].comment, std::string(190, 'x'));
    EXPECT_EQ(loaded.rows[5].comment, std::string(189, 'a') + "é");
    EXPECT_EQ(loaded.rows[6].comment, chinese.substr(0, 150 * 3)) << "150 characters come back whole";
    EXPECT_EQ(loaded.rows[7].comment, chinese.substr(0, 190 * 3)) << "cut at 190 characters";
    EXPECT_EQ(loaded.rows[1].comment, " ") << "an empty comment reads as one space";
    EXPECT_EQ(loaded.rows[1].address.text, "0000");
    EXPECT_FALSE(loaded.rows[1].enabled);
}

TEST(CustomParaSettingsFile, StoredPeriodsAreHeldInRange) {
    const testsupport::ProgramFolder program;
    // Nothing has been stored yet in the new folder, so this is the default.
    EXPECT_EQ(loadCustomParaSettings().periodMs, 1000) << "missing";
    for (const auto& [stored, period] :
         {std::pair{500, 1000}, std::pair{1500, 1500}, std::pair{99999, 10000}}) {
        ASSERT_TRUE(WriteAppIniInt("CustomParameter", "AutoTime", stored));
        EXPECT_EQ(loadCustomParaSettings().periodMs, period) << stored;
    }
}

// Rows over a drive: F07 and E03 are codes of the drive, 0099 is not.
class CustomParaLoops : public ::testing::TestWithParam<linktest::Line> {
protected:
    // Three different words, so a value found in a row tells which code it was read from. Tests
    // that write also compare with them to show what stayed untouched.
    CustomParaLoops() {
        line_.setWord(0, 7, 111);
        line_.setWord(1, 3, 222);
        line_.setWord(0, 8, 333);
    }
    // Builds a row the way the loader would: the address goes through customAddress, so text,
    // group and number agree, and the empty comment is one space.
    static CustomParaRow row(bool enabled, bool write, std::string_view address, std::uint16_t value = 0) {
        return {enabled, write, customAddress(address), value, " "};
    }

    // Declared before gate_, so the line exists when the gate is made and is destroyed after it.
    linktest::DriveLine line_{GetParam()};
    CGetInverterData gate_;
    CustomParaRows rows_;
};

TEST_P(CustomParaLoops, ReadsOnlyTheEnabledRows) {
    rows_[0] = row(true, false, "0007");
    rows_[1] = row(false, false, "0103", 9);
    rows_[2] = row(true, false, "0008");
    // The addresses are gathered before the read and handed to applyCustomRead again, since the
    // words come back in their order. Here they stand for rows 0 and 2, so the second word, 333,
    // must land in row 2 and not in row 1.
    const auto addresses = enabledAddresses(rows_);
    const CustomRead read = readCustomRows(gate_, line_.station(), addresses);
    EXPECT_EQ(read.result, 0);
    applyCustomRead(rows_, addresses, read);
    EXPECT_EQ(rows_[0].value, 111);
    EXPECT_EQ(rows_[1].value, 9);
    EXPECT_EQ(rows_[2].value, 333);
}

TEST_P(CustomParaLoops, AFaultingRowStopsTheReadAndTheRowsBeforeItKeepTheirWords) {
    rows_[0] = row(true, false, "0007");
    rows_[1] = row(true, false, "0099", 5);
    rows_[2] = row(true, false, "0008", 6);
    const auto addresses = enabledAddresses(rows_);
    const std::size_t before = line_.requests();
    const CustomRead read = readCustomRows(gate_, line_.station(), addresses);
    EXPECT_NE(read.result, 0);
    applyCustomRead(rows_, addresses, read);
    EXPECT_EQ(rows_[0].value, 111);
    EXPECT_EQ(rows_[1].value, 5);
    EXPECT_EQ(rows_[2].value, 6) << "not read after the fault";
    // One request for the good row and one for the faulting row: the fault is not tried again and
    // the third row is not sent.
    EXPECT_EQ(line_.requests() - before, 2u);
}

TEST_P(CustomParaLoops, AWordGoesOnlyToARowWhoseAddressStayed) {
    rows_[0] = row(true, false, "0007");
    rows_[1] = row(true, false, "0103");
    const auto addresses = enabledAddresses(rows_);
    const CustomRead read = readCustomRows(gate_, line_.station(), addresses);
    // The read brought 222 for address 0103, but the row now stands for 0008. Storing the word
    // would show it under the wrong address, so it is dropped and the value stays 0.
    rows_[1].address = customAddress("0008"); // edited while the read ran
    applyCustomRead(rows_, addresses, read);
    EXPECT_EQ(rows_[0].value, 111);
    EXPECT_EQ(rows_[1].value, 0);
}

// Both flags are needed: row 1 lacks the write flag and row 2 is not enabled, so their codes keep
// the words set by the fixture.
TEST_P(CustomParaLoops, WritesOnlyEnabledRowsWithTheWriteFlag) {
    rows_[0] = row(true, true, "0007", 1234);
    rows_[1] = row(true, false, "0103", 1);
    rows_[2] = row(false, true, "0008", 2);
    EXPECT_EQ(writeCustomRows(gate_, line_.station(), rows_), 0);
    EXPECT_EQ(line_.word(0, 7), 1234);
    EXPECT_EQ(line_.word(1, 3), 222);
    EXPECT_EQ(line_.word(0, 8), 333);
}

TEST_P(CustomParaLoops, AFaultingWriteStopsTheLoop) {
    rows_[0] = row(true, true, "0007", 1);
    rows_[1] = row(true, true, "0099", 2);
    rows_[2] = row(true, true, "0103", 3);
    EXPECT_NE(writeCustomRows(gate_, line_.station(), rows_), 0);
    // What was written before the fault stays written; there is no way back to the old word. The
    // row after the fault is not sent.
    EXPECT_EQ(line_.word(0, 7), 1);
    EXPECT_EQ(line_.word(1, 3), 222);
}

TEST_P(CustomParaLoops, NoRowTakingPartSendsNothingAndIsNoSuccess) {
    rows_[0] = row(true, false, "0007"); // enabled, but not for writing
    const std::size_t before = line_.requests();
    // A result of its own, because a loop over no rows meets no error and would otherwise look
    // like a success.
    EXPECT_EQ(readCustomRows(gate_, line_.station(), {}).result, kCustomNoRows);
    EXPECT_EQ(writeCustomRows(gate_, line_.station(), rows_), kCustomNoRows);
    EXPECT_EQ(line_.requests(), before);
}

TEST_P(CustomParaLoops, AStopEndsTheReadBetweenRows) {
    rows_[0] = row(true, false, "0007");
    rows_[1] = row(true, false, "0008");
    rows_[2] = row(true, false, "0103");
    struct Case {
        const char* what;
        bool stopFirst; // stopped before the read begins, else while the drive serves the first row
        std::vector<std::uint16_t> words; // what the read brought
    };
    for (const Case& c :
         {Case{"before the first row", true, {}}, Case{"during the first row", false, {111}}}) {
        SCOPED_TRACE(c.what);
        std::stop_source stop;
        if (c.stopFirst) {
            stop.request_stop();
        }
        // The drive's clock serves as a hook that runs while a request is handled, so the stop
        // comes in the middle of the first row. The captured copy shares its stop state with the
        // source outside, so the token sees it; mutable is needed because request_stop is not
        // const.
        line_.bank().setClock([stop]() mutable {
            stop.request_stop();
            return std::chrono::steady_clock::now();
        });
        const std::size_t before = line_.requests();
        const CustomRead read =
            readCustomRows(gate_, line_.station(), enabledAddresses(rows_), stop.get_token());
        // Puts an ordinary clock back, so that no later request runs the hook.
        line_.bank().setClock([] { return std::chrono::steady_clock::now(); });
        // A stopped read is no success, even if some words arrived.
        EXPECT_NE(read.result, 0);
        // The row in progress is finished and its word kept; the stop takes effect before the next
        // row. Hence one word and one request in the second case, and none in the first.
        EXPECT_EQ(read.words, c.words);
        EXPECT_EQ(line_.requests() - before, c.words.size());
    }
}

TEST_P(CustomParaLoops, TheMockAlarmWritesOneToH45) {
    // Starts from 0, so the 1 must come from the call, which takes no rows.
    line_.setWord(4, 45, 0);
    EXPECT_EQ(sendMockAlarm(gate_, line_.station()), 0);
    EXPECT_EQ(line_.word(4, 45), 1);
}

// Runs each test of the fixture twice, once per kind of line, so both must give the same results
// and the same number of requests.
INSTANTIATE_TEST_SUITE_P(Lines, CustomParaLoops,
                         ::testing::Values(linktest::Line::Simulator, linktest::Line::PseudoTerminal));

TEST(CustomParaMessages, EachActionHasItsTextsInBothLanguages) {
    // The first flag tells whether the action failed, the second whether the Chinese text is
    // wanted. The blank at the end belongs to the text, and the window tests compare it too.
    EXPECT_EQ(customParaMessage(CustomParaAction::Read, false, false), "Parameter read successfully! ");
    EXPECT_EQ(customParaMessage(CustomParaAction::Read, true, false),
              "Parameter read failed! \nPlease check the access address. ");
    EXPECT_EQ(customParaMessage(CustomParaAction::Write, true, true),
              "参数写入失败！\n请检查访问地址及数值。");
    EXPECT_EQ(customParaMessage(CustomParaAction::MockAlarm, false, false), "Mock alarm write success!");
    EXPECT_EQ(customParaMessage(CustomParaAction::MockAlarm, true, true), "模拟故障写入失败！\n请重试。");
}

} // namespace
