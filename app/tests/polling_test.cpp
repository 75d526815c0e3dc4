// Connection polling of the main frame against simulated drives on a pseudo-terminal, through Kestrom and
// the link library: the round robin over the used rows, the states and texts, the alarm prompt and blink,
// and pausing.
#include "drivesim/builtintables.h"
#include "framework/appglobals.h"
#include "linktest/drive_line.h"
#include "mainframefixture.h"
#include "screenclicks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <string>
#include <vector>

namespace {

using apptest::MainFrameTest;
using linktest::DriveLine;
using linktest::Line;

constexpr int kPresentStation = linktest::kLineStation;
constexpr int kAbsentStation = 9;
constexpr int kBusyStation = 6;

class Polling : public MainFrameTest {
protected:
    Polling() {
        line_.bank().addDrive(kBusyStation, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
        line_.bank().withDrive(kBusyStation, [](drivesim::SimulatedDrive& d) { d.setBusy(true); });
        setIni("Connect", "ConnectionCheck", "1");
    }

    void setAlarm(bool alarm) {
        line_.bank().withDrive(kPresentStation, [alarm](drivesim::SimulatedDrive& d) { d.setAlarm(alarm); });
    }

    // Polls once and returns the row index the poll found, -1 none.
    int pollRow() {
        poll();
        for (int i = 0; i < drovane::kConnectionRowCount; ++i) {
            if (frame().m_bEntryValid[static_cast<std::size_t>(i)] != 0) {
                return i;
            }
        }
        return -1;
    }

    std::string connectionText() {
        frame().UpdateConnectionStatus();
        return frame().paneText(2);
    }

    void blink() { frame().OnTimer(CMainFrame::IDT_ALARM_BLINK); }
    // The prompt opened by a blink is answered from the event loop, without a blink of the timer.
    static void answerPrompt() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    DriveLine line_{Line::PseudoTerminal, program_};
};

TEST_F(Polling, ProbesTheUsedRowsInTurnAndShowsTheirStates) {
    line_.setTimeOut(linktest::kSilenceTimeOut); // one station is silent
    writeConnections({{3, 1, kPresentStation},
                      {5, 0, kPresentStation},
                      {7, 1, kAbsentStation},
                      {9, 1, kBusyStation},
                      {12, 1, 0}});
    start();
    struct Tick {
        int row; // index found, -1 none
        const char* text;
    };
    const Tick ticks[] = {
        {2, "No.3: Connected"},        {6, "No.7: No answer"}, {8, "No.9: Connected, busy"},
        {-1, "No.9: Connected, busy"}, {2, "No.3: Connected"}, {6, "No.7: No answer"},
    };
    for (const Tick& t : ticks) {
        EXPECT_EQ(pollRow(), t.row);
        EXPECT_EQ(connectionText(), t.text);
    }
    const auto& state = frame().m_nEntryState;
    EXPECT_EQ(state[4], drovane::kEntryUnchecked) << "a disabled row";
    EXPECT_EQ(state[11], drovane::kEntryUnchecked) << "a row without station";
    EXPECT_EQ(frame().m_nPollStation, kAbsentStation);
}

TEST_F(Polling, WithCheckingOffWalksTheRowsWithoutProbing) {
    setIni("Connect", "ConnectionCheck", "0");
    writeConnections({{3, 1, kPresentStation}, {7, 1, kAbsentStation}});
    start();
    const std::size_t before = line_.requests();
    EXPECT_EQ(pollRow(), 2);
    EXPECT_EQ(connectionText(), "No.3: Not checked");
    EXPECT_EQ(pollRow(), 6);
    EXPECT_EQ(connectionText(), "No.7: Not checked");
    EXPECT_EQ(line_.requests(), before);
}

TEST_F(Polling, WithoutUsedRowsOrConnectionFileNothingIsProbed) {
    start();
    EXPECT_EQ(pollRow(), -1); // no file
    EXPECT_EQ(pollRow(), -1);
    writeConnections({{1, 0, kPresentStation}});
    EXPECT_EQ(pollRow(), -1);
    EXPECT_EQ(connectionText(), "No.1: Not checked");
    EXPECT_EQ(line_.requests(), 0u);
}

TEST_F(Polling, AConnectionFileThatCannotBeReadNamesNoRow) {
    const std::string unreadable = "The connection list could not be read.";
    const std::string damaged("\x9c\x03\xf1\x00\x7e\xd2\x41\x18\xee\x5a\x00\xb7\x0d\x0a\x93\x2c", 16);
    (void)program_.write("KORV.CST", damaged);
    start();
    EXPECT_EQ(frame().paneText(2), unreadable) << "before the first poll";
    frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
    const auto labels = frame().statusBar()->findChildren<QLabel*>();
    const auto found = std::find_if(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->text().toStdString() == unreadable;
    });
    ASSERT_NE(found, labels.end());
    const QLabel* pane = *found;
    EXPECT_GE(pane->width(), pane->sizeHint().width()) << "the whole text is shown";
    EXPECT_EQ(pollRow(), -1);
    EXPECT_EQ(connectionText(), unreadable);

