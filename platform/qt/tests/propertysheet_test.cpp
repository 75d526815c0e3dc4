// Property sheets: pages made when first shown, the order in which pages hear of a tab change, a page that
// keeps itself, the owner's notification, the modal sheet's OK and Cancel, and scroll views.
#include "platform/qt/controlid.h"
#include "platform/qt/devicecontext.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/propertypage.h"
#include "platform/qt/propertysheet.h"
#include "platform/qt/resources.h"
#include "platform/qt/scrollview.h"
#include "platform/resourcelibrarybuilder.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <string>
#include <vector>

namespace {

using namespace platqt;

// Drives property sheets over pages that write each call they get into one shared log, so a test
// can compare the exact order of events across pages. The fixture installs a resource library for
// the captions and buttons, then adds pages a, b and c to a sheet that is not yet created. Tests
// create it under a host widget or run it modally, and change tabs through the tab bar as a user
// would or through SetActivePage. A separate view class records its sizes to check when scroll
// bars come and go.
constexpr std::uint16_t kTemplate = 700;
constexpr std::uint32_t kCaption = 701;

// What every page of a test heard, in order: "<page> <event>".
std::vector<std::string>& heard() {
    // One list serves the whole process, so it outlives a test. The fixture empties it, and tests
    // empty it again to drop the events of their setup.
    static std::vector<std::string> events;
    return events;
}

class LoggingPage : public PropertyPage {
public:
    // With a captionId of 0 the caption comes from the dialog template; another id names a string
    // that takes its place.
    LoggingPage(std::string name, std::uint32_t captionId = 0)
        : PropertyPage(kTemplate, captionId), name_(std::move(name)) {}

    bool keep = false;   // OnKillActive refuses
    bool refuse = false; // OnSetActive refuses
    std::vector<unsigned> commands;

    bool OnInitDialog() override {
        log("init");
        // The page is the label's parent and deletes it.
        new QLabel(QString::fromStdString(name_), this);
        return true;
    }
    bool OnSetActive() override {
        log("set");
        return !refuse;
    }
    bool OnKillActive() override {
        log("kill");
        return !keep;
    }
    void OnOK() override { log("ok"); }
    void OnCancel() override { log("cancel"); }
    bool OnCommand(unsigned id) override {
        commands.push_back(id);
        // True reports the command as handled.
        return true;
    }

private:
    void log(const char* event) { heard().push_back(name_ + " " + event); }
    std::string name_;
};

class NotifyingSheet : public PropertySheet {
public:
    using PropertySheet::PropertySheet;
    std::vector<int> changes;
    bool refuseCreate = false;

protected:
    // False makes Create fail, which is how an owner turns the sheet down.
    bool OnCreate() override { return !refuseCreate; }
    void OnNotify(const TabNotify& notify) override {
        if (notify.code == TabNotify::Code::SelChange) {
            changes.push_back(notify.index);
        }
        // The base class still gets each notification, so recording the index does not replace its
        // own handling.
        PropertySheet::OnNotify(notify);
    }
};

class PropertySheets : public ::testing::Test {
protected:
    PropertySheets() {
        plat::ResourceLibraryBuilder b;
        EXPECT_TRUE(b.add(plat::ResourceLibrary::Kind::DialogText,
                          plat::ResourceLibrary::dialogTextId(kTemplate, 0), "Template caption"));
        EXPECT_TRUE(b.addString(kCaption, "Own caption"));
        EXPECT_TRUE(b.addString(kIdsSheetOk, "OK"));
        EXPECT_TRUE(b.addString(kIdsSheetCancel, "Cancel"));
        auto library = std::make_shared<plat::ResourceLibrary>();
        EXPECT_TRUE(library->open(folder_.write("res.DLL", b.build())));
        // The library is set for the whole process, hence the destructor takes it out again before
        // the next test.
        setResourceLibrary(std::move(library));
        heard().clear();
        for (const char* name : {"a", "b", "c"}) {
            pages_.push_back(std::make_unique<LoggingPage>(name));
            sheet_.AddPage(pages_.back().get());
        }
    }
    ~PropertySheets() override { setResourceLibrary(nullptr); }

    // The user picks tab index.
    void pick(int index) { sheet_.tabBar()->setCurrentIndex(index); }

