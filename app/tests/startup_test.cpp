/*
 * Runs the program object through start-up and shut-down and checks what each leaves behind: the
 * steps taken, the main window, the splash, the language library, the lock file and the boxes
 * shown. A test lays out settings, files or a command line first, because start-up reads them. It
 * then calls start(), or InitInstance() directly where start-up is to be refused. The steps are
 * gathered in steps_, so a refused start shows where it stopped. Event filters watch windows from
 * outside, to catch posted commands and to count how often the splash is raised. Program, splash
 * and simulator bank are globals that the tests share.
 */
#include "appfixture.h"
#include "dialogs/openingdlg.h"
#include "drivesim/builtintables.h"
#include "ids/commandids.h"
#include "ids/stringids.h"
#include "kestrom/table.h"
#include "lumeqa/lumeqa.h"
#include "lumeqa/simulator.h"
#include "monitor/sheet/mnt2doc.h"
#include "platform/instancelock.h"
#include "platform/qt/mainwindow.h"
#include "platform/qt/resources.h"
#include "platform/qt/resourcetext.h"
#include "platform/textfill.h"
#include "settings/prdsetup.h"
#include "testsupport/eventpump.h"
#include "trace/view/rtmdoc.h"
#include "ui/sheets/sheetenvironment.h"

#include <QDialog>
#include <QMdiArea>
#include <QMouseEvent>

namespace {

using apptest::AppTest;
using drovane::StartupStep;

// Records the commands posted to a window and keeps them from being carried out.
class CommandRecorder : public QObject {
public:
    // Returning true swallows the event, so a recorded command never reaches the window. The cast
    // relies on the type check before it.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == platqt::CommandEvent::eventType()) {
            ids.push_back(static_cast<platqt::CommandEvent*>(event)->id());
            return true;
        }
        return false;
    }
    std::vector<unsigned> ids;
};

// Delivers only the command events waiting for this window and leaves other queued events alone.
// The commands are used up by this: a second call returns only what was posted since.
std::vector<unsigned> postedCommands(QWidget* window) {
    CommandRecorder recorder;
    window->installEventFilter(&recorder);
    QCoreApplication::sendPostedEvents(window, platqt::CommandEvent::eventType());
    window->removeEventFilter(&recorder);
    return recorder.ids;
}

using Steps = std::vector<StartupStep>;

// The tests compare this list for equality, so a step added, dropped or moved in start-up has to
// be changed here too. The refused starts below end after the first, the second or the CommandLine
// entry.
const Steps kAllSteps = {
    StartupStep::LanguageLibrary, StartupStep::SingleInstance,
    StartupStep::ConnectType,     StartupStep::Splash,
    StartupStep::RecentFiles,     StartupStep::WorkArea,
    StartupStep::TrialRun,        StartupStep::ParameterTemplate,
    StartupStep::InverterTypes,   StartupStep::OtherTemplates,
    StartupStep::MainFrame,       StartupStep::SetupLink,
    StartupStep::CommandLine,     StartupStep::Show,
};

TEST_F(AppTest, StartsStepByStepInOrderAndShowsTheEmptyMainWindow) {
    // This setting is what makes start-up post the communication settings command checked below; a
    // start without it posts nothing.
    setIni("FileSerive", "InitialMenu", "1");
    setIni("TrialRun", "Enable", "3");
    setIni("Recent File List", "File1", "/data/last.FPC");
    start();
    EXPECT_EQ(steps_, kAllSteps);
    EXPECT_TRUE(boxes_.boxes().empty());

    CMainFrame* frame = theApp.mainFrameWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(platqt::mainWindow(), frame);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->acceptDrops());
    EXPECT_EQ(frame->windowTitle(), "Drovane");
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty()); // a plain start opens no document
    EXPECT_EQ(postedCommands(frame), std::vector<unsigned>{drovane::kIdCommSettings});

    ASSERT_NE(theApp.m_hResDll, nullptr);
    EXPECT_EQ(platqt::resourceLibrary(), theApp.m_hResDll);
    // No language is set here, so this is the library taken by default.
    EXPECT_EQ(theApp.m_strResDllName, "resENG.DLL");
    EXPECT_NE(theApp.GetWorkArea(), nullptr);
    EXPECT_EQ(theApp.m_bTrialRunEnable, 3);
    EXPECT_EQ(theApp.m_nConnectTarget, 0);
    EXPECT_EQ(theApp.GetSelectedModel(), 0);
    EXPECT_EQ(theApp.recentFiles()->entries(), std::vector<std::string>{"/data/last.FPC"});
    EXPECT_EQ(theApp.recentFiles()->capacity(), 6u);

    // The order of the templates is checked too, not just which ones exist.
    std::vector<std::string> extensions;
    for (const platqt::DocTemplate* t : theApp.templates()) {
        extensions.push_back(t->GetDocString(platqt::DocTemplate::Field::FilterExt));
    }
    EXPECT_EQ(extensions, (std::vector<std::string>{".FPC", ".WVF", ".MN2", ".TRI", ".MUL"}));

    // The splash outlives start-up: it is still on show when start() returns, with its timer
    // already running to close it.
    ASSERT_NE(g_pSplash, nullptr);
    EXPECT_TRUE(g_pSplash->isVisible());
    EXPECT_TRUE(g_pSplash->closeTimerActive());
    EXPECT_TRUE(std::filesystem::exists(lockFile()));
}

