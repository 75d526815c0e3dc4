/*
 * Runs the graph panel, where the bias, amplitude and zoom of one channel and the time base of the
 * whole trace are set. Values travel from the live settings into boxes and spins, and edits go
 * back through the change handlers. The trace header has its own copy of the settings, brought
 * into line when a channel is applied or reset. The member channel says whose values are on show,
 * so it must change only after the old channel was applied. The handlers for typed bias, amplitude
 * and zoom stay idle until OnInitDialog has finished.
 */
#include "trace/view/graphpanel.h"

#include "ids/resourceids.h"
#include "platform/qt/colorref.h"
#include "platform/qt/controlid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "platform/text.h"
#include "sorvin/sorvin.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/scope/tracetables.h"
#include "trace/settings/tracelinecolordlg.h"
#include "trace/view/rtmview.h"
#include "trace/view/tracepanelrules.h"

#include <algorithm>
#include <optional>
#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace drovane;

namespace {

constexpr int kMostBias = 800;
constexpr int kMostAmplitude = 20;
constexpr int kMostZoom = 999;
// The zoom is shown reversed, as 1000 less the stored value: a stored 0 shows 1000, and the
// largest stored value, 999, shows 1.
constexpr int kShownZoomBase = 1000;
constexpr int kAnalogChannelKind = 1;
constexpr int kEntryWidth = 48;

QString number(long long value) {
    return QString::fromStdString(plat::formatInt(value));
}

// A list box reports next to no minimum width: its items of both modes, beside its scroll bar, set it.
int timeBaseListWidth(const QListWidget& list) {
    int widest = 0;
    for (const bool triggered : {false, true}) {
        for (const std::string_view item : timeBaseItems(triggered)) {
            widest = std::max(widest, list.fontMetrics().horizontalAdvance(QString::fromUtf8(
                                          item.data(), static_cast<qsizetype>(item.size()))));
        }
    }
    constexpr int kItemPadding = 8;
    return widest + kItemPadding + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
}

// A number typed into a box of the panel, held to lower..upper. The exchange shows the range message
// for a number outside them, as the framework does when it reads the box; the panel then takes the
// nearer limit. nullopt for a text that is no whole number (the exchange has said so).
std::optional<int> typedWithin(QLineEdit& box, int value, int lower, int upper) {
    // The exchange writes into the parameter, which is a copy, so the caller's value stays as it
    // was until the caller takes the result.
    DataExchange dx(DataExchange::Direction::In);
    dx.number(box, value, lower, upper);
    if (!dx.failed()) {
        return value;
    }
    const auto typed = plat::parseInteger(box.text().trimmed().toStdString());
    if (!typed) {
        return std::nullopt;
    }
    // The limits are applied before the number is narrowed to int, so a very long number ends at
    // the limit and does not wrap. A typed 900 for a range of 0 to 800 gives 800.
    return static_cast<int>(std::clamp<long long>(*typed, lower, upper));
}

// Turns a channel number into an index that stays inside the arrays: -1 gives the first channel
// and a number past the end gives the last.
std::size_t channelAt(int c) {
    return static_cast<std::size_t>(std::clamp(c, 0, kTraceChannels - 1));
}

} // namespace

