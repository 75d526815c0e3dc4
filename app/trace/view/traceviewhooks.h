// What the trace view's clipboard, draw and print hooks do, kept beside the document so that the view
// calls them: the plot as a picture on the clipboard, the page count and first page of a print job, and
// one printed page.
#pragma once

#include "trace/acquisition/tracecontext.h"
#include "trace/print/grpprint.h"

#include <cstdint>
#include <QImage>

class QWidget;

namespace platqt {
class DeviceContext;
struct PrintInfo;
} // namespace platqt

namespace drovane {

// The plot drawn on a white image of its window's size (a null image without a window).
[[nodiscard]] QImage plotImage(CWavomat& plot);
// The plot's picture onto the clipboard, then message 65002.
void copyPlotToClipboard(CWavomat& plot);

// Pages of the trace on show at the plot's span, and the page a preview starts at: the pages into info
// (first 1, last the count), the preview's first page from windowStart. Returns the page count.
int setTracePrintPages(const TraceContext& trace, CWavomat& plot, std::int32_t windowStart,
                       platqt::PrintInfo& info);
// The eight channel names of the header's settings.
[[nodiscard]] stChannelNames traceChannelNames(const TraceContext& trace);

// Prints page of pageCount on dc with a clone of plot. False when the clone cannot be created (message
// 14147 shown): the job should end.
bool printTracePage(platqt::DeviceContext& dc, QWidget* parent, CWavomat& plot, int page, int pageCount,
                    const stChannelNames& names);

} // namespace drovane