    writeConnections({{3, 1, kPresentStation}});
    EXPECT_EQ(pollRow(), 2);
    EXPECT_EQ(connectionText(), "No.3: Connected");

    std::filesystem::remove(program_ / "KORV.CST");
    EXPECT_EQ(pollRow(), -1);
    EXPECT_EQ(connectionText(), unreadable);
    EXPECT_EQ(frame().m_nEntryState[2], drovane::kEntryAnswered) << "the states stay as they were";
    writeConnections({{3, 1, kPresentStation}});
    EXPECT_EQ(pollRow(), -1) << "the scan goes on after row 3";
    EXPECT_EQ(connectionText(), "No.3: Connected");
}

TEST_F(Polling, PromptsOncePerRisingAlarmAndBlinksTheAlarmPane) {
    giveMonitorItems();
    writeConnections({{3, 1, kPresentStation}});
    start();
    setAlarm(true);
    EXPECT_EQ(pollRow(), 2);
    boxes_.answer(platqt::IDNO);
    blink();
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, "The drive of connection No.3 reports an alarm.\nOpen the drive monitor?");
    EXPECT_EQ(frame().paneText(1), "Alarm on No.3");
    blink();
    EXPECT_EQ(frame().paneText(1), "");
    blink();
    EXPECT_EQ(frame().paneText(1), "Alarm on No.3");
    EXPECT_EQ(boxes_.count(), 1u) << "the alarm goes on: no second prompt";

    // An empty poll leaves no row valid: the pane empties.
    writeConnections({{3, 0, kPresentStation}});
    EXPECT_EQ(pollRow(), -1);
    blink();
    EXPECT_EQ(frame().paneText(1), "");

    // The alarm clears and comes back: a new prompt; Yes opens the monitor, which the next prompt names.
    // With one used row every other poll finds nothing.
    writeConnections({{3, 1, kPresentStation}});
    setAlarm(false);
    EXPECT_EQ(pollRow(), 2);
    blink();
    setAlarm(true);
    EXPECT_EQ(pollRow(), -1);
    EXPECT_EQ(pollRow(), 2);
    boxes_.answer(platqt::IDYES);
    blink();
    EXPECT_EQ(boxes_.count(), 2u);
    answerPrompt();
    EXPECT_TRUE(templateOf(".MN2")->hasOpenDocument());
    setAlarm(false);
    EXPECT_EQ(pollRow(), -1);
    EXPECT_EQ(pollRow(), 2);
    blink();
    setAlarm(true);
    EXPECT_EQ(pollRow(), -1);
    EXPECT_EQ(pollRow(), 2);
    blink();
    ASSERT_EQ(boxes_.count(), 3u);
    EXPECT_EQ(boxes_.last().text, "The drive of connection No.3 reports an alarm.");
}

