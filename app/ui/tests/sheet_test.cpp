// The sheet of a sheet view against a simulated drive on a pseudo-terminal: the connection combo's fill,
// the choice of another drive (refusals, what is written and what is not), the focus refresh, and the tab
// guard of the auto-tuning page.
#include "drivesim/builtintables.h"
#include "platform/qt/propertypage.h"
#include "sheetfixture.h"
#include "testsupport/combopick.h"
#include "ui/sheets/sheet.h"

#include <memory>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QStringList>
#include <QTabBar>

namespace {

using namespace sheettest;

// A sheet with a chart page, an auto-tuning page and a plain page, its command row and combo made.
struct MadeSheet {
    // Follows the order the sheet is built in: pages first, then the window, the room for the
    // command row, the combo and its entries. The pages get the indexes 0 chart, 1 tuning and 2
    // plain, which the tests use as numbers. A constructor cannot use ASSERT, hence EXPECT_TRUE.
    explicit MadeSheet(QWidget& host) {
        sheet.AddPage(&chart);
        sheet.AddPage(&tuning);
        sheet.AddPage(&plain);
        EXPECT_TRUE(sheet.Create(&host));
        sheet.MakeRoom();
        stSheetCtrl combo{std::string(), CUieSheet::kConnectionComboId};
        sheet.AddConnectionCombo(combo);
        sheet.FillConnectionCombo();
    }
    QStringList items() const {
        QStringList texts;
        for (int i = 0; i < sheet.m_pConnCombo->count(); ++i) {
            texts << sheet.m_pConnCombo->itemText(i);
        }
        return texts;
    }
    // The user picks the combo's item index, or tab index.
    void choose(int index) { ASSERT_TRUE(testsupport::pickWithMouse(*sheet.m_pConnCombo, index)); }
    // Changing the index makes the tab bar send its change signal, as a click on the tab would;
    // picking the current tab again sends none.
    void pickTab(int index) { sheet.tabBar()->setCurrentIndex(index); }
    void focusCombo() {
        // The event is sent by hand, so the test does not need a window system that really gives
        // the focus.
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(sheet.m_pConnCombo, &focus);
    }

