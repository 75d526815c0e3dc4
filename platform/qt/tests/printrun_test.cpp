// A print job's page loop under the abort dialog: the order of copies, Cancel between pages, failures,
// the owner's state and the dialog's texts.
#include "platform/qt/abortdialog.h"
#include "platform/qt/printrun.h"
#include "platform/qt/resources.h"
#include "platform/resourcelibrarybuilder.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

using namespace platqt;

// Runs print jobs with a callback in place of real printing and checks which page indices it got,
// how the job ended and what state the owner window was left in. The fixture's run() drives
// runPrintJob and records the indices in printed_; a test's own callback acts from inside a page,
// where it can press Cancel or destroy the owner. The dialog is found by searching the
// application's visible top-level widgets, since runPrintJob does not return it. Two tests without
// the fixture check the page order and the dialog's texts.
AbortDialog* shownAbortDialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<AbortDialog*>(w); dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// Qt keeps an object passed to deleteLater until its DeferredDelete event is handled. No event
// loop runs between a job and the checks after it, so the events are sent by hand; the null
// receiver means those of every object.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PrintPageOrder, CopiesComeCollatedOrPageByPage) {
    struct Case {
        const char* what;
        int first, last, copies;
        bool collate;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"one copy", 1, 3, 1, true, {1, 2, 3}},
        {"collated", 1, 3, 2, true, {1, 2, 3, 1, 2, 3}},
        {"not collated", 1, 3, 2, false, {1, 1, 2, 2, 3, 3}},
        {"a range", 2, 3, 3, false, {2, 2, 2, 3, 3, 3}},
        {"no copies counts as one", 1, 2, 0, false, {1, 2}},
        {"an empty range", 3, 2, 2, true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printPageOrder(c.first, c.last, c.copies, c.collate), c.order) << c.what;
    }
}

class PrintRun : public ::testing::Test {
protected:
    PrintRun() { owner_->show(); }
    // The body runs before the members are destroyed, so pending deletions are done while an owner
    // that is left still exists.
    ~PrintRun() override { flushDeletes(); }

    // Runs a job of pages pages, calling during(index) inside each page's printing.
    PrintRunEnd run(int pages, const std::function<void(int)>& during = {}) {
        return runPrintJob(owner_.get(), [&](int index) {
            printed_.push_back(index);
            // The null test matters when a page has destroyed the owner: a job that wrongly went
            // on would then fail the page list instead of crashing here.
            EXPECT_FALSE(owner_ && owner_->isEnabled()) << "the owner is disabled while pages print";
            EXPECT_NE(shownAbortDialog(), nullptr);
            if (during) {
                during(index);
            }
            // Indices count from 0: with three pages, 0 and 1 answer More and 2 answers Done.
            return index + 1 < pages ? PageStep::More : PageStep::Done;
        });
    }

    std::unique_ptr<QWidget> owner_ = std::make_unique<QWidget>();
    std::vector<int> printed_;
};

