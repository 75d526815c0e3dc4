// The boxes that a poll raises in the running program, with drives on a pseudo-terminal: the trace
// window's box about its drive and the main frame's alarm prompt hold back no other window, so that the
// trial run still stops another, running drive while they are open.
#include "drivesim/faultrule.h"
#include "ids/commandids.h"
#include "ids/resourceids.h"
#include "monitor/trial/trialrundlg.h"
#include "monitor/trial/trialview.h"
#include "platform/qt/controlid.h"
#include "screenclicks.h"
#include "testsupport/combopick.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/settings/tracetrigger.h"
#include "trace/view/rtmview.h"
#include "twodrivesfixture.h"
#include "ui/controls/togglebutton.h"

#include <chrono>
#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

namespace {

using apptest::clickOnScreen;
using apptest::TwoDrivesTest;

class PollBoxes : public TwoDrivesTest {
protected:
    PollBoxes()
        : TwoDrivesTest({"MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI", "MDL_FP_ENG.INI", "grpydim.csv"}) {}
    // The connection file with Fan and Pump in rows 1 and 2, in this order or the other.
    void listDrives(bool fanFirst) const {
        const std::string fan = fanFirst ? "1,1,6,0,0,Fan 1,0\r\n" : "2,1,6,0,0,Fan 2,0\r\n";
        const std::string pump = fanFirst ? "2,1,5,0,0,Pump 2,0\r\n" : "1,1,5,0,0,Pump 1,0\r\n";
        (void)program_.write("KORV.CST", "INV:FLAG:CONNECTED SETTING:0001,1,0,0,0\r\nTitle\r\n" +
                                             (fanFirst ? fan + pump : pump + fan));
    }

    // The trial run opened on its first row, and Pump chosen in its list as the user chooses it where that
    // row is Fan's.
    void openTrialRun() {
        line_.setWord(kGroupH, 30, 3); // Pump takes frequency and run command from the link
        ASSERT_TRUE(frame().OnCommand(drovane::kIdTrialRun));
        platqt::DocTemplate* kind = templateOf(".TRI");
        ASSERT_TRUE(kind != nullptr && kind->documents().size() == 1);
        trial_ = dynamic_cast<CTrialView*>(kind->documents().front()->views().front());
        ASSERT_NE(trial_, nullptr);
        CTrialRunDlg& dialog = *trial_->dialog();
        forward_ = platqt::findControl<ToggleButton>(&dialog, CTrialRunDlg::kIdForward);
        stop_ = platqt::findControl<ToggleButton>(&dialog, CTrialRunDlg::kIdStop);
        auto* drives = platqt::findControl<QComboBox>(&dialog, CTrialRunDlg::kIdStation);
        ASSERT_TRUE(forward_ != nullptr && stop_ != nullptr && drives != nullptr);
        ASSERT_TRUE(pumpUntil([&dialog] { return dialog.firstReadDone(); })) << "the first read";
        ASSERT_EQ(drives->count(), 2);
        if (dialog.station() != kPump) {
            ASSERT_TRUE(testsupport::pickWithMouse(*drives, 1));
        }
        ASSERT_TRUE(pumpUntil([this, &dialog] {
            return dialog.station() == kPump && dialog.firstReadDone() && forward_->isEnabled();
        })) << "Pump read";
    }
    // Pump run forward from the trial run, then STOP clicked there while a box of another window is
    // open: the stop reaches the drive.
    void runAndStopPump() {
        apptest::bringToFront(trial_);
        clickOnScreen(forward_);
        ASSERT_TRUE(pumpUntil([this] { return word(kGroupS, 6) == 1; })) << "Pump runs forward";
        clickOnScreen(stop_);
        EXPECT_TRUE(pumpUntil([this] { return word(kGroupS, 6) == 0; })) << "the stop reached Pump";
    }
    // OK or Yes pressed on the box on the screen.
    static void answer(QMessageBox* box, QMessageBox::StandardButton button) {
        QAbstractButton* pressed = box->button(button);
        ASSERT_NE(pressed, nullptr);
        QTest::mouseClick(pressed, Qt::LeftButton);
    }
    static std::string firstLine(const QMessageBox* box) {
        const std::string text = box->text().toStdString();
        return text.substr(0, text.find('\n'));
    }
    static std::vector<QMessageBox*> boxesOnScreen() { return testsupport::shownMessageBoxes(); }