    FakeChartPage chart;
    FakeTuningPage tuning;
    platqt::PropertyPage plain{kPageTemplate};
    CUieSheet sheet{6}; // goes first, and lets its pages go
};

class Sheet : public SheetTest {
protected:
    // Belongs to the fixture, so it outlives the sheets that the tests create on it as local
    // variables.
    QWidget host_;
};

// Row 2 is disabled and row 3 has station 0, so neither is listed, and row 4 becomes combo index
// 1. Station 256 is shown as S. A selected row that is not listed gives index -1 and a row and
// station of 0; no other row is taken instead.
TEST_F(Sheet, TheComboListsTheUsableRowsOfTheTargetsFileAndItsSelection) {
    struct Case {
        const char* what;
        int target;
        int selected;
        QStringList items;
        int index;
        int row;
        int station;
        const char* label;
    };
    const Case cases[] = {
        {"the file's row", 0, 4, {"No. 1[  S] Sim", "No. 4[  5] Line"}, 1, 4, kLineStation, "Drive:"},
        {"a disabled row: no selection", 0, 2, {"No. 1[  S] Sim", "No. 4[  5] Line"}, -1, 0, 0, "Drive:"},
        {"the single-row target", 2, 1, {"No. 1[ 12] Single"}, 0, 1, 12, "Station:"},
    };
    for (const Case& c : cases) {
        target_ = c.target;
        writeConnections({{1, 1, 256, "Sim"},
                          {2, 0, kLineStation, "Off"},
                          {3, 1, 0, "None"},
                          {4, 1, kLineStation, "Line"}},
                         c.selected);
        // Both files exist in every case, so the single entry of the last case can only come from
        // the target's own file.
        writeConnections({{1, 1, 12, "Single"}}, c.selected, "REZ.CON");
        MadeSheet made(host_);
        EXPECT_EQ(made.items(), c.items) << c.what;
        EXPECT_EQ(made.sheet.m_pConnCombo->currentIndex(), c.index) << c.what;
        EXPECT_EQ(made.sheet.m_nComboSel, c.index) << c.what;
        EXPECT_EQ(made.sheet.GetConnectionNo(), c.row) << c.what;
        EXPECT_EQ(made.sheet.GetConnectionKNo(), c.station) << c.what;
        EXPECT_EQ(made.sheet.m_pConnLabel->text(), c.label) << c.what;
    }
}

TEST_F(Sheet, AChosenDriveBecomesTheFilesRowAndRowsSetMeanwhileSurvive) {
    writeConnections({{1, 1, 256, "Sim"}, {4, 1, kLineStation, "Line"}}, 1);
    MadeSheet made(host_);
    // The tuning page has to be the active one here, as it is the page that is told of the change.
    made.sheet.SetActivePage(1);

    // Another window adds row 7 after the combo was filled.
    CConnectedSetData other;
    // Read, changed and written through a table of its own, so the sheet knows nothing of row 7
    // except from the file.
    ASSERT_EQ(other.readData(nullptr), 0);
    stConnectedSet added{1, 9, 0, 0, 0, "Added"};
    ASSERT_EQ(other.setConntectionInf(7, &added, 0), 0);
    ASSERT_EQ(other.writeData(nullptr), 0);

    made.choose(1);
    EXPECT_EQ(boxes_.count(), 0u);
    EXPECT_EQ(made.sheet.GetConnectionNo(), 4);
    EXPECT_EQ(made.sheet.GetConnectionKNo(), kLineStation);
    EXPECT_EQ(fileSelection(), 4);
    CConnectedSetData after;
    ASSERT_EQ(after.readData(nullptr), 0);
    stConnectedSet row7{};
    // Had the sheet written back the rows it read when the combo was filled, row 7 would be gone.
    ASSERT_EQ(after.getInformation(7, &row7), 0);
    EXPECT_EQ(row7.nStation, 9);
    EXPECT_STREQ(row7.szName, "Added");
    EXPECT_EQ(made.tuning.connectionChanges, 1);

    // Another program selected row 1 in its own way (LF line ends): choosing that row writes nothing.
    const std::string theirs =
        "INV:FLAG:CONNECTED SETTING:0001,1,0,0,0\nTitle\n1,1,256,0,0,Sim,0\n4,1,5,0,0,Line,0\n";
    (void)program_.write("KORV.CST", theirs);
    // The sheet still stands on row 4, so this is a real change for it, but the file already names
    // row 1. Comparing the bytes would reveal even a rewrite with the same content.
    made.choose(0);
    EXPECT_EQ(made.sheet.GetConnectionNo(), 1);
    EXPECT_EQ(connectionFile(), theirs);
}

TEST_F(Sheet, AChangeIsRefusedWhileTuningRunsOrThePreviousDriveIsBusyAndNothingIsWritten) {
    writeConnections({{1, 1, 256, "Sim"}, {4, 1, kLineStation, "Line"}}, 4);
    MadeSheet made(host_);
    made.sheet.SetActivePage(1);
    const std::string bytes = connectionFile();

    made.tuning.state = 1;
    // Taken just before the choice, so requests made while the sheet was set up do not count.
    const std::size_t requests = line_.requests();
    made.choose(0);
    ASSERT_EQ(boxes_.count(), 1u);
    // The tuning state is checked first: neither the drive nor the page is touched, so the change
    // count stays 0.
    EXPECT_EQ(boxes_.last().text, "Auto-tuning is running. Wait until it has ended.");
    EXPECT_EQ(line_.requests(), requests) << "no drive is asked";
    EXPECT_EQ(made.tuning.connectionChanges, 0);

    made.tuning.state = 0;
    // The busy drive is the one in use, row 4 at this station, not the chosen one. The sheet asks
    // it before letting it go.
    line_.bank().withDrive(kLineStation, [](drivesim::SimulatedDrive& d) { d.setBusy(true); });
    made.choose(0);
    ASSERT_EQ(boxes_.count(), 2u);
    EXPECT_EQ(boxes_.last().text, "The drive is busy. The connection cannot be changed now.");
    EXPECT_EQ(made.tuning.connectionChanges, 1) << "the page hears of the refusal too";

    // The pick had already moved the combo to index 0, so the sheet has to set it back to the
    // drive it still uses.
    EXPECT_EQ(made.sheet.m_pConnCombo->currentIndex(), 1);
    EXPECT_EQ(made.sheet.m_nComboSel, 1);
    EXPECT_EQ(made.sheet.GetConnectionNo(), 4);
    EXPECT_EQ(connectionFile(), bytes);
}

TEST_F(Sheet, AFileThatCannotBeReadIsNotWritten) {
    writeConnections({{1, 1, 256, "Sim"}, {4, 1, kLineStation, "Line"}}, 1);
    MadeSheet made(host_);
    // The user has clicked into the list, which read the file then; it is damaged while the list stays
    // in the focus, and the user picks an entry.
    ASSERT_TRUE(testsupport::openList(*made.sheet.m_pConnCombo));
    ASSERT_TRUE(testsupport::closeList(*made.sheet.m_pConnCombo));
    (void)program_.write("KORV.CST", "not a connection file\r\n");
    // Writing the choice needs the rows now in the file. As they cannot be read, the damaged text
    // is left alone and the combo returns to row 1.
    made.choose(1);
    EXPECT_EQ(connectionFile(), "not a connection file\r\n");
    EXPECT_EQ(made.sheet.m_pConnCombo->currentIndex(), 0);
    EXPECT_EQ(made.sheet.GetConnectionNo(), 1);
}

TEST_F(Sheet, FocusOnTheComboRereadsTheFileAndLeavesItAsItIs) {
    writeConnections({{1, 1, 256, "Sim"}}, 1);
    MadeSheet made(host_);
    // Another program wrote the file in its own way: LF line ends, two rows, row 9 selected.
    const std::string theirs =
        "INV:FLAG:CONNECTED SETTING:0001,9,0,0,0\nTitle\n1,1,256,0,0,Sim,0\n9,1,5,0,0,Nine,2\n";
    (void)program_.write("KORV.CST", theirs);
    // The sheet takes over the selection it finds in the file: row 9 stands second in the list,
    // hence index 1.
    made.focusCombo();
    EXPECT_EQ(made.items(), (QStringList{"No. 1[  S] Sim", "No. 9[  5] Nine"}));
    EXPECT_EQ(made.sheet.m_pConnCombo->currentIndex(), 1);
    EXPECT_EQ(made.sheet.GetConnectionNo(), 9);
    EXPECT_EQ(connectionFile(), theirs);

    // The file's row disabled meanwhile: nothing is selected and the sheet has no drive.
    (void)program_.write(
        "KORV.CST", "INV:FLAG:CONNECTED SETTING:0001,9,0,0,0\nTitle\n1,1,256,0,0,Sim,0\n9,0,5,0,0,Nine,2\n");
    made.focusCombo();
    // Row 1 could still be used, but the sheet does not move to it by itself.
    EXPECT_EQ(made.sheet.m_pConnCombo->currentIndex(), -1);
    EXPECT_EQ(made.sheet.GetConnectionNo(), 0);
    EXPECT_EQ(made.sheet.GetConnectionKNo(), 0);
}

// Goes through every pair of drive and tuning state. Leaving is refused only when the drive
// answers with a kind that can tune and tuning is under way; then one box appears and the sheet
// stays on page 1.
TEST_F(Sheet, LeavingTheTuningPageIsRefusedOnlyWhileADriveThatCanTuneIsTuned) {
    constexpr int kSilentStation = 9;
    struct Drive {
        const char* what;
        int station;
        int kind;
        bool canTune;
    };
    const Drive drives[] = {{"kind 0", kLineStation, 0, false},
                            {"kind 6", kLineStation, 6, false},
                            {"kind 3", kLineStation, 3, true},
                            {"no answer", kSilentStation, 3, false}};
    struct Tuning {
        int state;
        bool polling;
        bool busy;
    };
    // State 0 is idle and state 1 counts as running without polling, while state 30 counts as
    // running only if the page is polling.
    const Tuning tunings[] = {{0, false, false}, {1, false, true}, {30, false, false}, {30, true, true}};
    for (const Drive& d : drives) {
        // Puts a drive of the wanted kind at the line's station on each pass. In the last case the
        // file names station 9 instead, so the drive that could tune is never reached.
        line_.bank().addDrive(kLineStation, drivesim::SimulatedDrive(d.kind, drivesim::builtinTable(d.kind)));
        line_.setTimeOut(d.station == kSilentStation ? linktest::kSilenceTimeOut : linktest::kLongTimeOut);
        writeConnections({{1, 1, d.station, "Drive"}}, 1);
        for (const Tuning& t : tunings) {
            MadeSheet made(host_);
            made.pickTab(1);
            made.tuning.state = t.state;
            made.tuning.polling = t.polling;
            // The box count runs on through all the cases, so each one compares with its own
            // start.
            const std::size_t boxes = boxes_.count();
            made.pickTab(2);
            const bool refused = d.canTune && t.busy;
            EXPECT_EQ(made.sheet.GetActiveIndex(), refused ? 1 : 2) << d.what << ", state " << t.state;
            // The tab bar has already moved when the sheet refuses, so it must be set back along
            // with the active page.
            EXPECT_EQ(made.sheet.tabBar()->currentIndex(), refused ? 1 : 2) << d.what;
            EXPECT_EQ(boxes_.count(), boxes + (refused ? 1u : 0u)) << d.what << ", state " << t.state;
        }
    }
}

TEST_F(Sheet, EachSheetKeepsItsOwnLastPageAndTheFirstPageIsRefreshedWhenChosen) {
    writeConnections({{1, 1, kLineStation, "Line"}}, 1);
    MadeSheet left(host_);
    MadeSheet right(host_);
    left.pickTab(1); // the left sheet was last on its tuning page
    right.tuning.state = 1;
    // The right sheet comes from its first page, so its running tuning does not matter. With a
    // last page shared between sheets it would seem to be leaving the tuning page here.
    right.pickTab(2);
    EXPECT_EQ(right.sheet.GetActiveIndex(), 2) << "the left sheet's page does not guard the right one";
    EXPECT_EQ(boxes_.count(), 0u);

    right.pickTab(0);
    right.pickTab(2);
    right.pickTab(0);
    // The chart was chosen twice, and being the first page shown at the start does not count as a
    // refresh.
    EXPECT_EQ(right.chart.refreshes, 2);
    EXPECT_EQ(left.chart.refreshes, 0);
}

} // namespace
