// The motor auto-tuning page as its user drives it, in the running program against a K4500 drive on a
// pseudo-terminal whose clock the test steps: a tuning run to its end through the progress dialog, one
// that fails, one stopped, a drive that stops answering, the refusals of Start, and the close of a page
// whose tuning ended without results.
#include "drivesim/runmodel.h"
#include "framework/appglobals.h"
#include "ids/resourceids.h"
#include "kestrom/query.h"
#include "lumeqa/lumeqa.h"
#include "lumeqa/simulator.h"
#include "paramdocfixture.h"
#include "params/autotuning/autotuning.h"
#include "params/document/prmeditview.h"
#include "platform/qt/controlid.h"
#include "platform/qt/grid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "testsupport/combopick.h"
#include "ui/sheets/sheet.h"

#include <atomic>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace std::chrono_literals;
using namespace drovane;
using drivesim::registerOf;

constexpr std::uint8_t kP = 3;
constexpr std::uint8_t kM = 8;
constexpr std::uint8_t kA = 5;

// Joins a parameter document, the tuning page and a simulated drive. SetUp makes the document and
// gives the drive a clock that stands still until the test moves it, open() makes the page, and
// startAndFollow() carries one run from the Start button to the end of its progress dialog.
class AutoTuningTest : public apptest::ParamDocTest {
protected:
    void SetUp() override {
        // Written before the base SetUp, so whatever is read from the ini file from then on
        // already finds 20.
        setIni("AutoLearning", "Elapse", "20");
        ParamDocTest::SetUp();
        doc_ = newDocument();
        ASSERT_NE(doc_, nullptr);
        doc_->SetModifiedFlag(false); // a new set counts as changed until it is saved
        // The clock is read from ms_ at each call, so drive time passes only when startAndFollow
        // adds to it, however long the test itself takes.
        line_.bank().setClock(
            [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms_.load())); });
        line_.setWord(14, 99, 2); // y99: the PC may run the tuning
    }
    void TearDown() override {
        // The page reaches the document through its host, so it has to go while the document still
        // exists.
        page_.reset();
        ParamDocTest::TearDown();
    }

    // Creating and showing the page already talks to the drive. A test that wants a silent or
    // unsupported drive at this point has to set it up before the call; boxes and cells can be
    // checked right after it.
    void open(int station = linktest::kLineStation) {
        drovane::AutoTuningHost host{[station] { return station; }, [this] { return doc_; }};
        page_ = std::make_unique<CUieAutoTuning>(0, drovane::kIdsTuningCaption, host);
        page_->ensureCreated();
        page_->show();
    }
    template <class T = QWidget>
    T* control(int id) const {
        return platqt::findControl<T>(page_.get(), id);
    }
    [[nodiscard]] std::string cell(int row, int col) const {
        return control<platqt::Grid>(kIdcTuningGrid)->textMatrix(row, col);
    }
    [[nodiscard]] std::string statusLabel() const {
        return control<QLabel>(kIdcTuningStatus)->text().toStdString();
    }
    [[nodiscard]] int indexOf(const char* name) const {
        return srvPrd_Func_Get(doc_->GetDataSet()->set(), name);
    }
    void chooseMode(int mode) const { control<QComboBox>(kIdcTuningMode)->setCurrentIndex(mode); }
    template <class F>
    void withDrive(F&& f) {
        line_.bank().withDrive(line_.station(), std::forward<F>(f));
    }

    // Start, answered OK; the progress dialog runs while the drive's clock moves a step at each round and
    // the page polls once, until it ends or act (given the round) says to stop it.
    void startAndFollow(std::function<void(CUieProgressDlg&, int round)> act = {}) {
        // Both answers are prepared before the click, because the click returns only when the
        // question has been answered and the progress dialog has ended.
        boxes_.answer(platqt::IDOK);
        modal_.answer([this, act](QDialog& dialog) {
            // The cast to a reference throws if some other dialog comes up, so a wrong dialog
            // cannot pass for the progress dialog.
            auto& progress = dynamic_cast<CUieProgressDlg&>(dialog);
            // The limit of 200 rounds, 200 seconds of drive time, ends the loop for a run that
            // never finishes.
            for (int round = 0; round < 200 && dialog.isVisible(); ++round) {
                ms_ += 1000;
                // Taken after the clock has moved, so the request waited for below meets the drive
                // at its new time.
                const std::size_t before = requests_();
                QElapsedTimer timer;
                timer.start();
                // Pumps events so that the page can poll, and leaves as soon as the request count
                // changes or the dialog closes. A page that has stopped asking costs at most 5
                // seconds of real time per round.
                while (requests_() == before && dialog.isVisible() && timer.elapsed() < 5000) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                }
                if (act) {
                    act(progress, round);
                }
                // Recorded after act, so the state a cancel leaves behind is included in the same
                // round.
                states_.push_back(page_->GetTuningState());
            }
        });
        control<QPushButton>(kIdcTuningStart)->click();
    }

    CSdpEditDoc* doc_ = nullptr;
    std::unique_ptr<CUieAutoTuning> page_;
    // Drive time in milliseconds, moved by startAndFollow alone.
    std::atomic<long long> ms_{0};
    // Requests the tuned drive has taken.
    std::function<std::size_t()> requests_ = [this] { return line_.requests(); };
    // One tuning state per round. It is not cleared between runs, so a second startAndFollow in
    // the same test appends to the first.
    std::vector<int> states_;
};

