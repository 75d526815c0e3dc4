/*
 * Runs the trace window: it builds the form, ties the capture session, the drive links, the plot
 * and the side panels together, and brings them in line with the shared trace context. The
 * constructor prepares context, catalogues and form; OnInitialUpdate then fills the panels and
 * sets up an empty plot; OnUpdate follows a new or opened document in triggered or real-time mode.
 * The plot holds plain pointers to the catalogues and the status buffer, so whatever replaces or
 * frees these must update the plot as well. Mode, channel rows and types come from the context's
 * settings, which the destructor saves.
 */
#include "trace/view/rtmview.h"

#include "ids/stringids.h"
#include "kestrom/connectedset.h"
#include "messages/messages.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/propertypage.h"
#include "platform/qt/propertysheet.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "settings/filenames.h"
#include "settings/settings.h"
#include "sorvin/sorvin.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/scope/tracetables.h"
#include "trace/view/graphpanel.h"
#include "trace/view/measurepanel.h"
#include "trace/view/tracepanelrules.h"
#include "ui/controls/colorstatic.h"

#include <algorithm>
#include <cmath>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

using namespace drovane;

namespace {

// Set in the constructor's body, when the members exist, and cleared in the destructor before the
// settings are saved. The message callback relies on this to choose its box.
CRtmView* g_view = nullptr;

// The trace's messages go to the trace window's own boxes from the moment a trace view exists; before its
// members are made, and once it has gone, to the program's box.
TraceMessages& boxedTraceMessages() {
    TraceMessages& messages = traceContext().messages;
    // The callback captures nothing and looks the view up at each message, so it can stay in the
    // context after the view has gone.
    messages = TraceMessages([](const std::string& text) {
        if (CRtmView* view = CRtmView::current(); view != nullptr) {
            view->boxes().tell(text);
            return;
        }
        ShowMessageBox(text);
    });
    return messages;
}

} // namespace

CRtmView::CRtmView()
    : m_Scope(boxedTraceMessages()), m_InvSelect(traceContext().messages),
      session_(traceContext(), m_Scope, m_InvSelect, m_Request, m_nRowType, sessionHooks()),
      link_(session_.link()),
      plot_(m_wndPlot, traceContext(), m_Scope, memory_, m_Request, traceContext().messages),
      boxes_(*this, platqt::loadString(kIdsTraceTitle),
             {[this] { return traceDrives(); }, [this] { return session_.holdPoll(); }}) {
    // From here on trace messages reach boxes_, which is built by now; a message sent during the
    // initializer list still went to the program's box.
    g_view = this;
    connect(&session_, &TraceSession::updated, this,
            [this](const TraceUpdate& update) { onTraceUpdate(update); });
    TraceContext& context = traceContext();
    context.areas.a = TraceArea{};
    context.wvfHeader = WvfHeader{};
    // Memory and the plot's pointer to the status buffer have to go together, or the plot would
    // keep reading freed samples. The hook captures this view, so the destructor must take it out
    // of the context again.
    context.releaseSampleMemory = [this] {
        memory_.release();
        plot_.statusBuffer = nullptr;
    };
    // A nonzero result means the folder is unknown. The trigger block is then not created, and
    // construction goes on after the message.
    if (GetExeFolder(m_szProgramFolder) != 0) {
        ShowMessageText(plat::fillPlaceholders(platqt::loadString(kIdsTraceNoProgramFolder), "%s",
                                               {std::string(m_szProgramFolder.data())}));
    } else {
        CreTrsMem(0, m_szProgramFolder.data(), context.triggerBlock.bytes.data());
        triggerblock::clearCreatedFlag(context.triggerBlock);
    }
    context.LoadSettingsFile();
    m_DigitalCatalog = std::make_unique<TraceDigitalCatalog>();
    m_Scope.LoadDigitalCatalog(*m_DigitalCatalog);
    // The plot only borrows the catalogue; m_DigitalCatalog owns it and has to keep it alive as
    // long as the plot uses it.
    plot_.digitalCatalog = m_DigitalCatalog.get();
    TrgInit();
    m_nBackColor = m_Scope.ReadBackColor();
    plot_.backColor = m_nBackColor;
    buildForm();
}

