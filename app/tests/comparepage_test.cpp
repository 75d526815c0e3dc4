// The tabbed compare page, made here directly as nothing in the program makes it: its two tabs in each
// connection target, the drive tab's command, leaving the page, and comparisons through the file tab.
// With DROVANE_GRAB_DIR set, the page is also saved there as a picture in each language and tab.
#include "framework/vantrexapp.h"
#include "ids/commandids.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/query.h"
#include "params/compare/cmpexecdlg.h"
#include "params/compare/cmppage.h"
#include "params/compare/filecmppage.h"
#include "params/document/prmeditview.h"
#include "paramviewfixture.h"
#include "platform/qt/controlid.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/propertysheet.h"
#include "platform/text.h"
#include "ui/sheets/dataexchange.h"
#include "ui/sheets/okcancelpage.h"

#include <cstdlib>
#include <functional>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using namespace drovane;

// Opens a parameter document's view for each test, since the page is made for a view and its drive
// type.
class ComparePageTest : public apptest::ParamViewTest {
protected:
    void SetUp() override {
        ParamViewTest::SetUp();
        // Needs the base class's SetUp() to have run. If no view opens, the assertion keeps the
        // test body from running.
        view_ = openView();
        ASSERT_NE(view_, nullptr);
    }
    void TearDown() override {
        // The application object outlives the test, so the target is set back to 0 for the tests
        // that follow.
        theApp.m_nConnectTarget = 0;
        ParamViewTest::TearDown();
    }

    // The page as its sheet makes it: its widgets at its template's size, then shown.
    [[nodiscard]] std::unique_ptr<CUieCmpPage> makePage(QWidget* parent = nullptr) const {
        // The caller owns the page even when it has a Qt parent, so it must be destroyed before
        // that parent, which would otherwise delete it too. show() comes last because setParent()
        // hides a widget.
        auto page = std::make_unique<CUieCmpPage>(view_->m_nInvType, *view_);
        page->setParent(parent);
        page->ensureCreated();
        page->show();
        return page;
    }

    // A parameter file of the document's values with F07 one higher, in the data folder.
    std::string changedFile(const char* name) {
        // The copy differs from the document in one value, so a comparison with this file has
        // exactly one parameter to list.
        CPrmDataSet& set = *doc_->GetDataSet();
        auto file = CPrmDataSet::Create(kModelKind);
        file->CopyFrom(&set);
        file->GetRecord(srvPrd_Func_Get(file.get(), "F07"))->dValue += 1;
        const std::string path = (data_.path() / name).string();
        EXPECT_EQ(file->SaveFile(path), 0);
        return path;
    }

    // Searches the application's top-level widgets, hidden ones included, so a test can also tell
    // that no compare window was made.
    static std::vector<CUieCmpExecDlg*> compareWindows() {
        std::vector<CUieCmpExecDlg*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<CUieCmpExecDlg*>(w)) {
                found.push_back(window);
            }
        }
        return found;
    }
    // Takes the first column of each top-level row, which starts with the parameter's number.
    static std::vector<std::string> listedNames(const CUieCmpExecDlg& window) {
        std::vector<std::string> names;
        for (int i = 0; i < window.list()->topLevelItemCount(); ++i) {
            names.push_back(window.list()->topLevelItem(i)->text(0).toStdString());
        }
        return names;
    }

    CPrmEditView* view_ = nullptr;
};

class ComparePageLanguageTest : public ComparePageTest, public testing::WithParamInterface<const char*> {
protected:
    // Set in the constructor, which the test framework runs before SetUp(), so the language is in
    // the ini by the time the view is opened.
    ComparePageLanguageTest() { setIni("Language", "Language", GetParam()); }

    // Does nothing unless the variable is set, so an ordinary run leaves no pictures. A name
    // combines language and step, such as comparepage_ENG_drive_target0.png.
    void grab(QWidget& page, const std::string& step) const {
        if (const char* folder = std::getenv("DROVANE_GRAB_DIR")) {
            page.grab().save(QString("%1/comparepage_%2_%3.png").arg(folder, GetParam()).arg(step.c_str()));
        }
    }
};

