/*
 * Runs the application, its document templates, documents, views and main window together, from
 * opening a file to closing its frame. The fixture builds a resource library in a temporary folder
 * and registers four templates, whose order the tests rely on when they index templates().
 * Commands enter at the main window and pass to the active view, its document and the application,
 * while the test classes record what reaches them. Message boxes and file dialogs take answers
 * queued before the step that opens them. Closed frames are deleted later, so tests call
 * flushDeletes() before they count windows.
 */
#include "platform/qt/application.h"
#include "platform/qt/childframe.h"
#include "platform/qt/commandui.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/document.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/resources.h"
#include "platform/qt/view.h"
#include "platform/resourcelibrarybuilder.h"
#include "testsupport/filedialoganswerer.h"
#include "testsupport/menuclicks.h"
#include "testsupport/messageboxanswerer.h"
#include "testsupport/tempfolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <string>
#include <vector>

namespace {

using namespace platqt;
using Kind = plat::ResourceLibrary::Kind;

// One id names both a template's string and its menu. 500 and 503 have a menu; 501 and 502 have
// none and fall back to the menu of the main window.
constexpr std::uint32_t kSheetId = 500;
constexpr std::uint32_t kTraceId = 501;
constexpr std::uint32_t kPlainId = 502;  // no document name
constexpr std::uint32_t kPlacedId = 503; // views of its own kind (PlacingView)
constexpr std::uint32_t kFrameMenu = 504;
// Commands the test documents and views carry out.
constexpr unsigned kViewCommand = 40001;
// The view leaves this one to the document, which also reports it as disabled. kBothCommand would
// be taken by either, so it shows which of the two is asked first.
constexpr unsigned kDocumentCommand = 40002;
constexpr unsigned kBothCommand = 40003;

// Paths saved by any test document; kept outside the documents, which may be gone when a test looks.
std::vector<std::string>& savedPaths() {
    // One list serves the whole test program, so a test that reads it has to clear it first.
    static std::vector<std::string> paths;
    return paths;
}

// A document that records what the framework asks of it.
class TestDocument : public Document {
public:
    bool OnOpenDocument(const std::string& path) override {
        // The path is noted before the decision, so refused files show up in opened too.
        opened.push_back(path);
        // A path with "bad" anywhere in it is refused without asking the base class; other paths
        // get the base class's answer.
        return path.find("bad") == std::string::npos && Document::OnOpenDocument(path);
    }
    bool OnSaveDocument(const std::string& path) override {
        // Reports success without writing a file, so a saved path need not exist on disk
        // afterwards.
        savedPaths().push_back(path);
        return true;
    }
    // While busy is set the base class is not asked, so a refusal brings up no question about
    // saving.
    bool CanCloseFrame(ChildFrame* frame) override { return !busy && Document::CanCloseFrame(frame); }
    bool OnCommand(unsigned id) override {
        commands.push_back(id);
        // False for other ids lets the search go on past the document, which is how the
        // application gets its turn.
        return id == kDocumentCommand || id == kBothCommand;
    }
    // Sets the flag either way: command 40002 is disabled and other ids that get here are enabled.
    void OnUpdateCommand(unsigned id, CommandUi& ui) override { ui.enabled = id != kDocumentCommand; }

    std::vector<std::string> opened;
    std::vector<unsigned> commands;
    bool busy = false;
};

// Takes the commands meant for a view and notes what it is sent, so tests can compare the exact
// order of calls.
class TestView : public View {
public:
    // The base class is not called and the hint object is dropped; sender and hint are enough to
    // tell one update from another.
    void OnUpdate(View* sender, long hint, QObject* /*hintObject*/) override {
        updates.push_back({sender, hint});
    }
    bool OnCommand(unsigned id) override {
        commands.push_back(id);
        // Ids the test does not claim still go to View::OnCommand, which the close command depends
        // on.
        return id == kViewCommand || id == kBothCommand || View::OnCommand(id);
    }
    std::vector<std::pair<View*, long>> updates;
    std::vector<unsigned> commands;
};

// A view that may fail to be made, may place its frame itself, and records its activations.
class PlacingView : public View {
public:
    // Static because the framework creates the view: a test has no object to set up before Create
    // runs. The fixture's constructor resets both values, or one test would change the next.
    static inline bool failCreate = false;
    static inline std::optional<QRect> placement;

