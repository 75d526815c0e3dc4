// The drive-monitor sheet against a drive on a pseudo-terminal, with fake pages: the refresh cycle and
// its status text, the drive list and a change of drive, a connection file changed between ticks, and
// that the interface thread never waits for the link.
#include "drivesim/builtintables.h"
#include "drivesim/faultrule.h"
#include "monitorfixture.h"
#include "platform/qt/controlid.h"
#include "testsupport/combopick.h"

#include <ostream>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

using monitortest::MonitorTest;
using sheettest::kLineStation;

constexpr int kIdle = 60000; // a period that never ends during a test

// The sheet runs with fake pages: script(n) sets what page n's read answers and records the
// targets it was given, the results it was shown and the model kinds it was told to load.
class MonitorSheet : public MonitorTest {
protected:
    // With the default period only the refresh that follows opening takes place, so a test can
    // count reads exactly. Tests about later ticks pass a period of 1.
    void open(int period = kIdle) {
        sheet_ = std::make_unique<CDriveMonitorPropSheet>(pages());
        ASSERT_TRUE(sheet_->Open(&host_, period));
    }
    // After open() this covers both the probe of the rows and the first read, as the sheet stays
    // busy through the two.
    bool settle() {
        return pumpUntil([this] { return !sheet_->IsRefreshBusy(); });
    }
    QStringList items() const {
        QStringList texts;
        for (int i = 0; i < sheet_->connectionCombo()->count(); ++i) {
            texts << sheet_->connectionCombo()->itemText(i);
        }
        return texts;
    }
    // The user clicks the entry in the list's pop-up.
    void choose(int index) { ASSERT_TRUE(testsupport::pickWithMouse(*sheet_->connectionCombo(), index)); }
    // The user clicks into the list from another control and looks at it without choosing.
    void look() {
        // The focus is first put on the Close button, so that opening the list really brings the
        // focus into it. The sheet reads the connection file again on that focus, and closing the
        // list leaves the choice alone.
        QComboBox& combo = *sheet_->connectionCombo();
        ASSERT_TRUE(testsupport::focusElsewhere(
            combo, *platqt::findControl<QPushButton>(sheet_.get(), CDriveMonitorPropSheet::kCloseButtonId)));
        ASSERT_TRUE(testsupport::openList(combo));
        ASSERT_TRUE(testsupport::closeList(combo));
    }
    // A second drive on the line, so that a row naming its station is answered rather than timed out.
    void addDrive(int station) {
        // The drive is of model kind 3 and has that kind's built-in table. Call it before open()
        // when the row must be found present by the opening probe.
        line_.bank().addDrive(station, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    }

    // Must outlive the sheet opened on it, hence declared first.
    QWidget host_;
    std::unique_ptr<CDriveMonitorPropSheet> sheet_;
};

struct RefreshCase {
    const char* name;
    // 0 is a good read, 1 no answer, 2 a row not probed and -1 a page that is gone.
    int result;       // what the read answers
    bool dataPage;    // the data page is active when the refresh comes
    const char* text; // the status text afterwards
    bool armed;       // timer 100 armed again
};

// Lets the test library print the case by name; without it a failure would show the bytes of the
// struct.
void PrintTo(const RefreshCase& c, std::ostream* os) {
    *os << c.name;
}

class Refresh : public MonitorSheet, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(Refresh, ShowsTheResultAndArmsTheTimerAgain) {
    const RefreshCase& c = GetParam();
    writeConnections({{1, 1, kLineStation, "A"}}, 1);
    open();
    if (c.dataPage) {
        // The page is changed while the opening probe is still under way, so the first refresh
        // already finds the data page active.
        ASSERT_TRUE(sheet_->SetActivePage(CDriveMonitorPropSheet::kDataPage));
        sheet_->SetPageActive(1);
    }
    // The first read comes only after the probe, so its answer can still be scripted here, before
    // settle() runs the event loop.
    script(0).results.push_back(c.result);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sheet_->statusText()->text().toStdString(), c.text);
    EXPECT_EQ(sheet_->refreshArmed(), c.armed);
    // Page 0 is shown each scripted result once, even -1, which leaves the status empty and the
    // timer unarmed. With the data page active, page 0 is not read at all.
    EXPECT_EQ(script(0).shown.size(), c.dataPage ? 0u : 1u);
    EXPECT_EQ(script(1).targets.size(), 0u) << "the data page reads on its own";
}