CRtmGraph::CRtmGraph(CRtmView& view, QWidget* parent)
    : QWidget(parent), zoomBox(platqt::withControlId(new QLineEdit(this), kIdcGraphZoom)),
      amplitudeBox(platqt::withControlId(new QLineEdit(this), kIdcGraphAmplitude)),
      biasBox(platqt::withControlId(new QLineEdit(this), kIdcGraphBias)),
      zoomSpin(platqt::withControlId(new platqt::UpDown(this), kIdcGraphZoomSpin)),
      timeBaseList(platqt::withControlId(new QListWidget(this), kIdcGraphTimeBase)),
      biasSpin(platqt::withControlId(new platqt::UpDown(this), kIdcGraphBiasSpin)),
      amplitudeSpin(platqt::withControlId(new platqt::UpDown(this), kIdcGraphAmplitudeSpin)), view_(view),
      lineStyleButton_(platqt::withControlId(new QPushButton(this), kIdcGraphLineStyle)),
      backColorButton_(platqt::withControlId(new QPushButton(this), kIdcGraphBackColor)),
      resetButton_(platqt::withControlId(new QPushButton(this), kIdcGraphReset)) {
    platqt::setControlId(this, kIddTraceGraphPanel);
    auto* layout = new QGridLayout(this);
    for (int c = 0; c < kTraceChannels; ++c) {
        auto* radio = platqt::withControlId(new QRadioButton(this), kIdcGraphChannel1 + c);
        radios_[channelAt(c)] = radio;
        // Four channels stand below each other before the next column starts: c = 5 goes to row 1,
        // column 1.
        layout->addWidget(radio, c % 4, c / 4);
        // The clicked signal comes from the user and not from setChecked, so RefreshFromSettings
        // can select a radio without applying a channel.
        connect(radio, &QRadioButton::clicked, this, [this, c] { OnChannelRadio(c); });
    }
    const auto label = [this](std::uint16_t id) { return platqt::withControlId(new QLabel(this), id); };
    const std::array<std::pair<std::uint16_t, QLineEdit*>, 3> boxes = {
        std::pair{kIdcGraphBiasLabel, biasBox}, std::pair{kIdcGraphAmplitudeLabel, amplitudeBox},
        std::pair{kIdcGraphZoomLabel, zoomBox}};
    // In the same order as the boxes above, since the loop pairs spin and box by index.
    const std::array<platqt::UpDown*, 3> spins = {biasSpin, amplitudeSpin, zoomSpin};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        auto* entry = new QHBoxLayout();
        entry->setSpacing(0);
        entry->addWidget(boxes[i].second);
        entry->addWidget(spins[i]);
        spins[i]->setFixedSize(spins[i]->sizeHint());
        boxes[i].second->setFixedWidth(kEntryWidth);
        layout->addWidget(label(boxes[i].first), 4 + static_cast<int>(i), 0);
        layout->addLayout(entry, 4 + static_cast<int>(i), 1);
        spins[i]->setBuddy(boxes[i].second);
        boxes[i].second->installEventFilter(this);
    }
    layout->addWidget(label(kIdcGraphTimeBaseLabel), 0, 2);
    layout->addWidget(timeBaseList, 1, 2, 3, 1);
    timeBaseList->setMinimumWidth(timeBaseListWidth(*timeBaseList));
    layout->addWidget(lineStyleButton_, 7, 0);
    layout->addWidget(backColorButton_, 7, 1, 1, 2);
    layout->addWidget(resetButton_, 8, 0);
    // Texts are set in one pass after the last label and button exist. Widgets without a control
    // id are passed over, and the radios are covered too because they are abstract buttons.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (const int id = platqt::controlId(w); id != 0) {
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                button->setText(platqt::dialogText(kIddTraceGraphPanel, static_cast<std::uint16_t>(id)));
            } else if (auto* text = qobject_cast<QLabel*>(w)) {
                text->setText(platqt::dialogText(kIddTraceGraphPanel, static_cast<std::uint16_t>(id)));
            }
        }
    }
    biasSpin->setDeltaHandler([this](int pos, int delta) { return onBiasStep(pos, delta); });
    zoomSpin->setDeltaHandler([this](int pos, int delta) { return onZoomStep(pos, delta); });
    // Setting the text from code raises no textEdited, so the change handler is called by hand,
    // after the box has the new number for it to read.
    connect(amplitudeSpin, &platqt::UpDown::positionChanged, this, [this](int pos) {
        amplitudeBox->setText(number(pos));
        OnAmplitudeChange();
    });
    // The three boxes report textEdited, which comes from typing alone. The handlers can therefore
    // write a corrected number into a box without calling themselves again.
    connect(biasBox, &QLineEdit::textEdited, this, &CRtmGraph::OnBiasChange);
    connect(amplitudeBox, &QLineEdit::textEdited, this, &CRtmGraph::OnAmplitudeChange);
    connect(zoomBox, &QLineEdit::textEdited, this, &CRtmGraph::OnZoomChange);
    connect(timeBaseList, &QListWidget::itemSelectionChanged, this, &CRtmGraph::OnTimeBaseChange);
    connect(lineStyleButton_, &QPushButton::clicked, this, &CRtmGraph::OnLineStyle);
    connect(backColorButton_, &QPushButton::clicked, this, &CRtmGraph::OnBackColor);
    connect(resetButton_, &QPushButton::clicked, this, &CRtmGraph::OnChannelReset);
}

