// The trial-run window against a drive on a pseudo-terminal (station 5) with the shipped table and
// settings of its model, under the offscreen platform. Ticks are given by the test; the drive's clock is
// the test's.
#include "drivesim/builtintables.h"
#include "drivesim/faultrule.h"
#include "drivesim/setreader.h"
#include "drivesim/tablefile.h"
#include "ids/stringids.h"
#include "lumeqa/lumeqa.h"
#include "lumeqa/simulator.h"
#include "monitor/trial/trialrundlg.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "platform/qt/workerregistry.h"
#include "sheetfixture.h"
#include "testsupport/combopick.h"
#include "testsupport/eventpump.h"
#include "ui/controls/colorstatic.h"
#include "ui/controls/togglebutton.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sstream>

namespace {

// Group of H30, the word that says where the run command and the frequency come from.
constexpr int kGroupH = 4;
constexpr int kGroupS = 7;
constexpr int kSimulator = 256;

// Binary, so that the texts replaced below and the files written to the program folder keep the
// shipped line ends.
std::string shippedText(const std::string& file) {
    std::ifstream in(testsupport::sourceFolder() / "data" / "files" / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first match only. A text without a match comes back unchanged, and the test then
// runs with the shipped value.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Holds the timing in the test's hands. The window's timer period is set to one day, so ticks come
// from tick(), and the drive's clock is now_, so its ramps move only through advance(). The usual
// order is to prepare settings, words and connections, then open(), then read() before the first
// command, because commands are not sent until a read has completed.
class TrialRunWindow : public sheettest::SheetTest {
protected:
    TrialRunWindow() {
        program_.write("TevraINV.ini",
                       "[INIFILE]\r\nIniFile0=MDL_STD.INI\r\nIniFile0_ENG=MDL_STD_ENG.INI\r\n");
        settings(shippedText("MDL_STD_ENG.INI"));
        // The Chinese file gets the long period too; the picture test opens the window in that
        // language.
        program_.write("MDL_STD.INI", replaced(shippedText("MDL_STD.INI"), "Elapse=1000", "Elapse=86400000"));
        program_.copyShipped("K4500.fpb");
        const auto table = drivesim::loadTableFile(3, program_ / "K4500.fpb");
        EXPECT_TRUE(table);
        line_.bank().withDrive(line_.station(),
                               [&table](drivesim::SimulatedDrive& drive) { drive.loadTable(*table); });
        // Simulated time stands still between calls of advance(), so the output frequency does not
        // depend on the speed of the machine.
        line_.bank().setClock([this] { return now_; });
        writeConnections({{1, 1, sheettest::kLineStation, "Line"}, {2, 1, kSimulator, "Simulator"}}, 1);
    }
    ~TrialRunWindow() override {
        // The window goes first, then the workers it gave up are waited for. Both must be over
        // before the base class takes down the line and the program folder that they may still
        // use.
        dialog_.reset();
        platqt::waitForGivenUpWorkers();
    }

    // The English settings, with one tick a day: the test gives the ticks.
    void settings(const std::string& text) {
        program_.write("MDL_STD_ENG.INI", replaced(text, "Elapse=1000", "Elapse=86400000"));
    }

    // A K4200 (model kind 2) at station, with the settings of its series and one tick a day.
    void addKind2Drive(int station) {
        // IniFile0 serves model kind 3 and IniFile1 kind 2, so both entries are needed when drives
        // of both kinds are listed.
        program_.write("TevraINV.ini", "[INIFILE]\r\nIniFile0=MDL_STD.INI\r\nIniFile0_ENG=MDL_STD_ENG.INI\r\n"
                                       "IniFile1=MDL_FP.INI\r\nIniFile1_ENG=MDL_FP_ENG.INI\r\n");
        for (const char* file : {"MDL_FP.INI", "MDL_FP_ENG.INI"}) {
            program_.write(file, replaced(shippedText(file), "Elapse=1000", "Elapse=86400000"));
        }
        program_.copyShipped("CAPA_FP.CSV");
        program_.copyShipped("K4200.fpb");
        auto table = drivesim::loadTableFile(2, program_ / "K4200.fpb");
        ASSERT_TRUE(table);
        // A second drive on the same line. It must be there before open(), since the window probes
        // the drives when it opens.
        line_.bank().addDrive(station, drivesim::SimulatedDrive(2, std::move(*table)));
    }

    // Opens the window and waits until its first tick is armed.
    void open() {
        dialog_ = std::make_unique<CTrialRunDlg>();
        ASSERT_EQ(dialog_->Start(&view_), 0);
        // Start only begins the opening; the probe and the first arming of the timer come later,
        // out of the event loop.
        ASSERT_TRUE(testsupport::pumpUntil([this] { return dialog_->opened() && !dialog_->busy(); }));
    }
    // A tick, and the read cycle it starts run to its end.
    void tick() {
        // Calls the handler directly in place of the timer and waits for the worker, so that no
        // cycle is left running when the test looks at the window.
        dialog_->OnTimer();
        ASSERT_TRUE(testsupport::pumpUntil([this] { return !dialog_->busy(); }));
    }
    // Two ticks: the second shows the cycle that the first started.
    void read() {
        tick();
        tick();
    }
    void settle() {
        ASSERT_TRUE(testsupport::pumpUntil([this] { return !dialog_->busy(); }));
    }
    // Moves the drive's clock only. The window shows the effect after the next read().
    void advance(int ms) { now_ += std::chrono::milliseconds(ms); }
    QComboBox& stations() { return *find<QComboBox>(CTrialRunDlg::kIdStation); }
    // The user clicks into the drive list from the Reload button and clicks entry index in its pop-up.
    void choose(int index) {
        // The list is filled again when it takes the focus, so the focus has to come from another
        // control, as it does for a user.
        ASSERT_TRUE(testsupport::focusElsewhere(stations(), *find<QPushButton>(CTrialRunDlg::kIdReload)));
        ASSERT_TRUE(testsupport::pickWithMouse(stations(), index));
        settle();
    }
    // The user clicks into the drive list from the Reload button and closes it without choosing.
    void look() {
        ASSERT_TRUE(testsupport::focusElsewhere(stations(), *find<QPushButton>(CTrialRunDlg::kIdReload)));
        ASSERT_TRUE(testsupport::openList(stations()));
        ASSERT_TRUE(testsupport::closeList(stations()));
        settle();
    }

    template <class T>
    T* find(int id) {
        // Looks below the open window, so open() must come first. A missing control is reported
        // with its id.
        T* found = platqt::findControl<T>(dialog_.get(), id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    ToggleButton* toggle(int id) { return find<ToggleButton>(id); }
    QRadioButton* radio(int index) { return find<QRadioButton>(CTrialRunDlg::kIdSources.at(index)); }
    // 0xDEAD marks a code the drive does not have; no test here expects it.
    std::uint16_t word(int group, int number) { return line_.word(group, number).value_or(0xDEAD); }
    std::string text(int id) { return find<QLabel>(id)->text().toStdString(); }
    // A click only starts the command, so the helper waits for the window to be idle before the
    // drive's words are checked.
    void press(int id) {
        toggle(id)->click();
        settle();
    }
    // The trial run takes the run source (the fourth choice) and the read that follows.
    void takeTheSource() {
        // Choosing the radio sends nothing; the set button writes H30. The read afterwards is
        // needed because the commands are enabled by the source the drive reports.
        radio(3)->setChecked(true);
        press(CTrialRunDlg::kIdSetSource);
        read();
    }
    // Sends 30 Hz and the forward command.
    void commandThirtyHertzForward() {
        // The frequency goes first, so that the drive has its target when the run command arrives.
        find<QLineEdit>(CTrialRunDlg::kIdFrequency)->setText(QStringLiteral("30.00"));
        press(CTrialRunDlg::kIdSetFrequency);
        press(CTrialRunDlg::kIdForward);
    }
    // Runs forward at 30 Hz for seven seconds; the output frequency shown after the first two.
    std::string runForwardToThirtyHertz() {
        commandThirtyHertzForward();
        // Two seconds are too short for the ramp to 30 Hz, and the further five bring it to its
        // end. The callers compare both values to see that the frequency climbed and did not jump.
        advance(2000);
        read();
        std::string early = text(CTrialRunDlg::kIdMonitorValues[0]);
        advance(5000);
        read();
        return early;
    }

    QWidget view_;
    std::unique_ptr<CTrialRunDlg> dialog_;
    std::chrono::steady_clock::time_point now_{};
};

// Bit 0 of H30 gives the frequency to the link and bit 1 the run command, so the word is also the
// number of the reported radio: 2 enables FWD, REV and STOP but not the frequency, and 3 enables
// both.
TEST_F(TrialRunWindow, SourceBitsEnableTheCommandsAndChooseTheReportedRadio) {
    struct Case {
        std::uint16_t h30;
        bool run;
        bool frequency;
        int radio;
    };
    open();
    for (const Case c : {Case{0, false, false, 0}, Case{1, false, true, 1}, Case{2, true, false, 2},
                         Case{3, true, true, 3}}) {
        line_.setWord(kGroupH, 30, c.h30);
        read();
        SCOPED_TRACE(c.h30);
        EXPECT_EQ(toggle(CTrialRunDlg::kIdForward)->isEnabled(), c.run);
        EXPECT_EQ(toggle(CTrialRunDlg::kIdStop)->isEnabled(), c.run);
        EXPECT_EQ(find<QLineEdit>(CTrialRunDlg::kIdFrequency)->isEnabled(), c.frequency);
        EXPECT_EQ(toggle(CTrialRunDlg::kIdSetFrequency)->isEnabled(), c.frequency);
        EXPECT_EQ(dialog_->reportedSource(), c.radio);
        // The source reported by the drive is marked in blue, apart from the radio that the user
        // has chosen.
        EXPECT_EQ(radio(c.radio)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // The first radio is chosen: its set button is offered while the drive reports another source.
        EXPECT_EQ(toggle(CTrialRunDlg::kIdSetSource)->isEnabled(), c.radio != 0);
    }
    EXPECT_EQ(text(CTrialRunDlg::kIdStatus), platqt::loadString(drovane::kIdsMonitorConnected));
    EXPECT_EQ(radio(1)->text().toStdString(), "Freq = PC Soft  / Ope = Inverter");
}

// Bit 0 of S06 is forward and bit 1 reverse. A press changes only these two: from 0x0101, REV
// gives 0x0102 and STOP gives 0x0100, with the foreign bit 0x0100 kept throughout.
TEST_F(TrialRunWindow, RunTogglesMakeTheOperationWord) {
    line_.setWord(kGroupH, 30, 3);
    line_.setWord(kGroupS, 6, 0x0100); // a terminal bit set by another tool stays
    open();
    // Nothing goes before the first completed read.
    toggle(CTrialRunDlg::kIdForward)->setValue(true);
    settle();
    EXPECT_EQ(word(kGroupS, 6), 0x0100);
    // Put back up, so that the steps below start from a window with nothing pressed.
    toggle(CTrialRunDlg::kIdForward)->setValue(false);
    read();
    struct Step {
        int press;
        std::uint16_t word;
        bool forward;
        bool reverse;
    };
    for (const Step s : {Step{CTrialRunDlg::kIdForward, 0x0101, true, false},
                         Step{CTrialRunDlg::kIdForward, 0x0101, true, false}, // locked: stays down
                         Step{CTrialRunDlg::kIdReverse, 0x0102, false, true},
                         Step{CTrialRunDlg::kIdForward, 0x0101, true, false},
                         Step{CTrialRunDlg::kIdStop, 0x0100, false, false},
                         Step{CTrialRunDlg::kIdStop, 0x0100, false, false}}) {
        press(s.press);
        SCOPED_TRACE(s.press);
        EXPECT_EQ(word(kGroupS, 6), s.word);
        EXPECT_EQ(toggle(CTrialRunDlg::kIdForward)->value(), s.forward);
        EXPECT_EQ(toggle(CTrialRunDlg::kIdReverse)->value(), s.reverse);
        // STOP does not stay down; it shows no state of its own.
        EXPECT_FALSE(toggle(CTrialRunDlg::kIdStop)->value());
    }
    // A refused write says so.
    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& drive) { drive.setBusy(true); });
    const std::size_t boxes = boxes_.count();
    press(CTrialRunDlg::kIdReverse);
    EXPECT_EQ(boxes_.count(), boxes + 1);
    EXPECT_EQ(word(kGroupS, 6), 0x0100);
    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& drive) { drive.setBusy(false); });
    // A stop that is accepted puts the window and the drive back in step before the source is
    // changed.
    press(CTrialRunDlg::kIdStop);

    // Run command from the drive: the toggles are disabled and nothing is sent.
    line_.setWord(kGroupH, 30, 1);
    read();
    press(CTrialRunDlg::kIdReverse);
    EXPECT_EQ(word(kGroupS, 6), 0x0100);
}

// A toggle shows what the drive accepted and not what was pressed. After a refusal FWD has to be
// up and unlocked, since a locked toggle would not take the second press.
TEST_F(TrialRunWindow, ARefusedRunCommandLeavesNothingDownAndASecondPressRetries) {
    line_.setWord(kGroupH, 30, 3);
    open();
    read();
    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& drive) { drive.setBusy(true); });
    press(CTrialRunDlg::kIdForward);
    EXPECT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(word(kGroupS, 6), 0);
    EXPECT_FALSE(toggle(CTrialRunDlg::kIdForward)->value()) << "the toggle does not show a refused command";
    EXPECT_FALSE(toggle(CTrialRunDlg::kIdForward)->locked());
    EXPECT_EQ(dialog_->operationWord(), 0) << "the word is the last one the drive took";

    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& drive) { drive.setBusy(false); });
    press(CTrialRunDlg::kIdForward);
    EXPECT_EQ(word(kGroupS, 6), 1);
    EXPECT_TRUE(toggle(CTrialRunDlg::kIdForward)->value());
    EXPECT_TRUE(toggle(CTrialRunDlg::kIdForward)->locked());

    // A refused stop leaves the drive running, and the toggle shows it.
    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& drive) { drive.setBusy(true); });
    // The same rule the other way round: the refused stop leaves S06 at 1, so FWD stays down and
    // locked.
    press(CTrialRunDlg::kIdStop);
    EXPECT_EQ(word(kGroupS, 6), 1);
    EXPECT_TRUE(toggle(CTrialRunDlg::kIdForward)->value());
    EXPECT_TRUE(toggle(CTrialRunDlg::kIdForward)->locked());
    EXPECT_EQ(boxes_.count(), 2u);
}

