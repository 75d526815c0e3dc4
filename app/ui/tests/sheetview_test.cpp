// A view derived from the sheet view, opened as a document window in a main window against a simulated
// drive on a pseudo-terminal: its pages, command row and combo, its frame sized to the sheet, the minimum
// layout size, a maximised frame, a view that cannot be made, the Close button and the page count.
#include "platform/qt/application.h"
#include "platform/qt/childframe.h"
#include "platform/qt/controlid.h"
#include "platform/qt/devicecontext.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/document.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/printinfo.h"
#include "sheetfixture.h"
#include "testsupport/printanswerer.h"
#include "ui/sheets/sheet.h"
#include "ui/sheets/sheetlayout.h"
#include "ui/sheets/sheetview.h"

#include <deque>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>

namespace {

using namespace sheettest;

constexpr std::uint32_t kTemplateId = 800;

// A document that can refuse to let its frame close. While busy is set the base class is not even
// asked; otherwise its own answer stands.
class TestDocument : public platqt::Document {
public:
    bool CanCloseFrame(platqt::ChildFrame* frame) override { return !busy && Document::CanCloseFrame(frame); }
    bool busy = false;
};

// A print list of a fixed number of lines.
class FixedList : public drovane::SheetPrintList {
public:
    [[nodiscard]] int lineCount() const override { return lines; }
    [[nodiscard]] bool paged() const override { return false; }
    int lines = 100;
};

// Pages in slots 0, 1 and 3 (a gap at 2), or none; optionally maximises its frame before it is laid out.
class TestSheetView : public CUieSheetView {
public:
    // The document template creates the view, so a test has no instance to configure before Create
    // runs. These switches are static for that reason, and the fixture resets both for each test.
    static inline bool withPages = true;
    static inline bool maximized = false;

    // Fills the page slots first and calls the base class last, because the base builds the sheet
    // from whatever m_pPages holds at that moment. With no pages the base call fails, and so does
    // opening the document.
    bool Create() override {
        if (withPages) {
            m_pPages[0] = std::make_unique<FakeChartPage>();
            m_pPages[1] = std::make_unique<FakeTuningPage>();
            m_pPages[3] = std::make_unique<platqt::PropertyPage>(kPageTemplate);
        }
        if (maximized) {
            GetParentFrame()->setWindowState(Qt::WindowMaximized);
        }
        return CUieSheetView::Create();
    }
    // Valid only when the view was made with withPages set; the cast relies on Create having put a
    // FakeChartPage in slot 0.
    FakeChartPage& chart() const { return static_cast<FakeChartPage&>(*m_pPages[0]); }

    FixedList list;
    std::vector<int> countedPages;
    std::vector<int> printedPages;

protected:
    // The list has to be in userData before the base call, which counts its pages, and maxPage is
    // read after it. countedPages thus records the base class's result for each print or preview.
    void OnBeginPrinting(platqt::DeviceContext& dc, platqt::PrintInfo& info) override {
        info.userData = static_cast<const drovane::SheetPrintList*>(&list);
        CUieSheetView::OnBeginPrinting(dc, info);
        countedPages.push_back(info.maxPage);
    }
    // Draws nothing and does not call the base class; it only notes which page was asked for. The
    // pages still exist in the output, so they can be counted there.
    void OnPrint(platqt::DeviceContext& /*dc*/, platqt::PrintInfo& info) override {
        printedPages.push_back(info.currentPage);
    }
};

class SheetView : public SheetTest {
protected:
    SheetView() {
        TestSheetView::withPages = true;
        TestSheetView::maximized = false;
        // Writes two connections and names number 2 as the current one, which is why the view
        // opens on "Line" and not on the first entry.
        writeConnections({{1, 1, 256, "Sim"}, {2, 1, kLineStation, "Line"}}, 2);
        app_.setMainFrame(&frame_);
        app_.AddDocTemplate(std::make_unique<platqt::DocTemplate>(
            kTemplateId, platqt::DocTemplate::classesOf<TestDocument, platqt::ChildFrame, TestSheetView>()));
        frame_.resize(1000, 700);
        frame_.show();
    }
    // Closes the documents first and then carries out the deletions they left pending, while the
    // main frame is still registered with the application. Only after that is the frame taken away
    // from it.
    ~SheetView() override {
        app_.RemoveAllTemplates();
        flushDeletes();
        app_.setMainFrame(nullptr);
    }

