// CDbgPrint: a text report whose body stands under one subtitle band. A subclass supplies the lines
// (GetLine) and prints one report per object (Print).
#pragma once

#include "ui/print/reportprinter.h"

class QWidget;

class CDbgPrint : public drovane::ReportPrinter, public drovane::ReportAbortState<CDbgPrint> {
public:
    CDbgPrint();
    ~CDbgPrint() override;

    // Prints the report through the print dialog with owner disabled meanwhile: the title (at most 63
    // bytes), three header lines and the subtitle (255 bytes each; an empty subtitle draws no band), and
    // thin rules every ruleEvery lines (0: none). Null texts print as empty. totalLines is kept for the
    // subclass; the pages count the lines GetLine gives. Returns 1 when the report printed or the user
    // cancelled, 0 when the printer refused the job or a page (after telling the user) or while another
    // CDbgPrint prints.
    virtual int Print(QWidget* owner, const char* title, const char* header1, const char* header2,
                      const char* header3, const char* subtitle, int totalLines, int ruleEvery);

    // Writes the next line into buffer (zeroed, size bytes, UTF-8), its length in bytes into *length, and
    // returns non-zero; returns 0 when there are no more lines. The lines are read to their end once,
    // before the first page prints, on the user-interface thread; a tab advances to the next stop of 8
    // average character widths.
    virtual int GetLine(char* buffer, int* length, int size) = 0;

protected:
    char m_szSubtitle[256]{};

private:
    std::vector<drovane::report::ReportSection> collectBody() override;
};