// The drive lost its run command (its power went and came back): the toggles show it stopped, and one
// press of FWD runs it again. A cycle read before a press does not undo the press.
TEST_F(TrialRunWindow, TheRunTogglesShowTheRunCommandTheDriveHolds) {
    line_.setWord(kGroupH, 30, 3);
    open();
    // Shown because this test uses real mouse clicks instead of click().
    view_.show();
    read();
    QTest::mouseClick(toggle(CTrialRunDlg::kIdForward), Qt::LeftButton);
    settle();
    ASSERT_EQ(word(kGroupS, 6), 1);

    // Changes the word in the drive behind the window's back, as a loss of power would.
    line_.setWord(kGroupS, 6, 0);
    read();
    EXPECT_FALSE(toggle(CTrialRunDlg::kIdForward)->value());
    EXPECT_FALSE(toggle(CTrialRunDlg::kIdForward)->locked());
    // The kept word follows the drive too; otherwise the next command would be built on a run bit
    // that is gone.
    EXPECT_EQ(dialog_->operationWord(), 0);
    QTest::mouseClick(toggle(CTrialRunDlg::kIdForward), Qt::LeftButton);
    settle();
    EXPECT_EQ(word(kGroupS, 6), 1) << "one press runs it";

    line_.setWord(kGroupS, 6, 0); // another tool stops it
    tick();                       // a cycle reads the stop
    QTest::mouseClick(toggle(CTrialRunDlg::kIdReverse), Qt::LeftButton);
    settle();
    ASSERT_EQ(word(kGroupS, 6), 2);
    // This tick shows the cycle that read S06 as 0 before the press. Taken as it is, it would
    // release REV although the drive holds 2.
    tick(); // shows the cycle read before the press
    EXPECT_TRUE(toggle(CTrialRunDlg::kIdReverse)->value()) << "the press stands";
    EXPECT_FALSE(toggle(CTrialRunDlg::kIdForward)->value());
    // Now a cycle read after the press is shown, and it confirms the command.
    tick();
    EXPECT_TRUE(toggle(CTrialRunDlg::kIdReverse)->value());
    EXPECT_EQ(boxes_.count(), 0u);
}

