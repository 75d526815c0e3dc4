// The two report printers through the print dialog to PDF files: pages and copies, Cancel in the abort
// dialog, refused jobs and pages, one printout per class, the line sources read once, the fixed fields.
#include "platform/qt/resources.h"
#include "testsupport/messageboxanswerer.h"
#include "testsupport/printanswerer.h"
#include "testsupport/tempfolder.h"
#include "ui/print/breakprint.h"
#include "ui/print/dbgprint.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>

namespace {

using drovane::report::ReportCanvas;

// Copies at most size bytes and puts the count in length; no terminating zero is written, so a
// caller must go by length. The returned 1 is GetLine's "here is a line", against 0 for the end.
int putLine(const std::string& text, char* buffer, int* length, int size) {
    const auto n = std::min(text.size(), static_cast<std::size_t>(size));
    std::memcpy(buffer, text.data(), n);
    *length = static_cast<int>(n);
    return 1;
}

// A comparison-like report: lineCount() lines (asked for when the first line is), the pages it printed.
class DbgReport : public CDbgPrint {
public:
    // Gets the report itself, so a test can work the count out from the lines per page that this
    // printout really has. Left unset, the report is empty.
    std::function<int(const DbgReport&)> lineCount;
    // Runs as a page is about to be drawn, which lets a test look at the state in the middle of a
    // job.
    std::function<void(int page)> onPage;
    std::vector<int> printedPages;
    int calls = 0;

    // Checks on every call that the printer hands over a full-sized buffer that starts empty.
    // calls also counts the call that answers 0.
    int GetLine(char* buffer, int* length, int size) override {
        EXPECT_EQ(size, kLineBufferSize);
        EXPECT_EQ(buffer[0], '\0');
        // The count goes up before lineCount runs, so lineCount is asked once and its answer stays
        // fixed for the whole printout.
        if (calls++ == 0) {
            lines_ = lineCount ? lineCount(*this) : 0;
        }
        if (given_ >= lines_) {
            return 0;
        }
        return putLine("line " + std::to_string(++given_), buffer, length, size);
    }

protected:
    // The page is noted before it is drawn, so a page of a job that is discarded later still shows
    // in printedPages.
    void PrintPage(ReportCanvas& canvas, int page) override {
        printedPages.push_back(page);
        if (onPage) {
            onPage(page);
        }
        CDbgPrint::PrintPage(canvas, page);
    }

private:
    int lines_ = 0;
    int given_ = 0;
};

// An alarm-history-like report whose sections start again when asked after their end.
class BreakReport : public CBreakPrint {
public:
    std::vector<int> asked; // the section of each call
    int linesPerSection = 3;

    // With three lines per section the answers are 1, 1, 1, 0 and then 1 again. A printer that
    // asked once more after the end would get the lines a second time, and asked would show it.
    // section indexes next_ directly, so it must be below kMaxSections.
    int GetLine(char* buffer, int* length, int size, int section) override {
        asked.push_back(section);
        int& next = next_[static_cast<std::size_t>(section)];
        if (next == linesPerSection) {
            next = 0; // starts over on the next call
            return 0;
        }
        return putLine("s" + std::to_string(section) + " line " + std::to_string(++next), buffer, length,
                       size);
    }
    [[nodiscard]] std::string title() const { return m_szTitle; }
    [[nodiscard]] std::string section(int s) const { return m_szSection[s]; }
    [[nodiscard]] int sections() const { return m_nSections; }

private:
    std::array<int, kMaxSections> next_{};
};

// A PDF printer that tells the test when each page after the first starts; onNewPage may refuse it.
class WatchedPrinter : public QPrinter {
public:
    explicit WatchedPrinter(const std::string& path) : QPrinter(QPrinter::HighResolution) {
        setOutputFormat(QPrinter::PdfFormat);
        setOutputFileName(QString::fromStdString(path));
        setPageSize(QPageSize(QPageSize::A4));
    }
    std::function<bool(int page)> onNewPage;
    // Starts at 1 because newPage() is not called for the first page; the first number onNewPage
    // sees is therefore 2.
    int page = 1;

