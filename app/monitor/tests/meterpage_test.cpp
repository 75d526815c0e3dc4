// The data page in its sheet, ticking over the simulated drive on a pseudo-terminal that serves the
// shipped table of its kind and runs from its keypad on a clock the test moves.
#include "monitor/sheet/driveiomntpage.h"
#include "monitor/sheet/meterpage.h"
#include "monitorfixture.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resources.h"
#include "settings/settings.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>

namespace {

using sheettest::kLineStation;

// The same value as Elapse in model.ini, short enough for a test to wait through several ticks.
constexpr int kPeriod = 50;
// The I/O page reads the FWD terminal and Y1; the system page knows every item.
constexpr std::string_view kOtherPages =
    "[MIOMonitorItem]\r\nMIControls=1\r\nMOControls=1\r\nViewMI1=15.53\r\n"
    "ViewBitMI1=0\r\nFuncEnableTypeMI1=0\r\nCaptionMI1=FWD\r\n"
    "ViewMO1=15.15\r\nViewBitMO1=0\r\nFuncEnableTypeMO1=0\r\nCaptionMO1=Y1\r\n"
    "[SystemMonitor]\r\nNumOfFunc=33\r\n";

// Runs the real pages in a real sheet, unlike the scripted pages of the base fixture. The
// simulated drive takes its time from now_, which stands still until a test moves it, so the ramp
// does not depend on how fast the test runs.
class MeterPageTest : public monitortest::MonitorTest {
protected:
    MeterPageTest() {
        program_.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=model.ini\r\nIniFile1_ENG=fp.ini\r\n");
        // The first eight items belong to fixed slots and the combo boxes offer the rest, so
        // choice 0 is No9 and choice 1 is No10. No3 to No8 have no code. The stored 7 of the third
        // box would be item 15 of a table of ten.
        program_.write("model.ini", "[DataMonitor]\r\nElapse=50\r\nNumOfItem=10\r\n"
                                    "No1=15.09\r\nNo1_Name=Output frequency\r\nNo1_Unit=Hz\r\n"
                                    "No2=16.08\r\nNo2_Name=Motor speed\r\nNo2_Unit=r/min\r\nNo2_Format=1\r\n"
                                    "No9=15.61\r\nNo9_Name=Heat sink\r\nNo9_Unit=C\r\nNo9_Format=2\r\n"
                                    "No10=16.65\r\nNo10_Name=Startups\r\nNo10_Format=1\r\n"
                                    "CurSelectCmbItemMon2=1\r\nCurSelectCmbItemMon3=7\r\n" +
                                        std::string(kOtherPages));
        // The other model kind has nine items, which leaves one entry for its combo boxes.
        program_.write("fp.ini", "[DataMonitor]\r\nNumOfItem=9\r\nNo9=16.05\r\nNo9_Name=Current\r\n"
                                 "No9_Unit=A\r\n" +
                                     std::string(kOtherPages));
        serveShippedTable(3, "K4500.fpb");
        line_.bank().setClock([this] { return now_; });
        writeConnections({{1, 1, kLineStation, "A"}}, 1);
        // The indicator's phase is shared by the whole process. Without the reset, the image after
        // the first tick would depend on how many ticks earlier tests ran.
        CMeterPage::resetIndicatorPhase();
    }

    // The refresh that starts with the sheet must end before the data page is chosen, so that its
    // exchanges are not taken for ticks. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void open() {
        sheet_ = std::make_unique<CDriveMonitorPropSheet>();
        ASSERT_TRUE(sheet_->Open(&host_, kPeriod));
        host_.show();
        ASSERT_TRUE(pumpUntil([this] { return !sheet_->IsRefreshBusy(); }));
        ASSERT_TRUE(sheet_->SetActivePage(CDriveMonitorPropSheet::kDataPage));
    }
    CMeterPage& page() const {
        return static_cast<CMeterPage&>(*sheet_->page(CDriveMonitorPropSheet::kDataPage));
    }
    template <class T>
    T* control(int id) const {
        return platqt::findControl<T>(&page(), id);
    }
    QString value(int slot) const {
        return control<QLabel>(CMeterPage::slotIds()[static_cast<std::size_t>(slot)].value)->text();
    }
    // The lamp's state is visible only in its picture, so the images are compared.
    bool indicatorOn() const {
        return control<QLabel>(CMeterPage::kIndicatorId)->pixmap().toImage() ==
               platqt::loadBitmap(CMeterPage::kBitmapOn).toImage();
    }
    // Runs the loop until count more ticks have read the drive and been shown. The page reads six codes
    // (n03, two fixed items and three chosen ones; the others have no code): one request a tick.
    bool ticks(int count) {
        // The target is counted from the moment of the call. Requests alone would be too early,
        // since the request is counted before its answer is on the page; an armed timer shows that
        // the tick is finished.
        const std::size_t until = line_.requests() + static_cast<std::size_t>(count);
        return pumpUntil([this, until] { return line_.requests() >= until && page().timerArmed(); });
    }
    // Each tick flips the indicator, the first of the process to the off image.
    bool indicatorFollowsTheTicks() {
        // Starting shows the on image before any tick, so an even number of ticks means on and an
        // odd one off: one tick gives off, one and then two more give off again. This holds only
        // while each request on the line is a tick of this page.
        const std::size_t ticked = line_.requests() - ticksFrom_;
        return indicatorOn() == (ticked % 2 == 0);
    }