// With no drive listed no command can be given: every command button stays disabled, whatever source is
// chosen.
TEST_F(TrialRunWindow, WithNoDriveListedEveryCommandIsDisabled) {
    // The second value 0 switches the row off, so the file has an entry but the list stays empty.
    writeConnections({{1, 0, sheettest::kLineStation, "Off"}}, 1);
    open();
    view_.show();
    EXPECT_EQ(stations().count(), 0);
    // Counts down because the first radio is the one chosen at opening; starting at 3, each click
    // changes the choice.
    for (int source = 3; source >= 0; --source) {
        QTest::mouseClick(radio(source), Qt::LeftButton);
        SCOPED_TRACE(source);
        ASSERT_TRUE(radio(source)->isChecked());
        for (const int id :
             {CTrialRunDlg::kIdForward, CTrialRunDlg::kIdReverse, CTrialRunDlg::kIdStop,
              CTrialRunDlg::kIdReset, CTrialRunDlg::kIdSetFrequency, CTrialRunDlg::kIdSetSource}) {
            EXPECT_FALSE(toggle(id)->isEnabled()) << id;
        }
    }
    // A tick without a drive must neither enable the set button nor bring up a box.
    read();
    EXPECT_FALSE(toggle(CTrialRunDlg::kIdSetSource)->isEnabled());
    EXPECT_EQ(boxes_.count(), 0u);
}

