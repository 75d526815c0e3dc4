// What the two text-report printers (CBreakPrint, CDbgPrint) share: the print dialog, the printer's
// metrics in 0.1 mm, the body read from the subclass in one pass before anything is printed, the pages
// laid out by the report layout, and the pages printed under the abort dialog while the owner window
// stays disabled.
//
// The printer's own default font does not exist here: the body is printed in a fixed-pitch 10-point font
// (with a CJK face for the characters a Latin face lacks), whose line height and average width decide
// the lines per page and the characters per line; tabs advance to stops every 8 average widths.
//
// The line total that a caller announces to Print is kept but not used: the layout counts the lines it
// was given. Copies and collation are printed by this class itself (the printer is told one copy), so
// every printer gives the same order.
#pragma once

#include "platform/qt/abortdialog.h"
#include "platform/qt/devicecontext.h"
#include "platform/resourcelibrary.h"
#include "ui/print/reportlayout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <QDateTime>
#include <QPointer>
#include <string>
#include <string_view>
#include <vector>

class QPrinter;
class QWidget;

namespace drovane {

// The printing state of one printer class, which is process-wide: one printout of a class at a time.
struct ReportAbortHooks {
    int& userAbort;
    QPointer<platqt::AbortDialog>& abortDialog;
    std::shared_ptr<const plat::ResourceLibrary>& resource;
    bool& printing;
    bool (*abortProc)();
    void (*abortDlgProc)();
};

// The process-wide state of printer class Class: its user-abort flag, its abort dialog, the library of
// the dialog's texts (none: the library in use), and the two procedures of the abort dialog.
template <typename Class>
class ReportAbortState {
public:
    static inline int s_bUserAbort = 0;
    static inline QPointer<platqt::AbortDialog> s_hAbortDlg;
    static inline std::shared_ptr<const plat::ResourceLibrary> s_hResource;

    // Asked between pages: go on while the user has not cancelled.
    static bool AbortProc() { return s_bUserAbort == 0; }
    // The abort dialog's commands: any of them cancels the printout and destroys the dialog.
    static void AbortDlgProc() {
        s_bUserAbort = 1;
        if (platqt::AbortDialog* dialog = s_hAbortDlg.data()) {
            s_hAbortDlg.clear();
            dialog->deleteLater();
        }
    }

protected:
    static ReportAbortHooks abortHooks() {
        return {s_bUserAbort, s_hAbortDlg, s_hResource, printing_, &AbortProc, &AbortDlgProc};
    }

private:
    static inline bool printing_ = false;
};

class ReportPrinter {
public:
    ReportPrinter(const ReportPrinter&) = delete;
    ReportPrinter& operator=(const ReportPrinter&) = delete;
    virtual ~ReportPrinter();

    // Stores the margins in millimetres; a value of 0 or below leaves that margin. Print sets all four to
    // 10 mm before it prints.
    void SetMargins(int top, int bottom, int left, int right);

    // The layout of the printout in progress or the last one (0 before the first).
    [[nodiscard]] int pageCount() const noexcept { return pageCount_; }
    [[nodiscard]] int charsPerLine() const noexcept { return charsPerLine_; }
    [[nodiscard]] int linesFirstPage() const noexcept { return linesFirstPage_; }
    [[nodiscard]] int linesLaterPages() const noexcept { return linesLaterPages_; }

    static constexpr int kLineBufferSize = 1000;

protected:
    // How the title font of a class looks where its face is missing.
    struct TitleLook {
        std::uint8_t charSet;
        std::uint8_t quality;
        std::uint8_t pitchAndFamily;
    };

    ReportPrinter(std::string_view jobName, TitleLook look);

    // Copies the texts of Print's first step (null texts become empty; each is cut to its field on a
    // character boundary) and stores the line total and the rule spacing.
    void storeTexts(const char* title, const char* header1, const char* header2, const char* header3,
                    int totalLines, int ruleEvery);
    // The rest of Print: the owner is disabled, the print dialog runs and, unless the user cancelled,
    // the report prints; then the owner is enabled again. Returns 1 when the report printed or the user
    // cancelled, 0 when the printer refused the job or a page (the user was told) or while a printout of
    // the same class runs.
    int printOut(QWidget* owner, const ReportAbortHooks& hooks);

    // The print dialog (one copy, collated, no page choice) and the printer's metrics. False when the
    // user cancelled.
    bool PrintSetup();
    enum class PrintOutcome { Printed, Cancelled, Refused, OwnerGone };
    // Reads the body, lays the pages out and prints them. A job that does not end printed is discarded.
    PrintOutcome DoPrint(const ReportAbortHooks& hooks);
    // Draws page (1-based) of the layout onto canvas.
    virtual void PrintPage(report::ReportCanvas& canvas, int page);

    // The body, read once from the subclass's line source, section by section to each one's end.
    virtual std::vector<report::ReportSection> collectBody() = 0;
    // Lines from getLine (buffer zeroed, length out, buffer size) until it returns 0.
    static std::vector<std::string> readLines(const std::function<int(char*, int*, int)>& getLine);

    char m_szTitle[64]{};
    char m_szHeader[3][256]{};
    int m_nTotalLines = 0;
    int m_nRuleEvery = 0;

private:
    [[nodiscard]] platqt::LogFont titleFont() const;
    [[nodiscard]] report::ReportMetrics metrics() const;
    [[nodiscard]] report::ReportContent content();

    std::string jobName_;
    TitleLook titleLook_;
    int titlePointSize_ = 10;
    int titleItalic_ = 1;
    int titleWeight_ = platqt::FW_BOLD;
    int titleLineHeight_ = 0;
    int lineHeight_ = 0;
    int aveCharWidth_ = 0;
    int charsPerLine_ = 0;
    int linesFirstPage_ = 0;
    int linesLaterPages_ = 0;
    int pageCount_ = 0;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    int headerHeight_ = 0;
    int lineStep_ = 0;
    int topMargin_ = 0;
    int bottomMargin_ = 0;
    int leftMargin_ = 0;
    int rightMargin_ = 0;
    QDateTime printTime_;
    QPointer<QWidget> owner_;
    std::unique_ptr<QPrinter> printer_; // from the print dialog to the start of the job
    std::vector<report::ReportPage> pages_;
};

} // namespace drovane
