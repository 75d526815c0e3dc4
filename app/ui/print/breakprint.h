// CBreakPrint: a text report whose body comes in up to four titled sections, each under a band with its
// title. A subclass supplies the lines (GetLine) and prints one report per object (Print).
#pragma once

#include "ui/print/reportprinter.h"

class QWidget;

class CBreakPrint : public drovane::ReportPrinter, public drovane::ReportAbortState<CBreakPrint> {
public:
    static constexpr int kMaxSections = 4;
    static constexpr int kSectionTitleSize = 128;

    CBreakPrint();
    ~CBreakPrint() override;

    // Prints the report through the print dialog with owner disabled meanwhile: the title (at most 63
    // bytes), three header lines (255 bytes each), sectionCount section titles of sectionTitles (127
    // bytes each; at most 4 sections), and thin rules every ruleEvery lines (0: none). Null texts print
    // as empty. totalLines is kept for the subclass; the pages count the lines GetLine gives. Returns 1
    // when the report printed or the user cancelled, 0 when the printer refused the job or a page (after
    // telling the user) or while another CBreakPrint prints.
    virtual int Print(QWidget* owner, const char* title, const char* header1, const char* header2,
                      const char* header3, const char (*sectionTitles)[kSectionTitleSize], int sectionCount,
                      int totalLines, int ruleEvery);

    // Writes the next line of section (0..count-1) into buffer (zeroed, size bytes, UTF-8), its length in
    // bytes into *length, and returns non-zero; returns 0 when the section has no more lines. Each
    // section is read to its end once, before the first page prints, on the user-interface thread; a
    // tab advances to the next stop of 8 average character widths.
    virtual int GetLine(char* buffer, int* length, int size, int section) = 0;

protected:
    char m_szSection[kMaxSections][kSectionTitleSize]{};
    int m_nSections = 0;

private:
    std::vector<drovane::report::ReportSection> collectBody() override;
};