// The connection file changes under the open window. Ticks go on with the drive chosen before;
// only the focus reads the file again. As the drive is gone from it, the window stops it, clears
// its frequency and gives the source back, then stands at station 0 with no entry chosen.
TEST_F(TrialRunWindow, TheListIsFilledAgainOnlyAtFocusAndADriveNoLongerListedIsMadeSafe) {
    line_.setWord(kGroupH, 30, 3);
    open();
    read();
    commandThirtyHertzForward();
    ASSERT_EQ(word(kGroupS, 6), 1);
    auto* combo = find<QComboBox>(CTrialRunDlg::kIdStation);

    writeConnections({{2, 1, kSimulator, "Simulator"}}, 2);
    read();
    EXPECT_EQ(combo->count(), 2) << "a tick does not fill the list";
    EXPECT_EQ(dialog_->station(), sheettest::kLineStation);
    EXPECT_EQ(word(kGroupS, 6), 1);

    // Opens and closes the list without a choice, so what follows comes from the focus alone.
    look();
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(dialog_->station(), 0);
    EXPECT_EQ(word(kGroupS, 6), 0) << "the old drive is stopped";
    EXPECT_EQ(word(kGroupS, 5), 0);
    EXPECT_EQ(word(kGroupH, 30), 0);
    EXPECT_FALSE(toggle(CTrialRunDlg::kIdForward)->isEnabled());
    // Taken after the stop commands, so that only requests made by the two ticks would count.
    const std::size_t requests = line_.requests();
    read();
    EXPECT_EQ(line_.requests(), requests) << "no drive, no reads";
    EXPECT_EQ(boxes_.count(), 0u);
}

