// The File menu's recent files, in both editions: Open and Save As put a file at the top, the list
// outlives a restart, and an entry opens its file through the application's OpenDocumentFile; the list
// is stored as it changes and shows in the trace window's menu too.
#include "appfixture.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "params/document/prmeditview.h"
#include "params/document/sdpeditdoc.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/resources.h"
#include "settings/settingskeys.h"
#include "sorvin/sorvin.h"
#include "testsupport/menuclicks.h"
#include "trace/acquisition/tracecontext.h"
#include "tracesamples.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

namespace {

class RecentFilesTest : public apptest::AppTest, public testing::WithParamInterface<const char*> {
protected:
    RecentFilesTest() { setIni("Language", "Language", GetParam()); }

    // The File menu as the user opens it.
    static QMenu& openFileMenu() {
        QMenuBar* bar = theApp.mainFrameWindow()->menuBar();
        QMenu* file = bar->actions().front()->menu();
        file->popup(QPoint(0, 0));
        file->hide();
        return *file;
    }

    // The recent-file entries the File menu shows, newest first, and the texts of their items.
    static std::vector<QAction*> entries() {
        QMenu& file = openFileMenu();
        std::vector<QAction*> shown;
        for (unsigned id = platqt::kIdFileMruFirst; id <= platqt::kIdFileMruLast; ++id) {
            for (QAction* action : theApp.mainFrameWindow()->commandActions(id)) {
                if (file.actions().contains(action) && action->isVisible()) {
                    shown.push_back(action);
                }
            }
        }
        return shown;
    }

    // The item that stands for the list while it is empty, when it shows.
    static QAction* emptyListItem() {
        for (QAction* action : openFileMenu().actions()) {
            if (action->isVisible() && !action->isSeparator() && !action->isEnabled() &&
                action->text().toStdString() ==
                    (GetParam() == std::string("CHS") ? "最近的文件" : "Recent file")) {
                return action;
            }
        }
        return nullptr;
    }

    static void expectEntries(const std::vector<std::string>& paths) {
        const std::vector<QAction*> shown = entries();
        ASSERT_EQ(shown.size(), paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const QString text = shown[i]->text();
            EXPECT_TRUE(text.startsWith(QStringLiteral("&%1 ").arg(i + 1))) << text.toStdString();
            const std::string name = std::filesystem::path(paths[i]).filename().string();
            EXPECT_TRUE(text.endsWith(QString::fromStdString(name))) << text.toStdString();
            EXPECT_EQ(shown[i]->statusTip().toStdString(), platqt::loadString(platqt::kIdFileMruFirst));
            EXPECT_TRUE(shown[i]->isEnabled());
        }
        EXPECT_EQ(emptyListItem(), nullptr);
    }

