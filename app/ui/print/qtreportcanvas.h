// Draws a text report's steps on a printer's device context in the 0.1 mm mapping mode.
#pragma once

#include "platform/qt/devicecontext.h"
#include "ui/print/reportlayout.h"

namespace drovane {

class QtReportCanvas : public report::ReportCanvas {
public:
    // dc must be in MM_LOMETRIC; the canvas selects bodyFont or titleFont for each text.
    QtReportCanvas(platqt::DeviceContext& dc, platqt::LogFont bodyFont, platqt::LogFont titleFont);

    void text(const report::ReportText& text) override;
    void rule(const report::ReportRule& rule) override;

private:
    platqt::DeviceContext& dc_;
    platqt::LogFont bodyFont_;
    platqt::LogFont titleFont_;
};

} // namespace drovane