TEST_F(AutoTuningTest, ARunAppliesOnlyTheChangedResultsToTheDocument) {
    // P53 is missing from the document's set; P07 comes back unchanged.
    std::strcpy(doc_->GetRecord(indexOf("P53"))->szName, "P5x");
    // The drive's present P07 word is handed back as its tuning result, which makes this the one
    // result known to be unchanged.
    const std::uint16_t p07 = *line_.word(kP, 7);
    withDrive([p07](drivesim::SimulatedDrive& d) { d.tuning().setResultWords({{registerOf(kP, 7), p07}}); });
    const double p06Before = doc_->GetRecord(indexOf("P06"))->dValue;
    const double p07Before = doc_->GetRecord(indexOf("P07"))->dValue;
    open();
    ASSERT_EQ(boxes_.count(), 0u) << boxes_.last().text;
    EXPECT_EQ(cell(1, 1), "No-load current");
    EXPECT_EQ(cell(9, 2), "---") << "P53";
    EXPECT_EQ(control<QLabel>(kIdcTuningItemName1 + 2)->text(), "Number of poles");
    EXPECT_NE(control<QLineEdit>(kIdcTuningItemEdit1 + 2)->text(), "---");

    chooseMode(2);
    startAndFollow();
    // Several polls can see the same step, so repeats are folded first: 1, 1, 2, 5, 5, 0 becomes
    // 1, 2, 5, 0. The order check then leaves out the last element, the 0 of the finished run.
    states_.erase(std::unique(states_.begin(), states_.end()), states_.end());
    EXPECT_TRUE(std::is_sorted(states_.begin(), states_.end() - 1)) << "the steps in order, then 0";
    EXPECT_NE(std::find(states_.begin(), states_.end(), 5), states_.end());
    EXPECT_EQ(page_->GetTuningState(), 0);
    EXPECT_FALSE(page_->IsPolling());
    // The command word in the drive is back at 0 once the run is over.
    EXPECT_EQ(line_.word(kP, 4), 0);
    EXPECT_NE(doc_->GetRecord(indexOf("P06"))->dValue, p06Before);
    EXPECT_EQ(doc_->GetRecord(indexOf("P07"))->dValue, p07Before);
    EXPECT_TRUE(doc_->IsModified());
    // Column 2 holds the value before the run and column 3 the result. Row 1 differs, while row 2
    // shows a result equal to the old value.
    EXPECT_NE(cell(1, 3), cell(1, 2));
    EXPECT_EQ(cell(2, 3), cell(2, 2)) << "shown, not applied";
    EXPECT_EQ(cell(9, 3), "---");
    EXPECT_EQ(statusLabel(), "Idle, or tuning completed");
}