// The target changes the first tab's name and text, while its command stays the same. Then both
// ways of changing tabs are tried, the tab bar and ShowPage(), and each time one tab's page is
// visible and the other is not.
TEST_P(ComparePageLanguageTest, ShowsOneTabAtATimeNamedForTheConnectionTarget) {
    struct Case {
        std::uint8_t target;
        std::uint32_t driveTab;
        std::uint32_t driveText;
    };
    const Case cases[] = {
        {0, kIdsComparePageDrive, kIdsComparePageDriveText},
        {2, kIdsComparePageAdapter, kIdsComparePageAdapterText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.target));
        // Set before makePage(), so that the page finds the target when its tabs are named.
        theApp.m_nConnectTarget = c.target;
        const auto page = makePage();
        QTabWidget& tabs = *page->m_pTab;
        ASSERT_EQ(tabs.count(), 2);
        EXPECT_EQ(tabs.tabText(0).toStdString(), text(c.driveTab));
        EXPECT_EQ(tabs.tabText(1).toStdString(), text(kIdsComparePageFile));
        EXPECT_EQ(platqt::findControl<QLabel>(page->m_pDrivePage, kIdcOkCancelText)->text().toStdString(),
                  text(c.driveText));
        EXPECT_EQ(page->m_pDrivePage->m_nCommandId, kIdCompareWithDrive);
        EXPECT_TRUE(page->m_pDrivePage->isVisible());
        EXPECT_FALSE(page->m_pFilePage->isVisible());
        grab(*page, "drive_target" + std::to_string(c.target));

        tabs.tabBar()->setCurrentIndex(1); // as a click on the tab does
        EXPECT_FALSE(page->m_pDrivePage->isVisible());
        EXPECT_TRUE(page->m_pFilePage->isVisible());
        grab(*page, "file_target" + std::to_string(c.target));
        page->ShowPage(0);
        EXPECT_TRUE(page->m_pDrivePage->isVisible());
        EXPECT_FALSE(page->m_pFilePage->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ComparePageLanguageTest, testing::Values("ENG", "CHS"));

TEST_F(ComparePageTest, GrowingThePageWidensTheTabsAndThePathBoxOnly) {
    const auto page = makePage();
    // The file tab is brought to the front before measuring, so its controls are laid out at their
    // real size.
    page->ShowPage(1);
    QWidget* tabs = page->m_pTab;
    auto* path = platqt::findControl<QLineEdit>(page->m_pFilePage, kIdcFileComparePath);
    auto* browse = platqt::findControl<QPushButton>(page->m_pFilePage, kIdcFileCompareBrowse);
    const QRect tabsBefore = tabs->geometry();
    const QRect pathBefore = path->geometry();
    const QRect browseBefore = browse->geometry();
    EXPECT_LE(pathBefore.right(), page->m_pFilePage->width()) << "the path box fits its tab";

    // Growing by 60 by 40 moves the tabs' right edge by 60 and their bottom by 40. The path box
    // takes the 60 in width but none of the height, and the browse button stays where it was.
    page->resize(page->size() + QSize(60, 40));
    EXPECT_EQ(tabs->geometry(), tabsBefore.adjusted(0, 0, 60, 40));
    EXPECT_EQ(path->geometry(), pathBefore.adjusted(0, 0, 60, 0));
    EXPECT_EQ(browse->geometry(), browseBefore);
}

// A dialog normally takes Enter as OK and Escape as Cancel and closes. A tab that did so would
// vanish and leave an empty frame in the page.
TEST_F(ComparePageTest, EnterAndEscapeLeaveBothTabsInPlace) {
    const auto page = makePage();
    for (const int tab : {0, 1}) {
        page->ShowPage(tab);
        QWidget* shown = page->m_pTab->currentWidget();
        for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            // Sent directly to the tab and handled before the call returns, so visibility can be
            // checked at once.
            QCoreApplication::sendEvent(shown, &press);
            EXPECT_TRUE(shown->isVisible()) << "tab " << tab << " key " << key;
        }
    }
}

// Records the commands posted to a frame and keeps them from it.
class CommandLog : public QObject {
public:
    // The filter sees the frame's events before the frame does. Qt removes it when this object is
    // destroyed, so the main window gets its commands again after the test.
    explicit CommandLog(QObject& frame) { frame.installEventFilter(this); }
    std::vector<unsigned> ids;

protected:
    // Returning true ends the event here, so the command is noted but never carried out. Other
    // events pass on to the frame.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == platqt::CommandEvent::eventType()) {
            ids.push_back(static_cast<platqt::CommandEvent*>(event)->id());
            return true;
        }
        return false;
    }
};