    CTrialView* trial_ = nullptr;
    ToggleButton* forward_ = nullptr;
    ToggleButton* stop_ = nullptr;
};

// Fan 1 stops answering while the trace window reads it in real time: the trace ends with its boxes, one
// at a time over the trace window alone, with the trace's poll held until the last is answered.
TEST_F(PollBoxes, TheTrialRunStopsItsDriveWhileTheTraceWindowTellsOfAFailedRead) {
    listDrives(true); // the trace takes the first row
    start();
    openTrialRun();
    ASSERT_NE(newDocument(".WVF"), nullptr);
    auto* view = dynamic_cast<CRtmView*>(templateOf(".WVF")->documents().front()->views().front());
    ASSERT_NE(view, nullptr);
    // One analog channel on the first source of Fan 1's catalogue, as the source page sets it.
    drovane::TraceSettings& settings = drovane::traceContext().settings;
    const drovane::AnalogSourceRecords* records = view->GetAnalogCatalog(settings.nTypeIndex[0]);
    ASSERT_NE(records, nullptr);
    settings.nAnalogCount = 1;
    settings.nDigitalCount = 0;
    settings.nChannelKind.fill(0);
    settings.nChannelKind[0] = 1;
    settings.bySource[0] = 0;
    drovane::TraceTriggerBlock& block = drovane::traceContext().triggerBlock;
    drovane::triggerblock::setAnalogSource(block, 0,
                                           static_cast<std::uint8_t>(view->scope().GetFncKind(records, 0)),
                                           static_cast<std::uint8_t>(view->scope().GetFncNo(records, 0)));
    drovane::triggerblock::applyComposition(block, 1, 0);
    auto* startButton = platqt::findControl<QPushButton>(view, drovane::kIdcTraceStartStop);
    boxes_.answer(platqt::IDYES); // the drive access the trace asks for beside the trial run
    QTest::mouseClick(startButton, Qt::LeftButton);
    ASSERT_TRUE(view->session().polling()) << (boxes_.count() > 1 ? boxes_.last().text : std::string());
    ASSERT_TRUE(pumpUntil([] { return drovane::traceContext().areas.sampleCount() > 0; })) << "samples come";

    {
        const testsupport::RealMessageBoxes onTheScreen;
        const apptest::ProgramModalBoxesFail notModal;
        drivesim::FaultRule silent;
        silent.station = kFan;
        line_.bank().addFault(silent); // Fan 1 goes silent
        ASSERT_TRUE(pumpUntil([] { return !boxesOnScreen().empty(); }));
        EXPECT_EQ(firstLine(boxesOnScreen().front()), "Trace: No. 1[  6] Fan 1");
        EXPECT_TRUE(view->session().pollHeld());

        runAndStopPump();
        pump(std::chrono::milliseconds(500));
        EXPECT_EQ(boxesOnScreen().size(), 1U) << "the trace window asks no second box over its first";
        EXPECT_TRUE(view->session().pollHeld());

        // The texts that came with the end follow one another; the poll is free with the last answer.
        int answered = 0;
        while (view->boxes().asking() && answered < 5) {
            ASSERT_TRUE(pumpUntil([] { return boxesOnScreen().size() == 1; }));
            answer(boxesOnScreen().front(), QMessageBox::Ok);
            ++answered;
        }
        EXPECT_GE(answered, 2) << "the failed read's text and the trace's end";
        EXPECT_FALSE(view->boxes().asking());
        EXPECT_FALSE(view->session().pollHeld());
    }

    // Fan 1 answers again: the next start polls it.
    line_.bank().clearFaults();
    boxes_.answer(platqt::IDYES);
    QTest::mouseClick(startButton, Qt::LeftButton);
    EXPECT_TRUE(view->session().polling());
    QTest::mouseClick(startButton, Qt::LeftButton);
}

// Fan 2 reports an alarm: the main frame's prompt stands while the trial run runs Pump 1 and stops it,
// and its Yes then opens the drive monitor.
TEST_F(PollBoxes, TheTrialRunStopsItsDriveWhileTheAlarmPromptIsOpen) {
    listDrives(false);
    setIni("Connect", "ConnectionCheck", "1");
    start();
    line_.bank().withDrive(kFan, [](drivesim::SimulatedDrive& d) { d.setAlarm(true); });
    poll();
    poll();
    ASSERT_EQ(frame().m_nPollIndex, 1);

    const testsupport::RealMessageBoxes onTheScreen;
    const apptest::ProgramModalBoxesFail notModal;
    openTrialRun(); // the alarm blink comes meanwhile
    ASSERT_TRUE(pumpUntil([] { return !boxesOnScreen().empty(); }));
    QMessageBox* prompt = boxesOnScreen().front();
    EXPECT_EQ(prompt->text().toStdString(),
              "The drive of connection No.2 reports an alarm.\nOpen the drive monitor?");

    runAndStopPump();
    ASSERT_EQ(boxesOnScreen().size(), 1U);
    ASSERT_EQ(boxesOnScreen().front(), prompt) << "the prompt is open still";
    answer(prompt, QMessageBox::Yes);
    EXPECT_TRUE(pumpUntil([] { return templateOf(".MN2")->hasOpenDocument(); }));
}

} // namespace
