/*
 * Lets the user set what starts a triggered trace: one analog row with its edge and level, or
 * conditions on digital channels. fillPage fills the model and shows it, the handlers change the
 * model and redraw what depends on it, and leaving the page checks the level and stores the
 * trigger. The level is a value and a percent in the model, shown by the value box, the percent
 * box and the slider, which must not set each other off. level_ and fullScaleItems_ describe the
 * source of the chosen row, so loadAnalogRow has to run before the level can be converted.
 */
#include "trace/settings/tracetrgset.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "messages/messages.h"
#include "platform/index.h"
#include "platform/qt/controlid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/scope/scopecommon.h"
#include "trace/view/rtmview.h"
#include "trace/view/tracecursor.h"

#include <algorithm>
#include <cmath>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QSlider>

using namespace drovane;

CTraceTrgSet::CTraceTrgSet(CRtmView& view)
    : TraceSettingsPage(kIddTraceTriggerPage, view),
      model_(traceContext().editSettings, traceContext().triggerBlock) {}

CTraceTrgSet::~CTraceTrgSet() = default;

std::string CTraceTrgSet::noTriggerText() {
    return platqt::loadString(kIdsLanguageTag) == "CHS" ? "无触发" : "No Trigger";
}

// Creates the controls and connects their signals last, so that no handler can meet a control that
// does not exist yet. The widgets belong to their Qt parents, which delete them; the page's
// pointers own nothing.
void CTraceTrgSet::build() {
    auto* layout = new QGridLayout(this);
    auto* analog = platqt::withControlId(
        new QGroupBox(platqt::dialogText(kIddTraceTriggerPage, kIdcTriggerAnalogGroup), this),
        kIdcTriggerAnalogGroup);
    auto* analogLayout = new QGridLayout(analog);
    auto* rowGroup = new QButtonGroup(this);
    noTriggerRadio = platqt::dialogControl<QRadioButton>(analog, kIddTraceTriggerPage, kIdcTriggerNoTrigger);
    // The rows use their index from 0 as the button id, so a negative id tells this radio apart in
    // the click handler. It cannot be -1, which makes QButtonGroup assign an id of its own.
    rowGroup->addButton(noTriggerRadio, -2);
    analogLayout->addWidget(noTriggerRadio, 0, 0);
    for (std::size_t r = 0; r < analogRadios.size(); ++r) {
        analogRadios[r] = platqt::dialogControl<QRadioButton>(
            analog, kIddTraceTriggerPage, static_cast<std::uint16_t>(kIdcTriggerAnalogRow + r));
        rowGroup->addButton(analogRadios[r], static_cast<int>(r));
        analogLayout->addWidget(analogRadios[r], 0, static_cast<int>(r) + 1);
    }
    sourceName = platqt::withControlId(new QLabel(analog), kIdcTriggerSourceName);
    analogLayout->addWidget(sourceName, 1, 0, 1, 5);

    auto* levelBox = platqt::withControlId(
        new QGroupBox(platqt::dialogText(kIddTraceTriggerPage, kIdcTriggerLevelGroup), analog),
        kIdcTriggerLevelGroup);
    auto* levelLayout = new QGridLayout(levelBox);
    auto* edgeGroup = new QButtonGroup(this);
    edgeRadios = {platqt::dialogControl<QRadioButton>(levelBox, kIddTraceTriggerPage, kIdcTriggerRising),
                  platqt::dialogControl<QRadioButton>(levelBox, kIddTraceTriggerPage, kIdcTriggerFalling)};
    // The ids 1 and 2 are the model's edge values, so OnEdge passes them on as they come.
    edgeGroup->addButton(edgeRadios[0], 1);
    edgeGroup->addButton(edgeRadios[1], 2);
    maxText = platqt::withControlId(new QLineEdit(levelBox), kIdcTriggerMaxText);
    minText = platqt::withControlId(new QLineEdit(levelBox), kIdcTriggerMinText);
    maxText->setReadOnly(true);
    minText->setReadOnly(true);
    fullScaleList = platqt::withControlId(new QComboBox(levelBox), kIdcTriggerFullScale);
    levelValueBox = platqt::withControlId(new QLineEdit(levelBox), kIdcTriggerLevelValue);
    levelSpin = platqt::withControlId(new platqt::UpDown(levelBox), kIdcTriggerLevelSpin);
    levelSpin->setBuddy(levelValueBox);
    unitText = platqt::withControlId(new QLabel(levelBox), kIdcTriggerUnitText);
    levelPercentBox = platqt::withControlId(new QLineEdit(levelBox), kIdcTriggerLevelPercent);
    levelSlider = platqt::withControlId(new QSlider(Qt::Vertical, levelBox), kIdcTriggerLevelSlider);
    // The slider's positions count from the top, as the percent they stand for falls from the top down:
    // the highest level is at the top, and Up and PageUp raise it.
    levelSlider->setInvertedAppearance(true);
    levelSlider->setInvertedControls(true);
    levelLayout->addWidget(edgeRadios[0], 0, 0);
    levelLayout->addWidget(edgeRadios[1], 0, 1);
    levelLayout->addWidget(
        platqt::withControlId(
            new QLabel(platqt::dialogText(kIddTraceTriggerPage, kIdcTriggerMaxLabel), levelBox),
            kIdcTriggerMaxLabel),
        1, 0);
    levelLayout->addWidget(maxText, 1, 1);
    levelLayout->addWidget(
        platqt::withControlId(
            new QLabel(platqt::dialogText(kIddTraceTriggerPage, kIdcTriggerMinLabel), levelBox),
            kIdcTriggerMinLabel),
        2, 0);
    levelLayout->addWidget(minText, 2, 1);
    levelLayout->addWidget(fullScaleList, 3, 0, 1, 2);
    levelLayout->addWidget(
        platqt::withControlId(
            new QLabel(platqt::dialogText(kIddTraceTriggerPage, kIdcTriggerValueLabel), levelBox),
            kIdcTriggerValueLabel),
        4, 0);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(levelValueBox);
    valueRow->addWidget(levelSpin);
    valueRow->addWidget(unitText);
    levelLayout->addLayout(valueRow, 4, 1);
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(levelPercentBox);
    percentRow->addWidget(new QLabel(QStringLiteral("%"), levelBox));
    levelLayout->addLayout(percentRow, 5, 1);
    levelLayout->addWidget(levelSlider, 0, 2, 6, 1);
    analogLayout->addWidget(levelBox, 2, 0, 1, 5);
    levelGroup_ = levelBox;

    auto* digital = platqt::withControlId(
        new QGroupBox(platqt::dialogText(kIddTraceTriggerPage, kIdcTriggerDigitalGroup), this),
        kIdcTriggerDigitalGroup);
    auto* digitalLayout = new QGridLayout(digital);
    auto* channelGroup = new QButtonGroup(this);
    for (std::size_t j = 0; j < digitalRadios.size(); ++j) {
        // The caption counts from 1 and the id from 0: "Ch6" sends 5 and stands in the second line
        // of radios, second column.
        digitalRadios[j] = platqt::withControlId(new QRadioButton(QStringLiteral("Ch%1").arg(j + 1), digital),
                                                 static_cast<int>(kIdcTriggerDigitalChannel + j));
        channelGroup->addButton(digitalRadios[j], static_cast<int>(j));
        digitalLayout->addWidget(digitalRadios[j], static_cast<int>(j / 4), static_cast<int>(j % 4));
    }
    bitName = platqt::withControlId(new QLabel(digital), kIdcTriggerBitName);
    digitalLayout->addWidget(bitName, 2, 0, 1, 4);
    auto* conditionGroup = new QButtonGroup(this);
    for (std::size_t k = 0; k < conditionRadios.size(); ++k) {
        conditionRadios[k] =
            platqt::dialogControl<QRadioButton>(digital, kIddTraceTriggerPage, kIdcTriggerConditions[k]);
        // The id is the position in kIdcTriggerConditions and also the number the model keeps as
        // the condition, which showDigitalChannel uses as an index into the radios.
        conditionGroup->addButton(conditionRadios[k], static_cast<int>(k));
        digitalLayout->addWidget(conditionRadios[k], 3 + static_cast<int>(k), 0, 1, 4);
    }
    digitalGroup_ = digital;
    layout->addWidget(analog, 0, 0);
    layout->addWidget(digital, 0, 1);
    layout->setRowStretch(1, 1);

    // idClicked comes from clicks and not from setChecked, so the loading code can check radios
    // without starting the handlers.
    connect(rowGroup, &QButtonGroup::idClicked, this, [this](int id) {
        if (id < 0) {
            OnNoTrigger();
        } else {
            OnAnalogRow(id);
        }
    });
    connect(edgeGroup, &QButtonGroup::idClicked, this, &CTraceTrgSet::OnEdge);
    // valueChanged is also sent when code moves the slider, so each setValue on this page stands
    // under a QSignalBlocker.
    connect(levelSlider, &QSlider::valueChanged, this, &CTraceTrgSet::OnSlider);
    // textEdited is sent for the user's edits and not for setText, so the handlers can rewrite
    // both boxes without calling each other.
    connect(levelPercentBox, &QLineEdit::textEdited, this, &CTraceTrgSet::OnPercentTyped);
    connect(levelValueBox, &QLineEdit::textEdited, this, &CTraceTrgSet::OnLevelTyped);
    levelValueBox->installEventFilter(this);
    // OnLevelSpin makes the step itself, and the handler answers with the opposite of its result:
    // false once the level has been moved.
    levelSpin->setDeltaHandler([this](int /*pos*/, int delta) { return !OnLevelSpin(delta); });
    connect(fullScaleList, &QComboBox::activated, this, &CTraceTrgSet::OnFullScaleChange);
    connect(channelGroup, &QButtonGroup::idClicked, this, &CTraceTrgSet::OnDigitalChannel);
    connect(conditionGroup, &QButtonGroup::idClicked, this, &CTraceTrgSet::OnCondition);
}