// The unit shows which settings were loaded: Hz for the kind 3 drive on the line, pu for the
// K4200. Filling the list again must not lose the kinds found by the probe, or station 7 would
// load the settings of kind 3 and show Hz.
TEST_F(TrialRunWindow, AFocusKeepsTheProbedKindsSoThatAKind2DriveLoadsItsOwnSettings) {
    addKind2Drive(7);
    writeConnections({{1, 1, sheettest::kLineStation, "Line"}, {2, 1, 7, "Pump"}}, 1);
    open();
    read();
    EXPECT_EQ(text(CTrialRunDlg::kIdUnit), "Hz");

    // The extra focus comes before the choice, so the list is filled again between the probe and
    // the change of drive.
    look();
    choose(1);
    EXPECT_EQ(dialog_->station(), 7);
    EXPECT_EQ(stations().currentText(), "No. 2[  7] Pump");
    EXPECT_EQ(text(CTrialRunDlg::kIdUnit), "pu") << "the K4200's settings";
}

// Station 9 has no drive behind it. Cancel marks that entry absent, and this must leave the kind
// found for station 7 as it was.
TEST_F(TrialRunWindow, ItsOwnCancelLeavesTheKindsItProbedSoThatAKind2DriveStaysPerUnit) {
    addKind2Drive(7);
    line_.setTimeOut(linktest::kSilenceTimeOut);
    writeConnections({{1, 1, 9, "Gone"}, {2, 1, 7, "Pump"}}, 1);
    open();
    // Queued before the click, because the box opens while the reload is being waited for.
    boxes_.answer(platqt::IDCANCEL);
    find<QPushButton>(CTrialRunDlg::kIdReload)->click(); // station 9 does not answer: Cancel marks it absent
    settle();
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text,
              "Trial Run: No. 1[  9] Gone\n" + platqt::loadString(drovane::kIdsDriveReadFailed));

    choose(1);
    EXPECT_EQ(dialog_->station(), 7);
    EXPECT_EQ(text(CTrialRunDlg::kIdUnit), "pu") << "the K4200's settings, not a kind-3 drive's";
}

TEST_F(TrialRunWindow, ADriveThatStopsAnsweringShowsNoLiveValuesUntilItAnswersAgain) {
    // The drive is read live before and after its silence: the floor of the link would let a loaded
    // machine read it as silent then too.
    line_.setTimeOut(linktest::kSilenceTimeOut);
    open();
    read();
    takeTheSource();
    (void)runForwardToThirtyHertz();
    // Shows that there were live values to clear; without this the empty texts below would prove
    // nothing.
    ASSERT_EQ(text(CTrialRunDlg::kIdRunState), "FWD");

    drivesim::FaultRule silent;
    // Limits the rule to this drive's station.
    silent.station = line_.station();
    line_.bank().addFault(silent);
    read();
    EXPECT_EQ(text(CTrialRunDlg::kIdStatus), platqt::loadString(drovane::kIdsMonitorNoAnswer));
    EXPECT_EQ(text(CTrialRunDlg::kIdRunState), "");
    // The old values are taken away rather than left standing, as they would look like present
    // readings.
    for (const int id : CTrialRunDlg::kIdMonitorValues) {
        EXPECT_EQ(text(id), "") << id;
    }
    // The stop is lost on the silent link, so the user has to be told: the drive may still be
    // running.
    press(CTrialRunDlg::kIdStop);
    ASSERT_EQ(boxes_.count(), 1u) << "the stop did not reach the drive";
    EXPECT_EQ(boxes_.last().style & platqt::MB_ICONMASK, platqt::MB_ICONEXCLAMATION);

    line_.bank().clearFaults();
    read();
    EXPECT_EQ(text(CTrialRunDlg::kIdStatus), platqt::loadString(drovane::kIdsMonitorConnected));
    // The drive never saw the stop, and once it answers the window shows its true state and
    // frequency again.
    EXPECT_EQ(text(CTrialRunDlg::kIdRunState), "FWD") << "still running: the stop was lost";
    EXPECT_EQ(text(CTrialRunDlg::kIdMonitorValues[0]), "30.00 Hz");
}