TEST_F(AutoTuningTest, AFailedRunEndsWithoutResultsAndClosingThePageResetsTheCommand) {
    withDrive([](drivesim::SimulatedDrive& d) { d.tuning().setFailAtStep(2); });
    const double p06Before = doc_->GetRecord(indexOf("P06"))->dValue;
    open();
    chooseMode(1);
    startAndFollow();
    // State 20 is only passed through on the way, so it is looked for among the recorded states;
    // the page itself comes to rest at 30.
    EXPECT_NE(std::find(states_.begin(), states_.end(), 20), states_.end());
    EXPECT_EQ(page_->GetTuningState(), 30);
    EXPECT_FALSE(page_->IsPolling());
    EXPECT_EQ(statusLabel(), "Tuning ended without results");
    EXPECT_EQ(doc_->GetRecord(indexOf("P06"))->dValue, p06Before);
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_EQ(cell(1, 3), "");

    // Planting a nonzero word makes the check below meaningful: the 0 found afterwards can only
    // have been written while the page was being destroyed.
    line_.setWord(kP, 4, 0x0100); // a word the drive takes without tuning
    page_.reset();
    EXPECT_EQ(line_.word(kP, 4), 0);
}

// A motor whose section names no command code: nothing goes to the drive, and the idle drive's first
// status ends the run; no earlier motor's command stands in for the missing one.
TEST_F(AutoTuningTest, AMotorWithoutCommandWritesNothingAndEndsOnTheFirstIdleStatus) {
    // Both language variants are edited, so the test does not depend on which one the page reads.
    // This has to happen before open().
    for (const char* name : {"MDL_STD.INI", "MDL_STD_ENG.INI"}) {
        std::string text = program_.read(name);
        const std::size_t at = text.find("Learning_Func=03.04");
        ASSERT_NE(at, std::string::npos) << name;
        // Cuts from the match through its line feed. If the line were the last one without a line
        // feed, npos + 1 would wrap to 0 and the count would become huge, which erase limits to
        // the rest of the text.
        text.erase(at, text.find('\n', at) + 1 - at);
        (void)program_.write(name, text);
    }
    open();
    // Motor 2 first, so that its command code (A18) is the one a kept motor would carry over.
    auto* motor = control<QComboBox>(kIdcTuningMotor);
    for (const int index : {1, 0}) {
        ASSERT_TRUE(testsupport::pickWithMouse(*motor, index));
    }
    chooseMode(1);
    // Counted after the motors were picked, so only boxes of the start itself are compared below.
    const std::size_t shown = boxes_.count();
    startAndFollow();
    EXPECT_EQ(boxes_.count(), shown + 1) << "only the question before the start";
    EXPECT_EQ(line_.word(kP, 4), 0);
    EXPECT_EQ(line_.word(kA, 18), 0);
    ASSERT_FALSE(states_.empty());
    EXPECT_EQ(states_.front(), 0) << "the first poll finds the drive idle";
    EXPECT_FALSE(page_->IsPolling());
    EXPECT_EQ(statusLabel(), "Idle, or tuning completed");
}

