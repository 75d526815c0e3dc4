/*
 * Binds each document class to its view and resource id, and returns the result as factories that
 * build a template on demand.
 */
#include "programdocuments.h"

#include "framework/childframe.h"
#include "ids/resourceids.h"
#include "monitor/multi/multimonitordoc.h"
#include "monitor/multi/multimonitorview.h"
#include "monitor/sheet/mnt2doc.h"
#include "monitor/sheet/monitor2view.h"
#include "monitor/trial/trialdoc.h"
#include "monitor/trial/trialview.h"
#include "params/document/prmeditview.h"
#include "params/document/sdpeditdoc.h"
#include "trace/view/rtmdoc.h"
#include "trace/view/rtmview.h"

namespace drovane {

namespace {

// The document and view are fixed at compile time and only the id is captured, by value, so the
// factory stays valid after this call returns. Each call of it makes a new template owned by the
// caller.
template <typename Document, typename View>
TemplateFactory factoryOf(std::uint32_t id) {
    return [id] {
        return std::make_unique<platqt::DocTemplate>(
            id, platqt::DocTemplate::classesOf<Document, CChildFrame, View>());
    };
}

} // namespace

DocumentTypes makeDocumentTypes() {
    // The parameter type fills its own member, apart from the list of the other four.
    return {factoryOf<CSdpEditDoc, CPrmEditView>(kIdrParameterType),
            {factoryOf<CRtmDoc, CRtmView>(kIdrTraceType), factoryOf<CMnt2Doc, CMonitor2View>(kIdrMonitorType),
             factoryOf<CTrialDoc, CTrialView>(kIdrTrialType),
             factoryOf<CMultiMonitorDoc, CMultiMonitorView>(kIdrMultiMonitorType)}};
}

} // namespace drovane
