// The drive monitor in the running program: opened from the menu and from the main frame's alarm prompt,
// it lists the drives of the connection file and probes them on its own worker.
#include "drivesim/builtintables.h"
#include "framework/appglobals.h"
#include "ids/commandids.h"
#include "linktest/drive_line.h"
#include "mainframefixture.h"
#include "monitor/sheet/drivebreakdownmntpage.h"
#include "monitor/sheet/drivesystemmntpage.h"
#include "monitor/sheet/meterpage.h"
#include "monitor/sheet/monitor2view.h"
#include "platform/qt/controlid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <vector>

namespace {

using apptest::MainFrameTest;

constexpr int kStation = linktest::kLineStation;

class DriveMonitor : public MainFrameTest {
protected:
    CMonitor2View* openedMonitor() {
        platqt::DocTemplate* monitor = templateOf(".MN2");
        if (monitor == nullptr || monitor->documents().size() != 1) {
            ADD_FAILURE() << "no drive monitor open";
            return nullptr;
        }
        const platqt::Document* document = monitor->documents().front();
        auto* view = dynamic_cast<CMonitor2View*>(document->views().front());
        EXPECT_EQ(document->GetTitle(), "Monitor");
        if (view != nullptr && view->sheet() != nullptr) {
            pumpUntil([view] { return !view->sheet()->IsRefreshBusy(); });
        }
        return view;
    }

    void expectListsRow3(const CMonitor2View& view) {
        CDriveMonitorPropSheet& sheet = *view.sheet();
        ASSERT_EQ(sheet.connectionCombo()->count(), 1);
        EXPECT_EQ(sheet.connectionCombo()->itemText(0), "No. 3[  5] Drive 3");
        EXPECT_EQ(sheet.GetConnectionNo(), 3);
        EXPECT_EQ(sheet.GetConnectionState(3), 2) << "probed present";
        EXPECT_FALSE(sheet.IsRefreshBusy());
    }

    linktest::DriveLine line_{linktest::Line::PseudoTerminal, program_};
};

TEST_F(DriveMonitor, OpensFromTheMenu) {
    giveMonitorItems();
    writeConnections({{1, 0, 9}, {3, 1, kStation}}, 3);
    start();
    ASSERT_TRUE(frame().OnCommand(drovane::kIdNewMonitor));
    CMonitor2View* view = openedMonitor();
    ASSERT_NE(view, nullptr);
    expectListsRow3(*view);
}

TEST_F(DriveMonitor, ARisingAlarmOpensItThroughThePrompt) {
    giveMonitorItems();
    setIni("Connect", "ConnectionCheck", "1");
    writeConnections({{3, 1, kStation}}, 3);
    start();
    line_.bank().withDrive(kStation, [](drivesim::SimulatedDrive& d) { d.setAlarm(true); });
    poll();
    boxes_.answer(platqt::IDYES);
    frame().OnTimer(CMainFrame::IDT_ALARM_BLINK);
    ASSERT_EQ(boxes_.count(), 1u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // the answer comes from the event loop
    CMonitor2View* view = openedMonitor();
    ASSERT_NE(view, nullptr);
    expectListsRow3(*view);
}

// A fresh build: the shipped files, whose connection file lists station 256. Every page reads the simulated
// drive, which took the kind-3 table file at start-up, and no box asks Retry or Cancel.
TEST_F(DriveMonitor, TheShippedFilesShowStation256OnEveryPage) {
    for (const char* name : {"KORV.CST", "MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI", "MDL_FP_ENG.INI",
                             "FP_GROUP.INI", "K4500.fpb"}) {
        program_.copyShipped(name);
    }
    start();
    ASSERT_TRUE(frame().OnCommand(drovane::kIdNewMonitor));
    CMonitor2View* view = openedMonitor();
    ASSERT_NE(view, nullptr);
    CDriveMonitorPropSheet& sheet = *view->sheet();
    ASSERT_EQ(sheet.GetStationAddress(sheet.GetConnectionNo()), 256);
    for (int page : {0, 2, 3, CDriveMonitorPropSheet::kDataPage}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(pumpUntil([&sheet] { return !sheet.IsRefreshBusy(); }));
        ASSERT_TRUE(sheet.SetActivePage(page));
        if (page == CDriveMonitorPropSheet::kDataPage) {
            platqt::findControl<QPushButton>(sheet.page(page), CMeterPage::kStartStopId)->click();
        }
        sheet.statusText()->setText(QStringLiteral("?"));
        EXPECT_TRUE(pumpUntil([&sheet] { return sheet.statusText()->text() == "Connected"; }))
            << sheet.statusText()->text().toStdString();
    }
    EXPECT_EQ(boxes_.count(), 0u);
}

// The trial run's command marks every row of the connection file present, asking no drive: a monitor
// showing a K4200 keeps the kind its own probe measured, and its pages the K4200's tables.
TEST_F(DriveMonitor, OpeningTheTrialRunBesideAK4200KeepsItsTables) {
    constexpr int kK4200 = 7;
    giveMonitorItems();
    line_.bank().addDrive(kK4200, drivesim::SimulatedDrive(2, drivesim::builtinTable(2)));
    writeConnections({{2, 1, kK4200}}, 2);
    start();
    ASSERT_TRUE(frame().OnCommand(drovane::kIdNewMonitor));
    CMonitor2View* view = openedMonitor();
    ASSERT_NE(view, nullptr);
    CDriveMonitorPropSheet& sheet = *view->sheet();
    const auto kinds = [&sheet] {
        return std::vector<int>{static_cast<const CDriveSystemMntPage*>(sheet.page(2))->data().modelKind(),
                                static_cast<const CDriveBreakDownMntPage*>(sheet.page(3))->data().modelKind(),
                                static_cast<const CMeterPage*>(sheet.page(CDriveMonitorPropSheet::kDataPage))
                                    ->data()
                                    .settings()
                                    .modelKind};
    };
    ASSERT_EQ(kinds(), (std::vector<int>{2, 2, 2})) << "the K4200 as probed";

    ASSERT_TRUE(frame().OnCommand(drovane::kIdTrialRun));
    ASSERT_EQ(templateOf(".TRI")->documents().size(), 1u);
    for (int tick = 0; tick < 2; ++tick) {
        sheet.statusText()->setText(QStringLiteral("?"));
        ASSERT_TRUE(pumpUntil([&sheet] { return sheet.statusText()->text() == "Connected"; }))
            << sheet.statusText()->text().toStdString();
    }
    EXPECT_EQ(kinds(), (std::vector<int>{2, 2, 2})) << "not K4500's tables";
}

} // namespace