    testsupport::TempFolder folder_;
    QWidget host_;
    std::vector<std::unique_ptr<LoggingPage>> pages_;
    // Declared last so that it is destroyed first: it leaves the host and lets go of the pages
    // while both still exist. A host destroyed earlier would delete its children, and this sheet
    // is a member, not a heap object.
    NotifyingSheet sheet_;
};

TEST_F(PropertySheets, PagesAreMadeOnceWhenFirstShownAndHearOfEveryChangeInOrder) {
    EXPECT_EQ(pages_[0]->GetCaption(), "Template caption");
    EXPECT_EQ(LoggingPage("x", kCaption).GetCaption(), "Own caption");
    ASSERT_TRUE(sheet_.Create(&host_));
    EXPECT_EQ(heard(), (std::vector<std::string>{"a init", "a set"}));
    EXPECT_EQ(sheet_.tabBar()->count(), 3);
    EXPECT_EQ(sheet_.tabBar()->tabText(1), "Template caption");
    // Page b is never picked in this test, so it has a tab and a caption but no window contents.
    EXPECT_FALSE(pages_[1]->isCreated());

    heard().clear();
    pick(2);
    pick(0);
    pick(2);
    // The page being left is asked before the new one is made or set. Page c gets its init on the
    // first pick alone; the third pick brings just "a kill" and "c set".
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"a kill", "c init", "c set", "c kill", "a set", "a kill", "c set"}));
    EXPECT_EQ(sheet_.changes, (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(sheet_.GetActivePage(), pages_[2].get());
    EXPECT_TRUE(pages_[2]->isVisibleTo(&sheet_));
    EXPECT_FALSE(pages_[0]->isVisibleTo(&sheet_));
    EXPECT_EQ(pages_[2]->geometry(), sheet_.pageArea());
}

TEST_F(PropertySheets, APageThatKeepsItselfOrRefusesLeavesTheSheetWhereItWas) {
    ASSERT_TRUE(sheet_.Create(&host_));
    pages_[0]->keep = true;
    // The tab bar has already moved to tab 1 when page a refuses, so the sheet has to move it back
    // to 0.
    pick(1);
    EXPECT_EQ(sheet_.GetActiveIndex(), 0);
    EXPECT_EQ(sheet_.tabBar()->currentIndex(), 0);
    EXPECT_FALSE(pages_[1]->isCreated());
    EXPECT_FALSE(sheet_.SetActivePage(1));

    pages_[0]->keep = false;
    pages_[1]->refuse = true;
    // This time page a lets go and page b refuses to become active, and the sheet must still end
    // up on tab 0.
    pick(1);
    EXPECT_EQ(sheet_.GetActiveIndex(), 0);
    EXPECT_EQ(sheet_.tabBar()->currentIndex(), 0);
    EXPECT_TRUE(sheet_.changes.empty()) << "no change, no notification";

    EXPECT_TRUE(sheet_.SetActivePage(2));
    EXPECT_EQ(sheet_.GetActiveIndex(), 2);
    EXPECT_EQ(sheet_.tabBar()->currentIndex(), 2);
    EXPECT_TRUE(sheet_.changes.empty()) << "the owner's own change is not notified";
}

TEST_F(PropertySheets, ASheetWithoutPagesOrRefusedByItsOwnerIsNotMade) {
    NotifyingSheet empty;
    EXPECT_FALSE(empty.Create(&host_));
    EXPECT_EQ(empty.GetTabControl(), nullptr);
    sheet_.refuseCreate = true;
    EXPECT_FALSE(sheet_.Create(&host_));
    EXPECT_FALSE(sheet_.isCreated());
    // A refused sheet must not stay behind as a child of the host.
    EXPECT_EQ(sheet_.parentWidget(), nullptr);
}

TEST_F(PropertySheets, CommandsPostedToAPageAndSpaceOnTheTabsReachThePage) {
    host_.show();
    // A widget has keyboard focus only inside the active window, so hasFocus below depends on
    // this.
    QApplication::setActiveWindow(&host_);
    ASSERT_TRUE(sheet_.Create(&host_));
    sheet_.show();
    // The event queue takes ownership of a posted event, so it must come from the heap; the key
    // event further down is sent directly and can live on the stack.
    QCoreApplication::postEvent(pages_[0].get(), new CommandEvent(11000));
    QCoreApplication::sendPostedEvents(pages_[0].get());
    EXPECT_EQ(pages_[0]->commands, std::vector<unsigned>{11000});

    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(sheet_.tabBar(), &space);
    EXPECT_TRUE(pages_[0]->hasFocus());
    QApplication::setActiveWindow(nullptr);
}

TEST_F(PropertySheets, ThePagesGoBackToTheirOwnerWithTheSheet) {
    auto sheet = std::make_unique<NotifyingSheet>();
    auto page = std::make_unique<LoggingPage>("own");
    sheet->AddPage(page.get());
    ASSERT_TRUE(sheet->Create(&host_));
    // A page still parented to the sheet would be deleted here and then a second time by its
    // unique_ptr.
    sheet.reset();
    EXPECT_EQ(page->parentWidget(), nullptr);
    EXPECT_EQ(page->sheet(), nullptr);
}

TEST_F(PropertySheets, ModalOkAsksTheActivePageThenTellsEveryPageThatWasShown) {
    bool keptOnce = false;
    // DoModal blocks in its own event loop, so the clicks are queued beforehand and run once that
    // loop has started.
    QTimer::singleShot(0, &sheet_, [&] {
        pick(2);
        pages_[2]->keep = true;
        heard().clear();
        sheet_.okButton()->click(); // kept: the dialog stays
        keptOnce = sheet_.isVisible();
        pages_[2]->keep = false;
        sheet_.okButton()->click();
    });
    EXPECT_EQ(sheet_.DoModal(&host_), IDOK);
    EXPECT_TRUE(keptOnce);
    // The two kills are the refused OK and the accepted one. Page b was not shown and hears
    // nothing.
    EXPECT_EQ(heard(), (std::vector<std::string>{"c kill", "c kill", "a ok", "c ok"}));
    EXPECT_EQ(sheet_.okButton(), nullptr);
    EXPECT_EQ(sheet_.parentWidget(), nullptr) << "the sheet outlives its dialog";

    QTimer::singleShot(0, &sheet_, [&] {
        heard().clear();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(sheet_.window(), &escape);
    });
    EXPECT_EQ(sheet_.DoModal(&host_), IDCANCEL);
    // Page c was made in the first run and still counts as shown in this one. Cancelling asks no
    // page for leave, so no kill appears.
    EXPECT_EQ(heard(), (std::vector<std::string>{"a cancel", "c cancel"}));
}

// A view whose content is 400 by 300 pixels, with a child at the content's origin.
class ContentView : public ScrollView {
public:
    ContentView() : child(new QWidget(this)) { child->setGeometry(0, 0, 50, 50); }
    std::vector<QSize> sizes;
    QWidget* child;

protected:
    void OnSize(unsigned type, int cx, int cy) override {
        EXPECT_EQ(type, SIZE_RESTORED);
        sizes.emplace_back(cx, cy);
    }
};

TEST(ScrollView, BarsAppearWhereTheWindowIsTooSmallAndScrollTheContent) {
    ContentView view;
    view.resize(500, 400);
    view.show();
    // The page step is a tenth of 400 by 300, and the line step a tenth of that again.
    view.SetScrollSizes(MM_TEXT, QSize(400, 300));
    EXPECT_EQ(view.pageSize(), QSize(40, 30)) << "a tenth of the total";
    EXPECT_EQ(view.lineSize(), QSize(4, 3));
    EXPECT_FALSE(view.hasHorizontalBar());
    EXPECT_FALSE(view.hasVerticalBar());

    // 300 is narrower than the 400 of content, while the height left under the horizontal bar
    // still holds 300, so one bar does not bring in the other.
    view.resize(300, 400);
    EXPECT_TRUE(view.hasHorizontalBar());
    EXPECT_FALSE(view.hasVerticalBar());
    EXPECT_EQ(view.sizes.back(), view.clientSize());
    view.ScrollToPosition(QPoint(60, 0));
    EXPECT_EQ(view.GetScrollPosition(), QPoint(60, 0));
    EXPECT_EQ(view.child->pos(), QPoint(-60, 0));

    // The content fits again, so the offset of 60 must fall back to 0 and the child return to the
    // origin.
    view.resize(500, 400);
    EXPECT_FALSE(view.hasHorizontalBar());
    EXPECT_EQ(view.GetScrollPosition(), QPoint(0, 0));
    EXPECT_EQ(view.child->pos(), QPoint(0, 0));
}

} // namespace