TEST_F(AutoTuningTest, ResultsThatCannotBeReadAreNeitherShownNorApplied) {
    line_.setTimeOut(linktest::kSilenceTimeOut); // the results' codes go silent
    const double p06Before = doc_->GetRecord(indexOf("P06"))->dValue;
    open();
    chooseMode(1);
    startAndFollow([this](CUieProgressDlg&, int round) {
        // The fault comes in only after the second round, so the reads made by opening the page
        // and starting the run still succeed.
        if (round == 1) {
            drivesim::FaultRule rule;
            // First and last register are the same, which limits the rule to requests that touch
            // P06.
            rule.firstRegister = rule.lastRegister = registerOf(kP, 6);
            line_.bank().addFault(rule);
        }
    });
    // The tuning itself finished, hence state 0 and not 30; only reading its results failed. The
    // unmodified document shows that no other result was applied either.
    EXPECT_EQ(page_->GetTuningState(), 0);
    EXPECT_FALSE(page_->IsPolling());
    EXPECT_EQ(cell(1, 3), "---");
    EXPECT_EQ(doc_->GetRecord(indexOf("P06"))->dValue, p06Before);
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(AutoTuningTest, StopEndsTheRunAndADriveThatStopsAnsweringReleasesTheGuards) {
    open();
    chooseMode(1);
    // Cancelling in the second round rather than the first stops a run that has already been
    // polled.
    startAndFollow([](CUieProgressDlg& progress, int round) {
        if (round == 1) {
            progress.OnCancel();
        }
    });
    EXPECT_EQ(boxes_.last().text, "The auto-tuning was stopped.");
    EXPECT_EQ(page_->GetTuningState(), 30);
    // Read from the drive's own word, so the stop is shown to have reached the drive and not just
    // the page.
    EXPECT_EQ(*line_.word(kM, 76), 30);
    EXPECT_FALSE(doc_->IsModified());

    line_.setTimeOut(linktest::kSilenceTimeOut); // the drive goes silent
    // A second run on the same page also shows that a stopped tuning can be started again. The
    // silence begins after its second round, when the guards are already held.
    startAndFollow([this](CUieProgressDlg&, int round) {
        if (round == 1) {
            line_.addFault(drivesim::FaultKind::NoAnswer);
        }
    });
    EXPECT_EQ(statusLabel(), "Communication with the inverter failed.");
    // A lost connection ends in state 0, unlike the stop above, which leaves 30.
    EXPECT_EQ(page_->GetTuningState(), 0) << "the guards of view, sheet and document let go";
    EXPECT_FALSE(page_->IsPolling());
    EXPECT_TRUE(control<QPushButton>(kIdcTuningStart)->isEnabled());
}

TEST_F(AutoTuningTest, StartRefusesWithoutWritingToTheDrive) {
    struct Case {
        const char* what;
        int mode;
        int radio;
        std::uint16_t y99;
        const char* message;
    };
    open();
    for (const Case& c :
         {Case{"no mode", 0, 2606, 2, "Choose a tuning mode first."},
          Case{"PC run, y99 1", 1, 2607, 1,
               "The inverter's 11.99 (y99) does not let the PC start the tuning. Set it to 2 or "
               "3, or choose Run from the keypad."},
          Case{"keypad, y99 3", 1, 2605, 3,
               "The inverter's 11.99 (y99) gives the run commands to the PC. Set it to 0 or 1, "
               "or choose a run from the PC."}}) {
        chooseMode(c.mode);
        control<QRadioButton>(c.radio)->setChecked(true);
        // Changed while the page is already open, so the refusal depends on y99 being read again
        // when Start is pressed.
        line_.setWord(14, 99, c.y99);
        boxes_.answer(platqt::IDOK);
        control<QPushButton>(kIdcTuningStart)->click();
        EXPECT_EQ(boxes_.last().text, c.message) << c.what;
        EXPECT_EQ(line_.word(kP, 4), 0) << c.what;
        EXPECT_FALSE(page_->IsPolling()) << c.what;
        EXPECT_TRUE(control<QPushButton>(kIdcTuningStart)->isEnabled()) << c.what;
    }

    // A drive of a series without tuning: told once, nothing written.
    line_.setWord(250, 96, 0x5004);
    // Puts y99 and then the mode and run source back to values that allow a start, so that the
    // series is what is left to refuse it.
    line_.setWord(14, 99, 2);
    const std::size_t before = boxes_.count();
    chooseMode(1);
    control<QRadioButton>(kIdcTuningRunLoader)->setChecked(true);
    boxes_.answer(platqt::IDOK);
    control<QPushButton>(kIdcTuningStart)->click();
    EXPECT_EQ(boxes_.count(), before + 2);
    EXPECT_EQ(boxes_.last().text,
              "The connected inverter has no motor auto-tuning, and it is of another series than "
              "the parameters.");
    EXPECT_EQ(line_.word(kP, 4), 0);
}

TEST_F(AutoTuningTest, AnUnsupportedDriveIsToldOnceAndTheDocumentsValuesCanBeShown) {
    // Set before open(), so the check made while the page is created already meets the unsupported
    // series.
    line_.setWord(250, 96, 0x5004);
    open();
    EXPECT_EQ(boxes_.count(), 1u);
    EXPECT_FALSE(page_->IsLoaded());
    // The page still names what it would tune, with no value it has not read.
    EXPECT_EQ(cell(1, 1), "No-load current");
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(control<QLabel>(kIdcTuningItemName1 + 2)->text(), "Number of poles");
    EXPECT_EQ(control<QLineEdit>(kIdcTuningItemEdit1 + 2)->text(), "");
    line_.setWord(250, 96, 0x2004); // series 2
    // The same page is told of the change instead of being made anew; it checks the drive again
    // and loads.
    page_->OnConnectionChanged();
    EXPECT_TRUE(page_->IsLoaded());
    EXPECT_EQ(cell(1, 1), "No-load current") << "codes resolved again";
    EXPECT_NE(cell(1, 2), "---");

    (void)doc_->SetValue(indexOf("P06"), 3.5, nullptr);
    page_->ShowDocumentValues();
    // The document's 3.5 replaces the value read from the drive and is shown with two decimals.
    EXPECT_EQ(cell(1, 2), "3.50");
}

TEST_F(AutoTuningTest, ASilentDriveIsToldInAnOkBoxThatAsksForNoOtherButton) {
    line_.setTimeOut(linktest::kSilenceTimeOut);
    line_.addFault(drivesim::FaultKind::NoAnswer);
    open();
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, "The inverter does not answer. Check the connection and try again.");
    // The low four bits of a message box style hold its button set. The mask drops the icon and
    // other flags, which would otherwise make the comparison with MB_OK, which is 0, fail.
    EXPECT_EQ(boxes_.last().style & 0xFu, platqt::MB_OK);
    EXPECT_FALSE(page_->IsLoaded());
}

