// The trace view's form: its controls, their places and the tabs.
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/application.h"
#include "platform/qt/childframe.h"
#include "platform/qt/controlid.h"
#include "platform/qt/devicecontext.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resources.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/scrollbar.h"
#include "sorvin/sorvin.h"
#include "trace/view/graphpanel.h"
#include "trace/view/measurepanel.h"
#include "trace/view/rtmview.h"
#include "ui/controls/colorstatic.h"

#include <algorithm>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>

using namespace drovane;

namespace {

// Room the form keeps right of its controls, which the window's first size leaves out.
constexpr int kFormRightMargin = 60;
constexpr int kModePictureSize = 32;
constexpr int kLegendWidth = 36;
// Two columns of four legends: channels 1 to 4 (the analog ones first) on the left, 5 to 8 on the right,
// each wide enough for the longest source name of the catalogues.
constexpr int kLegendRows = 4;
constexpr int kLegendSlot = 300;
constexpr int kLegendRowHeight = 17;
// Room for the measure panel's channel names in up to two lines beside its three read-out columns, or
// what the panels' texts take in the edition's font when that is more.
constexpr std::array<int, 2> kTabSize = {340, 370};

std::array<int, 2> tabSizeFor(const QTabWidget& tab) {
    const QSize needs = tab.minimumSizeHint();
    return {std::max(kTabSize[0], needs.width()), std::max(kTabSize[1], needs.height())};
}

const platqt::MdiFrame* mainFrame() {
    const platqt::Application* app = platqt::Application::instance();
    return app != nullptr ? app->mainFrame() : nullptr;
}

template <typename T>
T* control(QWidget* parent, int id, T* widget) {
    widget->setParent(parent);
    platqt::setControlId(widget, id);
    return widget;
}

// Room left of and below the controls when the form scrolls to its edge.
constexpr int kFormMargin = 8;

} // namespace

void CRtmView::buildForm() {
    for (int n = 0; n < kTraceChannels; ++n) {
        const int x = 10 + (n / kLegendRows) * kLegendSlot;
        const int y = 3 + (n % kLegendRows) * kLegendRowHeight;
        auto* legend = control(this, kIdcTraceLegend + n + 1, new CColorStatic());
        legend->SetLineMode(1);
        legend->setGeometry(x, y + 3, kLegendWidth, 12);
        m_wndLegend[static_cast<std::size_t>(n)] = legend;
        auto* name = control(this, kIdcTraceNames[static_cast<std::size_t>(n)], new QLabel());
        name->setGeometry(x + kLegendWidth + 4, y, kLegendSlot - kLegendWidth - 8, kLegendRowHeight);
        nameLabels_[static_cast<std::size_t>(n)] = name;
    }
    cursorTimeBox_ = control(this, kIdcTraceCursorTime, new QLineEdit());
    cursorTimeBox_->setReadOnly(true);
    const int boxTop = 3 + kLegendRows * kLegendRowHeight + 3;
    cursorTimeBox_->setGeometry(10, boxTop, 120, 22);
    windowStartBox_ = control(this, kIdcTraceWindowStart, new QLineEdit());
    windowStartBox_->setGeometry(140, boxTop, 100, 22);
    windowText_ = control(this, kIdcTraceWindowText, new QLabel());
    windowText_->setGeometry(250, boxTop, 360, 22);

    m_wndCursorScrollV = control(this, kIdcTraceCursorScrollV, new platqt::ScrollBar(Qt::Vertical));
    m_wndCursorScroll = control(this, kIdcTraceCursorScroll, new platqt::ScrollBar(Qt::Horizontal));
    m_wndTimeScroll = control(this, kIdcTraceTimeScroll, new platqt::ScrollBar(Qt::Horizontal));
    m_wndTab = control(this, kIdcTraceTab, new QTabWidget());

    column1_ =
        control(this, kIdcTraceColumn1, new QLabel(platqt::dialogText(kIddTraceView, kIdcTraceColumn1)));
    column2_ =
        control(this, kIdcTraceColumn2, new QLabel(platqt::dialogText(kIddTraceView, kIdcTraceColumn2)));
    m_wndModePicture = control(this, kIdcTraceModePicture, new QLabel());
    m_wndModePicture->setFixedSize(kModePictureSize, kModePictureSize);
    for (std::size_t i = 0; i < m_pModeBitmap.size(); ++i) {
        m_pModeBitmap[i] = platqt::loadBitmap(kIdbTraceModes[i]);
    }
    m_wndModePicture->setPixmap(m_pModeBitmap[0]);
    startButton_ = control(this, kIdcTraceStartStop,
                           new QPushButton(platqt::dialogText(kIddTraceView, kIdcTraceStartStop)));
    settingsButton_ = control(this, kIdcTraceSettings,
                              new QPushButton(platqt::dialogText(kIddTraceView, kIdcTraceSettings)));
    saveButton_ =
        control(this, kIdcTraceSave, new QPushButton(platqt::dialogText(kIddTraceView, kIdcTraceSave)));
    adjustButton_ =
        control(this, kIdcTraceAdjustY, new QPushButton(platqt::dialogText(kIddTraceView, kIdcTraceAdjustY)));
    statusText_ = control(this, kIdcTraceStatus, new QLabel());
    auto* modes = new QButtonGroup(this);
    const std::array<std::uint16_t, 3> modeIds = {kIdcTraceRealTime, kIdcTraceSingle, kIdcTraceRepeat};
    for (std::size_t i = 0; i < modeIds.size(); ++i) {
        modeButtons_[i] =
            control(this, modeIds[i], new QRadioButton(platqt::dialogText(kIddTraceView, modeIds[i])));
        modes->addButton(modeButtons_[i], modeIds[i]);
    }
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) { OnCommand(static_cast<unsigned>(id)); });
    for (QPushButton* button : {startButton_, settingsButton_, saveButton_, adjustButton_}) {
        connect(button, &QPushButton::clicked, this,
                [this, button] { OnCommand(static_cast<unsigned>(platqt::controlId(button))); });
    }
    const QRect plotRect(10, 70, kMinPlotWidth, kMinPlotHeight);
    plotCreated_ = m_wndPlot.Create(this, plotRect, kIdcTracePlot);
    if (!plotCreated_) {
        // Once, here: without a control every later call on the plot does nothing.
        messages().show(kIdsTracePlotFailed, 1);
    }
    makePanels();
}