// The button looks for the frame that its page stands in and falls back to the main window when
// there is none. Two logs show both that the command arrives and that the other frame does not get
// it.
TEST_F(ComparePageTest, TheDriveTabsButtonPostsItsCommandToTheFrameItStandsIn) {
    platqt::MdiFrame other;
    CommandLog otherLog(other);
    CommandLog mainLog(*theApp.mainFrameWindow());
    struct Case {
        const char* what;
        QWidget* parent;
        unsigned command;
        std::vector<unsigned> toOther;
        std::vector<unsigned> toMain;
    };
    // The last case has command 0, the value for none: the click must post nothing to either
    // frame.
    const Case cases[] = {
        {"in another frame", &other, kIdCompareWithDrive, {kIdCompareWithDrive}, {}},
        {"in no frame: the main window", nullptr, kIdCompareWithDrive, {}, {kIdCompareWithDrive}},
        {"without a command", &other, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        otherLog.ids.clear();
        mainLog.ids.clear();
        const auto page = makePage(c.parent);
        page->m_pDrivePage->SetCommandId(c.command);
        platqt::findControl<QPushButton>(page->m_pDrivePage, kIdcOkCancelButton)->click();
        // The command is posted, not sent, so it reaches a frame only once the queue is processed.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(otherLog.ids, c.toOther);
        EXPECT_EQ(mainLog.ids, c.toMain);
    }
}

// A tab whose number box holds no number: its controls do not read back.
class UnreadableTab : public QWidget, public DataExchangeWindow {
public:
    // The text x can't be read as a number. The box is a child of the tab, which therefore deletes
    // it.
    UnreadableTab() : box_(new QLineEdit("x", this)) {}

protected:
    void DoDataExchange(DataExchange& dx) override { dx.number(*box_, value_); }

private:
    QLineEdit* box_;
    int value_ = 0;
};

// Leaving the page copies the controls of its tabs into their members. If one can't be read, the
// sheet must stay on the page, so that the user can correct the entry.
TEST_F(ComparePageTest, LeavingThePageReadsItsTabsBackAndStaysWhenOneFails) {
    const auto page = makePage();
    platqt::PropertyPage other(apptest::kFakePageTemplate);
    QWidget host;
    platqt::PropertySheet sheet;
    sheet.AddPage(page.get());
    sheet.AddPage(&other);
    ASSERT_TRUE(sheet.Create(&host));
    host.show();

    const std::string typed = (data_.path() / "typed.FPC").string();
    platqt::findControl<QLineEdit>(page->m_pFilePage, kIdcFileComparePath)
        ->setText(QString::fromStdString(typed));
    // Going to the other page triggers the reading back, after which the typed path is in the file
    // tab's member.
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(page->m_pFilePage->m_strPath, typed);

    ASSERT_TRUE(sheet.SetActivePage(0));
    // Added after returning to the page, so the first change of page succeeds and the next one
    // meets the unreadable box.
    page->m_pTab->addTab(new UnreadableTab, "x");
    const std::size_t before = boxes_.count();
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // One message, the one for a bad integer: the failure is told once, not once more by the page
    // or the sheet.
    EXPECT_EQ(boxTexts(before), std::vector<std::string>{text(platqt::kIdsParseInt)});
}

TEST_F(ComparePageTest, TheFileTabComparesWithTheFileTypedOrBrowsed) {
    const std::string changed = changedFile("other.FPC");
    const std::string missing = (data_.path() / "none.FPC").string();
    // The number with which F07, the one parameter raised by changedFile(), begins in the compare
    // window's list.
    const std::string listedF07 = "00.07";
    struct Case {
        const char* what;
        std::string typed;
        std::optional<std::string> browsed;
        std::vector<std::string> boxes;
        bool compared;
    };
    // A missing file and an empty path give the same message and no window. In the last case the
    // path typed is the missing one, so the comparison succeeds only if the browsed path has
    // replaced it.
    const Case cases[] = {
        {"missing file", missing, {}, {text(kIdsCompareFileMissing)}, false},
        {"nothing typed", "", {}, {text(kIdsCompareFileMissing)}, false},
        {"typed file", changed, {}, {}, true},
        {"browsed file", missing, changed, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto page = makePage();
        page->ShowPage(1);
        CUieFileCmpPage& tab = *page->m_pFilePage;
        auto* path = platqt::findControl<QLineEdit>(&tab, kIdcFileComparePath);
        auto* compare = platqt::findControl<QPushButton>(&tab, kIdcFileCompareRun);
        path->setText(QString::fromStdString(c.typed));
        if (c.browsed) {
            // Chosen in advance, because the file dialog is answered within the click on Browse.
            dialogs_.choose(*c.browsed);
            platqt::findControl<QPushButton>(&tab, kIdcFileCompareBrowse)->click();
            EXPECT_EQ(dialogs_.dialogs().back().initialName, "*.fpc");
            EXPECT_EQ(path->text().toStdString(), *c.browsed);
        }
        const std::size_t before = boxes_.count();
        compare->click();
        EXPECT_EQ(boxTexts(before), c.boxes);
        const auto windows = compareWindows();
        if (!c.compared) {
            EXPECT_TRUE(windows.empty());
            EXPECT_EQ(tab.focusWidget(), compare);
            continue;
        }
        ASSERT_EQ(windows.size(), 1U);
        EXPECT_EQ(page->GetExecDlg(), windows.front()) << "the page keeps its compare window";
        EXPECT_TRUE(windows.front()->isVisible());
        const std::vector<std::string> names = listedNames(*windows.front());
        ASSERT_EQ(names.size(), 1U);
        EXPECT_EQ(names.front().substr(0, listedF07.size()), listedF07);
        // The document's data set remembers which file it was compared with.
        EXPECT_EQ(std::string(plat::bufferText(doc_->GetDataSet()->szCompareFile)), changed);
        // Deleted here, so that the next case's search of the top-level windows starts from none.
        delete windows.front();
    }
}

} // namespace
