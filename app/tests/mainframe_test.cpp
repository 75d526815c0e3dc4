// The main frame's window: its bars, commands and their enabling, placement, closing and services.
#include "framework/appglobals.h"
#include "framework/framewindows.h"
#include "ids/commandids.h"
#include "mainframefixture.h"
#include "platform/qt/childframe.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/view.h"
#include "settings/prdsetup.h"
#include "testsupport/dialoganswerer.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

using apptest::MainFrameTest;
using namespace drovane;

// Drives the running main frame through its commands and checks what comes out in the settings
// file, the message boxes, the document templates and the globals. What the program reads at
// start-up, such as ini values and window makers, has to be in place before start(). Answers for
// message boxes are queued in boxes_ before the command that shows the box. enabled() and
// checked() refresh the command state before reading an id's first action, so they give the state
// at the time of the call. The table-driven tests keep one started program for their rows and end
// a row by closing its documents and flushing deferred deletions.
bool enabled(CMainFrame& frame, unsigned id) {
    frame.UpdateCommandUi();
    const auto actions = frame.commandActions(id);
    return !actions.empty() && actions.front()->isEnabled();
}

// An id without an action, or with one that cannot be checked, also counts as unchecked. A false
// result alone therefore does not prove that a check mark exists, so the tests also expect true of
// the same id at another point.
bool checked(CMainFrame& frame, unsigned id) {
    frame.UpdateCommandUi();
    const auto actions = frame.commandActions(id);
    return !actions.empty() && actions.front()->isCheckable() && actions.front()->isChecked();
}

// The titles keep their & marks and the order of the bar, so one comparison covers wording, access
// keys and order.
QStringList menuTitles(const CMainFrame& frame) {
    QStringList titles;
    for (const QAction* a : frame.menuBar()->actions()) {
        titles << a->text();
    }
    return titles;
}

TEST_F(MainFrameTest, CarriesTheMenuToolbarAndStatusBarOfTheLanguageInUse) {
    // Row 1, enabled, at station 1: the drive that the pane text at the end of the test names.
    writeConnections({{1, 1, 1}});
    start();
    EXPECT_EQ(menuTitles(frame()),
              (QStringList{"&File", "&Communication", "&Drive", "&Window", "&Language", "&Help"}));
    const auto toolBars = frame().findChildren<QToolBar*>();
    ASSERT_EQ(toolBars.size(), 1);
    EXPECT_EQ(toolBars.front()->windowTitle(), "Standard");
    EXPECT_EQ(toolBars.front()->iconSize(), QSize(24, 24));
    const auto trace = frame().commandActions(kIdNewTraceButton);
    ASSERT_EQ(trace.size(), 1u); // the toolbar's; the menu carries 18782
    EXPECT_EQ(trace.front()->toolTip(), "Trace");
    EXPECT_EQ(trace.front()->statusTip(), "Record the drive's values as curves");
    EXPECT_FALSE(trace.front()->icon().isNull());
    // Two actions carry this id, against one for the trace button above.
    EXPECT_EQ(frame().commandActions(platqt::kIdFileNew).size(), 2u);
    EXPECT_FALSE(frame().windowIcon().isNull());

    // findChildren() searches the whole status bar, so a further label at any depth would break
    // the count of two.
    const auto panes = frame().statusBar()->findChildren<QLabel*>();
    ASSERT_EQ(panes.size(), 2);
    for (const QLabel* pane : panes) {
        EXPECT_EQ(pane->width(), 150);
    }
    EXPECT_EQ(frame().paneText(2), "No.1: Not checked");
    EXPECT_EQ(frame().paneText(1), "");
}

TEST_F(MainFrameTest, ChineseLibraryGivesTheChineseMenu) {
    // The language must be in the settings before start(), since a running program keeps the one
    // it started with.
    setIni("Language", "Language", "CHS");
    writeConnections({{1, 1, 1}});
    start();
    EXPECT_EQ(menuTitles(frame()),
              (QStringList{"文件(&F)", "通信(&C)", "变频器(&D)", "窗口(&W)", "语言(&L)", "帮助(&H)"}));
    EXPECT_EQ(frame().paneText(2), "No.1: 未检测");
}