TEST_F(TrialRunWindow, ADamagedOrCutConnectionFileIsToldAtOpening) {
    // The length is given because the text holds a zero byte, at which the plain constructor would
    // stop. The second file has a complete row followed by one that breaks off, and even the
    // complete row is not offered.
    const std::string files[] = {std::string("\x13\xfe garbage \x00\x7f", 14),
                                 connectionText({{1, 1, sheettest::kLineStation, "Line"}}, 1) + "2,1,25"};
    for (const std::string& file : files) {
        program_.write("KORV.CST", file);
        const std::size_t boxes = boxes_.count();
        open();
        EXPECT_EQ(stations().count(), 0) << "no row of it is offered";
        ASSERT_EQ(boxes_.count(), boxes + 1);
        EXPECT_EQ(boxes_.last().text, platqt::loadString(drovane::kIdsConnectionReadFailed));
        EXPECT_EQ(boxes_.last().style & platqt::MB_ICONMASK, platqt::MB_ICONEXCLAMATION)
            << "the connection list's box";
        // Closed here, so that the next file is met by a newly opened window.
        dialog_.reset();
    }
}

// 50.01 lies just above the maximum of 50.0: a box tells the range and S05 keeps 1234. 30.00 is
// inside and arrives as 3000, with two decimals in the word.
TEST_F(TrialRunWindow, FrequencyAndSourceReachTheDriveWithinRange) {
    line_.setWord(kGroupH, 30, 3);
    line_.setWord(kGroupS, 5, 1234);
    open();
    read();
    EXPECT_EQ(dialog_->maximumFrequency(), 50.0);
    auto* edit = find<QLineEdit>(CTrialRunDlg::kIdFrequency);
    edit->setText(QStringLiteral("50.01"));
    press(CTrialRunDlg::kIdSetFrequency);
    EXPECT_EQ(boxes_.last().text, platqt::loadString(drovane::kIdsTrialFrequencyRange));
    EXPECT_EQ(word(kGroupS, 5), 1234);
    edit->setText(QStringLiteral("30.00"));
    press(CTrialRunDlg::kIdSetFrequency);
    EXPECT_EQ(word(kGroupS, 5), 3000);
    // The button springs back after sending; it does not hold a state like FWD or REV.
    EXPECT_FALSE(toggle(CTrialRunDlg::kIdSetFrequency)->value());

    // Radio 1 keeps the link's frequency; radio 2 takes the frequency from the drive and clears it first.
    radio(1)->setChecked(true);
    press(CTrialRunDlg::kIdSetSource);
    EXPECT_EQ(word(kGroupH, 30), 1);
    EXPECT_EQ(word(kGroupS, 5), 3000);
    radio(2)->setChecked(true);
    press(CTrialRunDlg::kIdSetSource);
    EXPECT_EQ(word(kGroupH, 30), 2);
    EXPECT_EQ(word(kGroupS, 5), 0);
    read();
    EXPECT_EQ(dialog_->reportedSource(), 2);
    // Chosen and reported source are the same again, so there is nothing left to set.
    EXPECT_FALSE(toggle(CTrialRunDlg::kIdSetSource)->isEnabled());
}

