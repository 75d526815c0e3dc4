// The I/O-terminal page in its sheet, reading the simulated drive on a pseudo-terminal.
#include "monitor/sheet/driveiomntpage.h"
#include "monitorfixture.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resources.h"
#include "testsupport/combopick.h"
#include "ui/controls/coloredit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>

namespace {

using sheettest::kLineStation;

// In the simulated drive, word 14 of group 8 holds the state bits behind the lamps, and words 1
// and 2 of group 1 hold the assignments of the two inputs.
constexpr int kGroupM = 8;
constexpr int kGroupE = 1;
constexpr int kPeriod = 50;

// The settings, the drive's words and the connection file are in place when the constructor ends,
// so a test can still alter them before open() builds the sheet that uses them.
class IOPage : public monitortest::MonitorTest {
protected:
    IOPage() {
        program_.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=model.ini\r\n");
        // Both inputs and the output watch the same word, 15.14, at bits 0, 1 and 3, so one word
        // decides three lamps. Each input also names a code, 01.01 or 01.02, whose value selects
        // one of the MIValName texts.
        program_.write("model.ini",
                       "[MIOMonitorItem]\r\nMIControls=2\r\nMOControls=1\r\n"
                       "ViewMI1=15.14\r\nViewBitMI1=0\r\nFuncMI1=01.01\r\nCaptionMI1=FWD\r\n"
                       "ViewMI2=15.14\r\nViewBitMI2=1\r\nFuncMI2=01.02\r\nCaptionMI2=REV\r\n"
                       "ViewMO1=15.14\r\nViewBitMO1=3\r\nFuncEnableTypeMO1=0\r\nCaptionMO1=30\r\n"
                       "MIValName98=Run forward\r\nMIValName99=Run reverse\r\n"
                       "[SystemMonitor]\r\nNumOfFunc=33\r\n");
        // 0b1001 sets bits 0 and 3: input 1 is lit, input 2 is dark and output 1 is lit.
        line_.setWord(kGroupM, 14, 0b1001);
        line_.setWord(kGroupE, 1, 98);
        // The thousands carry the logic and the rest the function: 1099 is shown as name 99, "Run
        // reverse", with "Close", while 98 is "Run forward" with "Open".
        line_.setWord(kGroupE, 2, 1099);
        writeConnections({{1, 1, kLineStation, "A"}}, 1);
    }

    void open() {
        sheet_ = std::make_unique<CDriveMonitorPropSheet>();
        ASSERT_TRUE(sheet_->Open(&host_, kPeriod));
        host_.show();
    }
    template <class T>
    T* control(int id) const {
        return platqt::findControl<T>(sheet_->page(0), id);
    }
    // Waits until input 1 has its caption from model.ini and no refresh is under way. Tests call
    // it before they change the drive or the file, so that what follows starts from a page already
    // filled.
    bool showsFwd() {
        return pumpUntil([this] {
            return !sheet_->IsRefreshBusy() && control<QLabel>(12121) != nullptr &&
                   control<QLabel>(12121)->text() == "FWD";
        });
    }

