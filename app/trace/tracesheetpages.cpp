/*
 * Builds the four pages of the trace sheet on one and the same view and returns them together.
 */
#include "trace/tracesheetpages.h"

#include "trace/rtmchsetcnf.h"
#include "trace/rtmothers.h"
#include "trace/tracesourcesel.h"
#include "trace/tracetrgset.h"

TraceSheetPages makeTraceSheetPages(CRtmView& view) {
    return {std::make_unique<CTraceSourceSel>(view), std::make_unique<CTraceTrgSet>(view),
            std::make_unique<CRtmChSetCnf>(view), std::make_unique<CRtmOthers>(view)};
}
