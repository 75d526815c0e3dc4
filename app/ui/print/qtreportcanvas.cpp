#include "ui/print/qtreportcanvas.h"

#include "ui/print/celltext.h"

#include <utility>

namespace drovane {

namespace {

unsigned textAlign(report::ReportAlign align) {
    switch (align) {
    case report::ReportAlign::RightTop:
        return platqt::TA_RIGHT | platqt::TA_TOP;
    case report::ReportAlign::RightBottom:
        return platqt::TA_RIGHT | platqt::TA_BOTTOM;
    case report::ReportAlign::LeftTop:
        break;
    }
    return platqt::TA_LEFT | platqt::TA_TOP;
}

} // namespace

QtReportCanvas::QtReportCanvas(platqt::DeviceContext& dc, platqt::LogFont bodyFont, platqt::LogFont titleFont)
    : dc_(dc), bodyFont_(std::move(bodyFont)), titleFont_(std::move(titleFont)) {
    dc_.SetBkMode(platqt::TRANSPARENT);
}

// The layout measures downward from the page's top; the mapping mode has y upward.
void QtReportCanvas::text(const report::ReportText& text) {
    dc_.SelectFont(text.font == report::ReportFont::Title ? titleFont_ : bodyFont_);
    dc_.SetTextAlign(textAlign(text.align));
    if (text.tabbed && text.text.find('\t') != std::string::npos) {
        dc_.TabbedTextOut(text.x, -text.y, text.text);
    } else if (text.font == report::ReportFont::Body && text.align == report::ReportAlign::LeftTop) {
        // Columns padded by cells line up only when each character is drawn in its cells.
        textOutOnCells(dc_, text.x, -text.y, text.text);
    } else {
        dc_.TextOut(text.x, -text.y, text.text);
    }
}

void QtReportCanvas::rule(const report::ReportRule& rule) {
    dc_.SelectPen({platqt::PS_SOLID, rule.pen, 0});
    dc_.MoveTo(rule.x1, -rule.y);
    dc_.LineTo(rule.x2, -rule.y);
}

} // namespace drovane