    // Declared before the sheet, so it is destroyed after it: the widget given to Open() must
    // outlive the sheet.
    QWidget host_;
    std::unique_ptr<CDriveMonitorPropSheet> sheet_;
};

TEST_F(IOPage, ShowsLampsCaptionsAndAssignmentsOfTheDrive) {
    open();
    ASSERT_TRUE(showsFwd());
    // Rows are counted from 0 with the inputs first; row 11 is the first output.
    const auto* rows = &CDriveIOMntPage::rowIds();
    EXPECT_TRUE(control<QLabel>((*rows)[0].lamp)->isVisibleTo(sheet_->page(0)));
    EXPECT_EQ(control<QLabel>((*rows)[1].caption)->text(), "REV");
    EXPECT_EQ(control<CColorEdit>((*rows)[0].name)->text(), "Run forward");
    EXPECT_EQ(control<CColorEdit>((*rows)[0].logic)->text(), "Open");
    EXPECT_EQ(control<CColorEdit>((*rows)[1].name)->text(), "Run reverse");
    EXPECT_EQ(control<CColorEdit>((*rows)[1].logic)->text(), "Close");
    EXPECT_EQ(control<CColorEdit>((*rows)[0].name)->bkColor(), platqt::makeColorRef(210, 210, 166));
    const QWidget* page = sheet_->page(0);
    EXPECT_FALSE(control<QLabel>((*rows)[2].lamp)->isVisibleTo(page)) << "input 3 is beyond MIControls";
    EXPECT_TRUE(control<QLabel>((*rows)[11].lamp)->isVisibleTo(page));
    EXPECT_FALSE(control<CColorEdit>((*rows)[11].name)->isVisibleTo(page)) << "output 1 has no assignment";
    // FuncEnableTypeMO1=0 both hides and disables the field, while the lamp in the same row stays
    // visible.
    EXPECT_FALSE(control<CColorEdit>((*rows)[11].name)->isEnabled());
    // A lamp is told by its picture: it counts as lit when its pixels equal those of the "set"
    // bitmap.
    const auto lit = [this](int row) {
        const QImage lamp = control<QLabel>(CDriveIOMntPage::rowIds()[static_cast<std::size_t>(row)].lamp)
                                ->pixmap()
                                .toImage();
        return lamp == platqt::loadBitmap(CDriveIOMntPage::kBitmapSet).toImage();
    };
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1));
    EXPECT_TRUE(lit(11)) << "bit 3 of the shared state word";
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(IOPage, ASilentDriveAsksRetryOrCancelAndCancelMarksItAbsent) {
    open();
    ASSERT_TRUE(showsFwd());
    // Only one code is taken away and the line stays up, yet the page's read then fails as a whole
    // and is reported as no answer.
    line_.removeCode(kGroupM, 23);
    // Retry leaves the row as it was, so the next refresh fails again and brings the second box,
    // which takes Cancel.
    boxes_.answer(platqt::IDRETRY);
    boxes_.answer(platqt::IDCANCEL);
    // The answer reaches the sheet from the event loop, after the box is counted.
    ASSERT_TRUE(pumpUntil([this] {
        return boxes_.count() >= 2 && sheet_->GetConnectionState(1) == 1 && !sheet_->IsRefreshBusy();
    }));
    EXPECT_EQ(boxes_.last().text, "Drive Monitor: No. 1[  5] A\nThe inverter does not answer. Retry: read it "
                                  "again at the next refresh. "
                                  "Cancel: mark it as not connected.");
    EXPECT_EQ(boxes_.last().style & platqt::MB_TYPEMASK, platqt::MB_RETRYCANCEL);
    EXPECT_EQ(sheet_->GetConnectionState(1), 1);
    // A separate object reads the file from disk, so this checks what was written and not the
    // state the sheet holds in memory.
    CConnectedSetData file;
    ASSERT_EQ(file.readData(nullptr), 0);
    stConnectedSet row{};
    ASSERT_EQ(file.getInformation(1, &row), 0);
    EXPECT_EQ(row.nState, 1) << "the drive is marked absent in the connection file";

    // Counted before the wait for the timer, so that a request made during that wait would fail
    // the test as well.
    const std::size_t requests = line_.requests();
    ASSERT_TRUE(pumpUntil([this] { return sheet_->refreshArmed(); }));
    // There is no condition to wait for here: the event loop simply runs for five periods, 250 ms,
    // so that the refresh timer can fire several times.
    QEventLoop loop;
    QTimer::singleShot(5 * kPeriod, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(line_.requests(), requests) << "an absent drive is not read";
    EXPECT_EQ(boxes_.count(), 2u);
    EXPECT_TRUE(pumpUntil([this] { return sheet_->refreshArmed(); })) << "the sheet goes on refreshing";
    EXPECT_EQ(sheet_->statusText()->text(), "No answer");
}

// How the sheet refreshes the I/O page for a row that is not known present: the row's own result, no
// request to the drive, and the timer armed again, until the row is present.
TEST_F(IOPage, ARowNotKnownPresentIsNotReadButTheSheetGoesOnUntilItIs) {
    // The connection file of row 1 at a station with a state, as another window writes it.
    const auto rowOne = [this](int station, int state) {
        std::string text = connectionText({{1, 1, station, "A"}}, 1);
        // The state is the last field of the only row, so everything from the last comma on is
        // replaced: state 1 makes the text end in ",1" and a line break.
        text.replace(text.rfind(','), std::string::npos, "," + std::to_string(state) + "\r\n");
        program_.write("KORV.CST", text);
    };
    struct Case {
        const char* what;
        int station;
        int state;
        const char* text; // the status shown meanwhile
    };
    // State 1 is absent and 2 is present. State 0 at a station the sheet has not probed is
    // neither, and has a status text of its own.
    const Case cases[] = {{"marked absent", kLineStation, 1, "No answer"},
                          {"moved to a station not probed", 7, 0, "Not checked"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeConnections({{1, 1, kLineStation, "A"}}, 1);
        open();
        ASSERT_TRUE(showsFwd());
        rowOne(c.station, c.state);
        ASSERT_TRUE(pumpUntil([this, &c] { return sheet_->statusText()->text() == c.text; }));
        // Counted only once the new status is shown, because a read begun before the file changed
        // may still have made requests until then.
        const std::size_t requests = line_.requests();
        QEventLoop loop;
        QTimer::singleShot(5 * kPeriod, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(line_.requests(), requests) << "no request";
        EXPECT_EQ(sheet_->statusText()->text(), c.text);
        EXPECT_TRUE(pumpUntil([this] { return sheet_->refreshArmed(); })) << "the timer is armed again";

        rowOne(kLineStation, 2);
        ASSERT_TRUE(pumpUntil([this] { return sheet_->statusText()->text() == "Connected"; }))
            << "a row the file has present is read at the next tick";
        EXPECT_GT(line_.requests(), requests);
        EXPECT_EQ(boxes_.count(), 0u);
        // The old sheet has to go before the next case rewrites the connection file, or it would
        // take up that change while its successor is being built.
        sheet_.reset();
    }
}

TEST_F(IOPage, ARowAbsentAtOpeningIsNotReadAndAPresentRowChosenIsReadAtTheNextTick) {
    // Set before open(), because the probe at opening already has to wait out the silent station
    // 9.
    line_.setTimeOut(linktest::kSilenceTimeOut);
    writeConnections({{1, 1, 9, "Gone"}, {2, 1, kLineStation, "A"}}, 1);
    open();
    ASSERT_TRUE(pumpUntil([this] { return sheet_->statusText()->text() == "No answer"; }));
    EXPECT_EQ(sheet_->GetConnectionState(1), 1);
    EXPECT_TRUE(pumpUntil([this] { return sheet_->refreshArmed(); }));
    // The list counts from 0, so entry 1 is row 2, the drive that answers.
    ASSERT_TRUE(testsupport::pickWithMouse(*sheet_->connectionCombo(), 1));
    ASSERT_TRUE(showsFwd());
    EXPECT_EQ(sheet_->statusText()->text(), "Connected");
    // A row found absent by the probe brings no question; the box is for a drive that is lost
    // while it is being read.
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(IOPage, AFocusOnTheDriveListKeepsALiveDriveRead) {
    open();
    ASSERT_TRUE(showsFwd());
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    // sendEvent() handles the focus before it returns, so the state can be checked at once, before
    // another refresh could restore it.
    QCoreApplication::sendEvent(sheet_->connectionCombo(), &in);
    EXPECT_EQ(sheet_->GetConnectionState(1), 2) << "the probe's state stays";
    // Taken after the focus, so only requests made later count as going on.
    const std::size_t requests = line_.requests();
    ASSERT_TRUE(pumpUntil([this, requests] {
        return line_.requests() > requests && !sheet_->IsRefreshBusy();
    })) << "requests go on";
    EXPECT_EQ(sheet_->statusText()->text(), "Connected");
    EXPECT_TRUE(pumpUntil([this] { return sheet_->refreshArmed(); }));
}

} // namespace