bool CTraceTrgSet::OnInitDialog() {
    TraceSettingsPage::OnInitDialog();
    build();
    // Set once the controls exist; OnLevelTyped ignores input until then.
    initialised_ = true;
    return true;
}

void CTraceTrgSet::fillPage() {
    // Comes first, as the counts, the trigger row and the digital channel shown below are all read
    // from the model.
    model_.fill();
    const QString none = QString::fromStdString(noTriggerText());
    noTriggerRadio->setText(none);
    noTriggerRadio->setEnabled(true);
    const bool triggered = model_.triggered();
    for (int r = 0; r < 4; ++r) {
        analogRadios[plat::toIndex(r)]->setEnabled(triggered && r < model_.analogCount());
    }
    // An untriggered trace and a triggered one without an analog row look the same here: no source
    // name and a disabled level group.
    if (!triggered || model_.triggerRow() < 0) {
        noTriggerRadio->setChecked(true);
        sourceName->setText(none);
        enableLevelGroup(false);
    } else {
        loadAnalogRow(model_.triggerRow());
    }
    digitalGroup_->setEnabled(triggered && model_.digitalCount() > 0);
    for (int j = 0; j < kTraceChannels; ++j) {
        // The trigger mode need not be tested again: a disabled group box keeps its radios
        // disabled whatever their own setting.
        digitalRadios[plat::toIndex(j)]->setEnabled(model_.isDigital(j));
    }
    if (triggered && model_.digitalCount() > 0) {
        showDigitalChannel(model_.currentDigitalChannel());
    } else {
        bitName->setText(none);
    }
    colourDigitalRadios();
}

