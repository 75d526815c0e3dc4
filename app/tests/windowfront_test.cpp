// A window opened from a menu in the running program comes to the front and takes the menu, also when a
// box has just closed: the box takes the activation from the main window, and the window system gives it
// back only later, once the command chosen meanwhile has opened its window. The main window then gives
// its focus back to where it was last, which must be the new window.
#include "ids/resourceids.h"
#include "linktest/drive_line.h"
#include "mainframefixture.h"
#include "monitor/sheet/drivebreakdownmntpage.h"
#include "monitor/sheet/monitor2view.h"
#include "platform/qt/childframe.h"
#include "platform/qt/controlid.h"
#include "platform/qt/propertysheet.h"
#include "testsupport/menuclicks.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

using apptest::MainFrameTest;

constexpr int kStation = linktest::kLineStation;
constexpr int kAlarmPage = 3;

class WindowFront : public MainFrameTest {
protected:
    WindowFront() {
        giveMonitorItems();
        giveTraceFiles();
        for (const char* name :
             {"MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI", "MDL_FP_ENG.INI", "K4500.fpb"}) {
            program_.copyShipped(name);
        }
        writeConnections({{1, 1, kStation}}, 1);
    }

    void startShown() {
        start();
        frame().show();
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }

    // Chooses item of menu title of the menu bar the main window shows and runs its command.
    void choose(const QString& title, const QString& item) {
        ASSERT_NE(testsupport::chooseFromMenuBar(*frame().menuBar(), title, item), nullptr)
            << title.toStdString() << " > " << item.toStdString();
        testsupport::runChosenCommands(frame());
    }

    // The box that shows while what clicked runs, answered with a click on its OK button, as the user
    // answers it: the box is a window of its own on the screen, which takes the activation while it shows.
    void answerTheBoxOf(const std::function<void()>& click) {
        const testsupport::RealMessageBoxes onTheScreen;
        bool answered = false;
        QTimer look;
        look.setInterval(10);
        QObject::connect(&look, &QTimer::timeout, [&answered, &look] {
            const auto shown = testsupport::shownMessageBoxes();
            if (shown.empty()) {
                return;
            }
            look.stop();
            QAbstractButton* ok = shown.front()->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
            answered = true;
        });
        look.start();
        click();
        EXPECT_TRUE(answered);
        EXPECT_TRUE(testsupport::shownMessageBoxes().empty());
    }

    // Once the box has closed, no window of the program is active until the window system hands the
    // activation back to the main window: an X server gives the focus back to it on a click or when the
    // window manager does, later than the command chosen meanwhile. The offscreen platform mostly leaves
    // no window active either, but not always: none is, as on an X server.
    static void noWindowActive() {
        ASSERT_TRUE(testsupport::shownMessageBoxes().empty());
        QApplication::setActiveWindow(nullptr);
    }
    // The window system hands the activation back.
    void activationComesBack() {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }

    void expectTheTrialRunInFront() {
        const platqt::DocTemplate* trials = templateOf(".TRI");
        ASSERT_EQ(trials->documents().size(), 1u);
        platqt::ChildFrame* trial = trials->documents().front()->views().front()->GetParentFrame();
        EXPECT_EQ(frame().activeChildFrame(), trial);
        EXPECT_EQ(frame().mdiArea()->subWindowList(QMdiArea::StackingOrder).back(), trial);
        EXPECT_EQ(frame().shownMenu(), drovane::kIdrMainFrame)
            << "the trial run's menu, the main window's own";
        for (QMdiSubWindow* other : frame().mdiArea()->subWindowList()) {
            EXPECT_TRUE(other == trial || !other->isAncestorOf(QApplication::focusWidget()))
                << "the focus stays in " << other->windowTitle().toStdString();
        }
    }

    linktest::DriveLine line_{linktest::Line::PseudoTerminal, program_};
};

TEST_F(WindowFront, TheTrialRunOpenedAfterABoxOnTheMonitorsAlarmPageComesToTheFront) {
    startShown();
    choose("Drive", "Monitor");
    auto* monitor = dynamic_cast<CMonitor2View*>(frame().activeView());
    ASSERT_NE(monitor, nullptr);
    CDriveMonitorPropSheet& sheet = *monitor->sheet();
    ASSERT_TRUE(pumpUntil([&sheet] { return !sheet.IsRefreshBusy(); }));
    QTabBar* tabs = sheet.tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kAlarmPage).center());
    ASSERT_EQ(sheet.GetActiveIndex(), kAlarmPage);
    auto* reset =
        platqt::findControl<QPushButton>(sheet.page(kAlarmPage), CDriveBreakDownMntPage::kResetButtonId);
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(pumpUntil([reset] { return reset->isEnabled(); }));

    answerTheBoxOf([reset] { QTest::mouseClick(reset, Qt::LeftButton); });
    auto* page = static_cast<CDriveBreakDownMntPage*>(sheet.page(kAlarmPage));
    ASSERT_TRUE(pumpUntil([page] { return !page->isWriting(); })) << "the reset written";

    noWindowActive();
    choose("Drive", "Trial run");
    activationComesBack();
    expectTheTrialRunInFront();
}

TEST_F(WindowFront, TheTrialRunOpenedFromAMaximisedTraceWindowAfterABoxComesToTheFront) {
    startShown();
    choose("Drive", "Trace");
    platqt::ChildFrame* trace = frame().activeChildFrame();
    ASSERT_NE(trace, nullptr);
    const int titleBar = trace->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, trace);
    const QPoint title(trace->width() / 2, titleBar / 2);
    QTest::mouseMove(trace, title);
    QTest::mouseDClick(trace, Qt::LeftButton, {}, title);
    ASSERT_TRUE(trace->isMaximized());
    ASSERT_EQ(frame().shownMenu(), drovane::kIdrTraceType);

    // One trace window: the box says so.
    answerTheBoxOf([this] { choose("Drive", "Trace"); });
    noWindowActive();
    choose("Drive", "Trial run");
    activationComesBack();
    expectTheTrialRunInFront();
}

} // namespace
