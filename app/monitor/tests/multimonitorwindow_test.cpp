// The multi-drive monitor's window over three simulated drives on one pseudo-terminal, with the shipped
// model settings: what it shows, a drive that stops answering, and a new choice of items.
#include "drivesim/faultrule.h"
#include "drivesim/tablefile.h"
#include "ids/stringids.h"
#include "monitor/driveboxes.h"
#include "monitor/multi/multimonitordlg.h"
#include "monitor/multi/multimonitordoc.h"
#include "monitor/multi/multimonitorselectdlg.h"
#include "monitor/multi/multimonitorview.h"
#include "monitor/sheet/drivemonitorsheet.h"
#include "platform/qt/childframe.h"
#include "platform/qt/grid.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/workerregistry.h"
#include "sheetfixture.h"
#include "testsupport/combopick.h"
#include "testsupport/eventpump.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

namespace {

// Short, so that the tests can wait for several passes.
constexpr int kPeriod = 50;

// A hold on the line's drives: while it is on, the next request waits in the drive, unanswered, so that
// the exchange it belongs to stays on the line. A request waits a second at most, well within the link's
// time-out.
class AnswerHold {
public:
    // The bank's clock is the hook: a drive asks it for the time while it handles a request, so
    // blocking there keeps the request unanswered. The lambda holds its own share of the state,
    // which therefore lives as long as the clock does, even past this object.
    explicit AnswerHold(drivesim::DriveBank& bank) : bank_(bank) {
        bank_.setClock([state = state_] {
            std::unique_lock lock(state->mutex);
            // With the hold off, waiting stays false and the wait below returns at once, since its
            // condition is already met.
            state->waiting = state->on;
            state->changed.notify_all();
            (void)state->changed.wait_for(lock, std::chrono::seconds(1), [&state] { return !state->on; });
            // Reached on release and also when the second has run out, so waiting() can turn false
            // while the hold is still on.
            state->waiting = false;
            return std::chrono::steady_clock::now();
        });
    }
    AnswerHold(const AnswerHold&) = delete;
    AnswerHold& operator=(const AnswerHold&) = delete;
    // The release comes first, to wake a request that is still waiting; then the bank gets a plain
    // clock back.
    ~AnswerHold() {
        release();
        bank_.setClock([] { return std::chrono::steady_clock::now(); });
    }

    void hold() { set(true); }
    void release() { set(false); }
    // True while a request waits in the drive.
    [[nodiscard]] bool waiting() const {
        // The flag is written on the thread that serves the drives and read by the test, so both
        // sides take the lock.
        const std::lock_guard lock(state_->mutex);
        return state_->waiting;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool on = false;
        bool waiting = false;
    };
    void set(bool on) {
        const std::lock_guard lock(state_->mutex);
        state_->on = on;
        state_->changed.notify_all();
    }

    drivesim::DriveBank& bank_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Three drives answer on one line, at station 5 and at stations 6 and 7; the fourth row is
// disabled and has no drive. Tests change the line or the connection file first and then call
// open(), which returns after the first pass.
class MultiMonitorWindow : public sheettest::SheetTest {
protected:
    MultiMonitorWindow() {
        for (const char* name : {"TevraINV.ini", "MDL_STD_ENG.INI", "MDL_STD.INI"}) {
            program_.copyShipped(name);
        }
        for (const int station : {sheettest::kLineStation, 6, 7}) {
            // The table is moved into its drive, so it is loaded anew for each station.
            auto table = drivesim::loadTableFile(3, testsupport::builtProgramFolder() / "K4500.fpb");
            line_.bank().addDrive(station, drivesim::SimulatedDrive(3, std::move(*table)));
        }
        writeConnections({{1, 1, sheettest::kLineStation, "Pump"},
                          {2, 1, 6, "Fan"},
                          {3, 1, 7, "Mixer"},
                          {4, 0, 8, "Spare"}},
                         1);
    }
    // The dialog goes first, and then any worker it gave up is waited for. Both must happen here,
    // while the line and the program folder of the base class still exist for a worker to use.
    ~MultiMonitorWindow() override {
        dialog_.reset();
        platqt::waitForGivenUpWorkers();
    }