void CRtmView::CreatePanels() {
    for (int i = 0; i < 2; ++i) {
        m_wndTab->addTab(m_pPanel[static_cast<std::size_t>(i)],
                         platqt::stringText(kIdsTraceGraphTab + static_cast<std::uint32_t>(i)));
    }
    m_wndTab->setCurrentIndex(0);
    connect(m_wndTab, &QTabWidget::currentChanged, this, &CRtmView::OnTabSelChange);
    UpdateChannelLegend();
    m_pGraphPanel->OnInitDialog();
    ApplyGraphPanelChanges();
    m_pMeasurePanel->ResetCursors();
}

QWidget* CRtmView::panel(int i) const {
    return i >= 0 && i < 2 ? m_pPanel[static_cast<std::size_t>(i)] : nullptr;
}

CColorStatic* CRtmView::legend(int n) const {
    return n >= 1 && n <= kTraceChannels ? m_wndLegend[static_cast<std::size_t>(n - 1)] : nullptr;
}

void CRtmView::OnTabSelChange(int index) {
    m_nPrevTab = m_nCurTab;
    m_nCurTab = index;
    setMonitorKind(index);
    const TraceContext& context = traceContext();
    if (index == 1 && context.areas.hasSamples()) {
        UpdateChannelLegend();
        // The read-outs come up for the cursor as it stands, or for the newest sample while a trace runs.
        const int position =
            context.areas.traceState == kTraceRunning ? shownSampleCount() - 1 : m_nCursorPos;
        UpdateCursorReadouts(position, 1);
    }
}