    bool Create() override {
        // Taken during Create, not later, to show that the view already has its document and frame
        // at that point.
        documentAtCreate = GetDocument();
        frameAtCreate = GetParentFrame();
        return !failCreate;
    }
    void OnInitialUpdate() override {
        // Stands for a view that chooses its own window position. Without a placement the frame
        // keeps what the framework gave it.
        if (placement) {
            GetParentFrame()->setGeometry(*placement);
        }
    }
    void OnActivateView(bool activate, View* activateView, View* deactivateView) override {
        // The view to compare depends on the direction: the activated one on entry, the
        // deactivated one on leaving. So {true, true} means this view was activated and named as
        // such.
        activations.push_back({activate, activate ? activateView == this : deactivateView == this});
    }

    Document* documentAtCreate = nullptr;
    ChildFrame* frameAtCreate = nullptr;
    std::vector<std::pair<bool, bool>> activations; // (activated, this view named)
};

// Notes each path asked for and then opens it as usual, so a test sees requests whether or not
// they lead to a document.
class TestApplication : public Application {
public:
    Document* OpenDocumentFile(const std::string& path) override {
        requested.push_back(path);
        return Application::OpenDocumentFile(path);
    }
    std::vector<std::string> requested;
};

class DocumentLayer : public ::testing::Test {
protected:
    // EXPECT is used throughout because the fatal ASSERT macros cannot be used in a constructor.
    DocumentLayer() {
        plat::ResourceLibraryBuilder b;
        // The fields are separated by line breaks. The second names new documents, the fourth is
        // the text of the file filter and the fifth the extension; an empty one is left out by
        // writing nothing between two breaks.
        EXPECT_TRUE(b.add(Kind::DocString, kSheetId, "\nSheet\nSheet file\nSheet files (*.SHT)\n.SHT"));
        EXPECT_TRUE(b.add(Kind::DocString, kTraceId, "\nTrace\nTrace file\nTrace files\n.WVF"));
        // With no name of its own, this type takes the "Untitled" string below, and its first
        // document is Untitled1.
        EXPECT_TRUE(b.add(Kind::DocString, kPlainId, "\n\n\n\n.PLN"));
        EXPECT_TRUE(b.add(Kind::DocString, kPlacedId, "\nPlaced\n\n\n.PLC"));
        EXPECT_TRUE(b.add(Kind::Menu, kFrameMenu, "popup &File\nitem 57600 &New\nend\n"));
        EXPECT_TRUE(b.add(Kind::Menu, kSheetId,
                          "popup &File\nitem 57600 &New\nitem 57602 &Close\nitem 40001 &View\nitem 40002 "
                          "&Document\nend\n"
                          "popup &Window\nitem 57650 &Cascade\nitem 57651 &Tile\nend\n"));
        EXPECT_TRUE(b.add(Kind::Menu, kPlacedId, "popup &Window\nitem 57650 &Cascade\nend\n"));
        // The %s in the two messages that follow is replaced by the document's title or the file's
        // path, as in "Save Sheet1?".
        EXPECT_TRUE(b.addString(kIdsUntitled, "Untitled"));
        EXPECT_TRUE(b.addString(kIdsAskToSave, "Save %s?"));
        EXPECT_TRUE(b.addString(kIdsFailedToOpen, "Cannot open %s."));
        auto library = std::make_shared<plat::ResourceLibrary>();
        EXPECT_TRUE(library->open(folder_.write("res.DLL", b.build())));
        // Set before the templates are added, because their names, filters and extensions come
        // from this library.
        setResourceLibrary(std::move(library));

        app_.setMainFrame(&frame_);
        // The order fixes the indexes used by the tests: 0 sheet, 1 trace, 2 plain, and 3 for the
        // placed type added after the loop.
        for (const std::uint32_t id : {kSheetId, kTraceId, kPlainId}) {
            app_.AddDocTemplate(std::make_unique<DocTemplate>(
                id, DocTemplate::classesOf<TestDocument, ChildFrame, TestView>()));
        }
        app_.AddDocTemplate(std::make_unique<DocTemplate>(
            kPlacedId, DocTemplate::classesOf<TestDocument, ChildFrame, PlacingView>()));
        app_.LoadStdProfileSettings(folder_ / "app.ini", "Recent File List", 4);
        PlacingView::failCreate = false;
        PlacingView::placement.reset();
    }
    ~DocumentLayer() override {
        // Documents and frames go first, while the main window and the library still exist. The
        // main window is then taken out of the application, because frame_ is declared after app_
        // and destroyed before it, which would leave a dangling pointer.
        app_.RemoveAllTemplates();
        flushDeletes();
        app_.setMainFrame(nullptr);
        setResourceLibrary(nullptr);
    }