TEST_F(PrintRun, PrintsEveryPageAndGivesTheOwnerBack) {
    EXPECT_EQ(run(3), PrintRunEnd::Finished);
    EXPECT_EQ(printed_, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(owner_->isEnabled());
    flushDeletes();
    EXPECT_EQ(shownAbortDialog(), nullptr);
}

// The second page still answers More, as 2 is less than 4, so it is Cancel that ends the job. The
// page under way completes and index 2 is not asked for.
TEST_F(PrintRun, CancelOnPageTwoOfFourStopsAfterThatPage) {
    const auto end = run(4, [](int index) {
        if (index == 1) {
            shownAbortDialog()->cancelButton()->click();
        }
    });
    EXPECT_EQ(end, PrintRunEnd::Aborted);
    EXPECT_EQ(printed_, (std::vector<int>{0, 1}));
    EXPECT_TRUE(owner_->isEnabled());
    flushDeletes();
    EXPECT_EQ(shownAbortDialog(), nullptr);
}

// Index 1 of two pages answers Done, yet the result is Aborted: a cancel made during the final
// page outranks its completion.
TEST_F(PrintRun, CancelOnTheLastPageStillCancels) {
    EXPECT_EQ(run(2,
                  [](int index) {
                      if (index == 1) {
                          shownAbortDialog()->reject(); // Escape
                      }
                  }),
              PrintRunEnd::Aborted);
}

// Calls runPrintJob directly because run() cannot answer Failed. The job must restore the state it
// found, not simply enable the owner.
TEST_F(PrintRun, AFailedPageEndsTheJobAndAnOwnerDisabledBeforeStaysSo) {
    owner_->setEnabled(false);
    const auto end = runPrintJob(owner_.get(), [this](int index) {
        printed_.push_back(index);
        return index == 1 ? PageStep::Failed : PageStep::More;
    });
    EXPECT_EQ(end, PrintRunEnd::Failed);
    EXPECT_EQ(printed_, (std::vector<int>{0, 1}));
    EXPECT_FALSE(owner_->isEnabled());
}

TEST_F(PrintRun, AnOwnerThatGoesEndsTheJob) {
    EXPECT_EQ(run(4,
                  [this](int index) {
                      if (index == 1) {
                          // Deletes the window that runPrintJob holds by plain pointer, while the
                          // job is still inside this callback. The page then answers More, so the
                          // job itself has to notice the loss before it goes on.
                          owner_.reset();
                      }
                  }),
              PrintRunEnd::OwnerGone);
    EXPECT_EQ(printed_, (std::vector<int>{0, 1}));
}

TEST_F(PrintRun, TheClassHandlersDecideOnCancel) {
    bool userAbort = false;
    AbortDialog* told = nullptr;
    PrintRunHandlers handlers;
    // True means carry on. A click on Cancel runs dialogProc, which sets userAbort, and the next
    // answer here is then false.
    handlers.abortProc = [&userAbort] { return !userAbort; };
    handlers.dialogProc = [&userAbort] { userAbort = true; };
    handlers.dialogShown = [&told](AbortDialog* dialog) { told = dialog; };
    const auto end = runPrintJob(
        owner_.get(),
        [&](int index) {
            printed_.push_back(index);
            if (index == 0) {
                EXPECT_EQ(told, shownAbortDialog());
                told->cancelButton()->click();
            }
            // The callback has no last page, so the job can end only through the handlers.
            return PageStep::More;
        },
        handlers);
    EXPECT_EQ(end, PrintRunEnd::Aborted);
    EXPECT_TRUE(userAbort);
    EXPECT_EQ(printed_, std::vector<int>{0});
}

TEST(AbortDialogTexts, ComeFromTheLibraryAndCancelFallsBackToQtsOwn) {
    testsupport::TempFolder folder;
    plat::ResourceLibraryBuilder builder;
    using plat::ResourceLibrary;
    ASSERT_TRUE(
        builder.add(ResourceLibrary::Kind::DialogText, ResourceLibrary::dialogTextId(kIddAbort, 0), "Job"));
    ASSERT_TRUE(builder.add(ResourceLibrary::Kind::DialogText,
                            ResourceLibrary::dialogTextId(kIddAbort, kIdcAbortText), "Printing..."));
    ASSERT_TRUE(
        builder.add(ResourceLibrary::Kind::DialogText, ResourceLibrary::dialogTextId(kIddAbort, 2), "Stop"));
    auto library = std::make_shared<ResourceLibrary>();
    ASSERT_TRUE(library->open(folder.write("res.DLL", builder.build())));

    const AbortDialog full(nullptr, library, {});
    EXPECT_EQ(full.windowTitle(), "Job");
    EXPECT_EQ(full.findChild<QLabel*>()->text(), "Printing...");
    EXPECT_EQ(full.cancelButton()->text(), "Stop");

    // Clears the shared library too, so that the second dialog has no source for its texts and
    // must use its fallbacks.
    setResourceLibrary(nullptr);
    const AbortDialog bare(nullptr, nullptr, {});
    EXPECT_EQ(bare.windowTitle(), "");
    EXPECT_FALSE(bare.cancelButton()->text().isEmpty());
    EXPECT_NE(bare.cancelButton()->text(), "Stop");
}

} // namespace
