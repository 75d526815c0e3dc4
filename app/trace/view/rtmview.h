// CRtmView: the view of the trace document, a form that hosts the plot control, its scroll bars, the
// eight channel legends, the tabs of the graph and measure panels, the start, settings and mode buttons,
// and the trace settings sheet. At most one exists (current()); its pages and panels reach it through
// that pointer or their parent. The trace's records are the process-wide ones of traceContext().
//
// The view owns the trace's acquisition (a TraceSession: the links, the timers, the captures), the source
// catalogues and the handles of the sample memory that the plot reads; it releases the handles before the
// trace library frees the areas, and both when it goes. User-interface thread only.
#pragma once

#include "platform/component/eventsource.h"
#include "platform/qt/scrollview.h"
#include "sorvin/tracerequest.h"
#include "trace/acquisition/samplememory.h"
#include "trace/acquisition/tracelink.h"
#include "trace/acquisition/tracesession.h"
#include "trace/scope/invselect.h"
#include "trace/scope/scopecommon.h"
#include "trace/settings/triggersource.h"
#include "trace/view/traceboxes.h"
#include "trace/view/tracecursor.h"
#include "trace/view/tracelayout.h"
#include "trace/view/traceplotsetup.h"
#include "trace/view/wavomat.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <utility>
#include <vector>

class CColorStatic;
class CRtmGraph;
class CRtmMeasure;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTimer;

namespace platqt {
class PropertyPage;
class PropertySheet;
} // namespace platqt

// The four pages of the trace settings sheet, in the order source, trigger, channel summary, options.
using TraceSheetPages = std::array<std::unique_ptr<platqt::PropertyPage>, 4>;

class CRtmView : public platqt::ScrollView {
public:
    CRtmView();
    CRtmView(const CRtmView&) = delete;
    CRtmView& operator=(const CRtmView&) = delete;
    ~CRtmView() override;

    // The trace view that exists, or nullptr.
    [[nodiscard]] static CRtmView* current() noexcept;

    // Makes the pages of the settings sheet; without one the sheet gets four empty pages.
    using SheetPageFactory = std::function<TraceSheetPages(CRtmView&)>;
    static void setSheetPageFactory(SheetPageFactory factory);

    void OnInitialUpdate() override;
    void OnUpdate(platqt::View* sender, long hint, QObject* hintObject) override;
    bool OnCommand(unsigned id) override;

    // --- Services to the pages and panels ---
    // The analog records of an inverter type (a negative index as 0); nullptr while no catalogue is
    // loaded.
    [[nodiscard]] const drovane::AnalogSourceRecords* GetAnalogCatalog(int type) const;
    [[nodiscard]] const drovane::TraceDigitalPart& GetDigitalCatalog(int type) const;
    // The catalogue index of the position-th selectable analog source of the type and its name; -1 when
    // there is none. GetSourceCodeEx takes a type word whose bit 15 stands for type 0.
    int GetSourceCode(int type, int position, std::string* name) const;
    int GetSourceCodeEx(int typeWord, int position, std::string* name) const;
    [[nodiscard]] int IsTraceAllowed() const noexcept { return m_bAllowTrace; }
    // Loads the analog catalogue anew. 0 when it could not be had (the catalogue then stays absent).
    int ReloadAnalogCatalog();
    void SetChannelNames(const std::array<std::string, 8>& names);
    [[nodiscard]] const std::array<std::string, 8>& channelNames() const noexcept { return m_ChannelNames; }

    // --- The plot ---
    int SetupPlot(bool keepStatusBuffer, bool quiet) { return plot_.SetupPlot(keepStatusBuffer, quiet); }
    void ResetPlotAppearance();
    void ApplyLineStyles() { plot_.ApplyLineStyles(); }
    void ApplyLegendStyles();
    void ApplyScales() { plot_.ApplyScales(); }
    void ApplyGraphPanelChanges();
    void UpdateChannelLegend();
    void ShowDigitalName(int type, int n, QLabel* label);
    void ShowLoadedTrace();
    void OnAdjustYAxes();

    // --- Commands ---
    void OnTraceSettings();
    void OnTabSelChange(int index);
    // The save button: the document's save as, refused while a trace runs.
    void OnSaveTrace();
    // The plot as a picture on the clipboard.
    void OnCopyToClipboard();

    // --- Layout ---
    void SizeFrameToForm();
    // The controls for a client area of cx by cy; the form scrolls where they need more room than that.
    void Layout(int cx, int cy);
    // The width the form's controls take with the smallest plot.
    [[nodiscard]] int formWidth() const;
    // The window's size when it first opens on a screen of that size (not maximised): its form whole in
    // width where the screen allows.
    [[nodiscard]] QSize firstFrameSize(const QSize& screen) const;

