/*
 * Connects the option widgets with the page state computed by the model functions. Widgets are
 * created by build, then fillPage loads state_ from openTraceOptions and copies the view's grid
 * styles. While the user edits, the slider and text box handlers keep each other and the shared
 * member position in step. At the end storePage gathers the widgets back into state_, passes it to
 * storeTraceOptions and gives the grid styles to the view.
 */
#include "trace/settings/rtmothers.h"

#include "ids/resourceids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/scope/scopetypes.h"
#include "trace/settings/tracelinecolordlg.h"
#include "trace/view/rtmview.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

using namespace drovane;

namespace {} // namespace

CRtmOthers::CRtmOthers(CRtmView& view) : TraceSettingsPage(kIddTraceOptionsPage, view) {}

CRtmOthers::~CRtmOthers() = default;

// Creates the controls and connects them last, when the widgets the handlers touch exist. The
// trigger controls are children of the group box, so disabling the box disables them too.
void CRtmOthers::build() {
    auto* layout = new QGridLayout(this);
    auto* trigger =
        platqt::dialogControl<QGroupBox>(this, kIddTraceOptionsPage, kIdcTraceOptionsTriggerGroup);
    auto* triggerLayout = new QGridLayout(trigger);
    auto* positionLabel =
        platqt::dialogControl<QLabel>(trigger, kIddTraceOptionsPage, kIdcTraceOptionsPositionLabel);
    positionBox = platqt::withControlId(new QLineEdit(trigger), kIdcTraceOptionsPositionBox);
    maxPositionText = platqt::withControlId(new QLabel(trigger), kIdcTraceOptionsMaxPosition);
    positionSlider =
        platqt::withControlId(new QSlider(Qt::Horizontal, trigger), kIdcTraceOptionsPositionSlider);
    optionOffButton =
        platqt::dialogControl<QRadioButton>(trigger, kIddTraceOptionsPage, kIdcTraceOptionsOptionOff);
    optionOnButton =
        platqt::dialogControl<QRadioButton>(trigger, kIddTraceOptionsPage, kIdcTraceOptionsOptionOn);
    triggerLayout->addWidget(positionLabel, 0, 0);
    triggerLayout->addWidget(positionBox, 0, 1);
    triggerLayout->addWidget(maxPositionText, 0, 2);
    triggerLayout->addWidget(positionSlider, 1, 0, 1, 3);
    triggerLayout->addWidget(optionOffButton, 2, 0);
    triggerLayout->addWidget(optionOnButton, 2, 1, 1, 2);
    triggerStatic_ = positionLabel;
    triggerGroup_ = trigger;

    auto* periodLabel =
        platqt::dialogControl<QLabel>(this, kIddTraceOptionsPage, kIdcTraceOptionsPeriodLabel);
    periodList = platqt::withControlId(new QComboBox(this), kIdcTraceOptionsPeriodList);
    // The item order matters: fillPage and storePage use the list index directly as the period
    // code.
    for (const std::string& item :
         platqt::loadDialogItems(kIddTraceOptionsPage, kIdcTraceOptionsPeriodList)) {
        periodList->addItem(QString::fromStdString(item));
    }

    auto* save = platqt::dialogControl<QGroupBox>(this, kIddTraceOptionsPage, kIdcTraceOptionsSaveGroup);
    auto* saveLayout = new QVBoxLayout(save);
    saveWholeButton =
        platqt::dialogControl<QRadioButton>(save, kIddTraceOptionsPage, kIdcTraceOptionsSaveWhole);
    saveWindowButton =
        platqt::dialogControl<QRadioButton>(save, kIddTraceOptionsPage, kIdcTraceOptionsSaveWindow);
    saveLayout->addWidget(saveWholeButton);
    saveLayout->addWidget(saveWindowButton);

    auto* grid = platqt::dialogControl<QGroupBox>(this, kIddTraceOptionsPage, kIdcTraceOptionsGridGroup);
    auto* gridLayout = new QHBoxLayout(grid);
    gridChoice = platqt::dialogControl<QCheckBox>(grid, kIddTraceOptionsPage, kIdcTraceOptionsGridChoice);
    gridButton = platqt::dialogControl<QPushButton>(grid, kIddTraceOptionsPage, kIdcTraceOptionsGridStyle);
    gridLayout->addWidget(gridChoice);
    gridLayout->addWidget(gridButton);

    layout->addWidget(periodLabel, 0, 0);
    layout->addWidget(periodList, 0, 1);
    layout->addWidget(trigger, 1, 0, 1, 2);
    layout->addWidget(save, 2, 0, 1, 2);
    layout->addWidget(grid, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);

    // Qt emits valueChanged for changes made by code as well, which is why the other places that
    // set the slider block its signals first.
    connect(positionSlider, &QSlider::valueChanged, this, &CRtmOthers::OnSliderMoved);
    // textEdited comes only from the user's typing, not from setText, so the handlers can rewrite
    // the box without being called again.
    connect(positionBox, &QLineEdit::textEdited, this, &CRtmOthers::OnPositionChanged);
    positionBox->installEventFilter(this);
    connect(gridButton, &QPushButton::clicked, this, &CRtmOthers::OnGridLineStyle);
}

bool CRtmOthers::OnInitDialog() {
    TraceSettingsPage::OnInitDialog();
    build();
    return true;
}

