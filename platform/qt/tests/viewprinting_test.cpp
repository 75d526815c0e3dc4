// A view prints and previews through its hooks; the print commands reach it from the main window.
#include "platform/qt/childframe.h"
#include "platform/qt/devicecontext.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/printinfo.h"
#include "platform/qt/resources.h"
#include "platform/qt/view.h"
#include "platform/resourcelibrarybuilder.h"
#include "testsupport/messageboxanswerer.h"
#include "testsupport/printanswerer.h"
#include "testsupport/tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <QPrinter>
#include <string>
#include <vector>

namespace {

using namespace platqt;

// A view of pages pages that records its hooks and draws a one-inch square in twips on each page.
class PagedView : public View {
public:
    // Goes into info.maxPage. kPageUnknown here makes a job whose length is not known beforehand.
    int pages = 3;
    // Goes into info.currentPage for a print as well as a preview. With a print, the range chosen
    // in the dialog still decides the first page.
    int previewStart = 1;
    int previewPages = 1;
    bool printable = true;
    // The page whose OnPrint queues the view's own deletion. Pages count from 1, so 0 means it
    // never happens.
    int deleteOnPage = 0;
    std::vector<std::string> hooks;

    void OnUpdateCommand(unsigned id, CommandUi& ui) override {
        if (!printable && (id == kIdFilePrint || id == kIdFilePrintPreview)) {
            ui.enabled = false;
        }
    }

protected:
    // The entry is made before the dialog, so a cancelled or refused job still leaves "prepare".
    // The page limits must be in info before DoPreparePrinting, which hands maxPage on to the
    // dialog request.
    bool OnPreparePrinting(PrintInfo& info) override {
        hooks.push_back(info.preview ? "prepare preview" : "prepare");
        info.maxPage = pages;
        info.currentPage = previewStart;
        info.previewPages = previewPages;
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(DeviceContext& /*dc*/, PrintInfo& info) override {
        hooks.push_back("begin " + std::to_string(info.fromPage) + ".." + std::to_string(info.toPage));
    }
    void OnPrepareDC(DeviceContext& dc, PrintInfo* info) override {
        // The base class goes first, so that the twips mode set next is the one that holds while
        // the page is drawn.
        View::OnPrepareDC(dc, info);
        dc.SetMapMode(MM_TWIPS);
        // A call without print info belongs to no page and leaves no entry, which keeps hooks to
        // printing and preview alone.
        if (info != nullptr) {
            hooks.push_back("dc " + std::to_string(info->currentPage));
        }
    }
    void OnPrint(DeviceContext& dc, PrintInfo& info) override {
        hooks.push_back("print " + std::to_string(info.currentPage));
        if (info.currentPage == deleteOnPage) {
            // deleteLater only queues the deletion, so the view is still alive for the call of
            // View::OnPrint below.
            deleteLater();
        }
        View::OnPrint(dc, info);
    }
    void OnEndPrinting(DeviceContext& /*dc*/, PrintInfo& /*info*/) override { hooks.push_back("end"); }
    // In MM_TWIPS 1440 units are an inch and y grows upwards, so negative y values run down the
    // page. The square reaches from 1 to 2 inches both from the left and from the top.
    void OnDraw(DeviceContext& dc) override { dc.FillSolidRect(QRect(1440, -1440, 1440, -1440), 0); }
};

class ViewPrinting : public ::testing::Test {
protected:
    ViewPrinting() {
        plat::ResourceLibraryBuilder builder;
        EXPECT_TRUE(builder.add(plat::ResourceLibrary::Kind::Menu, 1,
                                "popup &File\nitem 57607 &Print\nitem 57609 Pre&view\nend\n"));
        EXPECT_TRUE(builder.addString(kIdsPrintFailed, "The printer refused."));
        auto library = std::make_shared<plat::ResourceLibrary>();
        EXPECT_TRUE(library->open(folder_.write("res.DLL", builder.build())));
        // The library has to be in place before LoadMenu(1), which takes menu 1 from it. The menu
        // also gives the print commands the actions that a later test looks up.
        setResourceLibrary(std::move(library));
        EXPECT_TRUE(frame_.LoadMenu(1));

        auto* child = new ChildFrame;
        view_ = new PagedView;
        child->setView(view_);
        frame_.mdiArea()->addSubWindow(child);
        frame_.show();
        child->show();
        // Commands given to the frame reach the view through the active child window, so the child
        // is made active explicitly.
        frame_.mdiArea()->setActiveSubWindow(child);
    }
    ~ViewPrinting() override {
        // Deletions still queued by a test are carried out here, while the frame, the answerers
        // and the library are all still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setResourceLibrary(nullptr);
    }

    [[nodiscard]] std::string pdf(std::string_view name) const { return (folder_ / name).string(); }