    [[nodiscard]] drovane::CWavomat& plot() noexcept { return m_wndPlot; }
    [[nodiscard]] drovane::TracePlotSetup& plotSetup() noexcept { return plot_; }
    [[nodiscard]] drovane::CScopeCommon& scope() noexcept { return m_Scope; }
    [[nodiscard]] TraceRequest& request() noexcept { return m_Request; }
    [[nodiscard]] drovane::SampleMemory& sampleMemory() noexcept { return memory_; }
    [[nodiscard]] const drovane::RowTypeTable& rowTypes() const noexcept { return m_nRowType; }
    [[nodiscard]] drovane::RowTypeTable& rowTypes() noexcept { return m_nRowType; }
    [[nodiscard]] int currentTab() const noexcept { return m_nCurTab; }
    [[nodiscard]] int nmax() const noexcept { return m_nNmax; }
    // The scaling value that replaces "Nmax": the drive's maximum frequency as last read into the request
    // (its first analog channel's), 1500 before any read. useScalingValue puts one into the set-up and the
    // read-outs.
    [[nodiscard]] std::uint16_t scalingValue() const noexcept;
    void useScalingValue(std::uint16_t value);
    [[nodiscard]] bool initialized() const noexcept { return m_bInitialized != 0; }
    // The panel on tab i (0 graph, 1 measure).
    [[nodiscard]] QWidget* panel(int i) const;
    [[nodiscard]] CColorStatic* legend(int n) const; // channel 1..8
    // Unregisters the sample memory and has the trace library free the areas.
    void freeSampleAreas();

    // --- Scrolling, cursors and read-outs (rtmviewcursor.cpp, rtmviewreadout.cpp) ---
    // Nothing of these works while a trace runs, or without samples.
    void MoveTimeCursor(int code, int pos);
    void MoveLevelCursor(int code, int pos);
    // The plot's cursors of the measure axis to position p of its bar, as the last jump says.
    void PlaceCursors(int p);
    // bar nullptr: the form's own scroll bars, which have nothing to scroll.
    void OnHScroll(int code, int pos, QScrollBar* bar);
    void OnVScroll(int code, int pos, QScrollBar* bar);
    void SetCursorScrollPos(int pos);
    void SetLevelScrollPos(int pos);
    // The window from start + offset (held within the samples) with its texts; the start it took.
    int SetWindowStart(int start, int offset);
    void RefreshWindowText();
    // 1 when (x, y) lies in the plot's drawing area, 0 outside; the sample or level index it hits and
    // which edge it is at (either may be nullptr).
    int HitTestPlot(int x, int y, int* index, int* edge);
    void OnPlotMouseDown(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y);
    void OnPlotMouseMove(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y);
    void OnPlotMouseUp(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y);
    void OnLButtonUp();
    // The values under the cursors into the measure panel; 1 written, 0 nothing to write.
    int UpdateCursorReadouts(int index, int show);
    // The read-out of analog channel c at sample i, of a raw level, of digital channel j; 1 formed. The
    // analog ones write the channel's conversion into the .WVF header.
    int FormatAnalogValue(int c, int i, std::string& text, int& unit);
    int FormatLevelValue(int c, float raw, std::string& text, int& unit);
    int FormatDigitalValue(int j, int i, std::string& text);
    // Analog channel c's conversion (gain, offset 0, decimals word) into the .WVF header; 1 when the
    // catalogue has its source and the formula converts.
    int StoreChannelConversion(int c);