// Fills the panel first and then takes the last accepted values from it, which eventFilter puts
// back when a box loses the focus. The flag is set at the end, so nothing that happens during the
// filling is taken for an edit. The lengths fit the largest shown numbers: 800, 20 and 1000.
bool CRtmGraph::OnInitDialog() {
    RefreshFromSettings();
    biasBox->setMaxLength(3);
    amplitudeBox->setMaxLength(2);
    zoomBox->setMaxLength(4);
    lastBias = static_cast<std::int16_t>(biasSpin->pos());
    lastAmplitude = static_cast<std::int16_t>(amplitudeSpin->pos());
    lastZoomShown = zoomShown;
    initialised = 1;
    return true;
}

void CRtmGraph::DoDataExchange(DataExchange& dx) {
    dx.number(*biasBox, bias, 0, kMostBias);
    dx.number(*amplitudeBox, amplitude, 1, kMostAmplitude);
    // No limits are given for the zoom, because OnZoomChange holds it in range itself and without
    // a message.
    dx.number(*zoomBox, zoomShown);
}

// Starts again at the first channel, whichever was selected before, and overwrites what the boxes
// show. Channels of kind 0 cannot be selected.
void CRtmGraph::RefreshFromSettings() {
    const TraceSettings& settings = traceContext().settings;
    for (int c = 0; c < kTraceChannels; ++c) {
        radios_[channelAt(c)]->setEnabled(settings.nChannelKind[channelAt(c)] != 0);
    }
    radios_[0]->setChecked(true);
    channel = 0;
    zoomSpin->setRange(kMostZoom, 0);
    biasSpin->setRange(kMostBias, 0);
    amplitudeSpin->setRange(1, kMostAmplitude);
    ShowChannelValues(0);
    // The record's time-base code is of the record's own mode (a file opened, settings applied): the list
    // is built for that mode, not converted from the mode it showed before.
    listBuilt = 0;
    FillTimeBaseList();
}

void CRtmGraph::ShowChannelValues(int c) {
    const TraceSettings& settings = traceContext().settings;
    showBias(settings.nBias[channelAt(c)]);
    // The amplitude is stored from 0 and shown from 1, so a stored 4 appears as 5.
    showAmplitude(settings.nAmplitude[channelAt(c)] + 1);
    showZoom(settings.nZoom[channelAt(c)]);
    // The zoom can be changed for analog channels alone; for other kinds its value is still shown,
    // but the spin is off and the box is read-only.
    const bool analog = settings.nChannelKind[channelAt(c)] == kAnalogChannelKind;
    zoomSpin->setEnabled(analog);
    zoomBox->setReadOnly(!analog);
}

// Brings spin, member and box to the same value without writing to the settings. The member is
// what typing is compared with and what eventFilter falls back on, so the three must not drift
// apart.
void CRtmGraph::showBias(int value) {
    biasSpin->setPos(value);
    bias = static_cast<std::int16_t>(value);
    biasBox->setText(number(value));
}