// The prompt stands while polling goes on: the same drive's alarm, cleared and risen again meanwhile,
// asks nothing more; another drive's alarm waits for the answer.
TEST_F(Polling, OneAlarmPromptAtATimeAndNoSecondAboutTheSameDrive) {
    writeConnections({{3, 1, kPresentStation}, {9, 1, kBusyStation}});
    start();
    const testsupport::RealMessageBoxes onTheScreen;
    const apptest::ProgramModalBoxesFail notModal;
    const auto shownTexts = [] {
        std::vector<std::string> texts;
        for (const QMessageBox* box : testsupport::shownMessageBoxes()) {
            texts.push_back(box->text().toStdString());
        }
        return texts;
    };
    const std::string rowThree = "The drive of connection No.3 reports an alarm.\nOpen the drive monitor?";
    setAlarm(true);
    EXPECT_EQ(pollRow(), 2);
    blink();
    ASSERT_EQ(shownTexts(), std::vector<std::string>{rowThree});

    setAlarm(false);
    EXPECT_EQ(pollRow(), 8);
    EXPECT_EQ(pollRow(), -1);
    EXPECT_EQ(pollRow(), 2);
    blink();
    setAlarm(true);
    EXPECT_EQ(pollRow(), 8);
    EXPECT_EQ(pollRow(), -1);
    EXPECT_EQ(pollRow(), 2);
    blink();
    EXPECT_EQ(shownTexts(), std::vector<std::string>{rowThree}) << "the alarm rose again: no second prompt";

    line_.bank().withDrive(kBusyStation, [](drivesim::SimulatedDrive& d) { d.setAlarm(true); });
    EXPECT_EQ(pollRow(), 8);
    blink();
    EXPECT_EQ(shownTexts(), std::vector<std::string>{rowThree}) << "the other drive's prompt waits";

    QTest::mouseClick(testsupport::shownMessageBoxes().front()->button(QMessageBox::No), Qt::LeftButton);
    ASSERT_EQ(shownTexts(), std::vector<std::string>{"The drive of connection No.9 reports an alarm.\n"
                                                     "Open the drive monitor?"});
    QTest::mouseClick(testsupport::shownMessageBoxes().front()->button(QMessageBox::No), Qt::LeftButton);
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_FALSE(templateOf(".MN2")->hasOpenDocument());
}

TEST_F(Polling, PauseKeepsEveryProbeAwayUntilResumed) {
    writeConnections({{3, 1, kPresentStation}});
    setIni("Connect", "C_CheckInterval", "10");
    start();
    poll();
    EXPECT_FALSE(frame().PausePolling(true));
    const std::size_t paused = line_.requests();
    pump(std::chrono::milliseconds(200));
    EXPECT_EQ(line_.requests(), paused);
    EXPECT_TRUE(frame().PausePolling(false));
    pumpUntil([&] { return line_.requests() > paused; });
    EXPECT_GT(line_.requests(), paused);
}

// The close comes while a probe is under way; from then on no probe reaches the line.
TEST_F(Polling, ClosingStopsPolling) {
    // The drive takes every request and answers none, so that the line counts each probe and a probe
    // lasts a whole time-out.
    line_.setTimeOut(linktest::kSilenceTimeOut);
    line_.addFault(drivesim::FaultKind::NoAnswer);
    writeConnections({{7, 1, kPresentStation}});
    setIni("Connect", "C_CheckInterval", "1");
    start();
    ASSERT_TRUE(pumpUntil([&] { return line_.requests() > 0; })) << "no probe reached the line";
    ASSERT_TRUE(frame().close());
    const std::size_t closed = line_.requests();
    pump(std::chrono::milliseconds(300)); // several probes' time: none may come
    EXPECT_EQ(line_.requests(), closed);
}

// A poll still reading the connection file when the window closes holds no probe for the close to wait
// on: the close waits for the poll itself, whose result has been posted when the close returns. The file
// ends in a long blank line, which the reading passes over, so that the reading outlasts the rest of the
// close.
TEST_F(Polling, ClosingWaitsForAPollThatHasNotProbedYet) {
    writeConnections({{7, 1, kPresentStation}});
    {
        std::ofstream tail(program_ / "KORV.CST", std::ios::binary | std::ios::app);
        tail << std::string(std::size_t{64} << 20U, ' ');
    }
    start();
    bool applied = false;
    const auto done = QObject::connect(&frame(), &CMainFrame::pollApplied, [&applied] { applied = true; });
    frame().OnTimer(CMainFrame::IDT_CONNECTION_POLL);
    ASSERT_TRUE(frame().close());
    EXPECT_FALSE(frame().pollRunning());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QObject::disconnect(done);
    EXPECT_TRUE(applied) << "the poll's result is posted before the close returns";
}

} // namespace
