/*
 * Feeds the page's alarm lines to the CBreakPrint printout. Print resets the line counter, and
 * GetLine asks the page for one line per call. The page is not owned and must outlive this object.
 */
#include "monitor/sheet/breakdownprint.h"

#include "monitor/sheet/drivebreakdownmntpage.h"
#include "platform/qt/resourcetext.h"

#include <cstring>

CBreakDownPrint::CBreakDownPrint(const CDriveBreakDownMntPage* page) : m_pPage(page) {}

CBreakDownPrint::~CBreakDownPrint() = default;

int CBreakDownPrint::Print(QWidget* owner, const char* title, const char* header1, const char* header2,
                           const char* header3, const char (*sectionTitles)[kSectionTitleSize],
                           int sectionCount, int totalLines, int ruleEvery) {
    m_nLine = 0;
    s_hResource = platqt::resourceLibrary();
    (void)CBreakPrint::Print(owner, title, header1, header2, header3, sectionTitles, sectionCount, totalLines,
                             ruleEvery);
    return 1;
}

int CBreakDownPrint::GetLine(char* buffer, int* length, int size, int section) {
    // The buffer has to be a terminated string even when no line is made, because its length is
    // measured before the result is checked.
    const int made = m_pPage->FormatPrintLine(m_nLine, buffer, size, section);
    *length = static_cast<int>(std::strlen(buffer));
    if (made == 0) {
        m_nLine = 0;
        return 0;
    }
    ++m_nLine;
    return 1;
}
