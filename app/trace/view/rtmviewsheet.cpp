// The trace settings sheet: the pages change an edit copy of the settings, which the view applies or
// drops when the sheet ends.
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "messages/messages.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/propertypage.h"
#include "platform/qt/propertysheet.h"
#include "platform/qt/resourcetext.h"
#include "settings/settings.h"
#include "sorvin/sorvin.h"
#include "trace/view/graphpanel.h"
#include "trace/view/measurepanel.h"
#include "trace/view/rtmview.h"

#include <atomic>
#include <QScrollBar>
#include <QTabWidget>

using namespace drovane;

namespace {

TraceSheetPages emptyPages() {
    return {std::make_unique<platqt::PropertyPage>(kIddTraceSourcePage),
            std::make_unique<platqt::PropertyPage>(kIddTraceTriggerPage),
            std::make_unique<platqt::PropertyPage>(kIddTraceSummaryPage),
            std::make_unique<platqt::PropertyPage>(kIddTraceOptionsPage)};
}

} // namespace

void CRtmView::OnTraceSettings() {
    TraceContext& context = traceContext();
    if (!m_pSettingsSheet) {
        m_pSettingsSheet = std::make_unique<platqt::PropertySheet>(kIdsTraceSettingsCaption);
        pages_ = sheetPageFactory() ? sheetPageFactory()(*this) : emptyPages();
        for (auto& page : pages_) {
            if (page) {
                m_pSettingsSheet->AddPage(page.get());
            }
        }
    }
    const bool triggered = context.settings.nMode != 0;
    {
        // A failed read is told before the sheet opens, as the answer to this command.
        const TraceBoxes::ModalScope told(boxes_);
        if (triggered) {
            link_.ProbeStations(m_Request, context.settings);
        } else {
            static_cast<void>(m_Scope.ReadMaxValues(m_Request, context.settings, true));
        }
    }
    // The pages' ranges follow the drive's maximum frequency as just read; a cancel leaves the plot and
    // its read-outs with the value they were set up with.
    const std::uint16_t scalingBefore = m_nNmax;
    if (!context.areas.hasSamples()) {
        useScalingValue(scalingValue());
    }
    // The block's own bytes 30..63 are the trace library's: the backup lives beside it.
    const triggerblock::SheetBackup backup = triggerblock::backupForSheet(context.triggerBlock);
    context.editSettings = context.settings;
    m_nSavedAnalogCount = context.settings.nAnalogCount;
    m_nSavedDigitalCount = context.settings.nDigitalCount;

    const auto restore = [&] {
        triggerblock::restoreFromSheet(context.triggerBlock, backup);
        context.editSettings = context.settings;
    };
    if (m_pSettingsSheet->DoModal(this) != platqt::IDOK) {
        restore();
        useScalingValue(scalingBefore);
        return;
    }
    if (context.areas.hasSamples() &&
        ShowMessageStyled(platqt::loadString(kIdsTraceApplyDrops), platqt::MB_OKCANCEL) == platqt::IDCANCEL) {
        restore(); // the data stay, the new settings are dropped
    } else {
        applyEditedSettings();
    }
    m_Scope.SaveLineStyles(m_LineStyles);
    plot_.lineStyles = m_LineStyles;
    ApplyLineStyles();
    SetupPlot(false, true);
    m_wndPlot.FuncGrpDraw(1);
    if (m_pGraphPanel != nullptr) {
        m_pGraphPanel->RefreshFromSettings();
    }
}

void CRtmView::applyEditedSettings() {
    TraceContext& context = traceContext();
    TraceSettings& settings = context.settings;
    // The data on show are dropped below: nothing is left that closing could lose.
    context.bTraceModified = 0;
    samplesLeftDocumentFile();
    setWaveInfForPrintFileName(1, platqt::loadString(kIdsTraceNewFileName).c_str());
    setStatusText(kIdsTraceStopped);
    settings = context.editSettings;
    triggerblock::applyComposition(context.triggerBlock, settings.nAnalogCount, settings.nDigitalCount);
    static_cast<void>(GetExeFolder(m_szProgramFolder));
    // No loaded trace is on show any more: the catalogue ranges take the drive's scaling value.
    useScalingValue(scalingValue());
    if (settings.nMode == 0) {
        m_wndTab->setCurrentIndex(1); // the measure tab, with its panel and the library's monitor kind
    }
    UpdateChannelLegend();
    dropShownData();
    if (settings.nAnalogCount != m_nSavedAnalogCount || settings.nDigitalCount != m_nSavedDigitalCount) {
        m_wndPlot.FuncGrpGraphIchiReset(0);
        plot_.readBiases();
        for (std::size_t n = 0; n < kTraceChannels; ++n) {
            settings.nAmplitude[n] = context.wvfHeader.settings.nAmplitude[n] = 0;
            settings.nZoom[n] = context.wvfHeader.settings.nZoom[n] = 0;
        }
    }
    ApplyScales();
    if (settings.nMode == 0) {
        enableButtons(channelsReachable(false, true), true);
    }
}

void CRtmView::dropShownData() {
    TraceContext& context = traceContext();
    context.wvfHeader.sampleCount = 0;
    std::atomic_ref<std::uint32_t>(context.areas.a.count).store(0, std::memory_order_release);
    std::atomic_ref<std::uint32_t>(context.areas.b.count).store(0, std::memory_order_release);
    m_wndPlot.SetTraceRealCont(0);
    m_wndTimeScroll->setRange(0, 0);
    m_wndTimeScroll->setValue(0);
    SetWindowStart(0, 0);
    if (m_pMeasurePanel != nullptr) {
        m_pMeasurePanel->ResetCursors();
    }
}
