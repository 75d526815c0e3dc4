/*
 * Creates the four settings pages, each bound to the given view, and passes their ownership to the
 * caller.
 */
#include "trace/settings/tracesheetpages.h"

#include "trace/settings/rtmchsetcnf.h"
#include "trace/settings/rtmothers.h"
#include "trace/settings/tracesourcesel.h"
#include "trace/settings/tracetrgset.h"

TraceSheetPages makeTraceSheetPages(CRtmView& view) {
    return {std::make_unique<CTraceSourceSel>(view), std::make_unique<CTraceTrgSet>(view),
            std::make_unique<CRtmChSetCnf>(view), std::make_unique<CRtmOthers>(view)};
}