    // Members are destroyed in reverse order: the frame goes before the answerers, and the folder
    // with the files goes last.
    testsupport::TempFolder folder_;
    testsupport::PrintAnswerer printers_;
    testsupport::MessageBoxAnswerer boxes_;
    MdiFrame frame_;
    // Not owned by the fixture: the view belongs to the child window. It dangles once a test has
    // made the view delete itself.
    PagedView* view_ = nullptr;
};

// The range 2..3 of 4 pages must reach OnBeginPrinting. Each page then gets OnPrepareDC before
// OnPrint, and begin and end run once around them.
TEST_F(ViewPrinting, PrintCommandRunsTheHooksInOrderOverTheChosenPages) {
    view_->pages = 4;
    printers_.printToPdf(pdf("view.pdf"), 1, true, 2, 3);
    EXPECT_TRUE(frame_.OnCommand(kIdFilePrint));
    EXPECT_EQ(view_->hooks, (std::vector<std::string>{"prepare", "begin 2..3", "dc 2", "print 2", "dc 3",
                                                      "print 3", "end"}));
    ASSERT_EQ(printers_.dialogs().size(), 1u);
    EXPECT_FALSE(printers_.dialogs()[0].direct);
    EXPECT_EQ(printers_.dialogs()[0].maxPage, 4);
    EXPECT_EQ(testsupport::pdfPageCount(pdf("view.pdf")), 2);
    EXPECT_TRUE(frame_.isEnabled());
    EXPECT_FALSE(view_->isPrinting());
}

// A direct print still asks the print dialog handler for its printer, with direct set, so the
// answerer records a request here too.
TEST_F(ViewPrinting, DirectPrintAsksForTheDefaultPrinterWithoutTheDialog) {
    printers_.printToPdf(pdf("direct.pdf"));
    frame_.OnCommand(kIdFilePrintDirect);
    ASSERT_EQ(printers_.dialogs().size(), 1u);
    EXPECT_TRUE(printers_.dialogs()[0].direct);
    EXPECT_EQ(testsupport::pdfPageCount(pdf("direct.pdf")), 3);
}

// Neither begin nor end may run: without a printer the job stops right after the prepare hook.
TEST_F(ViewPrinting, ACancelledDialogPrintsNothing) {
    printers_.cancel();
    frame_.OnCommand(kIdFilePrint);
    EXPECT_EQ(view_->hooks, std::vector<std::string>{"prepare"});
}

// The open end shows as 65535 in the range. Page 2 still gets OnPrepareDC but no OnPrint, and the
// file holds one page.
TEST_F(ViewPrinting, AJobOfUnknownLengthEndsAfterItsFirstPage) {
    view_->pages = kPageUnknown;
    printers_.printToPdf(pdf("unknown.pdf"));
    frame_.OnCommand(kIdFilePrint);
    EXPECT_EQ(view_->hooks,
              (std::vector<std::string>{"prepare", "begin 1..65535", "dc 1", "print 1", "dc 2", "end"}));
    EXPECT_EQ(testsupport::pdfPageCount(pdf("unknown.pdf")), 1);
}

TEST_F(ViewPrinting, ARefusedJobIsReported) {
    // The folder does not exist, so the printer cannot start its file. That comes out before
    // OnBeginPrinting, hence no "begin" and no "end".
    printers_.printToPdf(pdf("no/such/folder/x.pdf"));
    frame_.OnCommand(kIdFilePrint);
    EXPECT_EQ(view_->hooks, std::vector<std::string>{"prepare"});
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, "The printer refused.");
}

TEST_F(ViewPrinting, AViewThatGoesWhilePrintingEndsTheJobAndLeavesNoFile) {
    view_->pages = 4;
    view_->deleteOnPage = 2;
    // view_ dangles after the print, so the test watches the view through a QPointer, which turns
    // null on deletion. The hooks went with the view and cannot be compared.
    const QPointer<PagedView> view(view_);
    printers_.printToPdf(pdf("gone.pdf"));
    frame_.OnCommand(kIdFilePrint);
    EXPECT_TRUE(view.isNull());
    EXPECT_FALSE(std::filesystem::exists(pdf("gone.pdf")));
    EXPECT_TRUE(frame_.isEnabled());
}

TEST_F(ViewPrinting, PreviewShowsTwoPagesFromTheStartPageTheViewChose) {
    view_->pages = 5;
    view_->previewStart = 3;
    view_->previewPages = 2;
    frame_.OnCommand(kIdFilePrintPreview);
    EXPECT_TRUE(printers_.dialogs().empty());
    ASSERT_EQ(printers_.previews().size(), 1u);
    const auto& shown = printers_.previews()[0];
    EXPECT_EQ(shown.startPage, 3);
    EXPECT_EQ(shown.pagesShown, 2);
    EXPECT_EQ(shown.pages, (std::vector<int>{3, 4}));
    // The range is the whole document, 1..5, although only pages 3 and 4 are drawn.
    EXPECT_EQ(view_->hooks, (std::vector<std::string>{"prepare preview", "begin 1..5", "dc 3", "print 3",
                                                      "dc 4", "print 4", "end"}));
    // The square drawn in twips sits one inch from the page's corner (50 pixels at 50 dpi).
    const QImage& page = shown.images[0];
    // The square covers pixels 50 to 100 both ways, so 75 is inside it and 45 is still white
    // paper.
    EXPECT_LT(qGray(page.pixel(75, 75)), 128);
    EXPECT_GT(qGray(page.pixel(45, 45)), 128);
}

TEST_F(ViewPrinting, TheViewMayDisableThePrintCommands) {
    const auto isEnabled = [this](unsigned id) {
        // The actions take on the view's answer only when the command state is updated, so this
        // comes before each reading.
        frame_.UpdateCommandUi();
        return frame_.commandActions(id).front()->isEnabled();
    };
    EXPECT_TRUE(isEnabled(kIdFilePrint));
    view_->printable = false;
    EXPECT_FALSE(isEnabled(kIdFilePrint));
    EXPECT_FALSE(isEnabled(kIdFilePrintPreview));
}

TEST_F(ViewPrinting, CommandsTheViewDoesNotTakeGoOnToTheApplication) {
    // False means that no one on the command's way took it.
    EXPECT_FALSE(frame_.OnCommand(4711));
    EXPECT_TRUE(view_->hooks.empty());
}

} // namespace
