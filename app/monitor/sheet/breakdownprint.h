// CBreakDownPrint: the printout of the alarm page, in three sections (current alarms, alarm data,
// alarm history) whose lines the page makes.
#pragma once

#include "ui/print/breakprint.h"

class CDriveBreakDownMntPage;

class CBreakDownPrint : public CBreakPrint {
public:
    explicit CBreakDownPrint(const CDriveBreakDownMntPage* page);
    ~CBreakDownPrint() override;

    int Print(QWidget* owner, const char* title, const char* header1, const char* header2,
              const char* header3, const char (*sectionTitles)[kSectionTitleSize], int sectionCount,
              int totalLines, int ruleEvery) override;
    int GetLine(char* buffer, int* length, int size, int section) override;

private:
    int m_nLine = 0;
    const CDriveBreakDownMntPage* m_pPage;
};