TEST_F(AppTest, StartInstallsTheLinkSettingsFile) {
    program_.copyShipped("KORV.SET");
    // The file is already in place, but until the start the setup holds these values and no path:
    // copying alone loads nothing.
    EXPECT_EQ(g_PrdSetup.nBaudRate, 2);
    EXPECT_EQ(g_PrdSetup.nStationField, 3);
    EXPECT_EQ(g_PrdSetup.nTimeOut, 2);
    EXPECT_STREQ(g_PrdSetupLnk.szPath, "");
    start();
    EXPECT_EQ(std::filesystem::path(g_PrdSetupLnk.szPath), program_ / "KORV.SET");
    // GetPrdSetup hands out the global itself, not a copy.
    EXPECT_EQ(&GetPrdSetup(), &g_PrdSetup);
}

// A link settings file that holds no settings is told of once at start, by name, and left as it is; a
// sound or a missing one says nothing.
TEST_F(AppTest, StartTellsOfADamagedLinkSettingsFileOnceAndLeavesIt) {
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 14 bytes up to the line end, the zero, then "zz" make 17. The literal is split after \xfe
    // because the C that follows would be read as another hex digit.
    const std::string damaged("\x8f\xfe"
                              "COM\x01,\x7f,,\xc3\x28\r\n\x00zz",
                              17);
    (void)program_.write("KORV.SET", damaged);
    start();
    const std::string path = (program_ / "KORV.SET").string();
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text,
              plat::fillPlaceholders(platqt::loadString(drovane::kIdsLinkSettingsUnreadable), "%s", {path}));
    // The damaged file must not be replaced by defaults or rewritten.
    EXPECT_EQ(program_.read("KORV.SET"), damaged);
}