    // A failed ASSERT leaves this function but not the test that called it. A test that opens more
    // than once resets the dialog and waits for its workers in between.
    void open() {
        dialog_ = std::make_unique<CMultiMonitorDlg>(kPeriod);
        ASSERT_EQ(dialog_->Start(&host_), 0);
        host_.show();
        ASSERT_TRUE(passed(1));
    }
    // The count is the dialog's total, not the passes from now on. To see a change, tests wait for
    // the present count plus two or more, because the pass running at the time of the change may
    // still show the old state.
    bool passed(int passes) {
        return testsupport::pumpUntil([this, passes] { return dialog_->passes() >= passes; });
    }
    std::string cell(int row, int col) const { return dialog_->grid()->textMatrix(row, col); }
    // The grid gives the colour of its current cell, so asking moves the current row and column.
    platqt::ColorRef foreColor(int row, int col) const {
        platqt::Grid& grid = *dialog_->grid();
        grid.setRow(row);
        grid.setCol(col);
        return grid.cellForeColor();
    }
    // Reads the file afresh, so it sees what a window has written and not what it holds in memory.
    // State 1 is not connected. A read that fails counts as not absent, and a pump using this
    // simply tries again.
    static bool absentInFile(int row) {
        CConnectedSetData file;
        stConnectedSet info{};
        return file.readData(nullptr) == 0 && file.getInformation(row, &info) == 0 && info.nState == 1;
    }

    static constexpr platqt::ColorRef kGrey = platqt::makeColorRef(0x80, 0x80, 0x80);