void CTraceTrgSet::enableLevelGroup(bool enable) {
    levelGroup_->setEnabled(enable);
}

void CTraceTrgSet::OnNoTrigger() {
    model_.chooseNoTrigger();
    sourceName->setText(QString::fromStdString(noTriggerText()));
    enableLevelGroup(false);
}

void CTraceTrgSet::OnAnalogRow(int row) {
    // The model must know the row first, because the level conversions in loadAnalogRow ask it for
    // the trigger row and the level.
    model_.chooseAnalogRow(row);
    loadAnalogRow(row);
}

void CTraceTrgSet::loadAnalogRow(int row) {
    const TraceSettings& edit = traceContext().editSettings;
    const std::size_t r = plat::toIndex(row);
    enableLevelGroup(true);
    std::string name;
    const int type = edit.nTypeIndex[r];
    // Starts empty so that nothing of the former row is left when the source is not found; found
    // then stays false and OnKillActive skips its range check.
    level_ = {};
    level_.records = view_.GetAnalogCatalog(type);
    level_.index = view_.GetSourceCode(type, edit.bySource[r], &name);
    sourceName->setText(QString::fromStdString(name));
    if (const auto info = view_.scope().GetAnalogSource(level_.records, view_.scalingValue(), level_.index)) {
        level_.found = true;
        level_.signedSource = info->nSign == 1;
        if (const auto conversion = channelConversion(info->formula, info->nSign)) {
            level_.decimals = conversion->decimals;
        }
        level_.minimum = info->minValue;
        level_.maximum = info->maxValue;
    }
    const LevelSliderRange range = levelSliderRange(level_.signedSource);
    {
        // The blocker covers both calls, as setRange may itself move the slider to fit the new
        // ends and signal it. The range depends on the sign of the source and has to be set before
        // the position.
        const QSignalBlocker quiet(levelSlider);
        levelSlider->setRange(range.low, range.high);
        levelSlider->setValue(sliderFromPercent(model_.levelPercent(), level_.signedSource));
    }
    const ScaledLevel top =
        view_.scope().FillLevelCombo(fullScaleItems_, level_.records, view_.request(), row, level_.index);
    // This flag decides whether numbers are read as hexadecimal, so it must be known before
    // showLevel below uses the full scale.
    level_.hex = (top.displayFlags & 0x02) != 0;
    {
        const QSignalBlocker quiet(fullScaleList);
        fullScaleList->clear();
        for (const std::string& text : fullScaleItems_.texts) {
            fullScaleList->addItem(QString::fromStdString(text));
        }
        fullScaleList->setCurrentIndex(fullScaleItems_.selected);
    }
    // The range as numbers with the source's decimals: a transfer word cannot carry a negative end.
    maxText->setText(QString::fromStdString(plat::formatFixed(level_.maximum, level_.decimals)));
    minText->setText(QString::fromStdString(plat::formatFixed(level_.minimum, level_.decimals)));
    // Needs the range, the full-scale items and the hex flag from above. It works the percent out
    // again from the level value, so the slider position set earlier from the stored percent may
    // move.
    showLevel();
    // Any edge value other than 2 shows as rising.
    edgeRadios[model_.edge() == 2 ? 1 : 0]->setChecked(true);
    analogRadios[r]->setChecked(true);
}