    bool newPage() override {
        ++page;
        // A refusal returns before the base class is called, so the PDF gets no new page and the
        // report sees the same false as from a failing printer.
        if (onNewPage && !onNewPage(page)) {
            return false;
        }
        return QPrinter::newPage();
    }
};

// Fills the first page and one later page and leaves one line for the third. With 50 and 60 lines,
// for example, that is 50 + 60 + 1 = 111. It needs the report's page measures, so it is used as
// lineCount or after printing.
int threePages(const DbgReport& r) {
    return r.linesFirstPage() + r.linesLaterPages() + 1;
}

// As threePages with one more full page: 50 + 2 * 60 + 1 = 171 lines would put a single line on
// page four.
int fourPages(const DbgReport& r) {
    return r.linesFirstPage() + 2 * r.linesLaterPages() + 1;
}

class ReportPrinting : public ::testing::Test {
protected:
    ReportPrinting() {
        useLanguage("ENG");
        owner_.show();
    }
    ~ReportPrinting() override {
        // Widgets released with deleteLater() wait for an event loop, and none runs here; they are
        // deleted now, while the resource library is still set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platqt::setResourceLibrary(nullptr);
    }

    // Returns void because ASSERT_TRUE needs it. If the library cannot be opened, the function
    // ends early and the library set before stays in use.
    static void useLanguage(const std::string& language) {
        auto library = std::make_shared<plat::ResourceLibrary>();
        ASSERT_TRUE(library->open(testsupport::builtProgramFolder() / ("res" + language + ".DLL")));
        platqt::setResourceLibrary(std::move(library));
    }

    [[nodiscard]] std::string pdf(std::string_view name) const { return (folder_ / name).string(); }

    // Queues a watched printer to path for the next print dialog and returns it.
    WatchedPrinter* watch(const std::string& path) {
        auto printer = std::make_unique<WatchedPrinter>(path);
        WatchedPrinter* watched = printer.get();
        // A unique_ptr captured directly would make the lambda impossible to copy, so it sits in a
        // shared_ptr. The printer can be handed out once; a second call would return null.
        printers_.printWith([p = std::make_shared<std::unique_ptr<WatchedPrinter>>(std::move(printer))] {
            return std::unique_ptr<QPrinter>(std::move(*p));
        });
        // The pointer does not own the printer, which belongs to the print job once handed out.
        // Tests set onNewPage before printing and use the pointer afterwards only from inside that
        // callback.
        return watched;
    }

    int print(DbgReport& report, const char* title = "Comparison") {
        return report.Print(&owner_, title, "File A", nullptr, "File B", "Code  Name  Value", 0, 5);
    }

