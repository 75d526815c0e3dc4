/*
 * Turns a subclass's lines and one subtitle into a report of a single section: Print stores the
 * texts, then printOut comes back through collectBody for the body.
 */
#include "ui/print/dbgprint.h"

#include "platform/text.h"

CDbgPrint::CDbgPrint()
    : ReportPrinter("QUILLON", {platqt::CHINESEBIG5_CHARSET, platqt::PROOF_QUALITY,
                                platqt::FIXED_PITCH | platqt::FF_ROMAN}) {}

CDbgPrint::~CDbgPrint() = default;

int CDbgPrint::Print(QWidget* owner, const char* title, const char* header1, const char* header2,
                     const char* header3, const char* subtitle, int totalLines, int ruleEvery) {
    // Tested before storeTexts, so a refused call leaves the texts and margins already stored as
    // they were.
    if (abortHooks().printing) {
        return 0;
    }
    storeTexts(title, header1, header2, header3, totalLines, ruleEvery);
    plat::copyBounded(m_szSubtitle, subtitle != nullptr ? std::string_view(subtitle) : std::string_view());
    return printOut(owner, abortHooks());
}

std::vector<drovane::report::ReportSection> CDbgPrint::collectBody() {
    const std::string subtitle(plat::bufferText(m_szSubtitle));
    return {{subtitle, !subtitle.empty(), readLines([this](char* buffer, int* length, int size) {
                 return GetLine(buffer, length, size);
             })}};
}
