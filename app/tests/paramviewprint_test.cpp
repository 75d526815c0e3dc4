// The parameter view prints its list: the pages a list needs, and what each page says.
#include "ids/stringids.h"
#include "Kestrom.h"
#include "paramviewfixture.h"
#include "platform/qt/devicecontext.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/printinfo.h"
#include "platform/textfill.h"
#include "testsupport/menuclicks.h"
#include "testsupport/printanswerer.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <QMenuBar>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>
#include <regex>

namespace {

using apptest::ParamViewTest;

// An A4 page at 1,200 dots per inch that keeps the texts drawn on it.
class TextPage : public QPaintDevice {
public:
    TextPage() : engine_(texts) {}
    ~TextPage() override = default;
    [[nodiscard]] QPaintEngine* paintEngine() const override { return &engine_; }

    std::vector<std::string> texts;

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return 9921;
        case PdmHeight:
            return 14031;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1200;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(std::vector<std::string>& out) : out_(out) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            out_.push_back(item.text().toStdString());
        }
        [[nodiscard]] Type type() const override { return QPaintEngine::User; }

    private:
        std::vector<std::string>& out_;
    };
    mutable Engine engine_;
};

// The view's print hooks, as the print job calls them.
struct PrintHooks : CPrmEditView {
    using CPrmEditView::OnBeginPrinting;
    using CPrmEditView::OnEndPrinting;
    using CPrmEditView::OnPrepareDC;
    using CPrmEditView::OnPrint;
};

class ParamPrintTest : public ParamViewTest {
protected:
    // Lists codes from the first on until the list has at least lines lines; returns its line count.
    int listCodes(int lines) {
        CPrmDataSet& set = *doc_->GetDataSet();
        for (int i = 0; i < kestrom::funcCount(set); ++i) {
            set.stFunc[i].bListed = 0;
        }
        auto list = std::make_unique<SPrdPrint_Data>();
        for (int i = 0; i < kestrom::funcCount(set); ++i) {
            set.stFunc[i].bListed = 1;
            EXPECT_EQ(srvPrd_ParaPrint_Mak(&set, list.get(), 0, 0, 0, 0, 80), 0);
            if (list->nLineCount >= lines) {
                for (int n = 0; n < list->nLineCount; ++n) {
                    lines_.emplace_back(list->szLine[n]);
                }
                return list->nLineCount;
            }
        }
        return list->nLineCount;
    }

    // The texts the view prints on its first page.
    static std::vector<std::string> firstPageTexts(CPrmEditView& view) {
        // The hooks' member pointers name the view's own protected members: called on the view itself.
        CPrmEditView& hooks = view;
        TextPage page;
        QPainter painter(&page);
        platqt::DeviceContext dc(painter);
        platqt::PrintInfo info;
        (hooks.*&PrintHooks::OnBeginPrinting)(dc, info);
        info.currentPage = 1;
        (hooks.*&PrintHooks::OnPrepareDC)(dc, &info);
        (hooks.*&PrintHooks::OnPrint)(dc, info);
        (hooks.*&PrintHooks::OnEndPrinting)(dc, info);
        painter.end();
        return page.texts;
    }

    std::vector<std::string> lines_;
};

TEST_F(ParamPrintTest, AThreePageListToPdf) {
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    const int count = listCodes(120);
    ASSERT_GE(count, 108);
    ASSERT_LT(count, 165);
    testsupport::PrintAnswerer printer;
    const std::string pdf = (data_.path() / "list.pdf").string();
    printer.printToPdf(pdf);
    EXPECT_TRUE(theApp.mainFrameWindow()->OnCommand(platqt::kIdFilePrint));
    EXPECT_EQ(testsupport::pdfPageCount(pdf), 3);
    EXPECT_EQ(boxes_.count(), 0u);
}

class PrintedColumnsTest : public ParamPrintTest, public testing::WithParamInterface<const char*> {
protected:
    PrintedColumnsTest() { setIni("Language", "Language", GetParam()); }
};