TEST_F(AppTest, StartSaysNothingOfASoundLinkSettingsFile) {
    program_.copyShipped("KORV.SET");
    start();
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(AppTest, WhileTheProgramRunsTheSimulatedDriveTakesTheSetItIsHanded) {
    program_.copyShipped("K4500.fpb");
    auto set = std::make_unique<SPrdPara_Data>();
    ASSERT_EQ(srvPrd_ParaIni_XRd(3, 3, set.get(), 1, (program_ / "K4500.fpb").c_str(), 0), 0);
    // Before the start no reader is installed, so the same call with the same set is turned down;
    // after it, the call succeeds.
    EXPECT_EQ(Onc_SIM_FuncTable_init(set.get()), LUMEQA_ERR_NOT_SUPPORTED);
    start();
    EXPECT_EQ(steps_, kAllSteps) << "no step of its own";
    ASSERT_EQ(Onc_SIM_FuncTable_init(set.get()), LUMEQA_OK);
    lumeqa::simulatorBank().withDrive(LUMEQA_SIMULATOR_STATION, [&](const drivesim::SimulatedDrive& drive) {
        for (int i = 0; i < set->nFuncCount; ++i) {
            const SPrdFnc_Data& rec = set->stFunc[i];
            // Only records with display flags set must be present as registers in the drive; the
            // others are not checked.
            if (rec.wDispFlags != 0) {
                EXPECT_TRUE(drive.has(drivesim::registerOf(static_cast<std::uint8_t>(rec.nGroupCode),
                                                           static_cast<std::uint8_t>(rec.nNumber))))
                    << rec.szName;
            }
        }
    });
    // The simulator bank belongs to the whole process, so the drive gets its built-in table again;
    // later tests would otherwise meet the set loaded here.
    lumeqa::simulatorBank().addDrive(LUMEQA_SIMULATOR_STATION,
                                     drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    theApp.ExitInstance();
    EXPECT_EQ(Onc_SIM_FuncTable_init(set.get()), LUMEQA_ERR_NOT_SUPPORTED) << "shut-down removes the reader";
}

TEST_F(AppTest, SheetWindowsTakeTheConnectionTargetAndMenuColourOfTheProgram) {
    start();
    // Changed after the start, so the sheets must ask for the current value each time and not keep
    // one taken at start-up. The colour below is checked the same way.
    theApp.m_nConnectTarget = 2;
    EXPECT_EQ(drovane::sheetConnectTarget(), 2);
    theApp.m_nConnectTarget = 0;
    EXPECT_EQ(drovane::sheetConnectTarget(), 0);
    g_crMenuColor = platqt::makeColorRef(1, 2, 3);
    EXPECT_EQ(drovane::sheetBackgroundColor(), platqt::makeColorRef(1, 2, 3));
}

TEST_F(AppTest, PlainStartWithoutInitialMenuPostsNothing) {
    start();
    EXPECT_TRUE(postedCommands(theApp.mainFrameWindow()).empty());
}

TEST_F(AppTest, ChineseSettingLoadsTheChineseLibrary) {
    setIni("Language", "Language", "CHS");
    start();
    EXPECT_EQ(theApp.m_strResDllName, "resCHS.DLL");
    // Read through the string loader, this shows that the Chinese library is the one in use and
    // not merely the one named.
    EXPECT_EQ(platqt::loadString(65000), "CHS");
    EXPECT_EQ(theApp.mainFrameWindow()->windowTitle().toStdString(), platqt::loadString(10128));
    EXPECT_EQ(templateOf(".FPC")->GetDocString(platqt::DocTemplate::Field::DocName), "参数");
}

TEST_F(AppTest, MissingLanguageLibraryEndsStartUpWithTheLoadErrorText) {
    std::filesystem::remove(program_ / "resENG.DLL");
    EXPECT_FALSE(theApp.InitInstance());
    // The failing step itself is recorded, and nothing after it.
    EXPECT_EQ(steps_, Steps{StartupStep::LanguageLibrary});
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_NE(boxes_.last().text.find("resENG.DLL"), std::string::npos) << boxes_.last().text;
    EXPECT_EQ(platqt::mainWindow(), nullptr);
    // The lock belongs to the second step, which is not reached, so no lock file may be left.
    EXPECT_FALSE(std::filesystem::exists(lockFile()));
}

TEST_F(AppTest, SecondInstanceIsRefusedAndLeavesTheFirstOnesLock) {
    // Has to stay in scope to the end of the test: it plays the running program, and its lock is
    // what the later checks are about.
    plat::InstanceLock first;
    ASSERT_EQ(first.acquire(lockFile()), plat::InstanceLock::Result::Acquired);
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ(steps_, (Steps{StartupStep::LanguageLibrary, StartupStep::SingleInstance}));
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, "Drovane is already running.");
    EXPECT_EQ(platqt::mainWindow(), nullptr);

    theApp.ExitInstance(); // must not free the lock the first instance holds
    plat::InstanceLock third;
    // Still refused, which proves that shutting down the refused program left the first lock held.
    EXPECT_EQ(third.acquire(lockFile()), plat::InstanceLock::Result::HeldByOther);
}

TEST_F(AppTest, LockLeftByACrashedInstanceIsTaken) {
    // A file that nobody holds. What counts is the holding, not the file's existence, so the start
    // succeeds and a second attempt then finds the lock held.
    ASSERT_NO_THROW(runtime_.write("IvicvDafhieuoGgrkdkb.lock", ""));
    start();
    plat::InstanceLock second;
    EXPECT_EQ(second.acquire(lockFile()), plat::InstanceLock::Result::HeldByOther);
}

TEST_F(AppTest, CommandLineOpensTheNamedFile) {
    // The extension is in lower case, while the template's is ".WVF": the match must not depend on
    // case.
    const std::string trace = file("capture.wvf", traceFileBytes());
    theApp.setCommandLine({trace});
    start();
    ASSERT_TRUE(templateOf(".WVF")->hasOpenDocument());
    EXPECT_EQ(templateOf(".WVF")->documents().front()->GetPathName(), trace);
    EXPECT_TRUE(postedCommands(theApp.mainFrameWindow()).empty());
}

TEST_F(AppTest, CommandLineNamingAMissingFileEndsStartUp) {
    theApp.setCommandLine({(data_ / "missing.FPC").string()});
    EXPECT_FALSE(theApp.InitInstance());
    // Start-up gets as far as the command line, after the main frame step, but the Show step is
    // not reached.
    EXPECT_EQ(steps_.back(), StartupStep::CommandLine);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, "The file cannot be found.");
}