    // Members are destroyed in reverse order, so the folder with the PDF files goes last, after
    // the window and the two answerers.
    testsupport::TempFolder folder_;
    testsupport::PrintAnswerer printers_;
    testsupport::MessageBoxAnswerer boxes_;
    QWidget owner_;
};

TEST_F(ReportPrinting, AThreePageReportGivesAThreePagePdfUnderItsJobName) {
    DbgReport report;
    report.lineCount = threePages;
    WatchedPrinter* printer = watch(pdf("three.pdf"));
    QString jobName;
    // The job name and the disabled owner can be seen only while the job runs, so they are checked
    // as pages two and three start.
    printer->onNewPage = [&](int) {
        jobName = printer->docName();
        EXPECT_FALSE(owner_.isEnabled());
        return true;
    };
    EXPECT_EQ(print(report), 1);
    EXPECT_EQ(report.pageCount(), 3);
    EXPECT_EQ(report.printedPages, (std::vector<int>{1, 2, 3}));
    // The exact number shows that the lines are kept after one reading and are not fetched again
    // for counting or for each page.
    EXPECT_EQ(report.calls, threePages(report) + 1) << "every line once, then the end once";
    EXPECT_EQ(testsupport::pdfPageCount(pdf("three.pdf")), 3);
    EXPECT_EQ(jobName, "QUILLON");
    ASSERT_EQ(printers_.dialogs().size(), 1u);
    EXPECT_FALSE(printers_.dialogs()[0].pageRange);
    EXPECT_EQ(printers_.dialogs()[0].owner, &owner_);
    EXPECT_TRUE(owner_.isEnabled());
    EXPECT_EQ(boxes_.count(), 0u);
    EXPECT_GT(report.charsPerLine(), 60) << "a fixed-pitch 10-point body on A4";
}

// PrintPage() is called for every copy of a page, so the report makes the copies itself: three
// pages twice give six calls and six PDF pages, collated or not.
TEST_F(ReportPrinting, CopiesComeInThePartsOrderWhateverThePrinter) {
    struct Case {
        bool collate;
        std::vector<int> pages;
    };
    for (const Case& c : {Case{true, {1, 2, 3, 1, 2, 3}}, Case{false, {1, 1, 2, 2, 3, 3}}}) {
        // A new report for each case, because printedPages and the line counters add up over
        // printouts.
        DbgReport report;
        report.lineCount = threePages;
        printers_.printToPdf(pdf("copies.pdf"), 2, c.collate);
        EXPECT_EQ(print(report), 1);
        EXPECT_EQ(report.printedPages, c.pages) << "collate " << c.collate;
        EXPECT_EQ(testsupport::pdfPageCount(pdf("copies.pdf")), 6);
    }
}

TEST_F(ReportPrinting, CancelOnPageTwoOfFourDiscardsTheJob) {
    DbgReport report;
    report.lineCount = fourPages;
    WatchedPrinter* printer = watch(pdf("cancelled.pdf"));
    printer->onNewPage = [](int page) {
        if (page == 2) {
            EXPECT_NE(CDbgPrint::s_hAbortDlg, nullptr);
            // click() runs the button's handlers before it returns, so the pointer must already be
            // null on the next line.
            CDbgPrint::s_hAbortDlg->cancelButton()->click();
            EXPECT_EQ(CDbgPrint::s_hAbortDlg, nullptr) << "the dialog procedure lets the dialog go";
        }
        return true;
    };
    // Cancelling is not a failure: the result is 1 and no message box appears.
    EXPECT_EQ(print(report), 1);
    EXPECT_EQ(report.pageCount(), 4);
    // Page 2 is still drawn, as the click came while it was being started; the job stops before
    // page 3.
    EXPECT_EQ(report.printedPages, (std::vector<int>{1, 2}));
    EXPECT_EQ(CDbgPrint::s_bUserAbort, 1);
    EXPECT_FALSE(std::filesystem::exists(pdf("cancelled.pdf")));
    EXPECT_TRUE(owner_.isEnabled());
    EXPECT_EQ(boxes_.count(), 0u);
}

// First the printer refuses page 2 after page 1 was drawn, then the job cannot even begin because
// its folder does not exist. Both return 0, enable the owner again and show one box each, hence
// two boxes at the end.
TEST_F(ReportPrinting, RefusedJobsAndPagesAreReportedAndLeaveNoFile) {
    {
        DbgReport report;
        report.lineCount = threePages;
        watch(pdf("refused.pdf"))->onNewPage = [](int page) { return page != 2; };
        EXPECT_EQ(print(report), 0);
        EXPECT_EQ(report.printedPages, std::vector<int>{1});
        EXPECT_FALSE(std::filesystem::exists(pdf("refused.pdf")));
        EXPECT_TRUE(owner_.isEnabled());
    }
    {
        DbgReport report;
        report.lineCount = threePages;
        printers_.printToPdf(pdf("no/such/folder/report.pdf"));
        EXPECT_EQ(print(report), 0);
        EXPECT_TRUE(report.printedPages.empty());
        EXPECT_TRUE(owner_.isEnabled());
    }
    ASSERT_EQ(boxes_.count(), 2u);
    EXPECT_EQ(boxes_.last().text,
              "The document could not be printed: the printer refused the job or one of its pages.");
}

TEST_F(ReportPrinting, TheFailureIsToldOnceTheOwnerTakesInputAgain) {
    DbgReport report;
    report.lineCount = threePages;
    watch(pdf("refused.pdf"))->onNewPage = [](int) { return false; };
    std::vector<bool> ownerEnabled;
    // Takes the place of the fixture's answerer to see the owner at the moment the box appears. It
    // refers to local variables, so the previous handler must be back before the test ends.
    const auto previous = platqt::setMessageBoxHandler([&](const platqt::MessageBoxRequest&) {
        ownerEnabled.push_back(owner_.isEnabled());
        return platqt::IDOK;
    });
    EXPECT_EQ(print(report), 0);
    platqt::setMessageBoxHandler(previous);
    // A single element shows that there was one box, and its value that the owner was enabled by
    // then.
    EXPECT_EQ(ownerEnabled, std::vector<bool>{true});
}

TEST_F(ReportPrinting, ACancelledPrintDialogPrintsNothing) {
    DbgReport report;
    printers_.cancel();
    // Gives 1 like a finished printout, so the result alone does not tell a caller that something
    // was printed. No line is read before the dialog is accepted.
    EXPECT_EQ(print(report), 1);
    EXPECT_EQ(report.calls, 0);
    EXPECT_TRUE(owner_.isEnabled());
}

TEST_F(ReportPrinting, ASecondPrintoutOfTheSameClassIsRefusedWhileOneRuns) {
    DbgReport second;
    DbgReport first;
    // lineCount runs inside the first report's first GetLine(), so the second Print() is called
    // while the first is under way. The refusal must leave the first able to go on with its three
    // lines.
    first.lineCount = [&second, this](const DbgReport&) {
        EXPECT_EQ(print(second), 0);
        return 3;
    };
    printers_.printToPdf(pdf("first.pdf"));
    EXPECT_EQ(print(first), 1);
    EXPECT_EQ(printers_.dialogs().size(), 1u) << "the second asked for no printer";
    EXPECT_EQ(second.calls, 0);
    EXPECT_TRUE(owner_.isEnabled());
}

TEST_F(ReportPrinting, SectionsAreReadToTheirEndOnceAndFieldsAreCutToTheirSize) {
    char titles[6][CBreakPrint::kSectionTitleSize];
    std::memset(titles, 'x', sizeof titles); // no terminating zero anywhere
    // 40 characters of three bytes make 120 bytes, more than the title field takes. The 63 bytes
    // that stay are exactly 21 characters.
    std::string title;
    for (int i = 0; i < 40; ++i) {
        title += "中";
    }
    BreakReport report;
    printers_.printToPdf(pdf("sections.pdf"));
    EXPECT_EQ(report.Print(&owner_, title.c_str(), nullptr, nullptr, nullptr, titles, 6, 999, 0), 1);
    // Six sections are passed but four are kept, so sections 4 and 5 are never asked for.
    EXPECT_EQ(report.sections(), 4);
    // Four calls for each section: its three lines and the end. A fifth would start the section
    // over.
    EXPECT_EQ(report.asked, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
    // The source rows have no terminating zero, so the copy must stop at the size of the field;
    // otherwise it would run on into the next row.
    EXPECT_EQ(report.section(3), std::string(127, 'x'));
    EXPECT_EQ(report.title(), title.substr(0, 63)) << "21 characters of three bytes";
    EXPECT_EQ(testsupport::pdfPageCount(pdf("sections.pdf")), 1);
}

TEST_F(ReportPrinting, TheAbortDialogSpeaksTheLanguageInUse) {
    struct Case {
        const char* language;
        QString caption;
        QString cancel;
    };
    for (const Case& c : {Case{"ENG", "Printing", "Cancel"}, Case{"CHS", "打印", "取消"}}) {
        useLanguage(c.language);
        DbgReport report;
        report.lineCount = [](const DbgReport&) { return 1; };
        // The abort dialog exists only during the printout, so it is examined from inside a page.
        // A failing ASSERT_NE leaves this lambda, not the whole test.
        report.onPage = [&c](int) {
            ASSERT_NE(CDbgPrint::s_hAbortDlg, nullptr);
            EXPECT_EQ(CDbgPrint::s_hAbortDlg->windowTitle(), c.caption);
            EXPECT_EQ(CDbgPrint::s_hAbortDlg->cancelButton()->text(), c.cancel);
            EXPECT_FALSE(CDbgPrint::s_hAbortDlg->findChild<QLabel*>()->text().isEmpty());
            // The owner is disabled during the job, but the dialog has to take the click on
            // Cancel.
            EXPECT_TRUE(CDbgPrint::s_hAbortDlg->isEnabled());
        };
        printers_.printToPdf(pdf("language.pdf"));
        EXPECT_EQ(print(report), 1);
        // Shows that the page callback ran; without it the checks in there could be skipped
        // unnoticed.
        EXPECT_EQ(report.printedPages, std::vector<int>{1});
    }
}

} // namespace
