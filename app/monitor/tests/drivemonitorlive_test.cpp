// The drive monitor with its own four pages over drives on a pseudo-terminal, with the shipped settings:
// what its pages show of a drive that stops answering, of another drive chosen, and of a drive found
// present again. The user clicks the tabs, the Start button and the drive list.
#include "drivesim/faultrule.h"
#include "monitor/sheet/drivebreakdownmntpage.h"
#include "monitor/sheet/driveiomntpage.h"
#include "monitor/sheet/drivesystemmntpage.h"
#include "monitor/sheet/meterpage.h"
#include "monitorfixture.h"
#include "platform/qt/controlid.h"
#include "platform/qt/grid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resources.h"
#include "testsupport/combopick.h"

#include <chrono>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <string>
#include <vector>

namespace {

using sheettest::kLineStation;

constexpr int kPeriod = 50;
constexpr int kIoPage = 0;
constexpr int kSystemPage = 2;
constexpr int kAlarmPage = 3;
constexpr int kUnserved = 9;

class LiveMonitor : public monitortest::MonitorTest {
protected:
    LiveMonitor() {
        for (const char* name : {"TevraINV.ini", "MDL_STD_ENG.INI", "MDL_STD.INI"}) {
            program_.copyShipped(name);
        }
        serveShippedTable(3, "K4500.fpb");
        // Every test here reads a live drive beside a silent one: the floor of the link would let a loaded
        // machine read the live drive as silent, the long time-out would keep each silence past the waits.
        line_.setTimeOut(linktest::kSilenceTimeOut);
        line_.bank().withDrive(kLineStation, [](drivesim::SimulatedDrive& drive) {
            drive.linkCommands().trip(drive, 12); // FrE
            drive.linkCommands().trip(drive, 5);  // EF
            drive.runModel().setInputs(0b101);    // X1, X3
        });
        writeConnections({{1, 1, kLineStation, "Pump"}, {3, 1, kUnserved, "Mixer"}}, 1);
    }

    void open() {
        sheet_ = std::make_unique<CDriveMonitorPropSheet>();
        ASSERT_TRUE(sheet_->Open(&host_, kPeriod));
        host_.show();
        ASSERT_TRUE(pumpUntil([this] { return !sheet_->IsRefreshBusy(); }));
    }
    // The user clicks the page's tab.
    void showPage(int page) {
        QTabBar* tabs = sheet_->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        ASSERT_EQ(sheet_->GetActiveIndex(), page);
    }
    // The user clicks the drive's entry in the list's pop-up.
    void choose(int index) { ASSERT_TRUE(testsupport::pickWithMouse(*sheet_->connectionCombo(), index)); }
    QString status() const { return sheet_->statusText()->text(); }
    bool connectedWith(int page) {
        return pumpUntil([this, page] { return status() == "Connected" && !live(page).empty(); });
    }

    template <class T>
    T* control(int page, int id) const {
        return platqt::findControl<T>(sheet_->page(page), id);
    }
    // What a page shows of the drive as it is: lit lamps and assignments, values, alarms.
    std::vector<std::string> live(int page) const {
        std::vector<std::string> shown;
        const auto text = [&shown](const char* what, const QString& value) {
            if (!value.trimmed().isEmpty()) {
                shown.push_back(std::string(what) + " " + value.toStdString());
            }
        };
        switch (page) {
        case kIoPage: {
            const QImage lit = platqt::loadBitmap(CDriveIOMntPage::kBitmapSet).toImage();
            for (const CDriveIOMntPage::RowIds& ids : CDriveIOMntPage::rowIds()) {
                const auto* lamp = control<QLabel>(page, ids.lamp);
                if (lamp != nullptr && lamp->isVisible() && lamp->pixmap().toImage() == lit) {
                    shown.push_back("lamp " + control<QLabel>(page, ids.caption)->text().toStdString());
                }
                if (const auto* name = control<QLineEdit>(page, ids.name)) {
                    text("assignment", name->text());
                }
            }
            break;
        }
        case CDriveMonitorPropSheet::kDataPage:
            for (const CMeterPage::SlotIds& ids : CMeterPage::slotIds()) {
                if (const auto* value = control<QLabel>(page, ids.value)) {
                    text("value", value->text());
                }
            }
            break;
        case kSystemPage:
            for (const CDriveSystemMntPage::ItemIds& ids : CDriveSystemMntPage::itemIds()) {
                if (const auto* value = control<QLabel>(page, ids.value)) {
                    text("system", value->text());
                }
            }
            break;
        case kAlarmPage: {
            for (int i = 0; i < 5; ++i) {
                if (const auto* box = control<QLabel>(page, CDriveBreakDownMntPage::kCurrentBoxId + i)) {
                    text("alarm", box->text());
                }
            }
            for (int i = 0; i < 10; ++i) {
                if (const auto* box = control<QLabel>(page, CDriveBreakDownMntPage::kHistoryBoxId + i)) {
                    text("history", box->text());
                }
            }
            if (const auto* count = control<QLineEdit>(page, CDriveBreakDownMntPage::kCountBoxId)) {
                text("count", count->text());
            }
            if (const auto* grid = control<platqt::Grid>(page, CDriveBreakDownMntPage::kGridId)) {
                for (int row = 1; row < grid->rows(); ++row) {
                    text("alarm data", QString::fromStdString(grid->textMatrix(row, 2)));
                }
            }
            break;
        }
        default:
            break;
        }
        return shown;
    }
    std::vector<std::string> liveOnAnyPage() const {
        std::vector<std::string> shown;
        for (int page = 0; page < CDriveMonitorPropSheet::kPageCount; ++page) {
            const std::vector<std::string> more = live(page);
            shown.insert(shown.end(), more.begin(), more.end());
        }
        return shown;
    }