TEST_F(AppTest, SplashClosesItselfAndBringsTheMainWindowUp) {
    start();
    ASSERT_NE(g_pSplash, nullptr);
    EXPECT_TRUE(g_pSplash->closeTimerActive());
    // The splash is deleted through a deferred delete, which Qt does not carry out in every nested
    // event pass, so these events are sent by hand on each round. The pointer becomes null once
    // the object is gone.
    ASSERT_TRUE(testsupport::pumpUntil([] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return g_pSplash == nullptr;
    })) << "the splash stays";
    EXPECT_TRUE(theApp.mainFrameWindow()->isVisible());
}

TEST_F(AppTest, SplashClosesOnAClickAndBringsTheMainWindowUp) {
    start();
    ASSERT_NE(g_pSplash, nullptr);
    EXPECT_TRUE(g_pSplash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The release alone closes the splash; no press is sent before it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g_pSplash.data(), &release);
    // The click only schedules the deletion, so it has to be carried out before the pointer can be
    // null.
    flushDeletes();
    EXPECT_EQ(g_pSplash, nullptr);
    EXPECT_TRUE(theApp.mainFrameWindow()->isVisible());
}

// Counts the times a window was put above the others.
class RaiseCounter : public QObject {
public:
    // Qt sends this event to a widget whose stacking order changes. Returning false lets the event
    // go on, so counting does not disturb the splash.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        raised += event->type() == QEvent::ZOrderChange ? 1 : 0;
        return false;
    }
    int raised = 0;
};

// Without a window manager nothing keeps the splash on top: each window the program opens while it shows
// puts it above itself again, and none after it has closed.
TEST_F(AppTest, TheSplashStaysAboveEveryWindowThatOpensBeforeItCloses) {
    RaiseCounter counter;
    // The filter goes on at the main frame step: the splash exists by then, and the Show step is
    // still to come, so the raise caused by the main window is counted.
    theApp.setStartupObserver([&counter](StartupStep step) {
        if (step == StartupStep::MainFrame && g_pSplash != nullptr) {
            g_pSplash->installEventFilter(&counter);
        }
    });
    start();
    ASSERT_NE(g_pSplash, nullptr);
    ASSERT_TRUE(theApp.mainFrameWindow()->isVisible());
    QCoreApplication::processEvents();
    EXPECT_GE(counter.raised, 1) << "above the main window";

    // Taken anew, so that the next check sees only raises caused by the dialog and not those from
    // start-up.
    const int beforeDialog = counter.raised;
    QDialog settings(theApp.mainFrameWindow());
    settings.show();
    QCoreApplication::processEvents();
    EXPECT_GT(counter.raised, beforeDialog) << "above a dialog of the program";

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g_pSplash.data(), &release);
    // Read after the click, so a raise during closing does not matter; only one caused by the next
    // dialog would change it.
    const int atClose = counter.raised;
    QDialog later(theApp.mainFrameWindow());
    later.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.raised, atClose) << "a closed splash stays closed";
}

TEST_F(AppTest, ShutDownReleasesEverythingAndKeepsTheRecentFiles) {
    start();
    const std::string trace = file("a.WVF", traceFileBytes());
    ASSERT_NE(theApp.OpenDocumentFile(trace), nullptr);
    ASSERT_NE(theApp.newDocumentOfFunction(3, 3), nullptr);
    // Closing the window closes both open documents first; ExitInstance then releases what the
    // program itself holds.
    EXPECT_TRUE(theApp.mainFrameWindow()->close());
    EXPECT_FALSE(templateOf(".WVF")->hasOpenDocument());
    EXPECT_FALSE(templateOf(".MN2")->hasOpenDocument());

    EXPECT_EQ(theApp.ExitInstance(), 0);
    EXPECT_EQ(platqt::mainWindow(), nullptr);
    EXPECT_EQ(platqt::resourceLibrary(), nullptr);
    EXPECT_EQ(theApp.m_hResDll, nullptr);
    EXPECT_EQ(theApp.GetWorkArea(), nullptr);
    EXPECT_EQ(g_pSplash, nullptr);
    EXPECT_TRUE(theApp.templates().empty());
    plat::InstanceLock next;
    // Acquiring the lock succeeds only if the shut-down has let go of it.
    EXPECT_EQ(next.acquire(lockFile()), plat::InstanceLock::Result::Acquired);
    // The first entry is the trace opened from a file; the new document, opened after it without a
    // file, does not push it down.
    EXPECT_EQ(iniValue("Recent File List", "File1"), trace);
}

} // namespace