// Works from fullScaleItems_ and not from the widget, so the selected item there has to be kept in
// step with the list.
double CTraceTrgSet::fullScale() const {
    return static_cast<double>(CScopeCommon::ComboNumber(fullScaleItems_, level_.hex));
}

int CTraceTrgSet::percentOf(double value) const {
    // The percent runs against the chosen full-scale item, from -100 or 0 at the low end to 100.
    return view_.scope().ValueToPercent(level_.records, view_.request(), model_.triggerRow(), value,
                                        level_.index, true, fullScale(),
                                        levelSliderRange(level_.signedSource).low, 100);
}

void CTraceTrgSet::showPercent(int percent) {
    levelPercentBox->setText(QString::number(percent));
    // Without the blocker OnSlider would work the value out again from the whole percent: against
    // a full scale of 300 a level of 100 is 33 percent, which leads back to 99.
    const QSignalBlocker quiet(levelSlider);
    levelSlider->setValue(sliderFromPercent(percent, level_.signedSource));
}

void CTraceTrgSet::showLevel() {
    const int row = model_.triggerRow();
    // The value is what stays fixed here and the percent follows from it: for an unsigned source a
    // level of 50 is 50 percent against a full scale of 100, but 25 against 200.
    const int percent = percentOf(model_.levelValue());
    const ScaledLevel shown =
        view_.scope().ValueToText(level_.records, view_.request(), row, level_.index, model_.levelValue());
    model_.setLevel(percent, model_.levelValue());
    levelValueBox->setText(QString::fromStdString(shown.text));
    unitText->setText(QString::fromStdString(shown.unit));
    showPercent(percent);
}

void CTraceTrgSet::OnEdge(int edge) {
    model_.chooseEdge(edge);
}

// The opposite direction to showLevel: the percent is given and the value follows, so 25 percent
// of a full scale of 200 makes the level 50 for an unsigned source. The slider is left alone,
// since it is either the sender or set by the caller.
void CTraceTrgSet::OnSlider(int position) {
    const int percent = percentFromSlider(position, level_.signedSource);
    const int low = levelSliderRange(level_.signedSource).low;
    const ScaledLevel value =
        view_.scope().PercentToValue(level_.records, view_.request(), model_.triggerRow(), level_.index, true,
                                     fullScale(), low, 100, percent);
    model_.setLevel(percent, value.value);
    levelPercentBox->setText(QString::number(percent));
    levelValueBox->setText(QString::fromStdString(value.text));
    unitText->setText(QString::fromStdString(value.unit));
}