TEST_F(MainFrameTest, CellColoursComeFromTheSettingsWhereTheyCanBeRead) {
    setIni("CellColor", "Normal", "0x123456");
    setIni("CellColor", "Error", "ff00");
    setIni("CellColor", "Modified", "zz");        // unreadable: the built-in colour stays
    setIni("CellColor", "Reserved", "1ffffffff"); // does not fit: the built-in colour stays
    start();
    // The values are read as hexadecimal with or without the 0x prefix, so "ff00" gives 65280. The
    // index follows the order Normal, Error, Modified, Reserved.
    EXPECT_EQ(g_crCellColor[0], 0x123456u);
    EXPECT_EQ(g_crCellColor[1], 0xff00u);
    EXPECT_EQ(g_crCellColor[2], kDefaultCellColors[2]);
    EXPECT_EQ(g_crCellColor[3], kDefaultCellColors[3]);
}

TEST_F(MainFrameTest, CommandsAreEnabledByTheirRules) {
    struct Case {
        const char* what;
        int trialRunEnable;
        // Extensions of the documents to open before the command is looked at; empty leaves the
        // frame without a window.
        std::vector<std::string_view> open;
        unsigned id;
        bool enabled;
    };
    // Neighbouring rows mostly differ in one input, so a failure points at one rule. The trial run
    // flag also governs the multi-drive monitor, and an open trace disables the trace button but
    // not the trace command of the menu.
    const Case cases[] = {
        {"monitor while none is open", 0, {}, kIdNewMonitor, true},
        {"monitor while one is open", 0, {".MN2"}, kIdNewMonitor, false},
        {"trace button while none is open", 0, {}, kIdNewTraceButton, true},
        {"trace button while one is open", 0, {".WVF"}, kIdNewTraceButton, false},
        {"trace menu while one is open", 0, {".WVF"}, kIdNewTrace, true},
        {"trial run switched off", 0, {}, kIdTrialRun, false},
        {"trial run switched on", 1, {}, kIdTrialRun, true},
        {"trial run already open", 1, {".TRI"}, kIdTrialRun, false},
        {"multi-drive monitor switched off", 0, {}, kIdMultiMonitor, false},
        {"multi-drive monitor switched on", 1, {}, kIdMultiMonitor, true},
        {"multi-drive monitor already open", 1, {".MUL"}, kIdMultiMonitor, false},
        {"print preview without a window", 0, {}, platqt::kIdFilePrintPreview, false},
        {"print preview with a window", 0, {".WVF"}, platqt::kIdFilePrintPreview, true},
        {"print without a window", 0, {}, platqt::kIdFilePrint, false},
        {"print with a window", 0, {".WVF"}, platqt::kIdFilePrint, true},
        {"print in the drive monitor, which prints nothing", 0, {".MN2"}, platqt::kIdFilePrint, false},
        {"information window without parameter document", 0, {".WVF"}, kIdInfoWindow, false},
        {"information window over a parameter document", 0, {".FPC"}, kIdInfoWindow, true},
        {"connection list", 0, {}, kIdConnectionList, true},
    };
    start();
    for (const Case& c : cases) {
        // Set directly in the running application, so no restart is needed between rows. Each row
        // sets it and inherits nothing from the row before.
        theApp.m_bTrialRunEnable = c.trialRunEnable;
        for (const std::string_view ext : c.open) {
            ASSERT_NE(newDocument(ext), nullptr) << c.what;
        }
        EXPECT_EQ(enabled(frame(), c.id), c.enabled) << c.what;
        // Closing a document leaves its child frame to be deleted later. Without the flush, a
        // leftover window could still count as open in the next row.
        theApp.CloseAllDocuments();
        flushDeletes();
    }
}

TEST_F(MainFrameTest, AClosedParameterDocumentNeverStaysActive) {
    start();
    // Alone, and over a trace window, which becomes active in its place.
    for (const bool withTrace : {false, true}) {
        SCOPED_TRACE(withTrace);
        // Opened first, so that the parameter document lies on top and is the active one when it
        // closes. In the pass without a trace the pointer is null, which is then also the expected
        // active document.
        platqt::Document* trace = withTrace ? newDocument(".WVF") : nullptr;
        platqt::Document* doc = newDocument(".FPC");
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(frame().GetActiveDocument(), doc);
        doc->OnCloseDocument(); // its frame is deleted later
        // These checks run before flushDeletes(), while the closed document's frame may still
        // exist. That is the moment when a stale document or view could still be taken for the
        // active one.
        EXPECT_EQ(frame().GetActiveDocument(), trace);
        const platqt::View* view = frame().activeView();
        EXPECT_EQ(view != nullptr ? view->GetDocument() : nullptr, trace);
        // The information window needs a parameter document and stays disabled in both passes,
        // while printing depends on whether the trace is left.
        EXPECT_FALSE(enabled(frame(), kIdInfoWindow));
        EXPECT_EQ(enabled(frame(), platqt::kIdFilePrint), withTrace);
        theApp.CloseAllDocuments();
        flushDeletes();
    }
}