CRtmView::~CRtmView() {
    // Ends first, because the session works with the links, scope and sample memory that are taken
    // down below.
    session_.end();
    // The sheet's pages are its children while they belong to it: they go with it.
    for (auto& page : pages_) {
        page.reset();
    }
    m_pSettingsSheet.reset();
    // The window goes: a failed save is told in the program's box, which outlives it.
    if (g_view == this) {
        g_view = nullptr;
    }
    traceContext().SaveSettingsFile();
    link_.CloseTraceLinks();
    // The first channel's buffer stands for the whole set: without it there are no sample areas to
    // free.
    if (traceContext().areas.a.channels[0] != nullptr) {
        freeSampleAreas();
    }
    memory_.release();
    // The hook holds a pointer to this view and must not outlive it.
    traceContext().releaseSampleMemory = nullptr;
}

CRtmView* CRtmView::current() noexcept {
    return g_view;
}

CRtmView::SheetPageFactory& CRtmView::sheetPageFactory() {
    // A function-local static exists from the first call on, whatever the order of start-up, and
    // is shared by all views. Returning a reference lets setSheetPageFactory assign to it.
    static SheetPageFactory factory;
    return factory;
}

void CRtmView::setSheetPageFactory(SheetPageFactory factory) {
    sheetPageFactory() = std::move(factory);
}

TraceMessages CRtmView::messages() const {
    return traceContext().messages;
}

std::string CRtmView::traceDrives() {
    const TraceSettings& settings = traceContext().settings;
    // Rows of the channels in use, each listed once in channel order, so two channels on one drive
    // name it once.
    std::vector<int> rows;
    for (std::size_t c = 0; c < settings.nChannelKind.size(); ++c) {
        if (settings.nChannelKind[c] != 0 &&
            std::find(rows.begin(), rows.end(), settings.nStationRow[c]) == rows.end()) {
            rows.push_back(settings.nStationRow[c]);
        }
    }
    std::string drives;
    for (const int row : rows) {
        const std::string entry = m_InvSelect.GetStationText(row);
        if (entry.empty()) {
            continue;
        }
        // The text is folded from the left: for drives A, B and C, the template first joins A and
        // B, and that result is then joined with C.
        drives = drives.empty()
                     ? entry
                     : plat::fillPlaceholders(platqt::loadString(kIdsTraceBoxDrives), "%s", {drives, entry});
    }
    return drives;
}

void CRtmView::freeSampleAreas() {
    freeTraceAreas(memory_, traceContext().areas);
    plot_.statusBuffer = nullptr;
}

// --- Services ---

const AnalogSourceRecords* CRtmView::GetAnalogCatalog(int type) const {
    return m_pAnalogCatalog ? &analogRecordsOf(*m_pAnalogCatalog, type) : nullptr;
}

const TraceDigitalPart& CRtmView::GetDigitalCatalog(int type) const {
    return digitalPartOf(*m_DigitalCatalog, type);
}

int CRtmView::GetSourceCode(int type, int position, std::string* name) const {
    // The catalogue is null until ReloadAnalogCatalog has succeeded. When nothing is found, the
    // result is -1 and name keeps its old content.
    const auto pick = m_Scope.GetAnalogByPosition(GetAnalogCatalog(type), position);
    if (!pick) {
        return -1;
    }
    if (name != nullptr) {
        *name = pick->name;
    }
    return pick->index;
}

int CRtmView::GetSourceCodeEx(int typeWord, int position, std::string* name) const {
    // With bit 15 set the type is taken as 0 whatever the lower bits say: 0x8003 looks in type 0,
    // while 3 looks in type 3.
    return GetSourceCode((typeWord & 0x8000) != 0 ? 0 : typeWord, position, name);
}