TEST_F(TrialRunWindow, PerUnitFrequencyShowsPuAndRunsToTwentyThousand) {
    // Turns the kind 3 settings into per-unit ones with both keys, the code S01 and its format.
    // Changing only one would send a word in the wrong scale or to the wrong code.
    settings(replaced(replaced(shippedText("MDL_STD_ENG.INI"), "Freq_Ins=14.05", "Freq_Ins=14.01"),
                      "Freq_Ins_Format=5", "Freq_Ins_Format=2"));
    line_.setWord(kGroupH, 30, 1);
    open();
    read();
    EXPECT_EQ(text(CTrialRunDlg::kIdUnit), "pu");
    EXPECT_EQ(find<platqt::UpDown>(CTrialRunDlg::kIdSpin)->upper(), 20000);
    EXPECT_EQ(dialog_->maximumFrequency(), 20000.0);
    find<QLineEdit>(CTrialRunDlg::kIdFrequency)->setText(QStringLiteral("12000"));
    press(CTrialRunDlg::kIdSetFrequency);
    // Sent without a factor, unlike the Hz format, where two decimals are added.
    EXPECT_EQ(word(kGroupS, 1), 12000);
}

// Leaving a drive first writes stop, zero frequency and its own source to it. If the drive
// refuses, the change is called off: the list goes back to the old entry and the station stays, so
// that a running drive is not left behind without a window that can stop it.
TEST_F(TrialRunWindow, ChangingTheDriveMakesTheOldOneSafeUnlessItIsBusy) {
    line_.setWord(kGroupH, 30, 3);
    line_.setWord(kGroupS, 5, 3000);
    open();
    read();
    press(CTrialRunDlg::kIdForward);
    ASSERT_EQ(word(kGroupS, 6), 1);
    read();
    // There must be a text now, or the check that it is cleared after the change would be empty.
    ASSERT_NE(text(CTrialRunDlg::kIdRunState), "");

    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& drive) { drive.setBusy(true); });
    choose(1);
    EXPECT_EQ(boxes_.last().text,
              "Trial Run: No. 1[  5] Line\n" + platqt::loadString(drovane::kIdsDriveBusy));
    EXPECT_EQ(stations().currentIndex(), 0);
    EXPECT_EQ(dialog_->station(), sheettest::kLineStation);

    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& drive) { drive.setBusy(false); });
    choose(1);
    EXPECT_EQ(stations().currentIndex(), 1);
    EXPECT_EQ(dialog_->station(), kSimulator);
    // The new drive has not been read yet, so no command can go to it on the strength of what the
    // old one reported.
    EXPECT_FALSE(dialog_->firstReadDone());
    EXPECT_EQ(text(CTrialRunDlg::kIdRunState), "") << "nothing of the drive before";
    EXPECT_EQ(text(CTrialRunDlg::kIdMonitorValues[0]), "");
    // Nor that it answered, nor the run commands its source allowed, nor the source it reported.
    EXPECT_EQ(text(CTrialRunDlg::kIdStatus), "");
    for (const int id : {CTrialRunDlg::kIdForward, CTrialRunDlg::kIdReverse, CTrialRunDlg::kIdStop}) {
        EXPECT_FALSE(toggle(id)->isEnabled()) << id;
    }
    // -1 means that no source has been reported yet.
    EXPECT_EQ(dialog_->reportedSource(), -1);
    EXPECT_EQ(word(kGroupS, 6), 0);
    EXPECT_EQ(word(kGroupS, 5), 0);
    EXPECT_EQ(word(kGroupH, 30), 0);
    read();
    EXPECT_TRUE(dialog_->firstReadDone()) << "the simulated drive is read";
    EXPECT_EQ(text(CTrialRunDlg::kIdStatus), platqt::loadString(drovane::kIdsMonitorConnected));
    EXPECT_EQ(text(CTrialRunDlg::kIdRunState), "STOP") << text(CTrialRunDlg::kIdMonitorValues[1]);
}

TEST_F(TrialRunWindow, ClosingStopsTheDriveAndStoresTheOperationIndex) {
    // The index starts at 3, so the 0 found in the file at the end must have been written by the
    // closing.
    settings(replaced(shippedText("MDL_STD_ENG.INI"), "Opration_Index=0", "Opration_Index=3"));
    line_.setWord(kGroupH, 30, 3);
    open();
    read();
    press(CTrialRunDlg::kIdForward);
    find<QLineEdit>(CTrialRunDlg::kIdFrequency)->setText(QStringLiteral("20.00"));
    press(CTrialRunDlg::kIdSetFrequency);
    ASSERT_EQ(word(kGroupS, 6), 1);
    bool done = false;
    // The closing has writes to finish and reports through the callback; it is still false right
    // after the call, and the drive's words may be checked only once it has come.
    dialog_->beginClose([&done] { done = true; });
    EXPECT_FALSE(done);
    ASSERT_TRUE(testsupport::pumpUntil([&done] { return done; }));
    EXPECT_EQ(word(kGroupS, 6), 0);
    EXPECT_EQ(word(kGroupS, 5), 0);
    EXPECT_EQ(word(kGroupH, 30), 0);
    EXPECT_NE(program_.read("MDL_STD_ENG.INI").find("Opration_Index=0"), std::string::npos);
}

