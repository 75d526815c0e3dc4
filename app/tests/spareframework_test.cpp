// The framework's spare windows in the started program: the connection target dialog, the CSV file
// dialog on real files, and the connection toolbar against a drive served on a pseudo-terminal.
#include "drivesim/drivebank.h"
#include "framework/connchangetoolbar.h"
#include "framework/connecttarget.h"
#include "framework/csvfilemanager.h"
#include "kestrom/link.h"
#include "linktest/drive_line.h"
#include "mainframefixture.h"
#include "platform/qt/controlid.h"
#include "platform/qt/resourcetext.h"
#include "testsupport/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using apptest::MainFrameTest;
using linktest::DriveLine;
using linktest::Line;

// The drive on the line answers at this station. The list entry "No. 1[  5] Drive 1" expected
// further down shows that it is 5.
constexpr int kPresent = linktest::kLineStation;

std::string text(std::uint32_t id) {
    return platqt::loadString(id);
}

using testsupport::control;

class SpareFrameworkTest : public MainFrameTest {
protected:
    // The program starts in the base constructor, so the members of a derived fixture, such as a
    // toolbar, are built when it is already running.
    SpareFrameworkTest() { start(); }
    // The library's connection type outlives the program object; the next test starts from type 0.
    ~SpareFrameworkTest() override { (void)srvPrd_SetConnectType(0); }
};

using ConnectTarget = SpareFrameworkTest;