TEST_F(MainFrameTest, PrintPreviewIsDisabledWhileTheActiveWindowIsMinimized) {
    start();
    ASSERT_NE(newDocument(".WVF"), nullptr);
    // With a trace window at normal size both commands are enabled, as the table of rules above
    // shows, so being minimized is the only difference here.
    frame().activeChildFrame()->showMinimized();
    EXPECT_FALSE(enabled(frame(), platqt::kIdFilePrintPreview));
    EXPECT_FALSE(enabled(frame(), platqt::kIdFilePrint));
}

TEST_F(MainFrameTest, DocumentCommandsOpenTheirDocuments) {
    // This switch covers the trial run and the multi-drive monitor, both of which the loop opens.
    setIni("TrialRun", "Enable", "1");
    giveMonitorItems();
    start();
    giveTraceFiles();
    // The windows stay open from one pass to the next, so the later commands run beside the
    // earlier documents and the trace is still there for the second request below.
    for (const auto& [id, ext] : {std::pair{kIdNewMonitor, ".MN2"}, std::pair{kIdNewTrace, ".WVF"},
                                  std::pair{kIdTrialRun, ".TRI"}, std::pair{kIdMultiMonitor, ".MUL"}}) {
        frame().OnCommand(id);
        EXPECT_EQ(templateOf(ext)->documents().size(), 1u) << ext;
    }
    // One trace at a time: the second asks for nothing and says why.
    frame().OnCommand(kIdNewTraceButton);
    EXPECT_EQ(templateOf(".WVF")->documents().size(), 1u);
    // A total of one also shows that the four openings above raised no box.
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, "A trace window is already open.");
}

// New document windows and tiled ones lie within the client area, whatever size their views ask for,
// and the main window keeps its size: a parameter window, a drive monitor (of a fixed size) and a trace.
TEST_F(MainFrameTest, NewAndTiledWindowsStayInsideTheClientAreaOfAFrameThatKeepsItsSize) {
    giveMonitorItems();
    start();
    giveTraceFiles();
    frame().resize(800, 600);
    frame().show();
    ASSERT_TRUE(pumpUntil([this] { return frame().isVisible(); }));
    // Taken once the window is visible, so the comparisons below measure only what the child
    // windows do to it.
    const QSize frameSize = frame().size();
    const auto expectInside = [this](const char* when) {
        SCOPED_TRACE(when);
        // Subwindows are children of the viewport, so their geometry can be compared with its
        // rectangle directly. One edge outside is enough to fail.
        const QRect area = frame().mdiArea()->viewport()->rect();
        const QList<QMdiSubWindow*> windows = frame().mdiArea()->subWindowList();
        for (const QMdiSubWindow* window : windows) {
            EXPECT_TRUE(area.contains(window->geometry()))
                << window->windowTitle().toStdString() << " at " << window->x() << "," << window->y() << " "
                << window->width() << "x" << window->height() << " in " << area.width() << "x"
                << area.height();
        }
    };
    std::vector<QPoint> corners;
    // The parameter window comes twice in a row so that the corners of two windows of the same
    // kind can be compared.
    for (const char* ext : {".FPC", ".FPC", ".MN2", ".WVF"}) {
        SCOPED_TRACE(ext);
        ASSERT_NE(newDocument(ext), nullptr);
        // Lets pending layout work run before the position is read.
        pump(std::chrono::milliseconds(20));
        corners.push_back(frame().mdiArea()->activeSubWindow()->pos());
        expectInside("opened");
    }
    EXPECT_NE(corners[0], corners[1]) << "a second window does not cover the first";
    EXPECT_EQ(frame().size(), frameSize);

    ASSERT_TRUE(frame().OnCommand(platqt::kIdWindowTileHorz));
    pump(std::chrono::milliseconds(50));
    expectInside("tiled");
    EXPECT_EQ(frame().size(), frameSize);
    ASSERT_TRUE(frame().OnCommand(platqt::kIdWindowCascade));
    pump(std::chrono::milliseconds(50));
    expectInside("cascaded");
    EXPECT_EQ(frame().size(), frameSize);
}

