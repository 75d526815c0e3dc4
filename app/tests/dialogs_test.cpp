/*
 * Puts the save, open and About dialogs through their paces inside the running application. The
 * file tests queue an answer in dialogs_ or boxes_ before the call that raises the dialog, then
 * read the recorded request or message box to see what was offered. Records pile up over a test,
 * so a count or index refers to everything raised since that test began.
 */
#include "appfixture.h"
#include "dialogs/aboutdlg.h"
#include "ids/resourceids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/mainwindow.h"

#include <QLabel>
#include <QPushButton>

namespace {

using apptest::AppTest;

TEST_F(AppTest, SaveAsOffersTheTypeAndAsksBeforeACsvFile) {
    start();
    givePrmTable("K4500.fpb");
    platqt::Document* document = theApp.newDocumentOfFunction(0, 3);
    ASSERT_NE(document, nullptr);

    // A cancelled dialog gives an empty path, but its request is still recorded, which is how the
    // offered filter and name can be read below.
    dialogs_.cancel();
    EXPECT_EQ(theApp.DoSaveFileDialog(*document), "");
    ASSERT_EQ(dialogs_.count(), 1u);
    const platqt::FileDialogRequest& request = dialogs_.dialogs()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filter, "Parameter files (*.FPC)|*.FPC|All files (*.*)|*.*||");
    EXPECT_EQ(request.defaultExt, "FPC");
    EXPECT_EQ(request.initialName, "Parameter1");
    EXPECT_EQ(request.owner, platqt::mainWindow());

    const std::string parameters = (data_ / "set.FPC").string();
    dialogs_.choose(parameters);
    EXPECT_EQ(theApp.DoSaveFileDialog(*document), parameters);
    EXPECT_TRUE(boxes_.boxes().empty());

    const std::string list = (data_ / "list.csv").string();
    dialogs_.choose(list);
    // Cancel at the CSV question gives the same empty result as cancelling the file dialog, so the
    // caller sees one kind of refusal.
    boxes_.answer(platqt::IDCANCEL);
    EXPECT_EQ(theApp.DoSaveFileDialog(*document), "");
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().caption, "Save as CSV");
    EXPECT_EQ(boxes_.last().style, platqt::MB_OKCANCEL | platqt::MB_ICONINFORMATION);
    EXPECT_EQ(boxes_.last().owner, platqt::mainWindow());
    EXPECT_NE(boxes_.last().text.find(".CSV"), std::string::npos);

    // Same path, other answer: only the reply to the box decides whether the path comes back.
    dialogs_.choose(list);
    boxes_.answer(platqt::IDOK);
    EXPECT_EQ(theApp.DoSaveFileDialog(*document), list);
}

TEST_F(AppTest, FileOpenStartsInTheDataFolderAndReportsAFileItCannotOpen) {
    // The folder goes into the ini file before start() so that it is in place when the open dialog
    // is raised.
    setIni("DataFolder", "Path", data_.path().string());
    start();
    const std::string parameters = file("chosen.FPC", parameterFileBytes());
    dialogs_.choose(parameters);
    theApp.OnFileOpen();
    ASSERT_EQ(dialogs_.count(), 1u);
    EXPECT_FALSE(dialogs_.dialogs()[0].save);
    EXPECT_EQ(dialogs_.dialogs()[0].filter,
              "Parameter files (*.FPC)|*.FPC|Trace files (*.WVF)|*.WVF|All files (*.*)|*.*||");
    EXPECT_EQ(dialogs_.dialogs()[0].initialFolder, data_.path().string());
    EXPECT_EQ(theApp.m_strDataFolder, data_.path().string());
    ASSERT_TRUE(templateOf(".FPC")->hasOpenDocument());
    EXPECT_TRUE(boxes_.boxes().empty());

    // The missing file raises two boxes: the first gives the reason, and the second reports the
    // failure with that reason as its caption.
    dialogs_.choose((data_ / "vanished.FPC").string());
    theApp.DoOpenFileDialog(".FPC");
    EXPECT_EQ(dialogs_.dialogs()[1].filter, "All files (*.*)|*.*||");
    ASSERT_EQ(boxes_.count(), 2u);
    EXPECT_EQ(boxes_.boxes()[0].text, "The file cannot be found.");
    EXPECT_EQ(boxes_.boxes()[1].text, "The file could not be opened.");
    EXPECT_EQ(boxes_.boxes()[1].caption, "The file cannot be found.");
    EXPECT_EQ(boxes_.boxes()[1].style, platqt::MB_OK | platqt::MB_ICONINFORMATION);
    EXPECT_EQ(boxes_.boxes()[1].owner, platqt::mainWindow());

    // Cancelling opens nothing and reports nothing, so the count stays at the two boxes from the
    // missing file.
    dialogs_.cancel();
    theApp.OnFileOpen();
    EXPECT_EQ(boxes_.count(), 2u);
}

TEST_F(AppTest, AboutBoxShowsTheVersionAndTheTwoLinks) {
    start();
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), "About Drovane");
    const auto* version = platqt::findControl<QLabel>(&about, drovane::kIdcAboutVersion);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), "V1.0.7.0206_beta");
    EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(128, 0, 129));
    EXPECT_EQ(version->font().pixelSize(), 15);
    EXPECT_EQ(version->font().weight(), QFont::Black);
    for (const std::uint16_t id : {drovane::kIdcAboutWebPage, drovane::kIdcAboutMail}) {
        const auto* link = platqt::findControl<QLabel>(&about, id);
        ASSERT_NE(link, nullptr) << id;
        EXPECT_TRUE(link->openExternalLinks());
        // indexOf() gives -1 when the text is absent, so any other result means the colour is in
        // the link's markup.
        EXPECT_NE(link->text().indexOf("color:#0000ff"), -1);
    }
    EXPECT_NE(
        platqt::findControl<QLabel>(&about, drovane::kIdcAboutWebPage)->text().indexOf("Visit the web page"),
        -1);
    EXPECT_EQ(platqt::findControl<QPushButton>(&about, drovane::kIdcOk)->text(), "OK");
}

} // namespace