    // Objects given to deleteLater go away only when their DeferredDelete event is handled. No
    // event loop runs here, so the events are sent by hand, for every receiver.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    [[nodiscard]] platqt::DocTemplate* sheets() const { return app_.templates()[0]; }
    // Returns null when the template makes no document. The cast holds because the fixture's
    // single template names TestSheetView as its view class.
    TestSheetView* open() {
        platqt::Document* document = sheets()->OpenDocumentFile({});
        return document != nullptr ? static_cast<TestSheetView*>(document->views().front()) : nullptr;
    }

    platqt::Application app_;
    platqt::MdiFrame frame_;
    testsupport::PrintAnswerer printers_;
};

TEST_F(SheetView, OpensWithItsPagesCommandRowAndTheDrivesOfTheConnectionFile) {
    TestSheetView* view = open();
    ASSERT_NE(view, nullptr);
    CUieSheet& sheet = *view->sheet();
    EXPECT_EQ(sheet.GetPageCount(), 3) << "the empty slot is left out";
    EXPECT_EQ(sheet.tabBar()->count(), 3);
    EXPECT_EQ(view->GetActiveIndex(), 0);
    EXPECT_EQ(view->m_bLaidOut, 1);

    auto* close = platqt::findControl<QPushButton>(&sheet, static_cast<int>(platqt::kIdFileClose));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close");
    EXPECT_EQ(sheet.m_pButtons[5], close);
    auto* combo = platqt::findControl<QComboBox>(&sheet, CUieSheet::kConnectionComboId);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "No. 2[  5] Line");
    EXPECT_EQ(platqt::findControl<QLabel>(&sheet, CUieSheet::kConnectionLabelId)->text(), "Drive:");
    EXPECT_EQ(view->GetSelectedConnectionNo(), 2);
    EXPECT_EQ(view->GetConnectionKNo(), kLineStation);

    // The frame holds the sheet; from the next resize on, the sheet is arranged for the view.
    EXPECT_EQ(view->size(), sheet.size());
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge below
    // the button before the gap is counted.
    EXPECT_EQ(close->geometry().bottom() + 1 + drovane::kRowTopGap, sheet.height())
        << "the room made below the tabs";
    platqt::ChildFrame* frame = view->GetParentFrame();
    // Any change of size will do: it makes the view arrange the sheet for its own client area,
    // where until now the view had the size of the sheet.
    frame->resize(frame->size() + QSize(40, 30));
    const QSize client = view->size();
    EXPECT_EQ(sheet.size(), client - QSize(1, 1));
    // The expected places come from the layout function itself, fed with the real widths of the
    // button and combo. Its right and bottom are exclusive edges, so the differences give width
    // and height directly.
    const auto layout =
        drovane::arrangeSheet(client.width(), client.height(), close->width(), combo->width(), 0);
    EXPECT_EQ(sheet.GetTabControl()->geometry(), QRect(layout.tabControl.left, layout.tabControl.top,
                                                       layout.tabControl.right - layout.tabControl.left,
                                                       layout.tabControl.bottom - layout.tabControl.top));
    EXPECT_FALSE(view->hasHorizontalBar());
    EXPECT_FALSE(view->hasVerticalBar());

    // The command for the first page is posted while the view opens, so the chart page has it only
    // after the queue is emptied. Comparing the whole vector also proves that it arrives just
    // once.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(view->chart().commands, std::vector<unsigned>{CUieSheetView::kFirstPageCommand});
}