void CTraceTrgSet::OnPercentTyped() {
    bool ok = false;
    const int typed = levelPercentBox->text().trimmed().toInt(&ok);
    const LevelSliderRange range = levelSliderRange(level_.signedSource);
    if (!ok || typed < -range.high || typed > range.high) {
        return; // the exchange on leaving the page reports it
    }
    // A typed percent moves the slider, which brings the value along.
    const QSignalBlocker quietBox(levelPercentBox);
    OnSlider(sliderFromPercent(typed, level_.signedSource));
    // OnSlider was called directly, so the value follows even if the slider already stands at this
    // position; the slider is then moved silently to avoid a second pass.
    const QSignalBlocker quiet(levelSlider);
    levelSlider->setValue(sliderFromPercent(typed, level_.signedSource));
}

std::optional<double> CTraceTrgSet::typedLevel() const {
    bool ok = false;
    const QString text = levelValueBox->text().trimmed();
    // Hexadecimal text is read as a 64-bit number, so FFFF gives 65535 and not -1. The decimal
    // form takes a point whatever the system's locale.
    const double value = level_.hex ? static_cast<double>(text.toLongLong(&ok, 16)) : text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

void CTraceTrgSet::OnLevelTyped() {
    if (!initialised_) {
        return;
    }
    const auto typed = typedLevel();
    // A text that is no number yet, such as a lone minus sign, leaves the level as it was until
    // more is typed.
    if (!typed) {
        return;
    }
    const int percent = percentOf(*typed);
    switch (model_.typeLevel(*typed, level_.minimum, level_.maximum, percent)) {
    case LevelEntry::OutOfRange:
        showLevelRangeMessage();
        break;
    case LevelEntry::Taken:
        // Only the percent side is redrawn, because setting the text of the box being typed in
        // would move its cursor. OnLevelFocusLost puts the text in order later.
        showPercent(percent);
        break;
    case LevelEntry::Unchanged:
        break;
    }
}

void CTraceTrgSet::OnLevelFocusLost() {
    if (model_.triggerRow() < 0) {
        return;
    }
    const ScaledLevel shown = view_.scope().ValueToText(level_.records, view_.request(), model_.triggerRow(),
                                                        level_.index, model_.levelValue());
    levelValueBox->setText(QString::fromStdString(shown.text));
    // The level is what the box shows: read again from the rounded text, so that the value stored is
    // the one the user sees.
    if (const auto shownValue = typedLevel()) {
        // The percent is kept and only the value replaced: if the box shows two decimals, a typed
        // 12.346 that appears as 12.35 is also held as 12.35.
        model_.setLevel(model_.levelPercent(), *shownValue);
    }
}

// Returns true when a step was made, and false without an analog trigger row.
bool CTraceTrgSet::OnLevelSpin(int delta) {
    const int row = model_.triggerRow();
    if (row < 0) {
        return false;
    }
    const double step = view_.scope().GetValueStep(level_.records, view_.request(), row, level_.index,
                                                   model_.levelValue(), false);
    // A step can go no higher than the chosen full scale, even where the source itself reaches
    // further.
    const double upper = std::min(level_.maximum, fullScale());
    // A positive delta lowers the level: from 10 with a step of 0.5, delta 1 gives 9.5. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp does not
    // permit: with a minimum of 20 and a full scale of 10 both bounds are 20.
    const double value =
        std::clamp(model_.levelValue() - delta * step, level_.minimum, std::max(upper, level_.minimum));
    const int percent = percentOf(value);
    model_.setLevel(percent, value);
    const ScaledLevel shown =
        view_.scope().ValueToText(level_.records, view_.request(), row, level_.index, value);
    levelValueBox->setText(QString::fromStdString(shown.text));
    showPercent(percent);
    return true;
}

void CTraceTrgSet::OnFullScaleChange() {
    // The items are brought up to date before showLevel, whose percent depends on them. The level
    // value stays the same and only its percent changes.
    fullScaleItems_.selected = fullScaleList->currentIndex();
    showLevel();
}

// The focus loss is acted on but still passed to the base class; returning true here would keep
// the event from the line edit.
bool CTraceTrgSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == levelValueBox && event->type() == QEvent::FocusOut) {
        OnLevelFocusLost();
    }
    return TraceSettingsPage::eventFilter(watched, event);
}

