// The pages of the trace view's settings sheet, in the order the sheet shows them: sources, trigger,
// channel summary, options.
#pragma once

#include "platform/qt/propertypage.h"
#include "trace/view/rtmview.h"

[[nodiscard]] TraceSheetPages makeTraceSheetPages(CRtmView& view);