    QWidget host_;
    std::unique_ptr<CMultiMonitorDlg> dialog_;
};

TEST_F(MultiMonitorWindow, ShowsEachRowsDriveInItsColumn) {
    // Tripped before the window opens, so that the first pass already finds the alarm; code 4 is
    // the one shown as "OC".
    line_.bank().withDrive(6, [](drivesim::SimulatedDrive& drive) { drive.linkCommands().trip(drive, 4); });
    open();
    // Shown: name, station, run status, output frequency, current, latest alarm, capacity, type.
    EXPECT_EQ(dialog_->rowCount(), 9);
    // Row 0 and column 0 are headings. The eight shown items fill grid rows 1 to 8, and connection
    // row n stands in column n.
    EXPECT_EQ(cell(0, 0), "No.");
    EXPECT_EQ(cell(1, 0), "Inverter name");
    EXPECT_EQ(cell(4, 0), "Output frequency");
    EXPECT_EQ(cell(1, 1), "Pump");
    EXPECT_EQ(cell(2, 1), "5");
    EXPECT_EQ(cell(4, 1), "0.00");
    EXPECT_EQ(cell(6, 2), "OC") << "the latest alarm of the tripped drive";
    EXPECT_EQ(cell(1, 3), "Mixer");
    EXPECT_EQ(cell(1, 4), "") << "a disabled row";
    EXPECT_EQ(cell(0, 4), "4");
    EXPECT_FALSE(cell(7, 1).empty()) << "capacity";
    EXPECT_EQ(boxes_.count(), 0u);
    EXPECT_TRUE(dialog_->timerArmed());
}

TEST_F(MultiMonitorWindow, ADriveThatStopsAnsweringIsAskedAboutAndCancelMarksItAbsent) {
    line_.setTimeOut(linktest::kSilenceTimeOut);
    open();
    // With only the station set, the rule silences drive 6 for every request, while drives 5 and 7
    // go on answering.
    drivesim::FaultRule silent;
    silent.station = 6;
    line_.bank().addFault(silent);
    // The answers are queued ahead because the boxes open inside the pump below. The first box
    // takes OK, and Cancel in the second marks the row absent.
    boxes_.answer(platqt::IDOK);
    boxes_.answer(platqt::IDCANCEL);
    // Two boxes alone are not enough: the pass must also have ended before its result is looked
    // at.
    ASSERT_TRUE(testsupport::pumpUntil([this] { return boxes_.count() >= 2 && !dialog_->IsBusy(); }));
    EXPECT_EQ(boxes_.boxes()[0].text,
              "Multi-Drive Monitor: No. 2[  6] Fan\nA part of the inverter's data could not be read.");
    EXPECT_EQ(boxes_.boxes()[1].text,
              "Multi-Drive Monitor: No. 2[  6] Fan\nThe inverter's data cannot be read. Retry: read again. "
              "Cancel: mark the inverter as not connected.");
    const int seen = dialog_->passes();
    ASSERT_TRUE(passed(seen + 2));
    EXPECT_EQ(boxes_.count(), 2u) << "an absent drive is not read again";
    EXPECT_EQ(cell(1, 2), "Fan");
    EXPECT_EQ(cell(4, 2), "");
    // Read back from the file, since the mark must reach the other windows and not just this grid.
    CConnectedSetData table;
    ASSERT_EQ(table.readData(nullptr), 0);
    stConnectedSet row{};
    ASSERT_EQ(table.getInformation(2, &row), 0);
    EXPECT_EQ(row.nState, 1);
}

// The trial run's command rewrites the connection file with every enabled row present, having asked no
// drive: the monitor asks the row it found absent again, quietly, and keeps it absent.
TEST_F(MultiMonitorWindow, ARowMarkedPresentUnaskedIsProbedQuietlyAndStaysAbsent) {
    line_.setTimeOut(linktest::kSilenceTimeOut);
    // No drive serves station 9. Opening has to find that out by itself, and the box count checked
    // below covers the opening too.
    writeConnections({{1, 1, sheettest::kLineStation, "Pump"}, {2, 1, 6, "Fan"}, {3, 1, 9, "Unserved"}}, 1);
    open();
    CConnectedSetData rewrite;
    ASSERT_EQ(rewrite.readData(nullptr), 0);
    (void)rewrite.setnState();
    // From here the file says that station 9 is present, which no window has checked.
    ASSERT_EQ(rewrite.writeData(nullptr), 0);

    // Many passes, to leave room for the probe of station 9 to run into its time-out and for the
    // finding to be written back.
    ASSERT_TRUE(passed(dialog_->passes() + 20));
    EXPECT_EQ(boxes_.count(), 0u);
    EXPECT_EQ(cell(1, 3), "Unserved");
    EXPECT_EQ(cell(4, 3), "") << "not read";
    CConnectedSetData file;
    ASSERT_EQ(file.readData(nullptr), 0);
    stConnectedSet row{};
    ASSERT_EQ(file.getInformation(3, &row), 0);
    EXPECT_EQ(row.nState, 1) << "the finding is written back";
    for (const int column : {1, 2}) {
        EXPECT_EQ(cell(4, column), "0.00") << "drive " << column << " read";
    }
    // A new alarm shows that drive 6 is really being read: its "0.00" alone could be left from an
    // earlier pass.
    line_.bank().withDrive(6, [](drivesim::SimulatedDrive& drive) { drive.linkCommands().trip(drive, 4); });
    ASSERT_TRUE(passed(dialog_->passes() + 2));
    EXPECT_EQ(cell(6, 2), "OC") << "the served drives stay live";
}

// Drive 6 stops answering and both monitors' Cancel marks it absent: its column is greyed and keeps only
// its own texts. Back on the line, the drive monitor's choice of it finds it present, and this monitor
// reads it again; a row that names another station keeps nothing of the drive before.
TEST_F(MultiMonitorWindow, AColumnNotConnectedIsGreyedUntilTheDriveIsFoundPresentAgain) {
    line_.setTimeOut(linktest::kSilenceTimeOut);
    line_.bank().withDrive(6, [](drivesim::SimulatedDrive& drive) { drive.linkCommands().trip(drive, 4); });
    writeConnections({{1, 1, sheettest::kLineStation, "Pump"}, {2, 1, 6, "Fan"}}, 2);
    open();
    QWidget monitorHost;
    CDriveMonitorPropSheet monitor;
    ASSERT_TRUE(monitor.Open(&monitorHost, kPeriod));
    monitorHost.show();
    // The drive monitor must have its drive before the silence starts, so that both windows lose a
    // drive they had.
    ASSERT_TRUE(testsupport::pumpUntil([&monitor] { return monitor.statusText()->text() == "Connected"; }));
    ASSERT_EQ(cell(6, 2), "OC");
    EXPECT_EQ(foreColor(1, 2), platqt::makeColorRef(0, 0, 0));

    drivesim::FaultRule silent;
    silent.station = 6;
    line_.bank().addFault(silent);
    // The drive monitor's state, the file and this grid's colour change at different moments, so
    // the pump waits until all three agree.
    ASSERT_TRUE(testsupport::pumpUntil([this, &monitor] {
        return monitor.GetConnectionState(2) == 1 && absentInFile(2) && foreColor(1, 2) == kGrey;
    }));
    EXPECT_EQ(cell(1, 2), "Fan");
    EXPECT_EQ(cell(4, 2), "") << "no live value";
    EXPECT_EQ(cell(6, 2), "OC") << "the drive's own last alarm is kept";
    EXPECT_EQ(foreColor(6, 2), kGrey);
    EXPECT_EQ(foreColor(4, 1), platqt::makeColorRef(0, 0, 0)) << "drive 5 answers";

    // An answering drive is not enough to bring the column back. An absent row is not read, so it
    // stays grey through three more passes until some window probes it.
    line_.bank().clearFaults();
    ASSERT_TRUE(passed(dialog_->passes() + 3));
    EXPECT_EQ(foreColor(1, 2), kGrey) << "nobody found it yet";
    // Entries count from 0, so 1 is the second row, drive 6.
    ASSERT_TRUE(testsupport::pickWithMouse(*monitor.connectionCombo(), 1)); // the user chooses it again
    ASSERT_TRUE(testsupport::pumpUntil([this, &monitor] {
        return monitor.statusText()->text() == "Connected" && cell(4, 2) == "0.00" &&
               foreColor(4, 2) == platqt::makeColorRef(0, 0, 0);
    })) << cell(4, 2);
    EXPECT_FALSE(absentInFile(2));

    line_.bank().addFault(silent);
    // Either window may still be asking about the silence when the file is edited: its Cancel written
    // after the edit leaves the renamed row as it is.
    ASSERT_TRUE(testsupport::pumpUntil([this, &monitor] {
        return monitor.GetConnectionState(2) == 1 && absentInFile(2) && foreColor(1, 2) == kGrey;
    }));
    ASSERT_EQ(cell(6, 2), "OC");
    // Row 2 stays but now names station 8, which has no drive. The column remains grey, and the
    // "OC" it kept for station 6 must go with that station.
    writeConnections({{1, 1, sheettest::kLineStation, "Pump"}, {2, 1, 8, "Spare"}}, 2);
    ASSERT_TRUE(testsupport::pumpUntil([this] { return cell(1, 2) == "Spare"; }));
    EXPECT_EQ(cell(6, 2), "") << "another drive's alarm";
    EXPECT_EQ(foreColor(1, 2), kGrey);
}

// Another window's box about drive 6 is open: the monitor opens none over it, and asks once it is gone.
TEST_F(MultiMonitorWindow, NoSecondBoxAboutADriveOpensWhileOneIsOpen) {
    line_.setTimeOut(linktest::kSilenceTimeOut);
    open();
    drivesim::FaultRule silent;
    silent.station = 6;
    line_.bank().addFault(silent);
    {
        // Holds the claim on boxes about station 6, as another window would while its box is open;
        // engaged() tells that the claim was won. The inner block ends the hold.
        const drovane::DriveBoxHold otherWindow(6);
        ASSERT_TRUE(otherWindow.engaged());
        // The drive fails in these passes too, so the missing box comes from the hold and not from
        // a lack of cause.
        ASSERT_TRUE(passed(dialog_->passes() + 3));
        EXPECT_EQ(boxes_.count(), 0u);
    }
    ASSERT_TRUE(testsupport::pumpUntil([this] { return boxes_.count() >= 2; }));
    EXPECT_EQ(boxes_.boxes()[0].text,
              "Multi-Drive Monitor: No. 2[  6] Fan\nA part of the inverter's data could not be read.");
}

TEST_F(MultiMonitorWindow, ADamagedOrCutConnectionFileIsToldAtOpening) {
    // The length is given because the first text contains a zero byte, where a plain C string
    // would end. The second has a whole first row and a cut second one: the file is refused as a
    // whole, so not even "Pump" is shown.
    const std::string files[] = {std::string("\x13\xfe garbage \x00\x7f", 14),
                                 connectionText({{1, 1, sheettest::kLineStation, "Pump"}}, 1) + "2,1,6"};
    for (const std::string& file : files) {
        program_.write("KORV.CST", file);
        // Counted anew for each file, so that each opening must bring exactly one box.
        const std::size_t boxes = boxes_.count();
        open();
        ASSERT_EQ(boxes_.count(), boxes + 1);
        EXPECT_EQ(boxes_.last().text, platqt::loadString(drovane::kIdsConnectionReadFailed));
        EXPECT_EQ(boxes_.last().style & platqt::MB_ICONMASK, platqt::MB_ICONEXCLAMATION)
            << "the connection list's box";
        EXPECT_EQ(cell(1, 1), "") << "no row of it is shown";
        EXPECT_EQ(cell(1, 2), "");
        // The old window and its workers are gone before the next file is written, so none of them
        // can read it.
        dialog_.reset();
        platqt::waitForGivenUpWorkers();
    }
}

TEST_F(MultiMonitorWindow, ANewChoiceOfItemsIsSavedAndRebuildsTheRowsAfterTheNextPass) {
    open();
    dialog_->OnSelectItems();
    CMultiMonitorSelectDlg* select = dialog_->selectDialog();
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->list()->count(), 9) << "the items that are not always shown";
    EXPECT_EQ(select->list()->item(1)->text(), "Output frequency");
    // The list leaves out the first three items, so its row 1 is item 4 and its row 3 is item 6,
    // the two checked in the saved settings at the end.
    select->list()->item(1)->setCheckState(Qt::Unchecked);
    select->list()->item(3)->setCheckState(Qt::Checked); // output voltage
    select->accept();
    const int seen = dialog_->passes();
    ASSERT_TRUE(passed(seen + 2));
    // With the frequency gone, the current moves up from grid row 5 to 4 and the voltage takes row
    // 5. One item out and one in leaves nine rows.
    EXPECT_EQ(cell(4, 0), "Output current");
    EXPECT_EQ(cell(5, 0), "Output voltage");
    EXPECT_EQ(dialog_->rowCount(), 9);
    const auto items = drovane::loadMultiMonitorItems(3);
    EXPECT_EQ(items[4].check, 0);
    EXPECT_EQ(items[6].check, 1);
}

TEST_F(MultiMonitorWindow, ClosingDuringAPassOverASlowDriveWaitsWhileTheWindowGoesOnHandlingEvents) {
    // Declared first and so destroyed last: the clock stays in place until the document is gone.
    AnswerHold slow(line_.bank());
    CMultiMonitorDoc document;
    QPointer<platqt::ChildFrame> frame = new platqt::ChildFrame;
    auto* view = new CMultiMonitorView(kPeriod);
    frame->setView(view);
    document.AddView(view);
    ASSERT_TRUE(view->Create());
    view->OnInitialUpdate();
    frame->show();
    ASSERT_TRUE(testsupport::pumpUntil([view] { return view->dialog()->passes() >= 1; }));
    // Held only after a first full pass, so that the next one is caught in the middle of an
    // exchange.
    slow.hold();
    ASSERT_TRUE(testsupport::pumpUntil([&slow] { return slow.waiting(); })) << "a pass is on the line";
    EXPECT_FALSE(frame->close()) << "a pass runs";
    EXPECT_FALSE(frame->close());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    // An event posted after the refused close is handled while the pass still waits for its drive.
    bool handled = false;
    bool passRan = false;
    // The handler samples waiting() itself. Asked after the pump, the answer could be false
    // because the pass had moved on in the meantime.
    QTimer::singleShot(0, [&] {
        handled = true;
        passRan = slow.waiting();
    });
    ASSERT_TRUE(testsupport::pumpUntil([&handled] { return handled; }));
    EXPECT_TRUE(passRan) << "the window handled events while the pass ran";
    slow.release();
    // close() is not called again: the refused close completes once the pass has its answer, and
    // the frame is then deleted.
    ASSERT_TRUE(testsupport::pumpUntil([&frame] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame.isNull();
    }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(boxes_.count(), 0u);
}

// Pictures of the window, in both languages, when DROVANE_GRAB_DIR names a folder.
TEST_F(MultiMonitorWindow, Pictures) {
    const char* folder = std::getenv("DROVANE_GRAB_DIR");
    if (folder == nullptr) {
        GTEST_SKIP() << "DROVANE_GRAB_DIR not set";
    }
    line_.bank().withDrive(6, [](drivesim::SimulatedDrive& drive) { drive.linkCommands().trip(drive, 4); });
    for (const char* language : {"ENG", "CHS"}) {
        // Set before the window opens, since its texts are loaded in the language of that moment;
        // it lasts for one turn of the loop.
        const testsupport::LanguageScope scope(language);
        open();
        dialog_->grab().save(
            QString::fromStdString(std::string(folder) + "/multimonitor_" + language + ".png"));
        dialog_->OnSelectItems();
        dialog_->selectDialog()->grab().save(
            QString::fromStdString(std::string(folder) + "/multiselect_" + language + ".png"));
        // Closes this language's window and its workers before the next turn changes the language.
        dialog_.reset();
        platqt::waitForGivenUpWorkers();
    }
}

} // namespace
