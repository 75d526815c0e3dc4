/*
 * Ties each document class to its view, its resource id and the child frame they all share. The
 * parameter type stands apart as the first member of the result; the other four form a list.
 */
#include "documenttypes.h"

#include "framework/childframe.h"
#include "ids/resourceids.h"
#include "monitor/mnt2doc.h"
#include "monitor/monitor2view.h"
#include "monitor/multimonitordoc.h"
#include "monitor/multimonitorview.h"
#include "monitor/trialdoc.h"
#include "monitor/trialview.h"
#include "params/prmeditview.h"
#include "params/sdpeditdoc.h"
#include "trace/rtmdoc.h"
#include "trace/rtmview.h"

namespace drovane {

namespace {

// The classes are fixed at compile time and only the id is captured, so a factory can be kept and
// called later; each call makes a new template.
template <typename Document, typename View>
TemplateFactory factoryOf(std::uint32_t id) {
    return [id] {
        return std::make_unique<platqt::DocTemplate>(
            id, platqt::DocTemplate::classesOf<Document, CChildFrame, View>());
    };
}

} // namespace

DocumentTypes makeDocumentTypes() {
    return {factoryOf<CSdpEditDoc, CPrmEditView>(kIdrParameterType),
            {factoryOf<CRtmDoc, CRtmView>(kIdrTraceType), factoryOf<CMnt2Doc, CMonitor2View>(kIdrMonitorType),
             factoryOf<CTrialDoc, CTrialView>(kIdrTrialType),
             factoryOf<CMultiMonitorDoc, CMultiMonitorView>(kIdrMultiMonitorType)}};
}

} // namespace drovane