void CRtmGraph::showAmplitude(int value) {
    amplitudeSpin->setPos(value);
    amplitude = static_cast<std::int16_t>(value);
    amplitudeBox->setText(number(value));
}

void CRtmGraph::showZoom(int zoom) {
    zoomSpin->setPos(zoom);
    // A stored zoom of 250 puts 750 in the box, while the spin keeps the stored 250.
    zoomShown = static_cast<std::int16_t>(kShownZoomBase - zoom);
    zoomBox->setText(number(zoomShown));
}

void CRtmGraph::FillTimeBaseList() {
    TraceSettings& settings = traceContext().settings;
    const bool triggered = settings.nMode != 0;
    // The same code means another time span in the other mode, so on a mode change the live code
    // is converted before the list is rebuilt. A list not yet built has no earlier mode to convert
    // from.
    if (listBuilt != 0 && listMode != settings.nMode) {
        listBuilt = 0;
        settings.nTimeBaseCode =
            static_cast<std::int16_t>(timeBaseCodeAcross(settings.nTimeBaseCode, triggered));
    }
    // Emptying the list and choosing a row would otherwise raise the selection signal, and
    // OnTimeBaseChange would apply a time base the user did not pick.
    const QSignalBlocker quiet(timeBaseList);
    if (listBuilt == 0) {
        timeBaseList->clear();
        for (const std::string_view item : timeBaseItems(triggered)) {
            timeBaseList->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
        }
        listMode = settings.nMode;
        listBuilt = 1;
    }
    timeBaseList->setCurrentRow(timeBaseCodeInList(settings.nTimeBaseCode, triggered));
}

void CRtmGraph::StoreTimeBase() {
    TraceContext& context = traceContext();
    const int code = timeBaseList->currentRow();
    // The row is -1 when nothing is selected; both copies then keep their code, but the view is
    // still told to apply the panel.
    if (code >= 0) {
        context.settings.nTimeBaseCode = static_cast<std::int16_t>(code);
        context.wvfHeader.settings.nTimeBaseCode = static_cast<std::int16_t>(code);
    }
    changed = 1;
    view_.ApplyGraphPanelChanges();
}

int CRtmGraph::GetSelectedChannel() const {
    for (int c = 0; c < kTraceChannels; ++c) {
        if (radios_[channelAt(c)]->isChecked()) {
            return c;
        }
    }
    // With no radio checked the first channel counts as selected.
    return 0;
}

// Brings the header's copy of one channel into line with the live settings and has the view apply
// them. Bias and zoom are already live, stored by their handlers, whereas the amplitude is first
// read from its box here. The box must therefore still show channel c when this is called.
void CRtmGraph::applyChannel(int c) {
    TraceContext& context = traceContext();
    TraceSettings& live = context.settings;
    TraceSettings& copy = context.wvfHeader.settings;
    channel = static_cast<std::int16_t>(c);
    copy.nBias[channelAt(c)] = live.nBias[channelAt(c)];
    // A text that is no number from 1 to 20 leaves both stored amplitudes alone. A box showing 5
    // stores 4.
    if (const auto typed = plat::parseInteger(amplitudeBox->text().trimmed().toStdString());
        typed && *typed >= 1 && *typed <= kMostAmplitude) {
        live.nAmplitude[channelAt(c)] = static_cast<std::int16_t>(*typed - 1);
        copy.nAmplitude[channelAt(c)] = live.nAmplitude[channelAt(c)];
    }
    if (const int code = timeBaseList->currentRow(); code >= 0) {
        live.nTimeBaseCode = static_cast<std::int16_t>(code);
        copy.nTimeBaseCode = live.nTimeBaseCode;
    }
    copy.nZoom[channelAt(c)] = live.nZoom[channelAt(c)];
    changed = 1;
    view_.ApplyGraphPanelChanges();
    // The printout gets the new time span as text, such as 1000[ms] for 1000 ms.
    const std::string span = plat::formatInt(timeBaseOfSettings(live)) + "[ms]";
    (void)setWaveInfForPrintGraph(1, span.c_str(), nullptr, nullptr, nullptr);
}