INSTANTIATE_TEST_SUITE_P(MonitorSheet, Refresh,
                         ::testing::Values(RefreshCase{"Read", 0, false, "Connected", true},
                                           RefreshCase{"Failed", 1, false, "No answer", true},
                                           RefreshCase{"NotProbed", 2, false, "Not checked", true},
                                           RefreshCase{"PageGone", -1, false, "", false},
                                           RefreshCase{"DataPage", 0, true, "?", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(MonitorSheet, OpeningProbesTheRowsOnTheWorkerThenReadsTheChosenDrive) {
    // Row 1 is disabled, so it is not offered and the first usable row, 2, is chosen.
    writeConnections({{1, 0, 9, "Off"}, {2, 1, kLineStation, "Drive"}}, 2);
    open();
    // Checked before any event is handled: open() has returned although the rows are still being
    // probed.
    EXPECT_TRUE(sheet_->IsRefreshBusy()) << "the probe runs on the worker";
    ASSERT_TRUE(settle());
    EXPECT_EQ(sheet_->GetConnectionNo(), 2);
    EXPECT_EQ(sheet_->GetConnectionState(2), 2) << "probed present";
    ASSERT_EQ(script(0).targets.size(), 1u);
    EXPECT_EQ(script(0).targets[0].station, kLineStation);
    // The read is given the state the probe found, which shows that the probe came first.
    EXPECT_EQ(script(0).targets[0].state, 2);
    EXPECT_EQ(script(0).exchanges, 1);
    for (int page = 0; page < CDriveMonitorPropSheet::kPageCount; ++page) {
        // The model kind goes to every page, not just the active one, so a page opened later is
        // already set for the drive.
        EXPECT_EQ(script(page).kinds, std::vector<short>{3}) << "page " << page;
    }
    EXPECT_EQ(sheet_->statusText()->text(), "Connected");
}

TEST_F(MonitorSheet, AStopEndsTheProbeOfTheRows) {
    // Station 9 answers nothing, so the probe is held up at row 2 and the stop comes in time. Row
    // 3 names a drive that answers and would get state 2 if it were reached.
    writeConnections({{1, 1, kLineStation, "A"}, {2, 1, 9, "Absent"}, {3, 1, kLineStation, "C"}}, 1);
    open();
    sheet_->StopActivePage();
    ASSERT_TRUE(settle());
    EXPECT_NE(sheet_->GetConnectionState(3), 2) << "the probe ended before the last row";
}

struct FileRow {
    int row;
    int enable;
    int station;
    const char* name;
};

// The target decides which file counts: target 0 lists the rows of KORV.CST, target 2 those of
// REZ.CON. Both files are written in each case, so a list taken from the wrong one would show.
struct FillCase {
    const char* name;
    int target;
    std::vector<FileRow> korv;
    std::vector<FileRow> rez;
    QStringList items;
    int row; // the chosen row
    const char* label;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class Fill : public MonitorSheet, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, ListsTheUsableRowsAndChoosesTheFirst) {
    const FillCase& c = GetParam();
    target_ = c.target;
    const auto text = [](const std::vector<FileRow>& rows) {
        std::string file = "INV:FLAG:CONNECTED SETTING:0001,0,0,0,0\r\nTitle\r\n";
        for (const FileRow& r : rows) {
            // A row is written as number, enable, station, two zeros, name and state, for example
            // "4,1,5,0,0,Line,0".
            file += std::to_string(r.row) + "," + std::to_string(r.enable) + "," + std::to_string(r.station) +
                    ",0,0," + std::string(r.name) + ",0\r\n";
        }
        return file;
    };
    (void)program_.write("KORV.CST", text(c.korv));
    (void)program_.write("REZ.CON", text(c.rez));
    addDrive(7);
    open();
    EXPECT_EQ(items(), c.items);
    EXPECT_EQ(sheet_->GetConnectionNo(), c.row);
    // An empty list has no current entry, which the combo box reports as -1; the row number is
    // then 0.
    EXPECT_EQ(sheet_->connectionCombo()->currentIndex(), c.items.empty() ? -1 : 0);
    EXPECT_TRUE(settle());
    bool labelFound = false;
    for (const QLabel* l : sheet_->findChildren<QLabel*>()) {
        labelFound = labelFound || l->text() == c.label;
    }
    EXPECT_TRUE(labelFound) << c.label;
}

// In the first case row 1 is disabled and row 2 has station 0, so both are left out, and the
// missing numbers leave no empty entries. Row 4 keeps its own number with the station padded to
// three places, "[  5]", and station 256 is shown as "S".
INSTANTIATE_TEST_SUITE_P(
    MonitorSheet, Fill,
    ::testing::Values(
        FillCase{"DisabledStationlessAndGaps",
                 0,
                 {{1, 0, 5, "Off"}, {2, 1, 0, "NoStation"}, {4, 1, 5, "Line"}, {9, 1, 256, "Sim"}},
                 {},
                 {"No. 4[  5] Line", "No. 9[  S] Sim"},
                 4,
                 "Drive:"},
        FillCase{
            "SingleRowTarget", 2, {{1, 1, 5, "Line"}}, {{1, 1, 7, "Rez"}}, {"No. 1[  7] Rez"}, 1, "Station:"},
        FillCase{"NoUsableRow", 0, {{1, 0, 5, "Off"}}, {}, {}, 0, "Drive:"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(MonitorSheet, ABusyDriveRefusesAChangeAndTheSelectionComesBack) {
    addDrive(6);
    writeConnections({{1, 1, kLineStation, "A"}, {2, 1, 6, "B"}}, 1);
    open();
    ASSERT_TRUE(settle());
    line_.bank().withDrive(kLineStation, [](drivesim::SimulatedDrive& d) { d.setBusy(true); });
    choose(1);
    // The choice is refused only after the drive has been asked, so the box has to be waited for.
    ASSERT_TRUE(pumpUntil([this] { return boxes_.count() == 1; }));
    EXPECT_EQ(boxes_.last().text,
              "Drive Monitor: No. 1[  5] A\nThe drive is busy. The connection cannot be changed now.");
    EXPECT_EQ(sheet_->connectionCombo()->currentIndex(), 0);
    EXPECT_EQ(sheet_->GetConnectionNo(), 1);
    // One kind is the load at opening. A refused change must not reload the pages for a drive that
    // is not taken.
    EXPECT_EQ(script(0).kinds.size(), 1u) << "no new model kind";

    line_.bank().withDrive(kLineStation, [](drivesim::SimulatedDrive& d) { d.setBusy(false); });
    choose(1);
    ASSERT_TRUE(pumpUntil([this] { return sheet_->GetConnectionNo() == 2; }));
    // Both drives are of kind 3, yet the accepted change loads the pages again.
    EXPECT_EQ(script(0).kinds.size(), 2u);
    EXPECT_EQ(boxes_.count(), 1u);
}

TEST_F(MonitorSheet, ADriveChosenWithTheMouseIsShownAndRead) {
    addDrive(6);
    writeConnections({{1, 1, kLineStation, "A"}, {2, 1, 6, "B"}}, 1);
    open(1);
    ASSERT_TRUE(reading(0, 1));
    choose(1);
    // A read of drive 5 still on the link when 6 is chosen is not shown.
    const auto shownFromSix = [this] {
        // A target is recorded when a read begins and a result when it is shown, so the last
        // target alone would not prove that drive 6 is on the page. The idle sheet and the status
        // text complete the proof.
        const monitortest::PageScript& page = script(0);
        return !page.targets.empty() && page.targets.back().station == 6 && !page.shown.empty() &&
               !sheet_->IsRefreshBusy() && sheet_->statusText()->text() == "Connected";
    };
    ASSERT_TRUE(pumpUntil(shownFromSix));
    EXPECT_EQ(sheet_->connectionCombo()->currentText(), "No. 2[  6] B");
    EXPECT_EQ(sheet_->GetConnectionNo(), 2);
    EXPECT_EQ(script(0).shown.back(), drovane::kMonitorShown);
    EXPECT_EQ(sheet_->statusText()->text(), "Connected") << "drive 6 answered";
}

TEST_F(MonitorSheet, FocusKeepsTheRowAndARowNoLongerListedLeavesNone) {
    writeConnections({{1, 1, kLineStation, "A"}, {3, 1, kLineStation, "C"}}, 1);
    open();
    ASSERT_TRUE(settle());
    choose(1);
    ASSERT_TRUE(pumpUntil([this] { return sheet_->GetConnectionNo() == 3; }));

    writeConnections({{2, 1, kLineStation, "B"}, {3, 1, kLineStation, "C"}}, 1);
    // The focus reads the rewritten file into the list; the chosen row is kept by its number, 3,
    // and not by its text or place.
    look();
    EXPECT_EQ(items(), (QStringList{"No. 2[  5] B", "No. 3[  5] C"}));
    EXPECT_EQ(sheet_->connectionCombo()->currentIndex(), 1) << "row 3, at another position";
    EXPECT_EQ(sheet_->GetConnectionNo(), 3);

    writeConnections({{2, 1, kLineStation, "B"}}, 2);
    look();
    EXPECT_EQ(sheet_->connectionCombo()->currentIndex(), -1);
    // Row 0 stands for no row. The sheet does not move on to row 2 by itself, although it is the
    // only one left.
    EXPECT_EQ(sheet_->GetConnectionNo(), 0);
}

TEST_F(MonitorSheet, AFocusKeepsTheProbedKindsSoThatAKind2DriveChosenNextLoadsKind2) {
    // This drive differs in kind from the one at the line's own station, so the pages show which
    // kind was loaded for it.
    line_.bank().addDrive(7, drivesim::SimulatedDrive(2, drivesim::builtinTable(2)));
    writeConnections({{1, 1, kLineStation, "Three"}, {2, 1, 7, "Two"}}, 1);
    open();
    ASSERT_TRUE(settle());
    look();
    EXPECT_EQ(sheet_->GetConnectionState(2), 2) << "the probe stays: the file did not change the row";
    choose(1);
    ASSERT_TRUE(pumpUntil([this] { return sheet_->GetConnectionNo() == 2; }));
    // Kind 3 comes from opening and kind 2 from the choice. The focus in between adds no entry,
    // and row 2 must still have the kind its probe found.
    for (int page = 0; page < CDriveMonitorPropSheet::kPageCount; ++page) {
        EXPECT_EQ(script(page).kinds, (std::vector<short>{3, 2})) << "page " << page;
    }
}

// A drive stops answering and its page's Cancel marks it absent; then the drive answers again and its
// row is found present again, by another window's rewrite of the file or by the user's choice of it.
TEST_F(MonitorSheet, ALostDriveIsGreyedAndReadAgainOnceFoundPresent) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"the trial run's command rewrites the file",
         [] {
             // An object of its own reads and rewrites the file, so the sheet can learn of the
             // change only from the file.
             CConnectedSetData rewrite;
             ASSERT_EQ(rewrite.readData(nullptr), 0);
             (void)rewrite.setnState();
             ASSERT_EQ(rewrite.writeData(nullptr), 0);
         }},
        {"the user chooses the drive again", [this] { choose(0); }},
    };
    line_.setTimeOut(linktest::kSilenceTimeOut);
    writeConnections({{1, 1, kLineStation, "A"}}, 1);
    open(1);
    ASSERT_TRUE(reading(0, 1));
    // The second way starts from the drive as the first one left it, present and read again, so
    // the order of the two does not matter.
    for (const auto& [way, findAgain] : ways) {
        SCOPED_TRACE(way);
        drivesim::FaultRule silent;
        silent.station = kLineStation;
        line_.bank().addFault(silent);
        ASSERT_TRUE(pumpUntil([this] { return sheet_->statusText()->text() == "No answer"; }));
        EXPECT_FALSE(sheet_->page(0)->isEnabled()) << "the values shown are not live";
        // This changes the state in the sheet's memory only; writing the file afterwards keeps the
        // row absent when the file is read again.
        sheet_->ResetConnectionState(1); // the page's Cancel
        ASSERT_EQ(sheet_->WriteConnectionFile(), 0);
        const std::size_t cancelled = script(0).targets.size();
        // Two further targets are awaited, because the first may belong to a refresh that began
        // before the row was marked absent.
        ASSERT_TRUE(pumpUntil([this, cancelled] { return script(0).targets.size() > cancelled + 1; }));
        // The refresh still reaches the page, but with state 1, from which the page knows not to
        // ask the drive.
        EXPECT_EQ(script(0).targets.back().state, 1) << "an absent row is not read";

        line_.bank().clearFaults();
        findAgain();
        ASSERT_TRUE(pumpUntil([this] {
            return script(0).targets.back().state == 2 && sheet_->statusText()->text() == "Connected";
        }));
        EXPECT_TRUE(sheet_->page(0)->isEnabled());
        EXPECT_EQ(boxes_.count(), 0u);
    }
}

// A damaged file, and one cut in the middle of a row: no row of it is offered, and the box is the one
// the connection list shows of it.
TEST_F(MonitorSheet, ADamagedOrCutConnectionFileIsToldAtOpening) {
    // The length is given because the text holds a zero byte, at which it would otherwise be cut.
    // The second file has two whole rows before the cut one, and not even these may be offered.
    const std::string files[] = {std::string("\x13\xfe garbage \x00\x7f", 14),
                                 connectionText({{1, 1, kLineStation, "A"}, {2, 1, 6, "B"}}, 1) + "3,1,2"};
    for (const std::string& file : files) {
        (void)program_.write("KORV.CST", file);
        const std::size_t boxes = boxes_.count();
        open();
        EXPECT_EQ(sheet_->connectionCombo()->count(), 0);
        // No event is handled in between, so the box must come up within Open() itself.
        ASSERT_EQ(boxes_.count(), boxes + 1);
        EXPECT_EQ(boxes_.last().text, "The connection list could not be read.");
        EXPECT_EQ(boxes_.last().style & platqt::MB_ICONMASK, platqt::MB_ICONEXCLAMATION)
            << "the connection list's box";
        sheet_.reset();
    }
}

TEST_F(MonitorSheet, AnAbsentRowIsWrittenToTheTargetsOwnFile) {
    target_ = 2;
    writeConnections({{1, 1, kLineStation, "Korv"}, {2, 1, 6, "Other"}}, 1);
    // Kept before the sheet opens, to be compared in full once the other target's file has been
    // written.
    const std::string korv = connectionFile();
    writeConnections({{1, 1, kLineStation, "Rez"}}, 1, "REZ.CON");
    open();
    ASSERT_TRUE(settle());
    sheet_->ResetConnectionState(1);
    EXPECT_EQ(sheet_->WriteConnectionFile(), 0);
    EXPECT_EQ(connectionFile(), korv) << "the other target's file stays";
    CConnectedSetData rez;
    std::string path = (program_ / "REZ.CON").string();
    ASSERT_EQ(rez.readData(path.data()), 0);
    stConnectedSet row{};
    ASSERT_EQ(rez.getInformation(1, &row), 0);
    EXPECT_EQ(row.nState, 1);
    EXPECT_STREQ(row.szName, "Rez");
}

TEST_F(MonitorSheet, AConnectionFileChangedBetweenTicksIsReadBeforeTheNextRead) {
    addDrive(7);
    writeConnections({{1, 1, kLineStation, "A"}}, 1);
    // The first read is held before the sheet opens, so the file is certain to change while that
    // read is on the link.
    script(0).hold();
    open(1);
    ASSERT_TRUE(reading(0, 1));
    writeConnections({{1, 1, 7, "Moved"}}, 1); // while the first read is on the link
    script(0).release();
    ASSERT_TRUE(pumpUntil([this] { return script(0).targets.size() >= 2; }));
    EXPECT_EQ(script(0).targets[0].station, kLineStation);
    // The second read already goes to station 7: the file is checked before each read, and no read
    // to the old station comes in between.
    EXPECT_EQ(script(0).targets[1].station, 7);
}

TEST_F(MonitorSheet, EventsPostedDuringALateReadAreHandledBeforeItsResult) {
    writeConnections({{1, 1, kLineStation, "A"}}, 1);
    monitortest::EventLog log;
    script(0).log = &log;
    script(0).hold();
    open();
    ASSERT_TRUE(reading(0, 1));
    // Were the interface thread waiting for the held read, this event could not run, and the wait
    // below would fail.
    QTimer::singleShot(0, &host_, [&log] { log.push_back("event"); });
    ASSERT_TRUE(pumpUntil([&log] { return !log.empty(); }));
    EXPECT_TRUE(sheet_->IsRefreshBusy());
    script(0).release();
    ASSERT_TRUE(settle());
    // The event is logged while the read is still held and "shown" only after its release, which
    // fixes the order.
    EXPECT_EQ(log, (monitortest::EventLog{"event", "shown"}));
}

TEST_F(MonitorSheet, ClosingDuringALateReadNeitherWaitsNorShowsIt) {
    writeConnections({{1, 1, kLineStation, "A"}}, 1);
    script(0).hold();
    open();
    ASSERT_TRUE(reading(0, 1));
    // The read is released only afterwards, so a destructor that waited for it would never return.
    sheet_.reset();
    EXPECT_TRUE(platqt::givenUpWorkersRunning()) << "the read is still held";
    script(0).release();
    // The worker outlives the sheet and the script it uses belongs to the test, so it must end
    // before the test does.
    platqt::waitForGivenUpWorkers();
    EXPECT_EQ(platqt::givenUpWorkerCount(), 0u);
    QCoreApplication::processEvents(); // nothing may arrive for the gone sheet
    EXPECT_TRUE(script(0).shown.empty());
    EXPECT_EQ(script(0).exchanges, 0) << "the stopped read made no further exchange";
}

} // namespace