TEST_F(AutoTuningTest, ARunningDriveDoesNotTakeTheTuningMode) {
    open();
    // The drive starts running only after the page has loaded, so the refusal comes from Start and
    // not from opening the page.
    withDrive([](drivesim::SimulatedDrive& d) {
        d.runModel().setCommand(drivesim::RunModel::Command::Forward, 10.0);
    });
    chooseMode(1);
    control<QRadioButton>(kIdcTuningRunLoader)->setChecked(true);
    boxes_.answer(platqt::IDOK);
    control<QPushButton>(kIdcTuningStart)->click();
    EXPECT_EQ(boxes_.last().text, platqt::loadString(kIdsTuningNotTaken));
    EXPECT_EQ(line_.word(kP, 4), 0);
    EXPECT_FALSE(page_->IsPolling());
    EXPECT_TRUE(control<QPushButton>(kIdcTuningStart)->isEnabled());
}

// The label names every state the drive reports; the progress line only the tuning's own.
TEST_F(AutoTuningTest, EveryStateHasALabelTextAndOnlyTuningStatesAProgressLine) {
    open();
    struct Case {
        int state;
        const char* label;
        const char* progress;
    };
    // States 31 and 33 share the label for an unknown status, but only 31 still has a progress
    // line; from 33 on the table expects that line to be empty.
    const Case cases[] = {
        {0, "Idle, or tuning completed", "Idle, or tuning completed"},
        {20, "Tuning failed", "Tuning failed"},
        {31, "Unknown tuning status", "Unknown tuning status"},
        {33, "Unknown tuning status", ""},
        {40, "Unknown tuning status", ""},
        {999, "Unknown tuning status", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(page_->statusLabelText(c.state), c.label);
        EXPECT_EQ(page_->GetStatusText(c.state), c.progress);
    }
    // A negative state has no progress line either.
    EXPECT_EQ(page_->GetStatusText(-1), "");
}

TEST_F(AutoTuningTest, AnotherMotorAndTheFrequencyWrite) {
    open();
    auto* motor = control<QComboBox>(kIdcTuningMotor);
    ASSERT_EQ(motor->count(), 3) << "K4500 has three motors";
    ASSERT_TRUE(testsupport::pickWithMouse(*motor, 1));
    // The count includes the heading row 0, so eight codes make nine rows.
    EXPECT_EQ(control<platqt::Grid>(kIdcTuningGrid)->rows(), 9) << "motor 2 has eight result codes";
    EXPECT_NE(cell(1, 2), "---") << "A20 read";

    auto* frequency = control<QLineEdit>(kIdcTuningFrequency);
    // Kept as the word the drive holds before any write: the text that is no number must leave it
    // as it is, and 12.5 must change it. Neither attempt brings up a box.
    const auto s05 = line_.word(7, 5);
    frequency->setText("abc");
    control<QPushButton>(kIdcTuningWrite)->click();
    EXPECT_EQ(line_.word(7, 5), s05) << "not a number: nothing sent";
    frequency->setText("12.5");
    control<QPushButton>(kIdcTuningWrite)->click();
    EXPECT_NE(line_.word(7, 5), s05);
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(AutoTuningTest, PagesAreMadeForTheTypesThatTune) {
    // A host without callbacks is enough, because the pages are only constructed and asked for
    // their caption, not created as windows or shown.
    const drovane::AutoTuningHost host;
    // The list type is spelled out because it cannot be deduced from nested braces. Types 0 and 6
    // get no page, type 3 gets one and type 4 gets two.
    for (const auto& [type, captions] : std::initializer_list<std::pair<int, std::vector<std::string>>>{
             {0, {}}, {6, {}}, {3, {"Auto-Tuning"}}, {4, {"Auto-Tuning", "Auto-Tuning 2"}}}) {
        std::vector<std::string> made;
        for (const auto& page : CUieAutoTuning::MakePages(type, host)) {
            made.push_back(page->GetCaption());
        }
        EXPECT_EQ(made, captions) << type;
    }
}

TEST_F(AutoTuningTest, TheSimulatedDriveFinishesAtTheFirstPollWithItsResults) {
    // Fills the simulator from the document's own set, which must come before the page opens on
    // the simulator's station.
    ASSERT_EQ(Onc_SIM_FuncTable_init(doc_->GetDataSet()->set()), LUMEQA_OK);
    lumeqa::simulatorBank().withDrive(LUMEQA_SIMULATOR_STATION, [](drivesim::SimulatedDrive& d) {
        (void)d.setWord(registerOf(14, 99), 2);
    });
    const double p06Before = doc_->GetRecord(indexOf("P06"))->dValue;
    // startAndFollow has to watch the simulator's request counter here. The line's counter would
    // not move, and a round would wait out its 5 seconds.
    requests_ = [] { return lumeqa::simulatorBank().requestCount(); };
    open(LUMEQA_SIMULATOR_STATION);
    chooseMode(1);
    startAndFollow();
    EXPECT_EQ(states_.front(), 0) << "finished at the first poll";
    EXPECT_NE(doc_->GetRecord(indexOf("P06"))->dValue, p06Before);
    EXPECT_TRUE(doc_->IsModified());
}

TEST_F(AutoTuningTest, TheParameterWindowMakesThePageWhenTheUserTurnsToIt) {
    auto* view = dynamic_cast<CPrmEditView*>(doc_->views().front());
    ASSERT_NE(view, nullptr);
    CUieAutoTuning* tuning = nullptr;
    int at = -1;
    // Finds the page by its type rather than by a fixed position; the loop ends at the first
    // match, with its index left in at.
    for (int i = 0; i < view->sheet()->GetPageCount() && tuning == nullptr; ++i) {
        tuning = dynamic_cast<CUieAutoTuning*>(view->sheet()->GetPage(i));
        at = i;
    }
    ASSERT_NE(tuning, nullptr);
    EXPECT_GT(at, 0) << "the function codes come first";
    // The page object is already in the sheet, but it has not contacted the drive before the user
    // turns to it.
    EXPECT_FALSE(tuning->IsLoaded());
    const std::size_t shown = boxes_.count();
    ASSERT_TRUE(view->sheet()->SetActivePage(at));
    // Makes sure the page's creation is complete before its loaded state is checked.
    tuning->ensureCreated();
    EXPECT_TRUE(tuning->IsLoaded()) << "the drive was checked and its values shown";
    EXPECT_EQ(boxes_.count(), shown);
}

} // namespace
