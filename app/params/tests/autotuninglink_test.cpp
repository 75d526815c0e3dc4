// The auto-tuning page's transfers and rules: the monitor list in blocks, the drive check, the start
// checks and the command write against a drive on a pseudo-terminal, and the mappings of states.
#include "drivesim/tablefile.h"
#include "kestrom/result.h"
#include "linktest/drive_line.h"
#include "params/autotuning/autotuninglink.h"

#include <gtest/gtest.h>
#include <numeric>
#include <string>

namespace {

using namespace drovane;

// Three reads of the same monitor follow, each with the reader changed through the captured
// variables: all blocks good, the second failing, and the first answering short.
TEST(TuningMonitor, ReadsInBlocksOfTenAndAFailedBlockFailsTheRead) {
    TuningMonitor monitor;
    // The 38 codes make three full blocks and one of 8. The name's digits are the number sent, so
    // P37 reads as 100 + 37 = 137.
    for (int i = 0; i < 38; ++i) {
        ASSERT_EQ(monitor.add(TuningCode{"P" + std::to_string(i)}), static_cast<std::size_t>(i));
    }
    EXPECT_FALSE(monitor.add(TuningCode{"-05"})) << "a code without a wire group takes no slot";
    std::vector<int> blocks;
    short failing = SRVPRD_OK;
    int answered = -1; // -1: as asked
    const auto reader = [&](int n, const std::uint8_t* numbers, const std::uint8_t*, int* count,
                            std::uint16_t* values, std::uint16_t*) -> short {
        blocks.push_back(n);
        // This runs after the push, so a size of 2 means the second block, which covers slots 10
        // to 19.
        const bool fails = blocks.size() == 2 && failing != SRVPRD_OK;
        *count = fails ? 0 : (answered < 0 ? n : answered);
        for (int i = 0; i < n; ++i) {
            // The failing block still fills its buffer, with a word that must not reach value().
            values[i] = fails ? 0xBAD : static_cast<std::uint16_t>(100 + numbers[i]);
        }
        return fails ? failing : SRVPRD_OK;
    };
    EXPECT_EQ(monitor.read(reader), SRVPRD_OK);
    EXPECT_EQ(blocks, (std::vector<int>{10, 10, 10, 8}));
    EXPECT_EQ(monitor.value(37), 137);

    blocks.clear();
    // The error of the second block has to survive the good blocks after it and be the result of
    // the whole read.
    failing = -74;
    EXPECT_EQ(monitor.read(reader), -74);
    EXPECT_EQ(blocks.size(), 4u) << "the blocks after a failed one are still read";
    EXPECT_EQ(monitor.value(15), 0) << "a failed block leaves no stale words";
    // Slot 25 belongs to the third block, which shows that its words are stored despite the
    // earlier failure.
    EXPECT_EQ(monitor.value(25), 125);

    blocks.clear();
    failing = SRVPRD_OK;
    // The reader now reports success but 9 words for the 10 asked, which the monitor must treat as
    // an error of its own.
    answered = 9;
    EXPECT_EQ(monitor.read(reader), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(blocks.size(), 1u) << "another count ends the read";

    TuningMonitor full;
    // Repeated codes each take a slot, so one name is enough to fill the storage; the next add is
    // refused.
    for (std::size_t i = 0; i < kTuningMaxMonitor; ++i) {
        (void)full.add(TuningCode{"F01"});
    }
    EXPECT_FALSE(full.add(TuningCode{"F01"}));
}

TEST(TuningRules, StatesMapToTextsAndProgress) {
    // Index 9 is the text for states without one of their own, here 6, -1 and 100.
    const std::pair<int, int> texts[] = {{0, 0},  {5, 5},  {6, 9},  {20, 6},
                                         {25, 7}, {30, 8}, {-1, 9}, {100, 9}};
    for (const auto& [state, index] : texts) {
        EXPECT_EQ(tuningStatusTextIndex(state), index) << state;
    }
    struct Case {
        TuningOutcome outcome;
        int state;
        int progress;
    };
    // A running state from 1 to 99 is its own progress, and a running state outside that range
    // gives 999. Finished gives 100 even at state 0, while Ended and Idle give -1.
    for (const Case& c : {Case{TuningOutcome::Running, -1, 999}, Case{TuningOutcome::Running, 3, 3},
                          Case{TuningOutcome::Running, 99, 99}, Case{TuningOutcome::Running, 100, 999},
                          Case{TuningOutcome::Running, 0, 999}, Case{TuningOutcome::Finished, 0, 100},
                          Case{TuningOutcome::Ended, 30, -1}, Case{TuningOutcome::Idle, 0, -1}}) {
        EXPECT_EQ(tuningProgress(c.outcome, c.state), c.progress) << c.state;
    }
}

TEST(TuningRules, GridWidthsTakeTheRestInTheLastColumn) {
    EXPECT_EQ(tuningColumnWidths(400), (std::array<int, 4>{0, 224, 88, 88}));
    // 56 and 22 percent of 333 are cut to 186 and 73, and the last column takes the remaining 74
    // so that the widths add up to the whole.
    EXPECT_EQ(tuningColumnWidths(333), (std::array<int, 4>{0, 186, 73, 74}));
    EXPECT_EQ(tuningColumnWidths(0), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(TuningRules, SeriesGiveSettingsKinds) {
    const std::pair<int, TuningSeries> cases[] = {{2, {3, true}},  {4, {2, true}},  {7, {5, true}},
                                                  {9, {6, true}},  {11, {1, true}}, {14, {4, true}},
                                                  {5, {0, false}}, {0, {3, false}}, {15, {3, false}}};
    for (const auto& [series, expected] : cases) {
        // The series sits in the top four bits, so series 2 makes 0x2004. The 4 in the low bits
        // must not affect the result.
        const TuningSeries got = tuningSeriesOf(static_cast<std::uint16_t>(series << 12 | 4));
        EXPECT_EQ(got.settingsKind, expected.settingsKind) << series;
        EXPECT_EQ(got.supported, expected.supported) << series;
    }
}

// The rows run from refusals to accepted starts. A missing mode is refused although y99 would suit
// the option, and an unread y99 counts as a failed link, not as a wrong setting.
TEST(TuningRules, StartRefusals) {
    using O = TuningRunOption;
    struct Case {
        int mode;
        O option;
        std::optional<short> y99;
        std::uint32_t message;
        std::uint16_t value;
    };
    for (const Case& c :
         {Case{0, O::Loader, 2, kIdsTuningNoMode, 0},
          Case{1, O::Loader, std::nullopt, kIdsTuningLinkFailed, 0},
          Case{1, O::Loader, 1, kIdsTuningNeedsLoader, 0}, Case{2, O::LoaderAlt, 0, kIdsTuningNeedsLoader, 0},
          Case{1, O::Keypad, 3, kIdsTuningNeedsKeypad, 0}, Case{1, O::Keypad, 2, kIdsTuningNeedsKeypad, 0},
          Case{2, O::Loader, 2, 0, 0x102}, Case{3, O::LoaderAlt, 3, 0, 0x203},
          Case{1, O::Keypad, 1, 0, 0x001}}) {
        const TuningStartCheck got = checkTuningStart(c.mode, c.option, c.y99);
        EXPECT_EQ(got.message, c.message) << c.mode << " y99 " << c.y99.value_or(-1);
        EXPECT_EQ(got.modeValue, c.value) << c.mode;
    }
}

// The drive has the codes of the shipped K4500 table.
class TuningLink : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so the table is loaded again and each test
    // starts with its own line_.
    TuningLink() {
        auto table = drivesim::loadTableFile(3, testsupport::builtProgramFolder() / "K4500.fpb");
        EXPECT_TRUE(table);
        line_.bank().withDrive(line_.station(), [&](drivesim::SimulatedDrive& d) { d.loadTable(*table); });
    }
    linktest::DriveLine line_{linktest::Line::PseudoTerminal};
};

TEST_F(TuningLink, TheDriveCheckTellsTheSettingsKindOrWhyItCannotTune) {
    struct Case {
        int series;
        int documentKind;
        std::uint32_t message;
        int settingsKind;
    };
    // The unsupported message depends on whether the series' settings kind equals the document's:
    // series 5 has kind 0, so it is "same" for document 0 and "other" for document 3. Series 3
    // falls back to kind 3.
    for (const Case& c :
         {Case{4, 3, 0, 2}, Case{5, 0, kIdsTuningUnsupportedSame, 0},
          Case{5, 3, kIdsTuningUnsupportedOther, 0}, Case{3, 3, kIdsTuningUnsupportedSame, 3}}) {
        // The drive's series is read from this word, so setting it turns the same simulated drive
        // into another series.
        line_.setWord(250, 96, static_cast<std::uint16_t>(c.series << 12 | 4));
        const TuningDriveCheck got = checkTuningDrive(line_.station(), c.documentKind);
        EXPECT_EQ(got.message, c.message) << c.series;
        EXPECT_EQ(got.settingsKind, c.settingsKind) << c.series;
    }
    line_.setTimeOut(linktest::kSilenceTimeOut); // the drive goes silent
    // The fault comes after the table of cases because those need answers. Silence must give a
    // message from the check and an empty value from readTuningY99.
    line_.addFault(drivesim::FaultKind::NoAnswer);
    EXPECT_EQ(checkTuningDrive(line_.station(), 3).message, kIdsTuningNoDrive);
    EXPECT_EQ(readTuningY99(line_.station()), std::nullopt);
}

TEST_F(TuningLink, TheCommandIsWrittenAndARefusalIsJudgedByItsReadBack) {
    line_.setWord(14, 99, 2);
    EXPECT_EQ(readTuningY99(line_.station()), 2);
    const TuningCode p04{"P04"};
    // With an hour for each step, the simulated tuning does not move on before the status word is
    // read below.
    line_.bank().withDrive(
        line_.station(), [](drivesim::SimulatedDrive& d) { d.tuning().setStepTime(std::chrono::hours(1)); });
    EXPECT_EQ(writeTuningCommand(line_.station(), p04, 0x102), 0u);
    EXPECT_EQ(line_.word(3, 4), 0x102);
    EXPECT_EQ(line_.word(8, 76), 1) << "the drive tunes";

    // A busy drive refuses writes, so the result depends on what it already holds. The write of
    // 0x102 above has to come first: 0x101 then differs from the held value, and 0x102 matches it.
    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& d) { d.setBusy(true); });
    EXPECT_EQ(writeTuningCommand(line_.station(), p04, 0x101), kIdsTuningNotTaken);
    EXPECT_EQ(writeTuningCommand(line_.station(), p04, 0x102), 0u) << "the drive holds the value";
    line_.removeCode(3, 4);
    EXPECT_EQ(writeTuningCommand(line_.station(), p04, 0), kIdsTuningLinkFailed) << "nothing to read back";
    // This code has no wire group, so there is no address to write to.
    EXPECT_EQ(writeTuningCommand(line_.station(), TuningCode{"-05"}, 0), kIdsTuningLinkFailed);
}

TEST_F(TuningLink, WordsOfTheScaledAttributeTakeN03) {
    // The word is changed between two otherwise equal calls; a resolution kept from the first call
    // would give the same text twice.
    line_.setWord(251, 3, 1000); // above 600 Hz: a resolution of 0.1 Hz
    const TuningValue plain = formatTuningWord(line_.station(), 0, 0, 1234);
    EXPECT_EQ(plain.value, 1234.0);
    const TuningValue scaled = formatTuningWord(line_.station(), 22, 0, 1234);
    EXPECT_FALSE(scaled.text.empty());
    line_.setWord(251, 3, 0);
    EXPECT_NE(formatTuningWord(line_.station(), 22, 0, 1234).text, scaled.text) << "n03 is read each time";
}

} // namespace
