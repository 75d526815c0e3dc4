// The system page in its sheet, over the simulated drive on a pseudo-terminal serving the shipped table
// of its kind, with the shipped model settings.
#include "monitor/sheet/drivesystemmntpage.h"
#include "monitorfixture.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"

#include <QLabel>

namespace {

using sheettest::kLineStation;

// Milliseconds between refreshes; short, so that a test sees several of them quickly.
constexpr int kPeriod = 50;
constexpr int kSystemPage = 2;
constexpr int kModelValue = 12262;
constexpr int kMainVersionValue = 12260;

// The settings files, the drive's table and the connection list are in place before open() builds
// the sheet, which reads them and probes the drive.
class SystemPageTest : public monitortest::MonitorTest {
protected:
    SystemPageTest() {
        for (const char* name : {"TevraINV.ini", "MDL_STD_ENG.INI", "MDL_FP_ENG.INI"}) {
            program_.copyShipped(name);
        }
        serveShippedTable(3, "K4500.fpb");
        writeConnections({{1, 1, kLineStation, "A"}}, 1);
    }

    // Opens the monitor; once the drive has been probed, before is done and the system page shown.
    void open(const std::function<void()>& before = {}) {
        // The probe must end before the callback runs. A fault set earlier would be met by the
        // probe, and the page's own read would not be the one that fails.
        sheet_ = std::make_unique<CDriveMonitorPropSheet>();
        ASSERT_TRUE(sheet_->Open(&host_, kPeriod));
        host_.show();
        ASSERT_TRUE(pumpUntil([this] { return !sheet_->IsRefreshBusy(); }));
        if (before) {
            before();
        }
        ASSERT_TRUE(sheet_->SetActivePage(kSystemPage));
    }
    QLabel* value(int id) const { return platqt::findControl<QLabel>(sheet_->page(kSystemPage), id); }

    // Declared before sheet_ and so destroyed after it: the sheet was opened on this widget.
    QWidget host_;
    std::unique_ptr<CDriveMonitorPropSheet> sheet_;
};

TEST_F(SystemPageTest, ShowsTheModelCodeAndVersionsOfTheDrive) {
    open();
    ASSERT_TRUE(pumpUntil([this] { return !value(kModelValue)->text().isEmpty(); }));
    EXPECT_TRUE(value(kModelValue)->text().startsWith("K4500-4T"))
        << value(kModelValue)->text().toStdString();
    EXPECT_TRUE(value(kModelValue)->text().endsWith("G"));
    EXPECT_EQ(value(kMainVersionValue)->text(), "2105");
    EXPECT_TRUE(value(kMainVersionValue)->isEnabled());
    // A changed word reaches the label without a user action, through the periodic refresh, and is
    // padded to four digits.
    line_.setWord(15, 83, 123);
    ASSERT_TRUE(pumpUntil([this] { return value(kMainVersionValue)->text() == "0123"; }))
        << "the sheet reads the active page again";
    EXPECT_EQ(boxes_.count(), 0u) << "the shipped settings declare every item";
}

TEST_F(SystemPageTest, ASilentDriveAsksRetryOrCancelAndAfterCancelIsNotRead) {
    // A short time-out, so that the unanswered request ends soon.
    line_.setTimeOut(linktest::kSilenceTimeOut);
    // Queued before the sheet opens, because the box is answered while the event loop runs inside
    // the pump.
    boxes_.answer(platqt::IDCANCEL);
    open([this] { line_.addFault(drivesim::FaultKind::NoAnswer); });
    // The answer reaches the sheet from the event loop, after the box is counted.
    ASSERT_TRUE(pumpUntil([this] {
        return boxes_.count() >= 1 && sheet_->GetConnectionState(1) == 1 && !sheet_->IsRefreshBusy();
    }));
    EXPECT_EQ(boxes_.last().text, "Drive Monitor: No. 1[  5] A\nThe inverter does not answer. Retry: read it "
                                  "again at the next refresh. "
                                  "Cancel: mark it as not connected.");
    EXPECT_EQ(sheet_->GetConnectionState(1), 1);
    // Counted only after the state became 1 (absent) and the refresh ended; a request still under
    // way would spoil the comparison.
    const std::size_t requests = line_.requests();
    QEventLoop loop;
    // There is no event to wait for when nothing should happen, so the loop simply runs for five
    // periods, 250 ms, in which a drive still being read would have been asked again.
    QTimer::singleShot(5 * kPeriod, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(line_.requests(), requests) << "an absent drive is not read";
    EXPECT_TRUE(value(kModelValue)->text().isEmpty());
    EXPECT_TRUE(pumpUntil([this] { return sheet_->refreshArmed(); })) << "the sheet goes on refreshing";
    EXPECT_EQ(sheet_->statusText()->text(), "No answer");
}

} // namespace