    [[nodiscard]] CRtmGraph* graphPanel() const noexcept { return m_pGraphPanel; }
    [[nodiscard]] CRtmMeasure* measurePanel() const noexcept { return m_pMeasurePanel; }
    [[nodiscard]] drovane::TraceLineStyles& lineStyles() noexcept { return m_LineStyles; }
    [[nodiscard]] std::int32_t backColor() const noexcept { return m_nBackColor; }
    void setBackColor(std::int32_t color);
    // The plot's Y#Bias of channel c (0..7).
    [[nodiscard]] std::int16_t plotBias(int c);
    [[nodiscard]] QScrollBar* cursorScrollBar() const noexcept { return m_wndCursorScroll; }
    [[nodiscard]] QScrollBar* timeScrollBar() const noexcept { return m_wndTimeScroll; }
    [[nodiscard]] QScrollBar* levelScrollBar() const noexcept { return m_wndCursorScrollV; }
    [[nodiscard]] int windowStart() const noexcept { return m_nWindowStart; }

protected:
    void OnSize(unsigned type, int cx, int cy) override;
    // Keeps a window opened before the main window showed centred while the main window takes its size.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // One page per span of the plot from the trace's start; a preview opens at the window's start.
    bool OnPreparePrinting(platqt::PrintInfo& info) override;
    void OnPrint(platqt::DeviceContext& dc, platqt::PrintInfo& info) override;

private:
    // Save and copy; true when id was one of them.
    bool fileCommand(unsigned id);
    void buildForm();
    void CreatePanels();
    // The first size of the frame, inside the main window's area and centred in it.
    void placeFrame();
    [[nodiscard]] drovane::TraceLayoutInput layoutInput(int cx, int cy, QPoint scrolled) const;
    void updateRealTime(bool samples);
    void updateTriggered(bool samples);
    // The mode buttons, the mode picture and the kind of the next triggered start as the live record's mode
    // says; a triggered record keeps the repeat cycle when it is chosen.
    void showModeOfSettings();
    // The analog catalogue for the scaling in use and, with samples, the trace on show.
    void showDocumentTrace(bool samples);
    // With samples, question 10834: keep them on show (no new trace) or not. The answer is IsTraceAllowed.
    bool askKeepShown(bool samples);
    // The first enabled row of the connection file, 0 when there is none.
    [[nodiscard]] static std::int16_t firstEnabledRow();
    // Real time: start needs, for every channel in use, a row whose station is listed and enabled and
    // whose inverter type is the channel's. takeTypes: a channel takes its row's type instead. quiet: no
    // message 10845.
    [[nodiscard]] bool channelsReachable(bool takeTypes, bool quiet);
    void applyEditedSettings();
    static SheetPageFactory& sheetPageFactory();
    void enableButtons(bool start, bool settings);
    void dropShownData();
    void setStatusText(std::uint32_t id);
    [[nodiscard]] drovane::TraceMessages messages() const;
    // The list entries of the drives of the channels in use, joined; empty when none is listed.
    [[nodiscard]] std::string traceDrives();

    // Form 10373.
    QScrollBar* m_wndCursorScrollV = nullptr;
    QLabel* m_wndModePicture = nullptr;
    // The mode pictures: real time steady and alternate, triggered steady and alternate.
    std::array<QPixmap, 4> m_pModeBitmap;
    QScrollBar* m_wndCursorScroll = nullptr;
    QScrollBar* m_wndTimeScroll = nullptr;
    QTabWidget* m_wndTab = nullptr;
    drovane::CWavomat m_wndPlot;
    std::array<CColorStatic*, 8> m_wndLegend{};
    std::array<QLabel*, 8> nameLabels_{};
    QPushButton* startButton_ = nullptr;
    QLabel* statusText_ = nullptr;
    QPushButton* settingsButton_ = nullptr;
    std::array<QRadioButton*, 3> modeButtons_{};
    QLineEdit* cursorTimeBox_ = nullptr;
    QLineEdit* windowStartBox_ = nullptr;
    QLabel* windowText_ = nullptr;
    QLabel* column1_ = nullptr;
    QLabel* column2_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* adjustButton_ = nullptr;
    bool plotCreated_ = false;
    bool layingOut_ = false;
    // Where placeFrame put the frame, while the area may still change its size under it.
    std::optional<QRect> placedFrame_;

    // The sheet and its pages, from the first settings command on.
    std::unique_ptr<platqt::PropertySheet> m_pSettingsSheet;
    TraceSheetPages pages_;

    TraceRequest m_Request{};
    drovane::TraceLineStyles m_LineStyles{};
    drovane::RowTypeTable m_nRowType{};
    std::int32_t m_nBackColor = 0;
    std::array<QWidget*, 2> m_pPanel{};
    std::unique_ptr<drovane::TraceAnalogCatalog> m_pAnalogCatalog;
    std::unique_ptr<drovane::TraceDigitalCatalog> m_DigitalCatalog;
    std::int32_t m_nSavedAnalogCount = 0;
    std::int32_t m_nSavedDigitalCount = 0;
    std::int32_t m_nCurTab = 0;
    std::int32_t m_nPrevTab = 0;
    std::int32_t m_nLastIndex = 0;
    std::int32_t m_nCursorPos = 0;
    std::array<char, 260> m_szProgramFolder{};
    std::array<std::string, 8> m_ChannelNames;
    std::uint16_t m_nNmax = 1500;
    std::int32_t m_bInitialized = 0;
    std::int32_t m_bAllowTrace = 1;
    int m_nPrintPage = 0;
    int m_nPrintPageCount = 0;

    drovane::CScopeCommon m_Scope;
    drovane::CInvSelect m_InvSelect;
    drovane::TraceSession session_;
    drovane::TraceLink& link_; // the session's
    drovane::SampleMemory memory_;
    drovane::TracePlotSetup plot_;
    // After the session: it lets go of the poll it holds before the session goes.
    drovane::TraceBoxes boxes_;