TEST_F(TrialRunWindow, RunsTripsAndResetsTheDrive) {
    open();
    read();
    takeTheSource();
    const std::string early = runForwardToThirtyHertz();
    EXPECT_EQ(text(CTrialRunDlg::kIdRunState), "FWD");
    EXPECT_EQ(text(CTrialRunDlg::kIdMonitorValues[0]), "30.00 Hz");
    // The frequency was seen on its way up, so 30.00 Hz is the end of a ramp.
    EXPECT_NE(early, "30.00 Hz");
    EXPECT_EQ(text(CTrialRunDlg::kIdMonitorValues[3]), "FWD");

    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& drive) {
        // Alarm 4 is OC. The current limit bit is added to the status word as it stands, so that
        // the trip stays in it. The run state then shows the mnemonic, while the fourth field,
        // which includes the limits, shows ALM IL.
        drive.linkCommands().trip(drive, 4);
        (void)drive.setWord(drivesim::code::kM14,
                            *drive.word(drivesim::code::kM14) | drivesim::kM14CurrentLimit);
    });
    read();
    EXPECT_EQ(text(CTrialRunDlg::kIdRunState), "OC");
    EXPECT_EQ(text(CTrialRunDlg::kIdMonitorValues[3]), "ALM IL");
    EXPECT_EQ(text(CTrialRunDlg::kIdMonitorValues[0]), "0.00 Hz");

    press(CTrialRunDlg::kIdReset);
    // The run command was never withdrawn, so after the reset the drive starts again by itself;
    // the seven seconds give it time to do so.
    advance(7000);
    read();
    EXPECT_EQ(word(kGroupS, 14), 1);
    EXPECT_EQ(text(CTrialRunDlg::kIdRunState), "FWD");
}

// Station 256 as the program starts it, with the kind-3 table file: the trial run takes the source,
// and the drive runs forward to 30 Hz.
TEST_F(TrialRunWindow, RunsStation256WithTheTableItStartsWith) {
    // Station 256 lives as long as the process: it gets its clock and built-in drive back afterwards.
    struct SimulatorBack {
        // Done in a destructor, so that it also happens when an ASSERT leaves the test early. The
        // clock set below refers to this fixture and must not stay in the bank after it.
        ~SimulatorBack() {
            lumeqa::simulatorBank().setClock([] { return std::chrono::steady_clock::now(); });
            lumeqa::simulatorBank().addDrive(LUMEQA_SIMULATOR_STATION,
                                             drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
        }
    } const back;
    // Loaded before the window opens, so that its probe already meets the drive with this table.
    ASSERT_TRUE(drivesim::loadSimulatorProgramTable());
    lumeqa::simulatorBank().setClock([this] { return now_; });
    writeConnections({{1, 1, kSimulator, "Simulator"}}, 1);
    open();
    read();
    takeTheSource();
    EXPECT_EQ(dialog_->reportedSource(), 3);
    const std::string early = runForwardToThirtyHertz();
    EXPECT_EQ(text(CTrialRunDlg::kIdRunState), "FWD");
    EXPECT_NE(early, "30.00 Hz");
    EXPECT_EQ(text(CTrialRunDlg::kIdMonitorValues[0]), "30.00 Hz");
    EXPECT_EQ(boxes_.count(), 0u);
    // The window and its workers end here, before the simulator gets its old clock and drive back;
    // a late read would otherwise meet the exchange halfway.
    dialog_.reset();
    platqt::waitForGivenUpWorkers();
}

// Pictures of the window with the drive running, in both languages, when DROVANE_GRAB_DIR names a folder.
TEST_F(TrialRunWindow, Pictures) {
    // Skipped unless a folder is given, since the test writes files and checks little by itself.
    const char* folder = std::getenv("DROVANE_GRAB_DIR");
    if (folder == nullptr) {
        GTEST_SKIP() << "DROVANE_GRAB_DIR not set";
    }
    for (const char* language : {"ENG", "CHS"}) {
        // Lives for one round and is set before open(), so that the window is built with the texts
        // of that language.
        const testsupport::LanguageScope scope(language);
        line_.setWord(kGroupH, 30, 3);
        open();
        read();
        commandThirtyHertzForward();
        advance(3000);
        read();
        radio(3)->setChecked(true);
        dialog_->grab().save(QString::fromStdString(std::string(folder) + "/trialrun_" + language + ".png"));
        // Closed while its own language is still set; the next round opens a new window.
        dialog_.reset();
    }
}

} // namespace