// The list pads its columns for a fixed-pitch face: printed, each value and each default ends at the same
// x on every line, whatever the titles before them, in either edition.
TEST_P(PrintedColumnsTest, ValuesAndDefaultsLineUpOnEveryLine) {
    ASSERT_NE(openView(), nullptr);
    ASSERT_GE(listCodes(45), 45);
    testsupport::PrintAnswerer printer;
    const std::string pdf = (data_.path() / "columns.pdf").string();
    printer.printToPdf(pdf);
    EXPECT_TRUE(theApp.mainFrameWindow()->OnCommand(platqt::kIdFilePrint));
    const std::vector<testsupport::PdfWord> words = testsupport::pdfWords(pdf);
    ASSERT_FALSE(words.empty()) << "pdftotext (poppler-utils) reads " << pdf;

    // The words of page 1 by line, left to right. Words of two faces on one line have different tops and
    // bottoms: a word belongs to the line whose middle lies within its height.
    std::vector<std::vector<testsupport::PdfWord>> lines;
    for (const testsupport::PdfWord& word : words) {
        if (word.page != 1) {
            continue;
        }
        const auto line = std::find_if(lines.begin(), lines.end(), [&word](const auto& l) {
            const double middle = (l.front().yMin + l.front().yMax) / 2;
            return middle > word.yMin && middle < word.yMax;
        });
        if (line == lines.end()) {
            lines.push_back({word});
        } else {
            line->push_back(word);
        }
    }
    static const std::regex codeNumber(R"(\*?\d\d\.\d\d)");
    static const std::regex number(R"([-0-9.A-Fa-fhx]+)");
    std::vector<double> valueEnds;
    std::vector<double> defaultEnds;
    bool chineseTitle = false;
    for (auto& line : lines) {
        std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        const std::size_t n = line.size();
        if (n < 4 || !std::regex_match(line.front().text, codeNumber) ||
            !std::regex_match(line[n - 2].text, number) || !std::regex_match(line[n - 1].text, number)) {
            continue;
        }
        valueEnds.push_back(line[n - 2].xMax);
        defaultEnds.push_back(line[n - 1].xMax);
        chineseTitle = chineseTitle || static_cast<unsigned char>(line[1].text.front()) >= 0xE0;
    }
    ASSERT_GE(valueEnds.size(), 20u);
    EXPECT_EQ(chineseTitle, GetParam() == std::string("CHS"));
    for (std::size_t i = 0; i < valueEnds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(valueEnds[i], valueEnds.front(), 0.5);
        EXPECT_NEAR(defaultEnds[i], defaultEnds.front(), 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, PrintedColumnsTest, testing::Values("ENG", "CHS"));

TEST_F(ParamPrintTest, PagesSayTheirNumberAndHoldEveryLineOnce) {
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    doc_->SetTitle("Para 4");
    const int count = listCodes(120);
    ASSERT_GE(count, 108);
    // The hooks' member pointers name the view's own protected members: called on the view itself.
    CPrmEditView& hooks = *view;
    TextPage page;
    QPainter painter(&page);
    platqt::DeviceContext dc(painter);
    platqt::PrintInfo info;
    (hooks.*&PrintHooks::OnBeginPrinting)(dc, info);
    ASSERT_EQ(info.maxPage, 3);
    std::vector<std::string> printed;
    for (int n = 1; n <= info.maxPage; ++n) {
        SCOPED_TRACE(n);
        info.currentPage = n;
        page.texts.clear();
        (hooks.*&PrintHooks::OnPrepareDC)(dc, &info);
        ASSERT_TRUE(info.continuePrinting);
        (hooks.*&PrintHooks::OnPrint)(dc, info);
        const std::string number = std::to_string(n) + " / 3";
        EXPECT_NE(std::find(page.texts.begin(), page.texts.end(), number), page.texts.end());
        printed.insert(printed.end(), page.texts.begin(), page.texts.end());
    }
    (hooks.*&PrintHooks::OnEndPrinting)(dc, info);
    painter.end();
    // Each code line once; group breaks print as blocks.
    for (const std::string& line : lines_) {
        if (!line.empty()) {
            EXPECT_EQ(std::count(printed.begin(), printed.end(), line), 1) << line;
        }
    }
    const std::string title = plat::fillPlaceholders(text(drovane::kIdsPrintTitle), "%s", {""});
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](const std::string& t) {
        return t.rfind(title, 0) == 0 && t.find("Para") != std::string::npos;
    }));
}

// Saved under a new name, the set is that file: the printed list names it, as the window title does.
TEST_F(ParamPrintTest, AfterSaveAsTheListNamesTheFileSaved) {
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    ASSERT_GE(listCodes(10), 10);
    const std::string before(doc_->GetDataSet()->szFileName);
    ASSERT_FALSE(before.empty());
    const std::string saved = (data_.path() / "vg.FPC").string();
    dialogs_.choose(saved);
    view->OnFileSaveAs();
    ASSERT_EQ(doc_->GetPathName(), saved);
    EXPECT_EQ(std::string(doc_->GetDataSet()->szFileName), saved) << "what the comparison names";

    const std::vector<std::string> texts = firstPageTexts(*view);
    const auto names = [&texts](const std::string& part) {
        return std::any_of(texts.begin(), texts.end(),
                           [&part](const std::string& text) { return text.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(names("vg.FPC"));
    EXPECT_FALSE(names(before)) << before;
}

// The program keeps its language until it is started again, and the parameter library's texts in what it
// prints keep it with it: after Language > Chinese an English printout says "Parameter file" in English.
TEST_F(ParamPrintTest, AfterALanguageSwitchThePrintoutKeepsTheLanguageOfTheRun) {
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    CMainFrame& main = *theApp.mainFrameWindow();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    boxes_.answer(platqt::IDOK);
    ASSERT_NE(testsupport::chooseFromMenuBar(*main.menuBar(), "Language", "中文(Chinese)"), nullptr);
    testsupport::runChosenCommands(main);
    ASSERT_EQ(iniValue("Language", "Language"), "CHS");

    (void)listCodes(10);
    const std::vector<std::string> texts = firstPageTexts(*view);
    const std::string title = plat::fillPlaceholders(text(drovane::kIdsPrintTitle), "%s", {""});
    const auto header = std::find_if(texts.begin(), texts.end(),
                                     [&](const std::string& t) { return t.rfind(title, 0) == 0; });
    ASSERT_NE(header, texts.end());
    EXPECT_EQ(header->rfind(title + "Parameter file", 0), 0u) << *header;
    EXPECT_EQ(header->find("参数"), std::string::npos) << *header;
}

} // namespace