TEST_F(MainFrameTest, ConnectionCheckSwitchesAndIsSavedWithItsCheckMark) {
    start();
    EXPECT_FALSE(checked(frame(), kIdConnectionCheck));
    frame().OnCommand(kIdConnectionCheck);
    EXPECT_TRUE(checked(frame(), kIdConnectionCheck));
    // The setting is already written when the command returns, not only when the program closes.
    EXPECT_EQ(iniValue("Connect", "ConnectionCheck"), "1");
    // Switching on is silent; only switching off shows a box.
    EXPECT_EQ(boxes_.count(), 0u);
    frame().OnCommand(kIdConnectionCheck);
    EXPECT_FALSE(checked(frame(), kIdConnectionCheck));
    EXPECT_EQ(iniValue("Connect", "ConnectionCheck"), "0");
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, "Connection checking is switched off.");
}

TEST_F(MainFrameTest, ConfirmDriveAccessAsksWhileALinkUserIsOpenOrCheckingIsOn) {
    struct Case {
        const char* what;
        std::string_view open; // empty: none
        bool checking;
        int answer; // 0: no box expected
        bool allowed;
    };
    // The trial run, the monitor and the parameter document lead to the question even with
    // checking off, while a trace does not.
    const Case cases[] = {
        {"nothing open, checking off", "", false, 0, true},
        {"nothing open, checking on, yes", "", true, platqt::IDYES, true},
        {"nothing open, checking on, no", "", true, platqt::IDNO, false},
        {"trial run open, yes", ".TRI", false, platqt::IDYES, true},
        {"trial run open, no", ".TRI", false, platqt::IDNO, false},
        {"monitor open, no", ".MN2", false, platqt::IDNO, false},
        {"parameter document open, yes", ".FPC", false, platqt::IDYES, true},
        {"only a trace open", ".WVF", false, 0, true},
    };
    start();
    for (const Case& c : cases) {
        frame().m_checkManager.SetEnabled(c.checking, false);
        if (!c.open.empty()) {
            ASSERT_NE(newDocument(c.open), nullptr) << c.what;
        }
        // boxes_ counts over the whole test, so a row is judged by the difference: 1 where an
        // answer is given, 0 otherwise.
        const std::size_t before = boxes_.count();
        if (c.answer != 0) {
            // Queued beforehand, because the box is answered while ConfirmDriveAccess() is still
            // running.
            boxes_.answer(c.answer);
        }
        EXPECT_EQ(frame().ConfirmDriveAccess(), c.allowed) << c.what;
        EXPECT_EQ(boxes_.count() - before, c.answer != 0 ? 1u : 0u) << c.what;
        if (c.answer != 0) {
            EXPECT_EQ(boxes_.last().style, platqt::MB_YESNO | platqt::MB_ICONEXCLAMATION) << c.what;
        }
        theApp.CloseAllDocuments();
        flushDeletes();
    }
}

TEST_F(MainFrameTest, PlacementIsSavedOnCloseAndRestoredAtTheNextStart) {
    start();
    frame().move(40, 30);
    frame().resize(500, 400);
    // The values checked below are read after close() has succeeded, with the program not yet
    // ended.
    ASSERT_TRUE(frame().close());
    EXPECT_EQ(iniValue("Window", "MainWndZoomed"), "0");
    EXPECT_EQ(iniValue("Window", "MainWndX"), "40");
    EXPECT_EQ(iniValue("Window", "MainWndY"), "30");
    EXPECT_EQ(iniValue("Window", "MainWndW"), "500");
    EXPECT_EQ(iniValue("Window", "MainWndH"), "400");

    // Ends the application, resets it and wires it up again within the same process. The second
    // start then has to take the placement from the settings file.
    theApp.ExitInstance();
    theApp.reset();
    drovane::wireProgram(theApp);
    start();
    EXPECT_EQ(frame().pos(), QPoint(40, 30));
    EXPECT_EQ(frame().size(), QSize(500, 400));
}