    QWidget host_;
    std::unique_ptr<CDriveMonitorPropSheet> sheet_;
};

// While the box about a drive that stopped answering is open, no page goes on showing it as live; after
// Cancel and the drive's return, choosing it again reads it again.
TEST_F(LiveMonitor, FromTheFailedReadOnNoPageShowsTheDriveLive) {
    open();
    for (const int page : {kIoPage, kSystemPage, kAlarmPage, CDriveMonitorPropSheet::kDataPage}) {
        SCOPED_TRACE(page);
        showPage(page);
        if (page == CDriveMonitorPropSheet::kDataPage) {
            QTest::mouseClick(control<QPushButton>(page, CMeterPage::kStartStopId), Qt::LeftButton);
        }
        ASSERT_TRUE(connectedWith(page)) << status().toStdString();

        QString statusInBox;
        std::vector<std::string> liveInBox{"no box"};
        const std::size_t boxes = boxes_.count();
        platqt::MessageBoxHandler answerer;
        answerer = platqt::setMessageBoxHandler([&](const platqt::MessageBoxRequest& box) {
            if (boxes_.count() == boxes) {
                statusInBox = status();
                liveInBox = liveOnAnyPage();
            }
            return answerer(box);
        });
        boxes_.answer(platqt::IDCANCEL);
        line_.addFault(drivesim::FaultKind::NoAnswer);
        ASSERT_TRUE(pumpUntil([this, boxes] { return boxes_.count() > boxes; }));
        (void)platqt::setMessageBoxHandler(answerer);
        EXPECT_EQ(statusInBox, "No answer");
        EXPECT_EQ(liveInBox, std::vector<std::string>{});
        ASSERT_TRUE(pumpUntil([this] { return sheet_->GetConnectionState(1) == 1; }));
        EXPECT_EQ(status(), "No answer");

        line_.bank().clearFaults();
        choose(0);
        ASSERT_TRUE(connectedWith(page)) << status().toStdString();
        if (page == CDriveMonitorPropSheet::kDataPage) {
            QTest::mouseClick(control<QPushButton>(page, CMeterPage::kStartStopId), Qt::LeftButton);
        }
    }
}

// Another drive chosen, which never answered: no page shows anything of the drive before it.
TEST_F(LiveMonitor, ADriveNeverReadShowsNoneOfTheDriveBefore) {
    open();
    for (const int page : {kIoPage, kSystemPage, kAlarmPage}) {
        showPage(page);
        ASSERT_TRUE(connectedWith(page)) << page;
    }
    EXPECT_NE(live(kAlarmPage), std::vector<std::string>{});
    choose(1);
    // The status the drive before had is gone as soon as the other drive is taken.
    QString statusWhenTaken;
    ASSERT_TRUE(pumpUntil([this, &statusWhenTaken] {
        if (sheet_->GetConnectionNo() == 3 && statusWhenTaken.isNull()) {
            statusWhenTaken = status();
        }
        return sheet_->GetConnectionNo() == 3 && status() == "No answer";
    })) << status().toStdString();
    EXPECT_EQ(statusWhenTaken, "No answer") << "the drive never answered";
    EXPECT_EQ(liveOnAnyPage(), std::vector<std::string>{});
    for (const int page : {kSystemPage, kIoPage}) {
        showPage(page);
        ASSERT_TRUE(pumpUntil([this] { return !sheet_->IsRefreshBusy() && status() == "No answer"; }));
        EXPECT_EQ(liveOnAnyPage(), std::vector<std::string>{}) << page;
    }

    choose(0);
    ASSERT_TRUE(connectedWith(kIoPage));
    EXPECT_NE(live(kIoPage), std::vector<std::string>{}) << "the drive shown again is read again";
}

} // namespace
