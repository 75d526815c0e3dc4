/*
 * Feeds the listed differences to the base class's printing one line at a time, with m_nLine
 * marking the next row to fetch.
 */
#include "params/compare/cmpexecprint.h"

#include "params/compare/cmpexecdlg.h"

#include <cstring>

CUieCmpExecPrint::CUieCmpExecPrint(CUieCmpExecDlg& dialog) : m_pDlg(&dialog) {}

int CUieCmpExecPrint::Print(QWidget* owner, const char* title, const char* header1, const char* header2,
                            const char* header3, const char* subtitle, int totalLines, int ruleEvery) {
    m_nLine = 0;
    return CDbgPrint::Print(owner, title, header1, header2, header3, subtitle, totalLines, ruleEvery);
}

int CUieCmpExecPrint::GetLine(char* buffer, int* length, int size) {
    if (buffer == nullptr || size <= 0 || m_pDlg->GetPrintLine(m_nLine, buffer, size) == 0) {
        return 0;
    }
    if (length != nullptr) {
        *length = static_cast<int>(std::strlen(buffer));
    }
    // Counted only after a line was delivered, so a refused call leaves the same row next.
    ++m_nLine;
    return 1;
}
