// The drive-monitor window: its document's close guard while a refresh runs, and what the view offers.
#include "monitor/sheet/mnt2doc.h"
#include "monitor/sheet/monitor2view.h"
#include "monitorfixture.h"
#include "platform/qt/childframe.h"
#include "platform/qt/commandui.h"
#include "platform/qt/frameworkids.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace {

using monitortest::MonitorTest;
using sheettest::kLineStation;

// Sets up the window as the program shows it: a frame holding the view, and the view added to the
// document. The frame is held by a QPointer because a test may close it, after which the frame is
// deleted and the pointer reads null.
class MonitorWindow : public MonitorTest {
protected:
    MonitorWindow() {
        writeConnections({{1, 1, kLineStation, "A"}}, 1);
        frame_ = new platqt::ChildFrame;
        view_ = new CMonitor2View(pages());
        frame_->setView(view_);
        document_.AddView(view_);
        EXPECT_TRUE(view_->Create());
        view_->OnInitialUpdate();
        frame_->show();
    }
    // Deleting a null pointer does nothing, so a test whose frame has already gone ends the same
    // way as one that leaves it open.
    ~MonitorWindow() override { delete frame_.data(); }

    CMnt2Doc document_;
    QPointer<platqt::ChildFrame> frame_;
    CMonitor2View* view_ = nullptr;
};

TEST_F(MonitorWindow, CloseWaitsForTheRefreshWithOneWaitCursorAndOneStop) {
    // Holding the script keeps the read in flight, so both closes below meet a running refresh.
    // The single stop shows that the second close does not ask for another.
    script(0).hold();
    ASSERT_TRUE(reading(0, 1));
    EXPECT_FALSE(frame_->close());
    EXPECT_FALSE(frame_->close());
    EXPECT_TRUE(frame_->isVisible());
    EXPECT_EQ(script(0).stops, 1);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // No further close() follows: once the read ends, the refused close has to finish by itself.
    script(0).release();
    ASSERT_TRUE(pumpUntil([this] {
        // A frame given to deleteLater goes when its DeferredDelete event is delivered, so the
        // pump delivers those events before it looks at the pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame_.isNull();
    }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the one wait cursor ended";
    ASSERT_EQ(script(0).targets.size(), 1u);
    EXPECT_EQ(script(0).targets[0].row, 1);
    EXPECT_EQ(script(0).targets[0].station, kLineStation);
    // The read in flight was stopped, made no exchange after it, and was shown as such before the close.
    EXPECT_EQ(script(0).exchanges, 0);
    EXPECT_EQ(script(0).shown, std::vector<int>{drovane::kMonitorFailed});
}

TEST_F(MonitorWindow, FitsTheFrameToTheSheetAndNeitherSavesNorPrints) {
    const CDriveMonitorPropSheet* sheet = view_->sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->pos(), QPoint(0, 0));
    EXPECT_EQ(frame_->size(), sheet->size().grownBy(frame_->contentsMargins()));
    EXPECT_FALSE(frame_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(frame_->minimumSize(), frame_->maximumSize()) << "no sizing border";
    for (const unsigned id : {platqt::kIdFileSave, platqt::kIdFileSaveAs, platqt::kIdFilePageSetup,
                              platqt::kIdFilePrintSetup, platqt::kIdFilePrint, platqt::kIdFilePrintPreview}) {
        platqt::CommandUi ui;
        view_->OnUpdateCommand(id, ui);
        EXPECT_FALSE(ui.enabled) << id;
    }
    // Lets the refresh end before the fixture deletes the frame.
    ASSERT_TRUE(pumpUntil([this] { return !view_->sheet()->IsRefreshBusy(); }));
}

TEST_F(MonitorWindow, TheCloseButtonClosesTheFrame) {
    // With the refresh over, the close guard has nothing to wait for, and the click alone must
    // close the frame.
    ASSERT_TRUE(pumpUntil([this] { return !view_->sheet()->IsRefreshBusy(); }));
    auto* close = view_->sheet()->findChild<QPushButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close");
    close->click();
    EXPECT_TRUE(pumpUntil([this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame_.isNull();
    }));
}

} // namespace