    // Carries out the waiting deleteLater() calls for any object and leaves other posted events
    // where they are.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    [[nodiscard]] DocTemplate* sheets() const { return app_.templates()[0]; }
    [[nodiscard]] DocTemplate* placed() const { return app_.templates()[3]; }
    static PlacingView* placingView(Document* document) {
        // Valid just for documents of the placed template, as the others have a TestView. The
        // document must have a view, since front() of an empty list is undefined.
        return static_cast<PlacingView*>(document->views().front());
    }
    // Creates the file with one byte of content and returns its path, for tests where the file has
    // to exist.
    [[nodiscard]] std::string file(std::string_view name) const { return folder_.write(name, "x").string(); }
    [[nodiscard]] int visibleFrames() const {
        int n = 0;
        // Hidden windows are not counted, so a frame that was closed but not yet deleted does not
        // pass for an open one.
        for (QMdiSubWindow* w : frame_.mdiArea()->subWindowList()) {
            n += w->isVisible() ? 1 : 0;
        }
        return n;
    }

    testsupport::TempFolder folder_;
    TestApplication app_;
    MdiFrame frame_;
    testsupport::MessageBoxAnswerer boxes_;
};

TEST_F(DocumentLayer, TemplatesAreFoundByTheirExtensionInAnyCase) {
    EXPECT_EQ(app_.templateForExtension(".SHT"), app_.templates()[0]);
    EXPECT_EQ(app_.templateForExtension(".sht"), app_.templates()[0]);
    EXPECT_EQ(app_.templateForExtension(".wVf"), app_.templates()[1]);
    EXPECT_EQ(app_.templateForExtension(".pln"), app_.templates()[2]);
    // The dot belongs to the extension, so "SHT" finds nothing, and neither does an empty string.
    EXPECT_EQ(app_.templateForExtension("SHT"), nullptr);
    EXPECT_EQ(app_.templateForExtension(".MN2"), nullptr);
    EXPECT_EQ(app_.templateForExtension(""), nullptr);
    EXPECT_EQ(sheets()->GetDocString(DocTemplate::Field::FilterName), "Sheet files (*.SHT)");
}

TEST_F(DocumentLayer, NewDocumentsAreNumberedAndShownInTheMdiArea) {
    frame_.resize(900, 600);
    frame_.show();
    Document* first = sheets()->OpenDocumentFile({});
    Document* second = sheets()->OpenDocumentFile({});
    Document* plain = app_.templates()[2]->OpenDocumentFile({});
    ASSERT_TRUE(first && second && plain);
    EXPECT_EQ(first->GetTitle(), "Sheet1");
    EXPECT_EQ(second->GetTitle(), "Sheet2");
    // Each type counts for itself: after Sheet1 and Sheet2 the plain type still starts at 1.
    EXPECT_EQ(plain->GetTitle(), "Untitled1");
    EXPECT_EQ(first->GetPathName(), "");
    EXPECT_EQ(sheets()->documents(), (std::vector<Document*>{first, second}));
    ASSERT_EQ(frame_.mdiArea()->subWindowList().size(), 3);
    EXPECT_EQ(frame_.GetActiveDocument(), plain);
    // Without an argument subWindowList gives the order of creation, so index 1 is the second
    // sheet even though the plain window is active.
    EXPECT_EQ(frame_.mdiArea()->subWindowList()[1]->windowTitle(), "Sheet2");
    EXPECT_EQ(first->views().front()->GetDocument(), first);
    const QSize area = frame_.mdiArea()->viewport()->size();
    const QSize window = frame_.mdiArea()->subWindowList()[0]->size();
    // A new window takes at least two thirds of the area each way; an area 900 wide asks for 600
    // or more.
    EXPECT_GE(window.width(), area.width() * 2 / 3);
    EXPECT_GE(window.height(), area.height() * 2 / 3);
}

TEST_F(DocumentLayer, OpenedFileGivesPathTitleAndRecentEntryAndARefusalLeavesNothing) {
    const std::string good = file("one.SHT");
    Document* document = sheets()->OpenDocumentFile(good);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(static_cast<TestDocument*>(document)->opened, std::vector<std::string>{good});
    EXPECT_EQ(document->GetPathName(), good);
    EXPECT_EQ(document->GetTitle(), "one.SHT");
    EXPECT_EQ(app_.recentFiles()->entries(), std::vector<std::string>{good});

    // The document refuses this path after its template has begun to open it, so what was built so
    // far has to be undone.
    EXPECT_EQ(sheets()->OpenDocumentFile(file("bad.SHT")), nullptr);
    EXPECT_EQ(sheets()->documents().size(), 1u);
    // The frame of the refused document is waiting to be deleted and would still be counted
    // without this.
    flushDeletes();
    EXPECT_EQ(frame_.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(app_.recentFiles()->entries().size(), 1u);
}

TEST_F(DocumentLayer, FrameworkOpeningReusesAnOpenPathAndRefusesUnknownExtensions) {
    // The lower-case extension has to find the trace template, whose string says .WVF.
    const std::string path = file("two.wvf");
    Document* document = app_.OpenDocumentThroughTemplates(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetDocTemplate(), app_.templates()[1]);
    // The same path gives back the same document, and the count of one shows that no second one
    // was made.
    EXPECT_EQ(app_.OpenDocumentThroughTemplates(path), document);
    EXPECT_EQ(app_.templates()[1]->documents().size(), 1u);

    const std::string unknown = file("three.txt");
    EXPECT_EQ(app_.OpenDocumentThroughTemplates(unknown), nullptr);
    EXPECT_EQ(app_.OpenDocumentThroughTemplates(file("noextension")), nullptr);
    // Two boxes for the two refused files also proves that opening and reopening two.wvf brought
    // up none.
    ASSERT_EQ(boxes_.count(), 2u);
    EXPECT_EQ(boxes_.boxes()[0].text, "Cannot open " + unknown + ".");
    EXPECT_EQ(boxes_.boxes()[0].style, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(DocumentLayer, ClosingAModifiedDocumentAsksToSaveFirst) {
    frame_.show();
    testsupport::FileDialogAnswerer dialogs;
    savedPaths().clear();
    auto* document = static_cast<TestDocument*>(sheets()->OpenDocumentFile({}));
    ASSERT_NE(document, nullptr);
    // An unmodified document would close without a question, so the flag is what starts the save
    // path.
    document->SetModifiedFlag();
    ChildFrame* frame = document->views().front()->GetParentFrame();

    // Answers are queued before close(), because close() does not return until its box has been
    // answered.
    boxes_.answer(IDCANCEL);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(boxes_.last().text, "Save Sheet1?");
    EXPECT_EQ(boxes_.last().style, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(sheets()->documents().size(), 1u);

    boxes_.answer(IDYES); // no path yet: the save dialog is cancelled, so the frame stays
    dialogs.cancel();
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(dialogs.count(), 1u);
    EXPECT_TRUE(dialogs.dialogs()[0].save);
    // The filter joins the filter text with a pattern made from the extension. The default
    // extension drops its dot, .SHT to SHT, and the title serves as the suggested name.
    EXPECT_EQ(dialogs.dialogs()[0].filter, "Sheet files (*.SHT)|*.SHT||");
    EXPECT_EQ(dialogs.dialogs()[0].defaultExt, "SHT");
    EXPECT_EQ(dialogs.dialogs()[0].initialName, "Sheet1");

    const std::string target = (folder_ / "saved.SHT").string();
    boxes_.answer(IDYES);
    dialogs.choose(target);
    EXPECT_TRUE(frame->close());
    // A single entry shows that the cancelled dialog never got as far as OnSaveDocument.
    EXPECT_EQ(savedPaths(), std::vector<std::string>{target});
    EXPECT_TRUE(sheets()->documents().empty());
    // Saving under a new path puts that path on the recent list, just as opening a file does.
    EXPECT_EQ(app_.recentFiles()->entries(), std::vector<std::string>{target});
    flushDeletes();
    EXPECT_TRUE(frame_.mdiArea()->subWindowList().isEmpty());
}

TEST_F(DocumentLayer, MainWindowClosesOnlyWhenEveryDocumentAgrees) {
    frame_.show();
    auto* busy = static_cast<TestDocument*>(sheets()->OpenDocumentFile({}));
    ASSERT_NE(app_.templates()[1]->OpenDocumentFile({}), nullptr);
    // One document refuses and the other would agree, so the test can tell asking first from
    // closing along the way.
    busy->busy = true;
    EXPECT_FALSE(frame_.close());
    EXPECT_TRUE(frame_.isVisible());
    // Both frames are still visible: none may close before the last document has been asked.
    EXPECT_EQ(visibleFrames(), 2);

    busy->busy = false;
    EXPECT_TRUE(frame_.close());
    EXPECT_TRUE(sheets()->documents().empty());
    EXPECT_TRUE(app_.templates()[1]->documents().empty());
}

TEST_F(DocumentLayer, UpdateAllViewsSkipsTheSender) {
    Document* document = sheets()->OpenDocumentFile({});
    auto* view = static_cast<TestView*>(document->views().front());
    // Opening a document may already send updates, which would spoil the exact comparison below.
    view->updates.clear();
    document->UpdateAllViews(nullptr, 7);
    // With the view as sender there is nobody else to tell, so hint 8 must not show up and just
    // {nullptr, 7} remains.
    document->UpdateAllViews(view, 8);
    EXPECT_EQ(view->updates, (std::vector<std::pair<View*, long>>{{nullptr, 7}}));
}

TEST_F(DocumentLayer, DroppedFilesAreOpenedOneByOne) {
    frame_.DragAcceptFiles();
    EXPECT_TRUE(frame_.acceptDrops());
    const std::string a = file("a.SHT");
    const std::string b = file("b.wvf");
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(QString::fromStdString(a)), QUrl::fromLocalFile(QString::fromStdString(b))});
    // The events are made by hand and sent straight to the frame, so no real drag takes place. The
    // mime data has to outlive both events, as they hold a pointer to it.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame_, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame_, &drop);
    // The paths arrive in the order they were dropped, and each goes through the application's
    // virtual OpenDocumentFile, where TestApplication notes it.
    EXPECT_EQ(app_.requested, (std::vector<std::string>{a, b}));
    EXPECT_EQ(sheets()->documents().size(), 1u);
    EXPECT_EQ(app_.templates()[1]->documents().size(), 1u);
}

TEST_F(DocumentLayer, CommandsReachTheApplicationThroughTheMainWindow) {
    frame_.postCommand(kIdFileNew);
    EXPECT_TRUE(sheets()->documents().empty()); // posted: nothing happens before the event loop runs
    // Delivers just the posted commands for this window, without running a whole event loop. The
    // New command then makes a document of the first template.
    QCoreApplication::sendPostedEvents(&frame_, CommandEvent::eventType());
    EXPECT_EQ(sheets()->documents().size(), 1u);

    const std::string good = file("good.SHT");
    // This file is never written. The good one is added after it and so takes the first place,
    // which leaves the missing file at kIdFileMruFirst + 1.
    app_.AddToRecentFileList((folder_ / "bad.SHT").string());
    app_.AddToRecentFileList(good);
    EXPECT_TRUE(frame_.OnCommand(kIdFileMruFirst));
    EXPECT_EQ(sheets()->documents().size(), 2u);
    // The result is true although nothing opens: it says that the command was handled, not that it
    // succeeded.
    EXPECT_TRUE(frame_.OnCommand(kIdFileMruFirst + 1)); // its file is missing: it leaves the list
    EXPECT_EQ(app_.recentFiles()->entries(), std::vector<std::string>{good});
    EXPECT_TRUE(frame_.OnCommand(kIdFileMruFirst + 3)); // beyond the list: nothing
    EXPECT_FALSE(frame_.OnCommand(12345));
}

// A recent file stays listed while it may open another time (its document refused it, as a Cancel of a
// question does); it leaves the list when its file is gone, and a file no template opens never enters it.
TEST_F(DocumentLayer, ARecentFileLeavesTheListOnlyWhenItCannotOpen) {
    app_.AddToRecentFileList(file("export.csv"));
    EXPECT_TRUE(app_.recentFiles()->entries().empty()) << "no template opens a .csv";
    // Both names contain "bad", so the document would refuse either one. The difference that
    // counts is that this file exists and the other does not.
    const std::string refused = file("bad.SHT");
    const std::string missing = (folder_ / "bad-gone.SHT").string();
    app_.AddToRecentFileList(missing);
    app_.AddToRecentFileList(refused);
    EXPECT_TRUE(frame_.OnCommand(kIdFileMruFirst));
    // A failed attempt does not reorder the list either: the refused file, added last, is still
    // first.
    EXPECT_EQ(app_.recentFiles()->entries(), (std::vector<std::string>{refused, missing}));
    EXPECT_TRUE(frame_.OnCommand(kIdFileMruFirst + 1));
    EXPECT_EQ(app_.recentFiles()->entries(), std::vector<std::string>{refused});
}

TEST_F(DocumentLayer, CommandsGoToTheActiveViewThenItsDocumentAndItsMenuShows) {
    ASSERT_TRUE(frame_.LoadMenu(kFrameMenu));
    EXPECT_EQ(frame_.shownMenu(), kFrameMenu);
    Document* sheet = sheets()->OpenDocumentFile("");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(frame_.shownMenu(), kSheetId);
    auto& document = static_cast<TestDocument&>(*sheet);
    auto& view = static_cast<TestView&>(*sheet->views().front());
    // The view is asked first and takes 40001 and 40003, so the document sees just 40002 out of
    // the three.
    for (const unsigned id : {kViewCommand, kDocumentCommand, kBothCommand}) {
        EXPECT_TRUE(frame_.OnCommand(id));
    }
    EXPECT_FALSE(frame_.OnCommand(12345));
    // 12345 was offered to the view and then to the document before the window gave up and
    // returned false.
    EXPECT_EQ(view.commands, (std::vector<unsigned>{kViewCommand, kDocumentCommand, kBothCommand, 12345}));
    EXPECT_EQ(document.commands, (std::vector<unsigned>{kDocumentCommand, 12345}));
    frame_.UpdateCommandUi();
    // The view's menu item takes its state from the document, whose OnUpdateCommand turns 40002
    // off.
    EXPECT_FALSE(frame_.commandActions(kDocumentCommand).front()->isEnabled());
    EXPECT_TRUE(frame_.commandActions(kViewCommand).front()->isEnabled());
    // Both menus have a New item. Two actions here would mean that the old menu's items still
    // answer for the command.
    EXPECT_EQ(frame_.commandActions(kIdFileNew).size(), 1u) << "the frame's menu went";

    // A type without a menu of its own shows the frame's.
    ASSERT_NE(app_.templates()[1]->OpenDocumentFile(""), nullptr);
    EXPECT_EQ(frame_.shownMenu(), kFrameMenu);
    EXPECT_TRUE(frame_.commandActions(kDocumentCommand).empty());
}

TEST(CommandLine, FirstArgumentThatIsNoOptionNamesTheFile) {
    using Shell = CommandLineInfo::ShellCommand;
    struct Case {
        std::vector<std::string> arguments;
        Shell command;
        std::string file;
    };
    // Arguments that start with a dash and empty ones are passed over. From "-p", "b c.WVF",
    // "d.FPC" the second is taken and the third ignored. A leading slash starts a path here, not
    // an option.
    const Case cases[] = {
        {{}, Shell::FileNew, ""},
        {{"-x", ""}, Shell::FileNew, ""},
        {{"/data/a.FPC"}, Shell::FileOpen, "/data/a.FPC"},
        {{"-p", "b c.WVF", "d.FPC"}, Shell::FileOpen, "b c.WVF"},
    };
    for (const Case& c : cases) {
        const CommandLineInfo info = parseCommandLine(c.arguments);
        EXPECT_EQ(info.shellCommand, c.command) << c.file;
        EXPECT_EQ(info.fileName, c.file);
    }
}

} // namespace

namespace {

TEST_F(DocumentLayer, AViewThatCannotBeMadeLeavesNoDocument) {
    frame_.show();
    // Making one document the normal way first gives the failures something to leave alone: it
    // must still be there at the end.
    Document* made = placed()->OpenDocumentFile({});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(placingView(made)->documentAtCreate, made) << "the view is made once it has its document";
    EXPECT_NE(placingView(made)->frameAtCreate, nullptr);

    PlacingView::failCreate = true;
    EXPECT_EQ(placed()->OpenDocumentFile({}), nullptr);
    // Tried with a file as well, as the path must not reach the recent list when the view fails.
    EXPECT_EQ(placed()->OpenDocumentFile(file("x.PLC")), nullptr);
    EXPECT_EQ(placed()->documents(), std::vector<Document*>{made});
    // The frames built for the two failed attempts are still waiting to be deleted.
    flushDeletes();
    EXPECT_EQ(frame_.mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(app_.recentFiles()->entries().empty());
}

TEST_F(DocumentLayer, AFrameTheViewPlacedKeepsItsPlacement) {
    frame_.resize(900, 600);
    frame_.show();
    PlacingView::placement = QRect(23, 31, 250, 140);
    Document* document = placed()->OpenDocumentFile({});
    ASSERT_NE(document, nullptr);
    // An exact match: the default size for new windows must not be applied over what the view set
    // in OnInitialUpdate.
    EXPECT_EQ(placingView(document)->GetParentFrame()->geometry(), *PlacingView::placement);
}

TEST_F(DocumentLayer, TheCloseCommandClosesTheFrameThroughTheDocument) {
    frame_.show();
    auto* document = static_cast<TestDocument*>(sheets()->OpenDocumentFile({}));
    ASSERT_NE(document, nullptr);
    View* view = document->views().front();
    document->busy = true;
    // True means that the view dealt with the command, even though the document kept its frame
    // open.
    EXPECT_TRUE(view->OnCommand(kIdFileClose));
    EXPECT_EQ(sheets()->documents().size(), 1u) << "the document refused";

    document->busy = false;
    EXPECT_TRUE(view->OnCommand(kIdFileClose));
    EXPECT_TRUE(sheets()->documents().empty());
    flushDeletes();
    EXPECT_TRUE(frame_.mdiArea()->subWindowList().isEmpty());
}

TEST_F(DocumentLayer, ViewsHearWhenTheirFrameIsActivatedAndLeft) {
    frame_.show();
    PlacingView* first = placingView(placed()->OpenDocumentFile({}));
    PlacingView* second = placingView(placed()->OpenDocumentFile({}));
    // Opening the windows has already activated them, so both records are emptied before the one
    // switch under test.
    first->activations.clear();
    second->activations.clear();
    frame_.mdiArea()->setActiveSubWindow(first->GetParentFrame());
    EXPECT_EQ(first->activations, (std::vector<std::pair<bool, bool>>{{true, true}}));
    // The second view is told that it is being left, with itself named as the view that goes.
    EXPECT_EQ(second->activations, (std::vector<std::pair<bool, bool>>{{false, true}}));
}

} // namespace

namespace {

TEST_F(DocumentLayer, CascadeAfterTileGivesEveryWindowAUsableSizeWithinTheArea) {
    frame_.resize(900, 700);
    frame_.show();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(sheets()->OpenDocumentFile({}), nullptr);
    }
    // Tiling first makes the windows small, so a cascade that just moved them would fail the size
    // checks below.
    ASSERT_TRUE(frame_.OnCommand(kIdWindowTileHorz));
    // The second round starts from windows that are already cascaded, to catch a layout that
    // shrinks or drifts when repeated.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(frame_.OnCommand(kIdWindowCascade));
        const QRect area = frame_.clientArea();
        std::vector<int> tops;
        for (const QMdiSubWindow* window : frame_.mdiArea()->subWindowList()) {
            const QRect placed = window->geometry();
            EXPECT_TRUE(area.contains(placed)) << round;
            EXPECT_GE(placed.width(), area.width() / 2) << round;
            EXPECT_GE(placed.height(), area.height() / 2) << round;
            tops.push_back(placed.top());
        }
        // After sorting, equal tops would lie side by side, so adjacent_find finds any two windows
        // at the same height.
        std::sort(tops.begin(), tops.end());
        EXPECT_EQ(std::adjacent_find(tops.begin(), tops.end()), tops.end()) << "each title bar shows";
    }
}

// The Window menu of every window kind lists the open windows and brings the chosen one to the front,
// also from behind a maximised window.
TEST_F(DocumentLayer, TheWindowMenuListsTheOpenWindowsAndActivatesTheChosenOne) {
    frame_.resize(900, 700);
    frame_.show();
    ASSERT_TRUE(frame_.LoadMenu(kFrameMenu));
    Document* first = sheets()->OpenDocumentFile({});
    ASSERT_NE(sheets()->OpenDocumentFile({}), nullptr);
    Document* placedDocument = placed()->OpenDocumentFile({});
    ASSERT_TRUE(first && placedDocument);
    // The switch below then starts from a maximised window, which fills the area and hides the
    // others.
    frame_.mdiArea()->activeSubWindow()->showMaximized();
    const auto listed = [this] {
        // The menu is looked up on each call, because the menu bar changes with the type of the
        // active window and an old pointer would belong to another menu.
        QMenu* window = testsupport::menuAction(*frame_.menuBar(), "Window")->menu();
        frame_.UpdateCommandUi();
        std::vector<std::string> texts;
        for (const QAction* action : window->actions()) {
            // The window entries are told apart from Cascade and Tile by the digit after their
            // ampersand. The star added below marks the checked entry, which is the active window.
            if (action->text().startsWith('&') && action->text().at(1).isDigit()) {
                texts.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
            }
        }
        return texts;
    };
    ASSERT_EQ(frame_.shownMenu(), kPlacedId);
    EXPECT_EQ(listed(), (std::vector<std::string>{"&1 Sheet1", "&2 Sheet2", "&3 Placed1 *"}));

    // The entry is named as it appears on screen, without the ampersand that listed() shows.
    ASSERT_NE(testsupport::chooseFromMenuBar(*frame_.menuBar(), "Window", "1 Sheet1"), nullptr);
    testsupport::runChosenCommands(frame_);
    EXPECT_EQ(frame_.GetActiveDocument(), first);
    // Switching the window switches the menu too, from the placed type's to the sheet's, so the
    // list has to be filled anew in the other menu.
    EXPECT_EQ(frame_.shownMenu(), kSheetId);
    EXPECT_EQ(listed(), (std::vector<std::string>{"&1 Sheet1 *", "&2 Sheet2", "&3 Placed1"}));

    ASSERT_NE(testsupport::chooseFromMenuBar(*frame_.menuBar(), "Window", "3 Placed1"), nullptr);
    testsupport::runChosenCommands(frame_);
    EXPECT_EQ(frame_.GetActiveDocument(), placedDocument);

    // A minimised window chosen from the list comes back at its size.
    frame_.mdiArea()->activeSubWindow()->showNormal();
    ChildFrame* firstFrame = first->views().front()->GetParentFrame();
    firstFrame->showMinimized();
    ASSERT_NE(testsupport::chooseFromMenuBar(*frame_.menuBar(), "Window", "1 Sheet1"), nullptr);
    testsupport::runChosenCommands(frame_);
    EXPECT_EQ(frame_.GetActiveDocument(), first);
    EXPECT_FALSE(firstFrame->isMinimized());
}

// Tile chosen from the Window menu sets the windows of a fixed size side by side and gives the rest of the
// area to the resizable ones: none covers another.
TEST_F(DocumentLayer, TileKeepsFixedWindowsApartAndGivesTheRestToTheResizableOnes) {
    frame_.resize(900, 700);
    frame_.show();
    ASSERT_TRUE(frame_.LoadMenu(kFrameMenu));
    std::vector<ChildFrame*> frames;
    for (int i = 0; i < 3; ++i) {
        Document* document = sheets()->OpenDocumentFile({});
        ASSERT_NE(document, nullptr);
        frames.push_back(document->views().front()->GetParentFrame());
    }
    // The two fixed widths come to 880, which fits beside each other in a window 900 wide; the
    // third frame stays resizable.
    frames[0]->setFixedSize(500, 400);
    frames[1]->setFixedSize(380, 300);
    ASSERT_NE(testsupport::chooseFromMenuBar(*frame_.menuBar(), "Window", "Tile"), nullptr);
    testsupport::runChosenCommands(frame_);
    const QRect area = frame_.clientArea();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const QRect placed = frames[i]->geometry();
        EXPECT_TRUE(area.contains(placed)) << i;
        // With j below i each pair is compared once and no window with itself.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(placed.intersects(frames[j]->geometry())) << i << " over " << j;
        }
    }
    EXPECT_EQ(frames[0]->size(), QSize(500, 400));
    const QRect resizable = frames[2]->geometry();
    // Half of what the fixed windows leave is asked for, since the rest may be cut up by the
    // layout. In an area of 900 by 650 that leaves 585000 - 200000 - 114000 = 271000, so at least
    // 135500.
    EXPECT_GE(resizable.width() * resizable.height(),
              (area.width() * area.height() - 500 * 400 - 380 * 300) / 2)
        << "the resizable window takes the rest of the area";
}