void CRtmOthers::fillPage() {
    const TraceLineStyles& styles = view_.lineStyles();
    // Index 0 is the horizontal grid and index 1 the vertical; gridStyle, OnGridLineStyle and
    // storePage rely on this order.
    gridStyles_ = {styles[kHorizontalGrid], styles[kVerticalGrid]};
    TraceContext& context = traceContext();
    // The edit copy and the trigger block are passed by reference, and opening may already adjust
    // them: the position for a triggered trace, the period code for a real-time one.
    state_ = openTraceOptions(context.editSettings, context.triggerBlock, view_.scope().ReadTrigDataNum());
    maxPosition = state_.maxPosition;
    maxPositionString = std::to_string(maxPosition);
    position = static_cast<std::uint32_t>(state_.position);
    // Without the blocker, setRange or setValue could run OnSliderMoved in the middle of filling.
    // It holds until the end of the method.
    const QSignalBlocker blockSlider(positionSlider);
    positionSlider->setRange(0, maxPosition);
    positionSlider->setValue(state_.position);
    periodList->setCurrentIndex(state_.periodCode);
    periodList->setEnabled(state_.periodEnabled);
    (state_.saveWindowOnly ? saveWindowButton : saveWholeButton)->setChecked(true);
    gridChoice->setChecked(true);
    // Qt does not let the checked button of an auto-exclusive group be unchecked by itself.
    // Exclusiveness is lifted so that Neither can clear both buttons, and restored afterwards for
    // the user's clicks.
    optionOffButton->setAutoExclusive(false);
    optionOnButton->setAutoExclusive(false);
    optionOffButton->setChecked(state_.option == TriggerOptionButton::Off);
    optionOnButton->setChecked(state_.option == TriggerOptionButton::On);
    optionOffButton->setAutoExclusive(true);
    optionOnButton->setAutoExclusive(true);
    enableTriggerGroup(state_.triggerGroupEnabled);
    // Comes last because the exchange uses position, maxPosition and maxPositionString, set above.
    UpdateData(false);
}

void CRtmOthers::enableTriggerGroup(bool enable) {
    triggerGroup_->setEnabled(enable);
    triggerStatic_->setEnabled(enable);
}

void CRtmOthers::DoDataExchange(DataExchange& dx) {
    // The upper limit is that of the current capture, so maxPosition must be set before any
    // exchange.
    dx.number(*positionBox, position, 0, maxPosition);
    if (!dx.saving()) {
        maxPositionText->setText(QString::fromStdString(maxPositionString));
    }
}

void CRtmOthers::OnSliderMoved(int value) {
    position = static_cast<std::uint32_t>(std::max(value, 0));
    positionBox->setText(QString::number(position));
}

// Follows the typing: with a maximum of 499, typing 700 changes the box to 499 and sets position
// and slider to 499. Empty or non-numeric text leaves position and slider at their last values.
void CRtmOthers::OnPositionChanged() {
    const QString text = positionBox->text().trimmed();
    bool ok = false;
    const long long typed = text.toLongLong(&ok);
    if (text.isEmpty() || !ok) {
        return; // the exchange on leaving the page reports a text that is no number
    }
    const auto v = static_cast<int>(std::clamp<long long>(typed, 0, maxPosition));
    if (v != typed) {
        positionBox->setText(QString::number(v));
    }
    position = static_cast<std::uint32_t>(v);
    const QSignalBlocker blockSlider(positionSlider);
    positionSlider->setValue(v);
}

// Brings only the slider to the limited value of the text; box and position stay as they are.
void CRtmOthers::OnPositionFocusLost() {
    bool ok = false;
    const long long typed = positionBox->text().trimmed().toLongLong(&ok);
    if (ok) {
        const QSignalBlocker blockSlider(positionSlider);
        positionSlider->setValue(static_cast<int>(std::clamp<long long>(typed, 0, maxPosition)));
    }
}

bool CRtmOthers::eventFilter(QObject* watched, QEvent* event) {
    if (watched == positionBox && event->type() == QEvent::FocusOut) {
        OnPositionFocusLost();
    }
    // The event is handed on rather than consumed here, as the line edit needs its own focus
    // handling.
    return TraceSettingsPage::eventFilter(watched, event);
}

void CRtmOthers::OnGridLineStyle() {
    // The check box selects which grid the button edits: checked the horizontal, unchecked the
    // vertical. The dialog writes into the page's copy, so the view keeps its styles until
    // storePage.
    TraceLineStyle& style = gridChoice->isChecked() ? gridStyles_[0] : gridStyles_[1];
    CTraceLineColorDlg dialog(this, &style);
    dialog.exec();
}

bool CRtmOthers::OnKillActive() {
    // When the exchange fails, the base class is not asked and the result is false.
    return UpdateData(true) && TraceSettingsPage::OnKillActive();
}

void CRtmOthers::storePage() {
    UpdateData(true);
    TraceContext& context = traceContext();
    // A list without a selection has index -1, which is stored as code 0.
    state_.periodCode = std::max(periodList->currentIndex(), 0);
    state_.position = static_cast<int>(position);
    // Only a pressed Off button counts as off; with neither pressed the option becomes On.
    state_.option = optionOffButton->isChecked() ? TriggerOptionButton::Off : TriggerOptionButton::On;
    state_.saveWindowOnly = saveWindowButton->isChecked();
    storeTraceOptions(state_, context.editSettings, context.triggerBlock);
    TraceLineStyles& styles = view_.lineStyles();
    styles[kHorizontalGrid] = gridStyles_[0];
    styles[kVerticalGrid] = gridStyles_[1];
}
