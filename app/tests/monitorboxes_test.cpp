// The boxes of the monitor windows in the running program, with drives on a pseudo-terminal: a box about
// one drive holds back its own window only, so that the trial run still stops another, running drive.
#include "drivesim/faultrule.h"
#include "ids/commandids.h"
#include "monitor/multi/multimonitordlg.h"
#include "monitor/multi/multimonitorview.h"
#include "monitor/trial/trialrundlg.h"
#include "monitor/trial/trialview.h"
#include "platform/qt/controlid.h"
#include "screenclicks.h"
#include "twodrivesfixture.h"
#include "ui/controls/togglebutton.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>

namespace {

using apptest::TwoDrivesTest;

// Runs the trial run and the multi-drive monitor side by side on one simulated line with two
// drives. The trial run first sets Pump 1 going, then the monitor completes a pass, and only then
// does Fan 2 fall silent, so the box comes from a monitor that was already reading. While that box
// is open, the stop button is clicked and the drive's own data shows whether the command arrived.
class MonitorBoxes : public TwoDrivesTest {
protected:
    // Both rows are enabled: Pump 1 at station 5 and Fan 2 at station 6, the number that the box
    // text later shows in brackets.
    MonitorBoxes() : TwoDrivesTest({"MDL_STD.INI", "MDL_STD_ENG.INI"}) {
        (void)program_.write("KORV.CST", "INV:FLAG:CONNECTED SETTING:0001,1,0,0,0\r\nTitle\r\n"
                                         "1,1,5,0,0,Pump 1,0\r\n2,1,6,0,0,Fan 2,0\r\n");
    }

    // Gives null when there is not exactly one document, or when its first view is of another
    // class, so callers must check the result.
    template <class View>
    View* opened(unsigned command, std::string_view ext) {
        EXPECT_TRUE(frame().OnCommand(command));
        platqt::DocTemplate* kind = templateOf(ext);
        if (kind == nullptr || kind->documents().size() != 1) {
            ADD_FAILURE() << "no window " << ext;
            return nullptr;
        }
        return dynamic_cast<View*>(kind->documents().front()->views().front());
    }
};

TEST_F(MonitorBoxes, TheTrialRunStopsItsDriveWhileTheMultiDriveMonitorAsksAboutAnother) {
    start();
    line_.setWord(kGroupH, 30, 3); // Pump 1 takes frequency and run command from the link
    auto* trial = opened<CTrialView>(drovane::kIdTrialRun, ".TRI");
    ASSERT_NE(trial, nullptr);
    CTrialRunDlg& dialog = *trial->dialog();
    auto* forward = platqt::findControl<ToggleButton>(&dialog, CTrialRunDlg::kIdForward);
    auto* stop = platqt::findControl<ToggleButton>(&dialog, CTrialRunDlg::kIdStop);
    ASSERT_TRUE(pumpUntil([forward] { return forward->isEnabled(); })) << "the first read";
    apptest::clickOnScreen(forward);
    ASSERT_TRUE(pumpUntil([this] { return word(kGroupS, 6) == 1; })) << "Pump 1 runs forward";

    auto* multi = opened<CMultiMonitorView>(drovane::kIdMultiMonitor, ".MUL");
    ASSERT_NE(multi, nullptr);
    ASSERT_TRUE(pumpUntil([multi] { return multi->dialog()->passes() >= 1; }));
    // Has to exist before the fault is added, since the test needs a box that stays open on the
    // screen.
    const testsupport::RealMessageBoxes onTheScreen;
    drivesim::FaultRule silent;
    // The rule names only Fan 2's station, so Pump 1 goes on answering.
    silent.station = kFan;
    line_.bank().addFault(silent); // Fan 2 goes silent
    ASSERT_TRUE(pumpUntil([] { return !testsupport::shownMessageBoxes().empty(); }));
    const QMessageBox* box = testsupport::shownMessageBoxes().front();
    EXPECT_EQ(box->text().toStdString(),
              "Multi-Drive Monitor: No. 2[  6] Fan 2\nA part of the inverter's data could not be read.");

    // The monitor opened later and may cover the trial run's buttons.
    apptest::bringToFront(trial);
    apptest::clickOnScreen(stop);
    EXPECT_TRUE(pumpUntil([this] { return word(kGroupS, 6) == 0; })) << "the stop reached Pump 1";
    EXPECT_FALSE(forward->value());
    // Counted with the box open and compared after 2.5 seconds of event handling; an equal number
    // means that no pass was completed meanwhile.
    const int passes = multi->dialog()->passes();
    pump(std::chrono::milliseconds(2500));
    EXPECT_EQ(multi->dialog()->passes(), passes) << "the monitor holds its reading while it asks";
    EXPECT_EQ(testsupport::shownMessageBoxes().size(), 1u) << "and asks no second box";
}

} // namespace