// A window opened from the menu after a modal dialog of the active window (a print dialog, a box) comes
// to the front and takes the menu, also over a maximised window; closing it from its menu activates the
// window below.
TEST_F(DocumentLayer, AWindowOpenedFromTheMenuComesToTheFrontAndClosingItActivatesTheNext) {
    frame_.resize(900, 700);
    frame_.show();
    // The test depends on which window has the focus, so the main window has to be on screen
    // before anything is opened.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    ASSERT_TRUE(frame_.LoadMenu(kFrameMenu));
    // The second round repeats the steps with the window below maximised; it relies on the first
    // having closed its documents.
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised);
        Document* below = sheets()->OpenDocumentFile({});
        ASSERT_NE(below, nullptr);
        if (maximised) {
            frame_.activeChildFrame()->showMaximized();
        }
        {
            // A child of the active view, so the focus leaves that view and returns to it when the
            // dialog ends. The block destroys the dialog before the menu is used.
            QDialog dialog(frame_.activeView());
            // Fires inside exec() and ends it; queued after that call it would never get a chance
            // to run.
            QTimer::singleShot(0, &dialog, &QDialog::accept);
            dialog.exec();
        }

        ASSERT_NE(testsupport::chooseFromMenuBar(*frame_.menuBar(), "File", "New"), nullptr);
        testsupport::runChosenCommands(frame_);
        // New documents are added at the end of the template's list, so the last one is the one
        // just made.
        Document* opened = sheets()->documents().back();
        ASSERT_NE(opened, below);
        ChildFrame* openedFrame = opened->views().front()->GetParentFrame();
        // The main window active again gives the focus back to where it was last: still the new window.
        frame_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame_));
        EXPECT_EQ(frame_.GetActiveDocument(), opened);
        EXPECT_EQ(frame_.mdiArea()->subWindowList(QMdiArea::StackingOrder).back(), openedFrame);
        EXPECT_EQ(frame_.shownMenu(), kSheetId);

        ASSERT_NE(testsupport::chooseFromMenuBar(*frame_.menuBar(), "File", "Close"), nullptr);
        testsupport::runChosenCommands(frame_);
        // The window below has to become active by itself, with its menu, and not just be left
        // visible.
        EXPECT_EQ(frame_.GetActiveDocument(), below);
        EXPECT_EQ(frame_.shownMenu(), kSheetId);
        // Closing marks the frames for deletion and the flush removes them, so the next round
        // starts with an empty area.
        app_.CloseAllDocuments();
        flushDeletes();
    }
}

} // namespace