// Each case puts a target into the program, opens the dialog on it, clicks a radio or none, and
// accepts. Targets 0 and 1 both show the line radio. A pick stores 2 for single and 0 for line, so
// going from 2 back to line gives 0, not 1.
TEST_F(ConnectTarget, ShowsTheTargetAndCommitsOnlyAChange) {
    const struct {
        int target;
        bool singleShown;
        std::optional<bool> pick; // the radio clicked: single (2632) or line (2631); nothing: plain OK
        int after;
        const char* saved; // [CommSetting] CurConnectTarget afterwards; "" when not written
    } cases[] = {
        {0, false, std::nullopt, 0, ""}, {1, false, std::nullopt, 1, ""}, // target 1 is not turned into 2
        {2, true, std::nullopt, 2, ""},  {1, false, true, 2, "2"},        {2, true, false, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Emptied for each case, because a "2" saved by one case would otherwise look like a write
        // of the next.
        setIni("CommSetting", "CurConnectTarget", "");
        theApp.m_nConnectTarget = static_cast<std::uint8_t>(c.target);
        CConnectTarget dialog;
        EXPECT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(control<QRadioButton>(dialog, 2632).isChecked(), c.singleShown);
        EXPECT_EQ(control<QRadioButton>(dialog, 2631).isChecked(), !c.singleShown);
        // Tests whether there is a pick at all; a pick of false is still a click, on the line
        // radio.
        if (c.pick) {
            control<QRadioButton>(dialog, *c.pick ? 2632 : 2631).click();
        }
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(theApp.m_nConnectTarget, c.after);
        EXPECT_EQ(iniValue("CommSetting", "CurConnectTarget"), c.saved);
    }
    // The library reads the single-row file now.
    (void)program_.write("REZ.CON", linktest::connectionFileOf(77));
    (void)program_.write("KORV.CST", linktest::connectionFileOf(kPresent));
    // The two files name different stations, 77 in REZ.CON and 5 in KORV.CST, so the 77 read below
    // shows which file the library uses after the change.
    theApp.m_nConnectTarget = 0;
    CConnectTarget dialog;
    dialog.OnInitDialog();
    control<QRadioButton>(dialog, 2632).click();
    dialog.accept();
    int station = 0;
    EXPECT_EQ(srvPrd_TargetAmpKyoku_Rd(&station), 0);
    EXPECT_EQ(station, 77);
}

TEST_F(ConnectTarget, AnOpenDocumentDisablesOk) {
    ASSERT_NE(newDocument(".MN2"), nullptr);
    theApp.m_nConnectTarget = 0;
    CConnectTarget dialog;
    EXPECT_FALSE(dialog.OnInitDialog());
    EXPECT_EQ(boxes_.last().text, text(14210));
    EXPECT_FALSE(control<QPushButton>(dialog, 1).isEnabled());
    control<QRadioButton>(dialog, 2632).click();
    // Called directly, past the disabled button: the dialog itself must also refuse, leaving
    // neither an accepted result nor a changed target.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(theApp.m_nConnectTarget, 0);
}

using CsvFileManager = SpareFrameworkTest;

TEST_F(CsvFileManager, BrowsesTheDataFolderAndOkOpensOrRefuses) {
    setIni("DataFolder", "Path", data_.path().string());
    CCsvFileManager dialog;
    EXPECT_EQ(dialog.folder(), data_.path().string() + "/");
    dialog.OnInitDialog();

    const std::string chosen = (data_ / "report.csv").string();
    // The answer is laid ready before the click, since the file dialog is asked for while the
    // click is handled.
    dialogs_.choose(chosen);
    control<QPushButton>(dialog, 2664).click();
    ASSERT_EQ(dialogs_.count(), 1U);
    const platqt::FileDialogRequest& asked = dialogs_.dialogs().front();
    EXPECT_FALSE(asked.save);
    EXPECT_TRUE(asked.mayCreate) << "a name that does not exist yet is taken";
    EXPECT_EQ(asked.filter, text(10818));
    EXPECT_EQ(asked.defaultExt, "CSV");
    EXPECT_EQ(asked.initialFolder, data_.path().string() + "/");
    EXPECT_EQ(control<QLineEdit>(dialog, 2663).text().toStdString(), chosen);
    EXPECT_EQ(dialog.path(), chosen);

    // Accepting a name with an asterisk shows one box and leaves the dialog unaccepted, so the
    // same dialog can take a corrected name below.
    control<QLineEdit>(dialog, 2663).setText(QString::fromStdString((data_ / "a*b.csv").string()));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(boxes_.count(), 1U) << "the file error is shown";

    control<QLineEdit>(dialog, 2663).setText(QString::fromStdString(chosen));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Nothing in the test creates report.csv beforehand, so its presence shows that accepting
    // opened it for real.
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_EQ(dialog.file(), nullptr) << "closed again";
}

class ConnChangeToolBar : public SpareFrameworkTest {
protected:
    ConnChangeToolBar() {
        // Row 1 is the current one. Row 3 has station 0 and gets no list entry, so list index 2
        // stands for row 4 with station 9, not for row 3.
        writeConnections({{1, 1, kPresent}, {2, 0, 7}, {3, 1, 0}, {4, 1, 9}}, 1);
        bar_.addAction("first");
        bar_.addAction("last");
        EXPECT_TRUE(bar_.CreateCombo());
        // Connected after CreateCombo, so changes_ holds only what later choices report, as pairs
        // of old and new station.
        QObject::connect(&bar_, &CConnChangeToolBar::connectionChanged,
                         [this](int from, int to) { changes_.emplace_back(from, to); });
    }

    // Setting the index only moves the list; OnSelEndOk then acts on it as a finished selection,
    // which may be refused and put the index back.
    void choose(int index) {
        bar_.list()->setCurrentIndex(index);
        bar_.OnSelEndOk();
    }
    // The first line of the connection file, without its line end. If there is no carriage return,
    // find gives npos and the whole text is returned.
    [[nodiscard]] std::string header() const {
        const std::string file = program_.read("KORV.CST");
        return file.substr(0, file.find('\r'));
    }

    // Declared before the toolbar, so the drive is served before the toolbar exists and until
    // after it is destroyed.
    DriveLine line_{Line::PseudoTerminal, program_};
    CConnChangeToolBar bar_;
    std::vector<std::pair<int, int>> changes_;
};

// Without CreateCombo there is no list, and both calls answer -1 instead of touching it.
TEST_F(SpareFrameworkTest, AToolBarWithoutItsListFillsNothing) {
    CConnChangeToolBar bar;
    EXPECT_EQ(bar.FillList(), -1);
    EXPECT_EQ(bar.listPosition(), -1);
}

TEST_F(ConnChangeToolBar, ListsTheRowsWithAStationDisabledOnesToo) {
    EXPECT_EQ(bar_.windowTitle().toStdString(), text(10431));
    EXPECT_EQ(bar_.widgetForAction(bar_.actions().at(1)), bar_.list()) << "the toolbar's second item";
    EXPECT_EQ(bar_.list()->width(), 300);
    QStringList entries;
    for (int i = 0; i < bar_.list()->count(); ++i) {
        entries << bar_.list()->itemText(i);
    }
    EXPECT_EQ(entries, (QStringList{"No. 1[  5] Drive 1", "No. 2[  7] Drive 2", "No. 4[  9] Drive 4"}));
    EXPECT_EQ(bar_.listPosition(), 0);
    // Not the number of entries, which is three: each of the three texts above is 18 characters
    // long.
    EXPECT_EQ(bar_.FillList(), 18);

    // The position counts list entries, not rows: the current row is 6, but as the only entry it
    // stands at 0.
    writeConnections({{6, 1, 12}}, 6);
    bar_.Refresh();
    ASSERT_EQ(bar_.list()->count(), 1);
    EXPECT_EQ(bar_.listPosition(), 0);
    EXPECT_EQ(bar_.list()->currentIndex(), 0);
}

TEST_F(ConnChangeToolBar, AChoiceIsWrittenAndTold) {
    // Entry 2 is row 4, so the header carries 4 as its current row, while the signal carries the
    // stations, 5 and 9.
    choose(2);
    EXPECT_EQ(bar_.listPosition(), 2);
    EXPECT_EQ(header(), "INV:FLAG:CONNECTED SETTING:0001,4,0,0,0");
    EXPECT_EQ(changes_, (std::vector<std::pair<int, int>>{{kPresent, 9}}));
    const std::string written = program_.read("KORV.CST");
    choose(2);
    EXPECT_EQ(changes_.size(), 1U) << "the same entry again changes nothing";
    EXPECT_EQ(program_.read("KORV.CST"), written);
}

TEST_F(ConnChangeToolBar, RefusesWhileATraceHoldsTheLinkOrTheDriveIsBusy) {
    const std::string before = program_.read("KORV.CST");
    {
        program_.copyShipped("grpydim.csv");
        platqt::Document* trace = newDocument(".WVF");
        ASSERT_NE(trace, nullptr);
        choose(2);
        EXPECT_EQ(boxes_.last().text, text(10809));
        // The trace has to be gone before the next choice, or the refusal there could still come
        // from the trace and not from the busy drive.
        trace->OnCloseDocument();
        flushDeletes();
    }
    line_.bank().withDrive(kPresent, [](drivesim::SimulatedDrive& d) { d.setBusy(true); });
    choose(2);
    EXPECT_EQ(boxes_.last().text, text(10807));
    EXPECT_EQ(boxes_.count(), 2U);
    // After both refusals the list is back on the entry in use, the file is unchanged byte for
    // byte, and no listener was told.
    EXPECT_EQ(bar_.listPosition(), 0);
    EXPECT_EQ(bar_.list()->currentIndex(), 0);
    EXPECT_EQ(program_.read("KORV.CST"), before);
    EXPECT_TRUE(changes_.empty());
}

} // namespace