TEST_F(MainFrameTest, MaximizedWindowIsSavedAsZoomedAlone) {
    // A marker: if closing a maximized window wrote its position too, the 7 would be replaced.
    setIni("Window", "MainWndX", "7");
    start();
    frame().showMaximized();
    ASSERT_TRUE(frame().close());
    EXPECT_EQ(iniValue("Window", "MainWndZoomed"), "1");
    EXPECT_EQ(iniValue("Window", "MainWndX"), "7");
}

TEST_F(MainFrameTest, CloseIsRefusedWhileATrialRunIsOpenAndPollingGoesOn) {
    // Replaces the fixture's 60000 ms, so that the timer fires by itself in this test.
    setIni("Connect", "C_CheckInterval", "20");
    program_.copyShipped("KORV.CST"); // the trial run lists its drives
    start();
    ASSERT_NE(newDocument(".TRI"), nullptr);
    EXPECT_FALSE(frame().close());
    EXPECT_TRUE(frame().isVisible());
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, "Close the trial run window before you leave the program.");

    theApp.CloseAllDocuments();
    flushDeletes();
    // A refused close must leave the poll timer running. Two results are awaited, since a single
    // one could come from a poll that was already under way.
    int polls = 0;
    QObject::connect(&frame(), &CMainFrame::pollApplied, [&polls] { ++polls; });
    pumpUntil([&polls] { return polls > 1; });
    EXPECT_GT(polls, 1);
}

TEST_F(MainFrameTest, ParameterChooserReadHandsTheGroupsToANewDocumentOfTheSelectedRow) {
    ParameterChoice choice;
    choice.modelKind = 2;
    choice.tablePath = "/tables/model.fpb";
    choice.allGroups = 0;
    choice.groupFlags.assign(35, 1); // more groups than the set has room for
    int presetSeen = 0;
    FrameWindows windows;
    // Returns a copy of the choice in place of showing a dialog. An empty optional would be the
    // other possible outcome of this type.
    windows.parameterChooser = [&choice](QWidget*) { return std::optional(choice); };
    setFrameWindows(windows);
    start();
    // The preset is back at -1 by the time the command returns, so it has to be sampled while the
    // document is being opened.
    const auto readPreset = QObject::connect(frame().mdiArea(), &QMdiArea::subWindowActivated,
                                             [&presetSeen] { presetSeen = g_nPresetConnectionNo; });

    writeConnections({{4, 1, 5}}, 0);
    frame().OnCommand(kIdParameterChooser);
    EXPECT_FALSE(templateOf(".FPC")->hasOpenDocument()) << "no row selected: no document";
    EXPECT_EQ(boxes_.count(), 0u);
    // The choice is stored even though no document opens: the 35 flags are cut to 30 groups, and
    // model kind 2 becomes the selected model.
    EXPECT_EQ(frame().m_nGroupCount, 30);
    EXPECT_EQ(std::string(frame().m_szTablePath), "/tables/model.fpb");
    EXPECT_EQ(theApp.GetSelectedModel(), 2);

    // The new document reads the selected row's drive while the preset names it; the read is cancelled
    // at once, which the document reports before it gives up.
    writeConnections({{4, 1, 5}}, 4);
    testsupport::DialogAnswerer progress;
    // Samples the preset while the progress dialog is up, when it must name row 4.
    progress.answer([&presetSeen](QDialog&) { presetSeen = g_nPresetConnectionNo; });
    frame().OnCommand(kIdParameterChooser);
    EXPECT_EQ(progress.count(), 1u);
    EXPECT_EQ(presetSeen, 4);
    // The one box belongs to the cancelled read, as the count was still 0 after the first command.
    EXPECT_EQ(boxes_.count(), 1u);
    EXPECT_FALSE(templateOf(".FPC")->hasOpenDocument());
    // The preset must be cleared on the failing path too, or a later document would take row 4 for
    // its own.
    EXPECT_EQ(g_nPresetConnectionNo, -1);
    QObject::disconnect(readPreset);
}