    std::chrono::steady_clock::time_point now_{};
    std::size_t ticksFrom_ = 0;
    // Declared before the sheet that is opened on it, so the sheet is destroyed first.
    QWidget host_;
    std::unique_ptr<CDriveMonitorPropSheet> sheet_;
};

TEST_F(MeterPageTest, ARunningDriveShowsRisingThenSteadyValuesOnSuccessiveTicks) {
    open();
    EXPECT_EQ(control<QLabel>(CMeterPage::slotIds()[0].title)->text(), "Output frequency");
    EXPECT_EQ(control<QLabel>(CMeterPage::slotIds()[8].unit)->text(), "C") << "chosen item 0";
    EXPECT_EQ(control<QComboBox>(CMeterPage::kComboIds[1])->currentText(), "Startups");
    EXPECT_EQ(value(10), "---") << "a choice beyond the table";
    line_.setWord(1, 20, 0); // Y1: running
    // The command alone moves nothing: with the clock standing still the output frequency stays
    // where it is until now_ advances.
    line_.bank().withDrive(kLineStation, [](drivesim::SimulatedDrive& drive) {
        drive.runModel().setCommand(drivesim::RunModel::Command::Forward, 30);
    });

    // Taken before the start, because the first read may begin as soon as the page is started and
    // would otherwise be missing from the count.
    ticksFrom_ = line_.requests();
    page().OnStartStop();
    EXPECT_TRUE(indicatorOn()) << "on at once";
    // The choices are locked while the page reads and are released again by the stop below.
    EXPECT_FALSE(control<QComboBox>(CMeterPage::kComboIds[0])->isEnabled());
    ASSERT_TRUE(ticks(1));
    EXPECT_TRUE(indicatorFollowsTheTicks());
    EXPECT_EQ(sheet_->statusText()->text(), "Connected");
    now_ += std::chrono::seconds(1);
    ASSERT_TRUE(ticks(2));
    EXPECT_TRUE(indicatorFollowsTheTicks());
    const double first = value(0).toDouble();
    now_ += std::chrono::seconds(1);
    ASSERT_TRUE(ticks(2));
    const double second = value(0).toDouble();
    EXPECT_GT(first, 0.0);
    EXPECT_GT(second, first) << "rising";
    // A four-pole motor turns at 120 * f / 4 = 30 * f r/min, so 10 Hz would be 300. The frequency
    // is shown to two decimals, and the tolerance covers that rounding multiplied by 30.
    EXPECT_NEAR(value(1).toDouble(), second * 30, 1.0) << "4 poles";
    // A minute is longer than the rest of the ramp, so the output has reached the commanded 30 Hz
    // and no longer changes on later ticks.
    now_ += std::chrono::seconds(60);
    ASSERT_TRUE(ticks(2));
    EXPECT_EQ(value(0), "   30.00");
    EXPECT_EQ(value(9), "    1.00") << "one startup";
    ASSERT_TRUE(ticks(2));
    EXPECT_EQ(value(0), "   30.00") << "steady";

    // The I/O page shows the terminals of the same drive while the data page ticks on.
    ASSERT_TRUE(sheet_->SetActivePage(0));
    // Row 0 is the first input and row 11 the first output of the I/O page.
    const auto lit = [this](int row) {
        const auto* lamp = platqt::findControl<QLabel>(
            sheet_->page(0), CDriveIOMntPage::rowIds()[static_cast<std::size_t>(row)].lamp);
        return lamp->pixmap().toImage() == platqt::loadBitmap(CDriveIOMntPage::kBitmapSet).toImage();
    };
    EXPECT_TRUE(pumpUntil([&lit] { return lit(0) && lit(11); })) << "FWD and Y1 running";
    // The I/O page has read over the same line in the meantime, so requests no longer equal ticks
    // and the indicator is not checked against them from here on.
    ASSERT_TRUE(ticks(2));
    ASSERT_TRUE(sheet_->SetActivePage(CDriveMonitorPropSheet::kDataPage));

    // The same call that started the page now stops it. It disarms the timer and resets the lamp
    // and the status, but leaves the values.
    page().OnStartStop();
    EXPECT_FALSE(page().timerArmed());
    EXPECT_FALSE(indicatorOn());
    EXPECT_TRUE(control<QComboBox>(CMeterPage::kComboIds[0])->isEnabled());
    EXPECT_EQ(sheet_->statusText()->text(), "Not checked");
    EXPECT_EQ(value(0), "   30.00") << "the last values stay";
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(MeterPageTest, ASilentDriveAsksRetryOrCancelAndAfterCancelIsNotRead) {
    line_.setTimeOut(linktest::kSilenceTimeOut);
    open();
    // The fault is set after open, so the sheet first finds the drive present and loses it only
    // when the page reads.
    line_.addFault(drivesim::FaultKind::NoAnswer);
    // The retry leads to a second unanswered read and so to a second box, which the cancel then
    // closes.
    boxes_.answer(platqt::IDRETRY);
    boxes_.answer(platqt::IDCANCEL);
    page().OnStartStop();
    // The answer reaches the sheet from the event loop, after the box is counted.
    ASSERT_TRUE(pumpUntil(
        [this] { return boxes_.count() >= 2 && sheet_->GetConnectionState(1) == 1 && page().timerArmed(); }));
    EXPECT_EQ(boxes_.last().style & platqt::MB_TYPEMASK, platqt::MB_RETRYCANCEL);
    EXPECT_EQ(sheet_->GetConnectionState(1), 1);
    const std::size_t requests = line_.requests();
    QEventLoop loop;
    // Five periods give the timer several chances to tick, and any read of the absent drive would
    // raise the request count.
    QTimer::singleShot(5 * kPeriod, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(line_.requests(), requests) << "an absent drive is not read";
    EXPECT_TRUE(page().timerArmed()) << "the ticks go on";
    EXPECT_EQ(sheet_->statusText()->text(), "No answer");
    // An absent drive leaves the slots blank, those without a code too, instead of showing dashes
    // or old values.
    for (int slot = 0; slot < 12; ++slot) {
        EXPECT_EQ(value(slot), "") << "slot " << slot << " is not live";
    }
    EXPECT_EQ(boxes_.count(), 2u);
}

TEST_F(MeterPageTest, ChoicesAreKeptPerKindAndWrittenWhenTheMonitorCloses) {
    open();
    page().OnSelChangeItem(0, 1);
    EXPECT_EQ(control<QLabel>(CMeterPage::slotIds()[8].unit)->text(), "");
    EXPECT_EQ(value(8), "    0.00");

    page().SetInverterType(2);
    EXPECT_EQ(control<QComboBox>(CMeterPage::kComboIds[0])->count(), 1) << "the new kind's items";
    EXPECT_EQ(control<QLabel>(CMeterPage::slotIds()[8].unit)->text(), "A");
    // Changing the kind loads that kind's stored choices. The choice of 1 made above was not
    // written yet, so the box returns to 0.
    page().SetInverterType(3);
    EXPECT_EQ(control<QComboBox>(CMeterPage::kComboIds[0])->currentIndex(), 0)
        << "a choice not yet written is the kind's stored one";
    page().OnSelChangeItem(0, 1);
    // Setting the kind already in use does not load again, so the unsaved choice survives.
    page().SetInverterType(3);
    EXPECT_EQ(control<QComboBox>(CMeterPage::kComboIds[0])->currentIndex(), 1) << "another drive of the kind";
    // Destroying the sheet writes the choices. The default of -1 in the reads below tells a
    // missing key from a stored 0.
    sheet_.reset();
    EXPECT_EQ(drovane::ReadModelIniInt("DataMonitor", "CurSelectCmbItemMon1", 3, -1), 1);
    EXPECT_EQ(drovane::ReadModelIniInt("DataMonitor", "CurSelectCmbItemMon1", 2, -1), -1)
        << "the other kind's choices are not written";
    // A new sheet starts from the file, so this index can only come from what the first one wrote.
    open();
    EXPECT_EQ(control<QComboBox>(CMeterPage::kComboIds[0])->currentIndex(), 1);
}

} // namespace