    void restart() {
        theApp.ExitInstance();
        theApp.reset();
        drovane::wireProgram(theApp);
        start();
    }
};

TEST_P(RecentFilesTest, OpenAndSaveAsFillTheListThatARestartKeeps) {
    start();
    ASSERT_NE(emptyListItem(), nullptr) << "an empty list shows its disabled item";
    EXPECT_TRUE(entries().empty());

    const std::string first = file("first.FPC", parameterFileBytes());
    auto* doc = dynamic_cast<CSdpEditDoc*>(theApp.OpenDocumentFile(first));
    ASSERT_NE(doc, nullptr);
    expectEntries({first});
    EXPECT_EQ(iniValue(drovane::inikey::kRecentFileList, "File1"), first) << "stored at once";

    const std::string second = (data_ / "second.FPC").string();
    dialogs_.choose(second);
    auto* view = dynamic_cast<CPrmEditView*>(doc->views().front());
    ASSERT_NE(view, nullptr);
    view->OnFileSaveAs();
    ASSERT_EQ(doc->GetPathName(), second);
    expectEntries({second, first});
    EXPECT_EQ(iniValue(drovane::inikey::kRecentFileList, "File1"), second);

    // Without a data folder, Save As of a new set offers the folder of the file last saved.
    ASSERT_EQ(iniValue(drovane::inikey::kDataFolder, drovane::inikey::kDataFolderPath), "");
    auto* fresh = dynamic_cast<CSdpEditDoc*>(templateOf(".FPC")->OpenDocumentFile(std::string()));
    ASSERT_NE(fresh, nullptr);
    dialogs_.cancel();
    dynamic_cast<CPrmEditView*>(fresh->views().front())->OnFileSaveAs();
    ASSERT_FALSE(dialogs_.dialogs().empty());
    EXPECT_EQ(std::filesystem::path(dialogs_.dialogs().back().initialFolder), data_.path());

    restart();
    expectEntries({second, first});
}

TEST_P(RecentFilesTest, AnEntryOpensItsFileThroughTheApplication) {
    start();
    const std::string kept = file("kept.FPC", parameterFileBytes());
    const std::string gone = (data_ / "gone.FPC").string();
    theApp.AddToRecentFileList(kept);
    theApp.AddToRecentFileList(gone);
    expectEntries({gone, kept});

    // The file the program last opened names the model of new sets.
    theApp.SetSelectedModel(0);
    entries()[1]->trigger();
    testsupport::runChosenCommands(*theApp.mainFrameWindow());
    const platqt::DocTemplate* parameters = templateOf(".FPC");
    ASSERT_EQ(parameters->documents().size(), 1u);
    EXPECT_EQ(parameters->documents().front()->GetPathName(), kept);
    EXPECT_EQ(theApp.GetSelectedModel(), 3);
    expectEntries({kept, gone});

    // A file that went away: the application's own box, and the entry leaves the list.
    const std::size_t before = boxes_.count();
    entries()[1]->trigger();
    testsupport::runChosenCommands(*theApp.mainFrameWindow());
    ASSERT_EQ(boxes_.count(), before + 1);
    EXPECT_EQ(boxes_.last().text, platqt::loadString(drovane::kIdsFileNotFound));
    expectEntries({kept});
    EXPECT_EQ(iniValue(drovane::inikey::kRecentFileList, "File2"), "") << "stored at once";
}

TEST_P(RecentFilesTest, TheTraceWindowsFileMenuShowsTheList) {
    start();
    giveTraceFiles();
    const std::string kept = file("kept.WVF", traceFileBytes());
    theApp.AddToRecentFileList(kept);
    ASSERT_NE(templateOf(".WVF")->OpenDocumentFile(std::string()), nullptr);
    ASSERT_EQ(theApp.mainFrameWindow()->shownMenu(), drovane::kIdrTraceType);
    expectEntries({kept});
}

// A trace with samples no file holds yet, so that opening a trace file over it asks to save it first.
void giveUnsavedSamples() {
    apptest::giveTraceSamples();
    drovane::traceContext().bTraceModified = 1;
}

// An entry stays while its file may open another time: a Cancel of the question to save the trace over
// which a recent trace file opens keeps it. A CSV export never enters the list, and an entry of a file no
// window opens (left by an earlier version) leaves it when chosen.
TEST_P(RecentFilesTest, ACancelKeepsTheEntryAndOnlyFilesTheProgramOpensAreListed) {
    const std::string oldExport = file("old.csv", "Time\r\n");
    setIni(drovane::inikey::kRecentFileList, "File1", oldExport);
    start();
    giveTraceFiles();
    const std::string kept = file("kept.WVF", traceFileBytes());
    theApp.AddToRecentFileList(kept);
    ASSERT_NE(templateOf(".WVF")->OpenDocumentFile(std::string()), nullptr);
    giveUnsavedSamples();
    expectEntries({kept, oldExport});

    QMenuBar& bar = *theApp.mainFrameWindow()->menuBar();
    const QString fileMenu = bar.actions().front()->text();
    boxes_.answer(platqt::IDCANCEL);
    ASSERT_NE(testsupport::chooseFromMenuBar(bar, fileMenu, entries()[0]->text()), nullptr);
    testsupport::runChosenCommands(*theApp.mainFrameWindow());
    ASSERT_EQ(boxes_.last().style & 0xFU, platqt::MB_YESNOCANCEL) << "the question to save came";
    expectEntries({kept, oldExport});

    const std::string exported = (data_ / "export.csv").string();
    dialogs_.choose(exported);
    boxes_.answer(platqt::IDOK);
    const auto saveAs = theApp.mainFrameWindow()->commandActions(platqt::kIdFileSaveAs);
    ASSERT_FALSE(saveAs.empty());
    ASSERT_NE(testsupport::chooseFromMenuBar(bar, fileMenu, saveAs.front()->text()), nullptr);
    testsupport::runChosenCommands(*theApp.mainFrameWindow());
    ASSERT_TRUE(std::filesystem::exists(exported));
    expectEntries({kept, oldExport});

    ASSERT_NE(testsupport::chooseFromMenuBar(bar, fileMenu, entries()[1]->text()), nullptr);
    testsupport::runChosenCommands(*theApp.mainFrameWindow());
    expectEntries({kept});
    EXPECT_EQ(iniValue(drovane::inikey::kRecentFileList, "File2"), "") << "stored at once";
}

INSTANTIATE_TEST_SUITE_P(Editions, RecentFilesTest, testing::Values("ENG", "CHS"));

} // namespace