int CRtmView::ReloadAnalogCatalog() {
    // The old catalogue is freed before the new one is made, so the plot's pointer is cleared at
    // once. If memory runs out, both stay null and the result is 0.
    m_pAnalogCatalog.reset();
    plot_.analogCatalog = nullptr;
    // A new catalogue may sit where the old one was: nothing looked up in the old one holds.
    conversions_ = {};
    try {
        m_pAnalogCatalog = std::make_unique<TraceAnalogCatalog>();
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_Scope.LoadAnalogCatalog(*m_pAnalogCatalog);
    plot_.analogCatalog = m_pAnalogCatalog.get();
    return 1;
}

std::uint16_t CRtmView::scalingValue() const noexcept {
    constexpr std::uint16_t kBeforeAnyRead = 1500;
    const double read = m_Request.maxValues[0];
    // The range test comes before the cast, so the rounded value fits 16 bits: 2999.6 gives 3000,
    // while 0, 70000 or a NaN gives 1500.
    return read >= 1.0 && read <= 65535.0 ? static_cast<std::uint16_t>(std::lround(read)) : kBeforeAnyRead;
}

void CRtmView::useScalingValue(std::uint16_t value) {
    // View and plot each keep a copy; both change here so that they scale by the same value.
    m_nNmax = value;
    plot_.nmax = value;
}

void CRtmView::SetChannelNames(const std::array<std::string, 8>& names) {
    m_ChannelNames = names;
}

// --- Document updates ---

void CRtmView::OnInitialUpdate() {
    TraceContext& context = traceContext();
    TraceSettings& settings = context.settings;
    ScrollView::OnInitialUpdate();
    // The panels first: the form's width, and so the window's, is what their texts take.
    CreatePanels();
    SizeFrameToForm();
    setStatusText(kIdsTraceStopped);
    const bool triggered = settings.nMode != 0;
    m_Scope.LoadLineStyles(m_LineStyles, triggered ? 0 : 1);
    plot_.lineStyles = m_LineStyles;
    if (!triggered) {
        // The buffer size, like the frequency limits below, must be in m_Request before
        // OpenTraceLinks takes it.
        m_Request.bufferBytes = m_Scope.ReadMaxByteSize();
    }
    m_Scope.ReadMaxFrequencySettings(m_Request);
    UpdateChannelLegend();
    // Links are opened at this point only in real-time mode. On a nonzero result they are closed
    // again, so that none stays half open.
    if (!triggered && link_.OpenTraceLinks(m_Request, settings, true) != 0) {
        link_.CloseTraceLinks();
    }
    m_Request.trigDataNum = m_Scope.ReadTrigDataNum();
    context.wvfHeader.trigDataNum = m_Request.trigDataNum;
    m_wndTimeScroll->setRange(0, 100);
    m_wndTimeScroll->setValue(0);
    m_wndTimeScroll->setEnabled(false);
    if (!context.areas.hasSamples()) {
        // An empty plot: the set-up runs over the dummy word, which the plot takes for memory without
        // samples.
        ResetPlotAppearance();
        context.areas.b = TraceBitArea{};
        context.areas.c = TraceBitArea{};
        SetupPlot(true, true);
        m_wndPlot.SetCursolEnable(0);
        m_wndPlot.SetCursolEnableB(0);
        m_wndPlot.SetYkCursolEnable(0);
        m_wndPlot.SetYkCursolEnableB(0);
        m_wndPlot.SetTrgPntX(-1);
        m_wndPlot.FuncGrpDraw(0);
        m_wndPlot.FuncGrpErase(0);
    }
    m_wndTab->setFocus();
    // Set only now that panels and plot exist; until then showDocumentTrace leaves the cursors of
    // the measure panel alone.
    m_bInitialized = 1;
    Layout(clientSize().width(), clientSize().height() - 20);
    ApplyLegendStyles();
    modeButtons_[triggered ? 1 : 0]->setChecked(true);
}

void CRtmView::OnUpdate(platqt::View* /*sender*/, long /*hint*/, QObject* /*hintObject*/) {
    const bool samples = traceContext().areas.hasSamples();
    // A file opened brings the mode it was captured in: the buttons and the next start follow it.
    showModeOfSettings();
    // Runs after showModeOfSettings, so the buttons already match the mode that picks the branch
    // here.
    if (traceContext().settings.nMode != 0) {
        updateTriggered(samples);
    } else {
        updateRealTime(samples);
    }
    update();
}

void CRtmView::showModeOfSettings() {
    const bool triggered = traceContext().settings.nMode != 0;
    if (!triggered) {
        modeButtons_[0]->setChecked(true);
    } else if (!modeButtons_[1]->isChecked() && !modeButtons_[2]->isChecked()) {
        // Only when neither triggered button is checked is one chosen, together with single
        // capture; a choice already made between the two is kept.
        modeButtons_[1]->setChecked(true);
        session_.setSingleCapture(true);
    }
    setModePicture(triggered ? 2 : 0);
}

void CRtmView::showDocumentTrace(bool samples) {
    if (m_bInitialized != 0 && m_pMeasurePanel != nullptr) {
        m_pMeasurePanel->ResetCursors();
    }
    // A loaded trace is scaled as it was shown; anything else with the drive's value as last read.
    const std::int16_t loaded = traceContext().settings.nNmax;
    useScalingValue(samples && loaded > 0 ? static_cast<std::uint16_t>(loaded) : scalingValue());
    ReloadAnalogCatalog();
    if (samples) {
        // The document's trace comes with its settings: its samples were taken at their period.
        traceContext().wvfHeader.samplePeriodMs =
            static_cast<std::int16_t>(samplePeriodMs(traceContext().settings.nPeriodCode));
        ShowLoadedTrace();
        // The order matters: ShowLoadedTrace sets up scroll ranges and plot, then the window start
        // is set, and the panel reads the settings before its changes are applied to the plot. The
        // cursor readouts come last, from the finished picture.
        SetWindowStart(0, 0);
        UpdateChannelLegend();
        if (m_pGraphPanel != nullptr) {
            m_pGraphPanel->RefreshFromSettings();
        }
        ApplyGraphPanelChanges();
        UpdateCursorReadouts(0, 1);
    }
}

bool CRtmView::askKeepShown(bool samples) {
    // Without samples there is nothing to ask and tracing is allowed. Cancel leaves 0, on which
    // the callers disable the start button.
    m_bAllowTrace = 1;
    if (samples &&
        ShowMessageStyled(platqt::loadString(kIdsTraceKeepShown), platqt::MB_OKCANCEL) == platqt::IDCANCEL) {
        m_bAllowTrace = 0;
    }
    return m_bAllowTrace != 0;
}

void CRtmView::updateTriggered(bool samples) {
    TraceContext& context = traceContext();
    showDocumentTrace(samples);
    if (samples) {
        const bool allowed = askKeepShown(true);
        // With samples the trigger position goes from the settings into the trigger block; without
        // them, below, it goes from the block into the settings.
        triggerblock::setTriggerPosition(context.triggerBlock, context.editSettings.nTrigPosition);
        enableButtons(allowed, allowed);
        return;
    }
    m_bAllowTrace = 1;
    // Positions count from 0: with trigDataNum 1000 the last is 999, so a position of 1200 is cut
    // to 999. The max keeps a count of 0 from giving -1.
    const int last = std::max(m_Request.trigDataNum - 1, 0);
    int position = triggerblock::triggerPosition(context.triggerBlock);
    if (position > last) {
        position = last;
        triggerblock::setTriggerPosition(context.triggerBlock, position);
    }
    context.settings.nTrigPosition = static_cast<std::int16_t>(position);
    enableButtons(true, true);
}

void CRtmView::updateRealTime(bool samples) {
    TraceContext& context = traceContext();
    if (!askKeepShown(samples)) {
        enableButtons(false, false);
    } else {
        enableButtons(true, true);
        // Forgets the earlier probes, so that channelsReachable asks the drives again instead of
        // trusting the types cached in m_nRowType.
        context.settings.bRowProbed.fill(0);
        if (!samples) {
            context.settings.nStationRow.fill(firstEnabledRow());
        }
        // Without samples the channels take over the type of their drive; with samples the stored
        // types must match the drives found. On failure only the start is disabled, so the user
        // can still choose other stations in the settings.
        if (!channelsReachable(!samples, false)) {
            enableButtons(false, true);
        }
    }
    showDocumentTrace(samples);
}

std::int16_t CRtmView::firstEnabledRow() {
    CConnectedSetData table;
    table.readData(nullptr);
    // Rows are numbered from 1, which leaves 0 free to mean that no row is enabled. getInformation
    // returns 0 on success.
    for (int row = 1; row <= kTraceConnectionRows; ++row) {
        stConnectedSet entry{};
        if (table.getInformation(row, &entry) == 0 && entry.nEnable == 1) {
            return static_cast<std::int16_t>(row);
        }
    }
    return 0;
}

bool CRtmView::channelsReachable(bool takeTypes, bool quiet) {
    TraceSettings& settings = traceContext().settings;
    CConnectedSetData table;
    table.readData(nullptr);
    const auto typeOfRow = [&](int row) {
        const auto r = static_cast<std::size_t>(row - 1);
        // A row that answered is not asked again, so eight channels on one drive cost one probe. A
        // failed probe sets no mark, and the next call tries once more.
        if (settings.bRowProbed[r] == 1) {
            return int{m_nRowType[r]};
        }
        const int type = m_Scope.GetRowInvType(row);
        if (type >= 0) {
            m_nRowType[r] = static_cast<std::int16_t>(type);
            settings.bRowProbed[r] = 1;
        }
        return type;
    };
    const auto refuse = [&] {
        // quiet drops the message but not the refusal, so a caller can test without a box.
        if (!quiet) {
            messages().show(kIdsTraceStationChanged);
        }
        return false;
    };
    for (int c = 0; c < kTraceChannels; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Every channel given a row takes its type, so that one added later starts from its drive's
        // catalogue; only the channels in use need their drive.
        const bool inUse = settings.nChannelKind[i] != 0;
        const int row = settings.nStationRow[i];
        // The range test also guards the arrays indexed by row - 1 in typeOfRow.
        if (row >= 1 && row <= kTraceConnectionRows) {
            const int type = typeOfRow(row);
            // An unreachable drive fails the check only for a channel in use; an unused channel
            // just keeps its old type.
            if (type < 0) {
                if (inUse) {
                    return false;
                }
                continue;
            }
            if (takeTypes) {
                settings.nTypeIndex[i] = static_cast<std::int16_t>(type);
            } else if (inUse && settings.nTypeIndex[i] != type) {
                return refuse();
            }
        }
        if (!inUse) {
            continue;
        }
        // An answering drive is not enough: the row must also be enabled in the connection table
        // as read at the start of this call.
        stConnectedSet entry{};
        if (table.getInformation(row, &entry) != 0 || entry.nEnable != 1) {
            return refuse();
        }
    }
    return true;
}

void CRtmView::enableButtons(bool start, bool settings) {
    startButton_->setEnabled(start);
    // Settings applied while a capture runs would reset its state under it.
    settingsButton_->setEnabled(settings && traceContext().areas.traceState != kTraceRunning);
}

void CRtmView::setStatusText(std::uint32_t id) {
    statusText_->setText(platqt::stringText(id));
}

void CRtmView::ShowLoadedTrace() {
    TraceContext& context = traceContext();
    const TraceSettings& settings = context.settings;
    m_Scope.LoadLineStyles(m_LineStyles, 1);
    plot_.lineStyles = m_LineStyles;
    // Set before SetupPlot, which needs the status data of the trace now in memory.
    plot_.statusBuffer = getBankBuff();
    // As soon as one digital channel is in use, the length comes from the bit area, otherwise from
    // the sample areas.
    const std::uint32_t count =
        settings.nDigitalCount >= 1 ? context.areas.b.count : context.areas.sampleCount();
    // The last index is one below the count, so an empty trace gives -1; the scroll bars get 0
    // instead, to keep their range valid.
    m_nLastIndex = static_cast<std::int32_t>(count) - 1;
    const int last = std::max(m_nLastIndex, 0);
    m_wndTimeScroll->setEnabled(true);
    m_wndTimeScroll->setRange(0, last);
    m_wndTimeScroll->setValue(0);
    m_wndCursorScroll->setRange(0, last);
    ResetPlotAppearance();
    // A flag of its own tells whether there is a trigger point, because index 0 is a possible
    // position.
    if (context.wvfHeader.trigKnown != 0) {
        m_wndPlot.SetTrgPntX(static_cast<std::int32_t>(context.wvfHeader.trigIndex));
        if (context.wvfHeader.trigChannel > 0) {
            m_wndPlot.SetTrgANCh(context.wvfHeader.trigChannel);
        }
    }
    SetupPlot(true, false);
}

void CRtmView::ResetPlotAppearance() {
    // Styles and colour are handed over again before the reset uses them, so the caller must have
    // loaded m_LineStyles first.
    plot_.lineStyles = m_LineStyles;
    plot_.backColor = m_nBackColor;
    plot_.ResetPlotAppearance(m_wndModePicture->width());
}

void CRtmView::ApplyLegendStyles() {
    for (int n = 0; n < kTraceChannels; ++n) {
        CScopeCommon::ApplyLineStyle(*m_wndLegend[static_cast<std::size_t>(n)], m_LineStyles, n);
    }
    if (m_pMeasurePanel != nullptr) {
        m_pMeasurePanel->ApplyLineStyles();
    }
}

void CRtmView::ApplyGraphPanelChanges() {
    // Styles, scales and redraw are done only if the panel reports a change, and the mark is
    // cleared last. The window text is refreshed in either case.
    if (m_pGraphPanel != nullptr && m_pGraphPanel->IsChanged()) {
        plot_.lineStyles = m_LineStyles;
        ApplyLineStyles();
        ApplyScales();
        m_wndPlot.FuncGrpDraw(1);
        // A level readout depends on the Y scales that were just applied, so it is worked out anew
        // from the cursor's position.
        if (m_pMeasurePanel != nullptr && m_pMeasurePanel->axis == kLevelAxis) {
            UpdateCursorReadouts(m_wndCursorScrollV->value(), 1);
        }
        m_pGraphPanel->ClearChanged();
    }
    RefreshWindowText();
}

void CRtmView::UpdateChannelLegend() {
    const ChannelLegend legend = plot_.UpdateChannelNames();
    for (std::size_t n = 0; n < legend.size(); ++n) {
        nameLabels_[n]->setText(QString::fromStdString(legend[n].name));
        if (m_pMeasurePanel != nullptr) {
            // Digital channels have no unit and pass 0.
            m_pMeasurePanel->SetLegend(static_cast<int>(n), legend[n].name,
                                       legend[n].analog ? legend[n].unit : 0);
        }
    }
    WaveInfo info{};
    if (getWaveInfForPrint(1, &info) == 0) {
        // The length is bounded by the array, since a name that fills it may have no terminating
        // zero.
        const std::string_view file(info.fileName, ::strnlen(info.fileName, sizeof info.fileName));
        if (drovane::docext::hasExtension(file, drovane::docext::kTrace)) {
            setStatusText(kIdsTraceFromFile);
        }
    }
}

void CRtmView::ShowDigitalName(int type, int n, QLabel* label) {
    const auto name = plot_.digitalName(type, n);
    // Without a name the label keeps its text, and a null label is accepted.
    if (name && label != nullptr) {
        label->setText(QString::fromStdString(*name));
    }
}

void CRtmView::OnAdjustYAxes() {
    if (!plot_.AdjustYAxes()) {
        return;
    }
    // The panel shows the new values, or its next channel switch would write the old ones back.
    if (m_pGraphPanel != nullptr) {
        m_pGraphPanel->ShowChannelValues(m_pGraphPanel->GetSelectedChannel());
    }
    // The adjustment changed the scales under a level cursor, so its readout is refreshed here as
    // it is after a change in the graph panel.
    if (m_pMeasurePanel != nullptr && m_pMeasurePanel->axis == kLevelAxis) {
        UpdateCursorReadouts(m_wndCursorScrollV->value(), 1);
    }
}