TEST_F(SheetView, ASmallViewIsLaidOutAsThreeHundredByOneHundredFifty) {
    TestSheetView* view = open();
    ASSERT_NE(view, nullptr);
    platqt::ChildFrame* frame = view->GetParentFrame();
    // The frame's margins are added so that exactly 250 by 100 is left for the view, below the
    // minimum in both directions.
    frame->resize(QSize(250, 100).grownBy(frame->contentsMargins()));
    ASSERT_EQ(view->size(), QSize(250, 100));
    CUieSheet& sheet = *view->sheet();
    // The minimum of 300 by 150 less the one pixel that the sheet stays smaller than its layout
    // area.
    EXPECT_EQ(sheet.size(), QSize(299, 149));
    // The tab control ends at 8 + 284 = 292, leaving 8 of the 300 on the right, and at 8 + 106 =
    // 114, leaving 36 of the 150 for the command row. The page keeps 4 pixels from its left, right
    // and bottom edges.
    EXPECT_EQ(sheet.GetTabControl()->geometry(), QRect(8, 8, 284, 106));
    EXPECT_EQ(sheet.GetActivePage()->geometry(), QRect(12, 29, 276, 81));
    EXPECT_EQ(view->GetTotalSize(), QSize(300, 150));
    EXPECT_TRUE(view->hasHorizontalBar());
    EXPECT_TRUE(view->hasVerticalBar());
}

TEST_F(SheetView, AMaximisedFrameIsPlacedNearTheCornerAtTheSheetsSizeAndMaximisedAgain) {
    std::deque<int> numbers{7, 30};
    // Hands out 7 and then 30 in place of random numbers. There is nothing for a third call, and
    // the emptiness check below proves that both were drawn while the view opened.
    random_ = [&numbers] {
        const int n = numbers.front();
        numbers.pop_front();
        return n;
    };
    TestSheetView::maximized = true;
    TestSheetView* view = open();
    ASSERT_NE(view, nullptr);
    platqt::ChildFrame* frame = view->GetParentFrame();
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_TRUE(numbers.empty());
    // Leaving the maximised state uncovers the normal position and size that were set underneath
    // it.
    frame->showNormal();
    EXPECT_EQ(frame->pos(), QPoint(22, 20));
    EXPECT_EQ(view->size(), view->sheet()->size() + QSize(1, 1));
}

TEST_F(SheetView, AViewWhoseSheetCannotBeMadeLeavesNoDocument) {
    TestSheetView::withPages = false;
    EXPECT_EQ(open(), nullptr);
    EXPECT_TRUE(sheets()->documents().empty());
    // The document is gone at once, but its window only after the pending deletions have run.
    flushDeletes();
    EXPECT_TRUE(frame_.mdiArea()->subWindowList().isEmpty());
}

TEST_F(SheetView, TheCloseButtonClosesTheWindowUnlessTheDocumentRefuses) {
    TestSheetView* view = open();
    ASSERT_NE(view, nullptr);
    auto* document = static_cast<TestDocument*>(view->GetDocument());
    document->busy = true;
    view->sheet()->m_pButtons[5]->click();
    EXPECT_EQ(sheets()->documents().size(), 1u);
    // The document is still alive here because the first click was refused. After the second click
    // neither document nor view may be used.
    document->busy = false;
    view->sheet()->m_pButtons[5]->click();
    EXPECT_TRUE(sheets()->documents().empty());
}

TEST_F(SheetView, ThePrintedListTakesAsManyPagesAsItsLinesAndHeaderNeed) {
    TestSheetView* view = open();
    ASSERT_NE(view, nullptr);
    const std::string pdf = (program_ / "list.pdf").string();
    printers_.printToPdf(pdf);
    view->OnFilePrint();
    // 100 + 8 = 108 lines at 57 a page need two pages, the second one partly filled.
    EXPECT_EQ(view->countedPages, std::vector<int>{2}) << "100 lines and 8 header lines at 57 a page";
    EXPECT_EQ(view->printedPages, (std::vector<int>{1, 2}));
    EXPECT_EQ(testsupport::pdfPageCount(pdf), 2);

    // 10 + 8 = 18 lines fit on one page. The preview has room for two pages side by side, yet asks
    // only for page 1.
    view->list.lines = 10;
    view->printedPages.clear();
    view->OnFilePrintPreview();
    ASSERT_EQ(printers_.previews().size(), 1u);
    EXPECT_EQ(printers_.previews()[0].pagesShown, 2);
    EXPECT_EQ(printers_.previews()[0].pages, std::vector<int>{1}) << "the preview stops at the counted page";
}

} // namespace
