/*
 * Prints a report whose body is divided into titled sections. Print copies the caller's texts into
 * the object's own buffers and starts printOut; collectBody makes one section for each stored
 * title and draws its lines from GetLine.
 */
#include "ui/print/breakprint.h"

#include "platform/text.h"

#include <algorithm>

CBreakPrint::CBreakPrint()
    : ReportPrinter("TevraSoft", {platqt::ANSI_CHARSET, platqt::DEFAULT_QUALITY,
                                  platqt::DEFAULT_PITCH | platqt::FF_SWISS}) {}

CBreakPrint::~CBreakPrint() = default;

int CBreakPrint::Print(QWidget* owner, const char* title, const char* header1, const char* header2,
                       const char* header3, const char (*sectionTitles)[kSectionTitleSize], int sectionCount,
                       int totalLines, int ruleEvery) {
    // Refused before anything is stored, so the texts of a print already running stay intact.
    if (abortHooks().printing) {
        return 0;
    }
    storeTexts(title, header1, header2, header3, totalLines, ruleEvery);
    // A negative count gives no sections, and titles beyond kMaxSections are dropped.
    m_nSections = std::clamp(sectionCount, 0, kMaxSections);
    // Each slot is written, used or not, so that no title of an earlier, longer report remains.
    // Null sectionTitles gives empty titles but keeps the number of sections.
    for (int s = 0; s < kMaxSections; ++s) {
        const std::string_view text =
            sectionTitles != nullptr && s < m_nSections
                ? plat::bufferText(std::span<const char>(sectionTitles[s], kSectionTitleSize))
                : std::string_view();
        plat::copyBounded(m_szSection[s], text);
    }
    return printOut(owner, abortHooks());
}

std::vector<drovane::report::ReportSection> CBreakPrint::collectBody() {
    std::vector<drovane::report::ReportSection> sections;
    for (int s = 0; s < m_nSections; ++s) {
        // The reader carries the section index, so GetLine can tell which section's line is
        // wanted.
        sections.push_back({std::string(plat::bufferText(m_szSection[s])), true,
                            readLines([this, s](char* buffer, int* length, int size) {
                                return GetLine(buffer, length, size, s);
                            })});
    }
    return sections;
}