void CRtmGraph::OnChannelRadio(int c) {
    // A click on the radio that is already chosen arrives here too and has nothing to change.
    if (c == channel) {
        return;
    }
    // The amplitude on show belongs to the channel selected so far.
    applyChannel(channel);
    channel = static_cast<std::int16_t>(c);
    // Comes last, since it overwrites the amplitude box that applyChannel has just read.
    ShowChannelValues(c);
}

void CRtmGraph::OnBiasChange() {
    if (initialised == 0) {
        return;
    }
    const auto typed = typedWithin(*biasBox, bias, 0, kMostBias);
    TraceSettings& settings = traceContext().settings;
    // Nothing is stored for a text without a number, for a value the channel already has, or while
    // the checked radio and the channel on show differ, when the typed bias could go to the wrong
    // channel.
    if (!typed || biasBox->text().isEmpty() || *typed == settings.nBias[channelAt(channel)] ||
        GetSelectedChannel() != channel) {
        return;
    }
    bias = static_cast<std::int16_t>(*typed);
    settings.nBias[channelAt(channel)] = bias;
    // Remembered as accepted, so the box returns to it when it loses the focus. After a typed 900
    // this is 800.
    lastBias = bias;
    ApplyGraphSettings();
    biasSpin->setPos(bias);
}

void CRtmGraph::OnAmplitudeChange() {
    if (initialised == 0) {
        return;
    }
    const auto typed = typedWithin(*amplitudeBox, amplitude, 1, kMostAmplitude);
    if (!typed || amplitudeBox->text().isEmpty()) {
        return;
    }
    amplitude = static_cast<std::int16_t>(*typed);
    // The box shows the amplitude held to its range, which the settings then take.
    amplitudeBox->setText(number(amplitude));
    lastAmplitude = amplitude;
    ApplyGraphSettings();
    amplitudeSpin->setPos(amplitude);
}

void CRtmGraph::OnZoomChange() {
    DataExchange dx(DataExchange::Direction::In);
    dx.number(*zoomBox, zoomShown);
    if (dx.failed() || initialised == 0 || zoomBox->text().isEmpty()) {
        return;
    }
    TraceSettings& settings = traceContext().settings;
    const int z = kShownZoomBase - zoomShown;
    // An unchanged zoom needs no redraw. The second condition lets a stored zoom beyond 999
    // through, so that it is brought into range even when the box matches it.
    if (z == settings.nZoom[channelAt(channel)] && z <= kMostZoom) {
        return;
    }
    // Out of range the limit wins, without a message.
    const ShownZoom held = zoomFromShown(zoomShown);
    zoomShown = static_cast<std::int16_t>(held.shown);
    settings.nZoom[channelAt(channel)] = held.zoom;
    ApplyGraphSettings();
    zoomSpin->setPos(held.zoom);
    lastZoomShown = zoomShown;
    zoomBox->setText(number(zoomShown));
}

// A step that would leave 0 to 800 is dropped whole: at 800 a further +1 changes neither the
// settings nor the box. The new bias is stored before the settings are applied, since setting the
// box text does not call OnBiasChange.
bool CRtmGraph::onBiasStep(int pos, int delta) {
    const int result = pos + delta;
    if (result >= 0 && result <= kMostBias) {
        traceContext().settings.nBias[channelAt(channel)] = static_cast<std::int16_t>(result);
        bias = static_cast<std::int16_t>(result);
        biasBox->setText(number(result));
        ApplyGraphSettings();
        lastBias = bias;
    }
    return false;
}