void CRtmView::SizeFrameToForm() {
    platqt::ChildFrame* frame = GetParentFrame();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (frame == nullptr || screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    if (traceFrameSize(formWidth(), available.width(), available.height()).maximised) {
        frame->showMaximized();
        return;
    }
    placeFrame();
    const platqt::MdiFrame* main = mainFrame();
    if (main != nullptr && !main->isVisible()) {
        // A file named on the command line opens before the main window shows: its area gets its size
        // only then, and from a window manager maybe in more than one step.
        main->mdiArea()->viewport()->installEventFilter(this);
    }
}

void CRtmView::placeFrame() {
    platqt::ChildFrame* frame = GetParentFrame();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const platqt::MdiFrame* main = mainFrame();
    if (frame == nullptr || screen == nullptr || main == nullptr) {
        return;
    }
    // Never larger than the main window's area, where its edges and the form's scroll bars would be
    // out of reach.
    const QSize area = main->clientArea().size();
    frame->resize(firstFrameSize(screen->availableGeometry().size()).boundedTo(area));
    frame->move(std::max((area.width() - frame->width()) / 2, 0),
                std::max((area.height() - frame->height()) / 2, 0));
    placedFrame_ = frame->geometry();
}

bool CRtmView::eventFilter(QObject* watched, QEvent* event) {
    const platqt::MdiFrame* main = mainFrame();
    if (event->type() == QEvent::Resize && placedFrame_ && main != nullptr &&
        watched == main->mdiArea()->viewport()) {
        const platqt::ChildFrame* frame = GetParentFrame();
        // Once the user moved or sized the window, it stays where it is.
        if (frame != nullptr && frame->geometry() == *placedFrame_ && !frame->isMaximized()) {
            placeFrame();
        } else {
            placedFrame_.reset();
            watched->removeEventFilter(this);
        }
    }
    return ScrollView::eventFilter(watched, event);
}

TraceLayoutInput CRtmView::layoutInput(int cx, int cy, QPoint scrolled) const {
    TraceLayoutInput in;
    const platqt::ChildFrame* frame = GetParentFrame();
    in.viewRight = frame != nullptr ? mapTo(frame, QPoint(cx, 0)).x() : cx;
    in.viewLeft = frame != nullptr ? mapTo(frame, QPoint(0, 0)).x() : 0;
    in.height = cy;
    in.anchorLeft = cursorTimeBox_->x() + scrolled.x();
    in.anchorBottom = cursorTimeBox_->geometry().bottom() + 1 + scrolled.y();
    in.scrollHeight = m_wndCursorScroll->sizeHint().height();
    in.minPlotSize = plot_.minPlotSize;
    in.plotFontHeight = QFontMetrics(font()).height();
    in.chinese = platqt::loadString(kIdsLanguageTag) == "CHS";
    in.tabSize = tabSizeFor(*m_wndTab);
    return in;
}

int CRtmView::formWidth() const {
    // The controls at the smallest plot, in the edition's texts.
    const TraceLayout out = layoutTraceView(layoutInput(0, 0, GetScrollPosition()));
    return std::max(out.tab.right(), out.cursorScrollV.right()) + kFormMargin;
}

QSize CRtmView::firstFrameSize(const QSize& screen) const {
    // The form beside the view's vertical scroll bar, inside the frame's borders.
    const int borders = 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const TraceFrameSize size =
        traceFrameSize(formWidth() + scrollBar + borders + kFormRightMargin, screen.width(), screen.height());
    return {size.width - kFormRightMargin, size.height - 100};
}

void CRtmView::Layout(int cx, int cy) {
    // The rectangles are the form's, from its top-left corner; the controls sit where the form is
    // scrolled to.
    const QPoint scrolled = GetScrollPosition();
    const TraceLayoutInput in = layoutInput(cx, cy, scrolled);
    const TraceLayout out = layoutTraceView(in);
    const auto place = [scrolled](QWidget* widget, const LayoutRect& r) {
        widget->setGeometry(r.left - scrolled.x(), r.top - scrolled.y(), r.width, r.height);
    };

    m_wndPlot.SetHidari(out.plot.left);
    m_wndPlot.SetUe(out.plot.top);
    m_wndPlot.SetHaba(out.plot.width);
    m_wndPlot.SetTakasa(out.plot.height);
    m_wndPlot.FuncGrpDraw(0);
    if (QWidget* window = m_wndPlot.window()) {
        place(window, out.plot);
    }
    place(m_wndCursorScroll, out.cursorScroll);
    place(m_wndTimeScroll, out.timeScroll);
    place(m_wndCursorScrollV, out.cursorScrollV);
    m_wndCursorScrollV->setRange(0, out.cursorScrollVRange);
    place(m_wndTab, out.tab);
    place(column1_, out.column1);
    place(column2_, out.column2);
    place(startButton_, out.start);
    place(settingsButton_, out.settings);
    for (std::size_t i = 0; i < modeButtons_.size(); ++i) {
        place(modeButtons_[i], out.modes[i]);
    }
    // Below the buttons: the mode picture with the status text beside it, then save and the Y axes.
    const LayoutRect picture{out.column1.left, out.settings.bottom() + 10, m_wndModePicture->width(),
                             m_wndModePicture->height()};
    place(m_wndModePicture, picture);
    const LayoutRect status{picture.right() + 8, picture.top, out.tab.right() - picture.right() - 8,
                            picture.height};
    place(statusText_, status);
    const int buttonWidth = (out.tab.width - 10) / 2;
    const LayoutRect save{out.column1.left, picture.bottom() + 10, buttonWidth, out.start.height};
    const LayoutRect adjust{save.right() + 10, save.top, buttonWidth, out.start.height};
    place(saveButton_, save);
    place(adjustButton_, adjust);

    // The form's size is what its controls take: smaller windows scroll to every one of them.
    const int right = std::max({out.tab.right(), out.cursorScrollV.right(), adjust.right(), status.right()});
    const int bottom = std::max({out.timeScroll.bottom(), adjust.bottom(), out.tab.bottom()});
    const QSize before = clientSize();
    SetScrollSizes(platqt::MM_TEXT, QSize(right + kFormMargin, bottom + kFormMargin));
    // A scroll bar that came or went changed the room: lay out once more for the room there is now.
    if (!layingOut_ && clientSize() != before) {
        layingOut_ = true;
        Layout(clientSize().width(), clientSize().height());
        layingOut_ = false;
    }
}

void CRtmView::OnSize(unsigned type, int cx, int cy) {
    ScrollView::OnSize(type, cx, cy);
    if (m_bInitialized != 0 && !layingOut_) {
        Layout(cx, cy);
    }
}

bool CRtmView::OnCommand(unsigned id) {
    switch (id) {
    case kIdcTraceSettings:
        OnTraceSettings();
        return true;
    case kIdcTraceAdjustY:
        OnAdjustYAxes();
        return true;
    case kIdcTraceStartStop:
        OnTraceStartStop();
        return true;
    case kIdcTraceCaptureDone:
        OnCaptureDone();
        return true;
    case kIdcTraceRealTime:
        OnRealTimeMode();
        return true;
    case kIdcTraceSingle:
        OnSingleTriggerMode();
        return true;
    case kIdcTraceRepeat:
        OnRepeatTriggerMode();
        return true;
    default:
        return fileCommand(id) || ScrollView::OnCommand(id);
    }
}
