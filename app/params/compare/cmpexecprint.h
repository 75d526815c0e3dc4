// CUieCmpExecPrint: the report of a compare window's listed differences, one printed line per list row.
// The compare window makes one; no command of the program prints it yet.
#pragma once

#include "ui/print/dbgprint.h"

class CUieCmpExecDlg;

class CUieCmpExecPrint : public CDbgPrint {
public:
    explicit CUieCmpExecPrint(CUieCmpExecDlg& dialog);

    // Starts again at the first row, then prints as CDbgPrint does.
    int Print(QWidget* owner, const char* title, const char* header1, const char* header2,
              const char* header3, const char* subtitle, int totalLines, int ruleEvery) override;
    int GetLine(char* buffer, int* length, int size) override;

    int m_nLine = 0;

private:
    CUieCmpExecDlg* m_pDlg;
};