    // Scrolling and cursors.
    void makePanels();
    void connectScrolling();
    // The samples on show: the first digital area's count with digital channels, else the analog area's.
    [[nodiscard]] int shownSampleCount() const;
    std::int32_t m_nWindowStart = 0;
    std::int32_t m_bDragging = 0;
    CRtmGraph* m_pGraphPanel = nullptr;
    CRtmMeasure* m_pMeasurePanel = nullptr;
    // The digital read-outs of level 1 and 0, looked up once.
    std::array<std::string, 2> bitTexts_;
    // Each analog channel's conversion as last looked up in the catalogue, with what it was looked up by:
    // a cursor step reads every channel twice and the catalogue search and formula parse would dominate.
    struct CachedConversion {
        const drovane::TraceAnalogCatalog* catalog = nullptr;
        int nmax = 0;
        int typeIndex = 0;
        int source = 0;
        std::optional<std::pair<drovane::ChannelConversion, int>> found;
    };
    std::array<std::optional<CachedConversion>, drovane::kTraceAnalogChannels> conversions_;
    // Analog channel c's conversion and unit, from conversions_ while the settings and catalogue hold.
    const std::optional<std::pair<drovane::ChannelConversion, int>>& channelConversionOf(int c);
    // The plot's mouse events, disconnected before the plot goes.
    struct PlotEvents {
        std::shared_ptr<plat::com::EventSource> source;
        std::uint32_t cookie = 0;
        PlotEvents() = default;
        PlotEvents(const PlotEvents&) = delete;
        PlotEvents& operator=(const PlotEvents&) = delete;
        ~PlotEvents();
    } plotEvents_;

    // --- Acquisition (rtmviewrealtime.cpp, rtmviewtriggered.cpp, rtmviewcapture.cpp) ---
    // The session runs the captures; the view commands it and draws what it hands over, then shows the
    // texts that came with it.
public:
    static constexpr int IDT_TRACE_REALTIME = 1;
    static constexpr int IDT_TRACE_TRIGGERED = 2;

    void OnTraceStartStop();
    // The repeat cycle re-arms in the turn of the capture's outcome; its command is kept and does nothing.
    void OnCaptureDone();
    // A tick of the session's poll timer, as the timer gives it (tests).
    void OnTimer(int id);
    int GetSamplePeriod();
    int GetTimeBase();
    void BlinkModePicture(short how);
    void OnRealTimeMode();
    void OnSingleTriggerMode();
    void OnRepeatTriggerMode();
    void UpdateRealTimePrintInfo();
    void UpdateChannelPrintInfo();

    [[nodiscard]] drovane::TraceSession& session() noexcept { return session_; }
    // The window's own boxes, which every message of the trace goes to.
    [[nodiscard]] drovane::TraceBoxes& boxes() noexcept { return boxes_; }
    [[nodiscard]] const drovane::TriggerSourceInfo& triggerSource() const noexcept {
        return session_.triggerSource();
    }
    [[nodiscard]] short blinkPhase() const noexcept { return m_nBlinkPhase; }
    [[nodiscard]] const QPixmap* modePicture() const;

private:
    // The session's hooks into the window: the drive-access gate and the analog catalogue.
    [[nodiscard]] drovane::TraceSession::Hooks sessionHooks();
    void onTraceUpdate(const drovane::TraceUpdate& update);
    void drawRealTime(const drovane::TraceUpdate& update);
    void drawTriggered(const drovane::TraceUpdate& update);
    // Real time: a trace started; samples drawn (whole, grown or rebuilt); the trace ended.
    void realTimeStarted();
    void UpdateRealTimePlot(const drovane::TraceUpdate& update);
    void realTimeEnded(const drovane::TraceUpdate& update);
    // Triggered: a capture armed; the trigger fired; a capture read; the capture ended.
    void triggeredStarted(const drovane::TraceUpdate& update);
    void triggerFired(const drovane::TraceUpdate& update);
    void captureRead(const drovane::TraceUpdate& update);
    void triggeredEnded(const drovane::TraceUpdate& update);
    void UpdateTriggeredPrintInfo();
    void captureEnd(std::uint32_t count);
    // The samples on show are no longer those of the document's file: a save asks for a name.
    void samplesLeftDocumentFile();
    // The samples on show: the first digital area's count with digital channels, else A's.
    [[nodiscard]] std::uint32_t shownCount() const;
    // The scroll bars and cursor for samples 0..count - 1 on show, the cursor at position.
    void openToScrolling(std::uint32_t count, int position);
    void setModeButtonsEnabled(bool realTime, bool single, bool repeat);
    // The buttons once a trace has ended: start as the session allows, settings unless it is busy.
    void enableAfterTrace(bool startAllowed);
    void setModePicture(int index);
    // The graph panel's time list for the mode, and its choice read back.
    void refillTimeBases();

    std::int16_t m_nBlinkPhase = 0;
    int blinkTicks_ = 0;
    int currentPicture_ = 0;
};