void CTraceTrgSet::showDigitalChannel(int channel) {
    model_.chooseDigitalChannel(channel);
    const TraceSettings& edit = traceContext().editSettings;
    // The channel is read back from the model instead of using the argument; a negative one means
    // there is none to show, and the display stays as it is.
    const int j = model_.currentDigitalChannel();
    if (j < 0) {
        return;
    }
    // For a digital channel bySource holds the bit position, so together with the file number it
    // identifies the entry whose name is wanted.
    const auto name =
        view_.scope().FindDigitalName(view_.GetDigitalCatalog(edit.nTypeIndex[plat::toIndex(j)]),
                                      edit.byFileNo[plat::toIndex(j)], edit.bySource[plat::toIndex(j)]);
    bitName->setText(name ? QString::fromStdString(name->name) : QString());
    digitalRadios[plat::toIndex(j)]->setChecked(true);
    conditionRadios[plat::toIndex(model_.condition(j))]->setChecked(true);
}

void CTraceTrgSet::OnDigitalChannel(int channel) {
    showDigitalChannel(channel);
}

void CTraceTrgSet::OnCondition(int condition) {
    model_.chooseCondition(condition);
    // The colours are taken from bTrigSource, so they are renewed after each choice of a
    // condition.
    colourDigitalRadios();
}

void CTraceTrgSet::colourDigitalRadios() {
    const TraceSettings& edit = traceContext().editSettings;
    for (int j = 0; j < kTraceChannels; ++j) {
        QPalette palette = digitalRadios[plat::toIndex(j)]->palette();
        // bTrigSource has an element for every channel, analog ones included, so the kind is
        // tested as well before a radio turns blue.
        const bool source = edit.bTrigSource[plat::toIndex(j)] == 1 && model_.isDigital(j);
        // The enabled looks only: a disabled radio keeps the style's grey.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            // Black is set explicitly too, because the palette comes from the radio itself and may
            // still hold the blue of an earlier pass.
            palette.setColor(group, QPalette::WindowText, source ? QColor(0, 0, 255) : QColor(0, 0, 0));
            palette.setColor(group, QPalette::ButtonText, source ? QColor(0, 0, 255) : QColor(0, 0, 0));
        }
        digitalRadios[plat::toIndex(j)]->setPalette(palette);
    }
}

void CTraceTrgSet::showLevelRangeMessage() {
    // The limits are quoted from the two boxes, so the message shows the same decimals as the
    // page.
    const std::string minimum = minText->text().toStdString();
    const std::string maximum = maxText->text().toStdString();
    ShowMessageBox(
        plat::fillPlaceholders(platqt::loadString(kIdsTraceLevelOutOfRange), "%s", {minimum, maximum}));
}

bool CTraceTrgSet::OnKillActive() {
    // A level the source cannot reach (kept from a drive of another maximum) would arm a trigger that
    // never fires: the user corrects it before leaving the page.
    if (model_.triggerRow() >= 0 && level_.found && model_.levelOutside(level_.minimum, level_.maximum)) {
        showLevelRangeMessage();
        levelValueBox->setFocus();
        levelValueBox->selectAll();
        return false;
    }
    // The exchange checks the percent box. If it fails, the page stays open and nothing has been
    // stored, as storePage comes only after both checks.
    if (!UpdateData(true)) {
        return false;
    }
    storePage();
    return TraceSettingsPage::OnKillActive();
}

void CTraceTrgSet::DoDataExchange(drovane::DataExchange& dx) {
    // Only an analog trigger has a level; a percent inside the range was taken as it was typed, so this
    // only holds the user to the range, the signed slider's.
    if (model_.triggerRow() < 0) {
        return;
    }
    const LevelSliderRange range = levelSliderRange(true);
    // A local copy receives the number: the exchange serves as a check, and the model keeps the
    // percent that the handlers gave it.
    int percent = model_.levelPercent();
    dx.number(*levelPercentBox, percent, range.low, range.high);
}

void CTraceTrgSet::storePage() {
    model_.storeTrigger();
}