bool CRtmGraph::onZoomStep(int pos, int delta) {
    TraceSettings& settings = traceContext().settings;
    int zoom = pos;
    // A step out of range keeps the old position, which is still stored and applied. The step
    // counts in stored zoom, so +1 at 100 gives 101 and the box goes down from 900 to 899.
    if (zoom + delta >= 0 && zoom + delta <= kMostZoom) {
        zoom += delta;
    }
    settings.nZoom[channelAt(channel)] = static_cast<std::int16_t>(zoom);
    ApplyGraphSettings();
    zoomShown = static_cast<std::int16_t>(kShownZoomBase - zoom);
    zoomBox->setText(number(zoomShown));
    return false;
}

void CRtmGraph::OnTimeBaseChange() {
    ApplyGraphSettings();
}

void CRtmGraph::OnLineStyle() {
    channel = static_cast<std::int16_t>(GetSelectedChannel());
    {
        // The dialog works on the view's own style through the pointer. How it was closed is not
        // asked: whatever the style holds afterwards is saved and applied to the legend.
        CTraceLineColorDlg dialog(this, &view_.lineStyles()[channelAt(channel)]);
        dialog.exec();
    }
    view_.scope().SaveLineStyles(view_.lineStyles());
    view_.ApplyLegendStyles();
    ApplyGraphSettings();
}

void CRtmGraph::OnBackColor() {
    QColorDialog dialog(platqt::fromColorRef(static_cast<platqt::ColorRef>(view_.backColor())), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Leaving the dialog without accepting keeps the old colour everywhere.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const auto color = static_cast<std::int32_t>(platqt::toColorRef(dialog.selectedColor()));
    view_.setBackColor(color);
    // The view, the control and the stored settings each hold the colour, so all three are given
    // it; the redraw follows the control's new colour.
    view_.plot().SetBackColor(static_cast<std::uint32_t>(color));
    view_.plot().FuncGrpDraw(0);
    view_.scope().SaveBackColor(color);
}

void CRtmGraph::OnChannelReset() {
    TraceContext& context = traceContext();
    TraceSettings& live = context.settings;
    TraceSettings& copy = context.wvfHeader.settings;
    channel = static_cast<std::int16_t>(GetSelectedChannel());
    view_.plot().FuncGrpGraphIchiReset(channel + 1);
    // Read after the control has reset the channel, because the control decides the new bias; read
    // earlier, it would be the old one.
    const std::int16_t resetBias = view_.plotBias(channel);
    live.nBias[channelAt(channel)] = resetBias;
    copy.nBias[channelAt(channel)] = resetBias;
    // Amplitude 0 and zoom 0 are the stored forms of the 1 and 1000 that the boxes show after a
    // reset. Both copies are written here, so the reset does not wait for applyChannel.
    live.nAmplitude[channelAt(channel)] = 0;
    copy.nAmplitude[channelAt(channel)] = 0;
    live.nZoom[channelAt(channel)] = 0;
    copy.nZoom[channelAt(channel)] = 0;
    showBias(resetBias);
    showAmplitude(1);
    showZoom(0);
    changed = 1;
    view_.ApplyGraphPanelChanges();
}

// When a box loses the focus, its last accepted value is written back, so a text that was emptied
// or is no number does not stay on show. If the bias was 120 and the box is cleared, OnBiasChange
// stores nothing and leaving the box brings 120 back.
bool CRtmGraph::eventFilter(QObject* watched, QEvent* event) {
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    if (in || out) {
        if (watched == biasBox) {
            if (in) {
                lastBias = bias;
            } else {
                bias = lastBias;
                biasBox->setText(number(bias));
            }
        } else if (watched == amplitudeBox && out) {
            showAmplitude(lastAmplitude);
        } else if (watched == zoomBox) {
            if (in) {
                lastZoomShown = zoomShown;
            } else {
                zoomShown = lastZoomShown;
                zoomBox->setText(number(zoomShown));
            }
        }
    }
    // The event is passed on and not swallowed, so the box still handles its own change of focus.
    return QWidget::eventFilter(watched, event);
}