TEST_F(MainFrameTest, WindowsOfOtherPartsAreOpenedThroughTheirMakers) {
    // Checked before the makers are removed and before start(), so they must already be installed
    // by then.
    EXPECT_TRUE(frameWindows().customParaTool) << "the program installs the custom-parameter tool";
    EXPECT_TRUE(frameWindows().paraInfoWindow) << "the program installs the information window";
    setFrameWindows({});
    start();
    // Without makers (the program's own removed) the commands do nothing.
    for (const unsigned id :
         {kIdCommSettings, kIdConnectionList, kIdParameterChooser, kIdCustomPara, kIdInfoWindow}) {
        // The command still counts as handled when no maker is there to open a window.
        EXPECT_TRUE(frame().OnCommand(id));
    }
    EXPECT_EQ(boxes_.count(), 0u);
    EXPECT_EQ(frame().GetParaInfoWnd(), nullptr);

    FrameWindows windows;
    // Four different values, so that two swapped fields would show in the checks below.
    windows.commSettings = [](QWidget*) { return std::optional(CommSettingsChoice{4, 3, 2, 500}); };
    int customMade = 0;
    windows.customParaTool = [&customMade] {
        ++customMade;
        return std::make_unique<QWidget>();
    };
    setFrameWindows(windows);
    frame().OnCommand(kIdCommSettingsButton);
    EXPECT_EQ(g_PrdSetup.nComPort, 4);
    EXPECT_EQ(g_PrdSetup.nBaudRate, 3);
    EXPECT_EQ(g_PrdSetup.nStationField, 2);
    EXPECT_EQ(g_PrdSetup.nTimeOut, 500);
    frame().OnCommand(kIdCustomPara);
    frame().OnCommand(kIdCustomPara);
    // The second command uses the tool that the first one made, so the maker runs once.
    EXPECT_EQ(customMade, 1);
}

TEST_F(MainFrameTest, RefreshingTheConnectionFileNeedsAFileThatReads) {
    start();
    (void)program_.write("KORV.CST", "not a connection file\r\n");
    // A file that cannot be read must keep its content unchanged rather than be replaced by an
    // empty list.
    frame().OnCommand(kIdRewriteConnections);
    EXPECT_EQ(program_.read("KORV.CST"), "not a connection file\r\n");

    writeConnections({{2, 1, 5}, {3, 0, 6}});
    frame().OnCommand(kIdRewriteConnections);
    const std::string written = program_.read("KORV.CST");
    // writeConnections() puts 0 in the last field, so the 2 of the enabled row and the 1 of the
    // disabled row prove that the file was really rewritten.
    EXPECT_NE(written.find("2,1,5,0,0,Drive 2,2\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("3,0,6,0,0,Drive 3,1\r\n"), std::string::npos) << written;
}

TEST_F(MainFrameTest, LanguageSwitchSavesTheChoiceAfterTheQuestion) {
    start();
    EXPECT_TRUE(checked(frame(), kIdLanguageEnglish));
    frame().OnCommand(kIdLanguageEnglish); // already English
    EXPECT_EQ(boxes_.count(), 0u);

    boxes_.answer(platqt::IDCANCEL);
    frame().OnCommand(kIdLanguageChinese);
    // Compared for inequality, because after a cancelled question the setting need not hold any
    // particular value.
    EXPECT_NE(iniValue("Language", "Language"), "CHS");

    boxes_.answer(platqt::IDOK);
    frame().OnCommand(kIdLanguageChinese);
    EXPECT_EQ(iniValue("Language", "Language"), "CHS");
    EXPECT_EQ(boxes_.last().text,
              "语言切换成功，重新启动程序后生效。\nThe setting is finished. Please restart the application.");
    // The check mark follows the saved choice, while the menu texts stay in the language of the
    // running program.
    EXPECT_TRUE(checked(frame(), kIdLanguageChinese));
    EXPECT_FALSE(checked(frame(), kIdLanguageEnglish));
    EXPECT_EQ(menuTitles(frame()).front(), "&File") << "the running program keeps its language";
}

TEST_F(MainFrameTest, HelpWithoutItsFileSaysSo) {
    start();
    frame().OnCommand(platqt::kIdHelpFinder);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, "The help file cannot be found.");
    // A folder now bears the name of the help file. The second box shows that the name merely
    // existing is not enough.
    std::filesystem::create_directory(program_ / "Drovane.pdf");
    frame().OnCommand(platqt::kIdHelpFinder);
    EXPECT_EQ(boxes_.count(), 2u);
}

} // namespace
