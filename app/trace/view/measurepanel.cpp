/*
 * Builds the measure panel's grid of controls and turns a cursor choice into plot state, a scroll
 * position and read-out texts. A choice sets axis and selection, UpdateCursorMode then empties the
 * boxes and enables the matching plot cursors, and OnJump, which reads axis, moves the scroll
 * position and has the view refresh the read-outs. Values come back through the setters, which
 * keep the last text given to each box. While the panel's page is hidden only that stored text
 * changes, and showEvent brings the boxes up to date.
 */
#include "trace/view/measurepanel.h"

#include "ids/resourceids.h"
#include "platform/qt/cachedpanelstyle.h"
#include "platform/qt/controlid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/scope/scopecommon.h"
#include "trace/scope/tracetables.h"
#include "trace/view/rtmview.h"
#include "trace/view/tracepanelrules.h"
#include "ui/controls/colorstatic.h"
#include "ui/controls/latchbutton.h"
#include "ui/controls/unittext.h"

#include <algorithm>
#include <cmath>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace drovane;

namespace {

// Per channel 1..8: name, unit, value at A, at B, B - A, line sample.
constexpr std::array<std::uint16_t, 8> kNames = {13166, 13167, 13168, 13172, 13174, 13176, 13178, 13180};
constexpr std::array<std::uint16_t, 8> kUnits = {13169, 13170, 13171, 13173, 13175, 13177, 13179, 13181};
// The outer index is the column (0 A, 1 B, 2 difference) and the inner one the channel, the same
// order as values_ and shownValues_.
constexpr std::array<std::array<std::uint16_t, 8>, 3> kValues = {{
    {13121, 13122, 13123, 13124, 13125, 13126, 13127, 13128},
    {2774, 2775, 2776, 2777, 2778, 2779, 2780, 2781},
    {2782, 2783, 2784, 2785, 2786, 2787, 2788, 2789},
}};
// First ids of runs to which the constructor adds an index. They abut: choices 2790..2795, jumps
// 2796..2798, times 2799..2801, samples from 2802, so a longer run of choices, jumps or times
// would collide with the next.
constexpr std::uint16_t kLineSample1 = 2802;
constexpr std::uint16_t kChoice1 = 2790;
constexpr std::uint16_t kJump1 = 2796;
constexpr std::uint16_t kTime1 = 2799;
constexpr int kAnalogUnits = 4;
constexpr int kSampleWidth = 20;
constexpr int kValueWidth = 48;

// The parent must be the panel itself, because onHiddenPage judges visibility by the box's direct
// parent.
QLineEdit* readout(QWidget* parent, int id) {
    auto* box = platqt::withControlId(new QLineEdit(parent), id);
    box->setReadOnly(true);
    box->setFixedWidth(kValueWidth);
    useReadoutFont(*box);
    platqt::useCachedPanel(*box);
    return box;
}

// Whether the box lies on the panel while a shown window does not show the panel (the Graph tab up): no one
// sees its text until the panel is shown, which writes it then (showEvent).
bool onHiddenPage(const QLineEdit& box) {
    const QWidget* const panel = box.parentWidget();
    // The panel is also invisible while its whole window is; the last term is then false and the
    // text is written at once.
    return panel != nullptr && !panel->isVisible() && panel->window()->isVisible();
}

// A box's text, written only when it differs from the text it was last given (shown): a new text is laid
// out again, and comparing the plain text spares the conversion of every unchanged one.
void setText(QLineEdit& box, std::string& shown, std::string_view text) {
    if (shown != text) {
        // Stored even when the write is held back, so shown can run ahead of the box. A repeat of
        // the same text is then skipped, and only catchUp delivers it.
        shown = text;
        if (!onHiddenPage(box)) {
            box.setText(platqt::toQString(text));
        }
    }
}

// The text a box was given while its page was hidden.
void catchUp(QLineEdit& box, const std::string& shown) {
    const QString text = platqt::toQString(shown);
    if (box.text() != text) {
        box.setText(text);
    }
}

bool validChannel(int channel) {
    return channel >= 0 && channel < kTraceChannels;
}

} // namespace

void useReadoutFont(QLineEdit& box) {
    // Only the strategy is set: face and size still follow the window's font.
    QFont font;
    font.setStyleStrategy(QFont::PreferNoShaping);
    box.setFont(font);
}

// Grid rows: 0 and 1 choices, 2 jumps, 3 headings, 4 times, 5..12 channels. Channel columns: 0
// sample, 1 name, 2 unit, 3..5 values.
CRtmMeasure::CRtmMeasure(CRtmView& view, QWidget* parent) : QWidget(parent), view_(view) {
    platqt::setControlId(this, kIddTraceMeasurePanel);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setVerticalSpacing(1);
    layout->setHorizontalSpacing(3);
    for (int i = 0; i < 6; ++i) {
        auto* choice = platqt::withControlId(
            new QRadioButton(platqt::dialogText(kIddTraceMeasurePanel, kChoice1 + i), this), kChoice1 + i);
        // Qt refuses to uncheck the checked button of an exclusive group, while UpdateCursorMode
        // sets all six states one by one. It also checks a button again that a second click has
        // switched off.
        choice->setAutoExclusive(false);
        choiceButtons[static_cast<std::size_t>(i)] = choice;
        // Three choices to a row, each two columns wide: choice 4 goes to row 1, column 2.
        layout->addWidget(choice, i / 3, (i % 3) * 2, 1, 2);
        // clicked comes from the user and not from setChecked, so UpdateCursorMode can set the
        // buttons without entering this handler again.
        connect(choice, &QRadioButton::clicked, this, [this, i] { OnCursorChoice(i); });
    }
    for (int j = 0; j < 3; ++j) {
        auto* jump = platqt::withControlId(
            new LatchButton(platqt::dialogText(kIddTraceMeasurePanel, kJump1 + j), this), kJump1 + j);
        jumpButtons[static_cast<std::size_t>(j)] = jump;
        layout->addWidget(jump, 2, j * 2, 1, 2);
        connect(jump, &LatchButton::clicked, this, [this, j] { OnJump(j); });
    }
    // Headings over the columns, then the cursors' times in the value columns.
    const std::array<std::uint16_t, 5> headings = {kIdcMeasureHeadName, kIdcMeasureHeadUnit, kIdcMeasureHeadA,
                                                   kIdcMeasureHeadB, kIdcMeasureHeadDiff};
    for (std::size_t h = 0; h < headings.size(); ++h) {
        layout->addWidget(
            platqt::withControlId(new QLabel(platqt::dialogText(kIddTraceMeasurePanel, headings[h]), this),
                                  headings[h]),
            3, static_cast<int>(h) + 1);
    }
    layout->addWidget(platqt::withControlId(
                          new QLabel(platqt::dialogText(kIddTraceMeasurePanel, kIdcMeasureTimeLabel), this),
                          kIdcMeasureTimeLabel),
                      4, 0, 1, 3);
    for (int t = 0; t < 3; ++t) {
        times_[static_cast<std::size_t>(t)] = readout(this, kTime1 + t);
        layout->addWidget(times_[static_cast<std::size_t>(t)], 4, 3 + t);
    }
    for (std::size_t c = 0; c < 8; ++c) {
        const int row = 5 + static_cast<int>(c);
        auto* sample = platqt::withControlId(new CColorStatic(), kLineSample1 + static_cast<int>(c));
        sample->setParent(this);
        sample->SetLineMode(1);
        sample->setFixedWidth(kSampleWidth);
        lineSamples[c] = sample;
        names_[c] = platqt::withControlId(new QLabel(this), kNames[c]);
        names_[c]->setMinimumWidth(0);
        // With the width ignored, a long name cannot widen the panel; the label gets what the
        // stretched column has left.
        names_[c]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
        // A long source name takes a second line rather than losing its end.
        names_[c]->setWordWrap(true);
        units_[c] = platqt::withControlId(new QLabel(this), kUnits[c]);
        layout->addWidget(sample, row, 0);
        layout->addWidget(names_[c], row, 1);
        layout->addWidget(units_[c], row, 2);
        for (std::size_t col = 0; col < 3; ++col) {
            values_[col][c] = readout(this, kValues[col][c]);
            layout->addWidget(values_[col][c], row, 3 + static_cast<int>(col));
        }
    }
    // The names take what the read-outs leave.
    layout->setColumnStretch(1, 1);
}

// Names and units stay as they are.
void CRtmMeasure::ClearReadouts() {
    for (std::size_t column = 0; column < values_.size(); ++column) {
        for (std::size_t row = 0; row < values_[column].size(); ++row) {
            setText(*values_[column][row], shownValues_[column][row], {});
        }
    }
    for (std::size_t column = 0; column < times_.size(); ++column) {
        setText(*times_[column], shownTimes_[column], {});
    }
}

void CRtmMeasure::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // No record is kept of which boxes were held back, so all are compared.
    for (std::size_t column = 0; column < values_.size(); ++column) {
        for (std::size_t row = 0; row < values_[column].size(); ++row) {
            catchUp(*values_[column][row], shownValues_[column][row]);
        }
    }
    for (std::size_t column = 0; column < times_.size(); ++column) {
        catchUp(*times_[column], shownTimes_[column]);
    }
}

void CRtmMeasure::SetLegend(int index, std::string_view text, int unit) {
    if (!validChannel(index)) {
        return;
    }
    names_[static_cast<std::size_t>(index)]->setText(platqt::toQString(text));
    // For channels 4..7 the unit passed here is ignored; their label changes only with a value.
    if (index < kAnalogUnits) {
        setUnit(index, unit);
    }
}

// Does not check channel, so callers must have done so. Units -1 and 0 both become code 0, which
// is also the starting code of the empty labels: a first call with -1 changes nothing, while 5
// followed by -1 sets the label anew.
void CRtmMeasure::setUnit(int channel, int unit) {
    // Only a new unit is looked up in the language library.
    const int code = std::max(unit, 0);
    auto& shownCode = unitCodes_[static_cast<std::size_t>(channel)];
    if (code != shownCode) {
        shownCode = code;
        units_[static_cast<std::size_t>(channel)]->setText(QString::fromStdString(unitText(code)));
    }
}

// column is not checked; the three callers pass 0, 1 and 2.
void CRtmMeasure::setValue(int column, int channel, std::string_view text, int unit) {
    if (!validChannel(channel)) {
        return;
    }
    const auto col = static_cast<std::size_t>(column);
    const auto row = static_cast<std::size_t>(channel);
    setText(*values_[col][row], shownValues_[col][row], text);
    // The row has one unit label for its three columns, so the last unit given stands, even when
    // only one column is being cleared.
    setUnit(channel, unit);
}

void CRtmMeasure::SetRow(int channel, const std::array<std::string, 3>& texts, int unit) {
    if (!validChannel(channel)) {
        return;
    }
    const auto row = static_cast<std::size_t>(channel);
    for (std::size_t column = 0; column < texts.size(); ++column) {
        setText(*values_[column][row], shownValues_[column][row], texts[column]);
    }
    setUnit(channel, unit);
}

void CRtmMeasure::SetValueA(int channel, std::string_view text, int unit) {
    setValue(0, channel, text, unit);
}

void CRtmMeasure::SetValueB(int channel, std::string_view text, int unit) {
    setValue(1, channel, text, unit);
}

void CRtmMeasure::SetValueDiff(int channel, std::string_view text, int unit) {
    setValue(2, channel, text, unit);
}

void CRtmMeasure::SetTime(int column, std::string_view text) {
    if (column >= 0 && column < 3) {
        const auto col = static_cast<std::size_t>(column);
        setText(*times_[col], shownTimes_[col], text);
    }
}

void CRtmMeasure::ApplyLineStyles() {
    for (int n = 0; n < kTraceChannels; ++n) {
        CScopeCommon::ApplyLineStyle(*lineSamples[static_cast<std::size_t>(n)], view_.lineStyles(), n);
    }
}

// Expects axis and selection to be set. It moves no cursor and no scroll bar, so callers follow it
// with OnJump.
void CRtmMeasure::UpdateCursorMode() {
    ClearReadouts();
    const CursorMode mode = cursorMode(axis, selection);
    for (int i = 0; i < 6; ++i) {
        choiceButtons[static_cast<std::size_t>(i)]->setChecked(i == mode.choice);
    }
    for (std::size_t j = 0; j < 3; ++j) {
        jumpButtons[j]->setPressed(static_cast<int>(j) == mode.jump);
        jumpButtons[j]->setEnabled(mode.jumps[j]);
    }
    CWavomat& plot = view_.plot();
    // The enables are in the order time A, time B, level A, level B.
    plot.SetCursolEnable(mode.enables[0]);
    plot.SetCursolEnableB(mode.enables[1]);
    plot.SetYkCursolEnable(mode.enables[2]);
    plot.SetYkCursolEnableB(mode.enables[3]);
}

void CRtmMeasure::OnCursorChoice(int choice) {
    const int c = std::clamp(choice, 0, 5);
    // Choice 4, for example, gives the level axis and selection 1, cursor B.
    axis = c < 3 ? kTimeAxis : kLevelAxis;
    selection = c % 3;
    UpdateCursorMode();
    // Selection and jump share the numbering A, B, both, so the selection serves as the jump.
    OnJump(selection);
}

void CRtmMeasure::OnJump(int jump) {
    lastJump = std::clamp(jump, kCursorA, kCursorBoth);
    for (std::size_t j = 0; j < jumpButtons.size(); ++j) {
        jumpButtons[j]->setPressed(static_cast<int>(j) == lastJump);
    }
    CWavomat& plot = view_.plot();
    int position = 0;
    if (axis == kTimeAxis) {
        const int period = traceContext().shownSamplePeriodMs();
        const std::int32_t a = plot.GetCursolXdat();
        const std::int32_t b = plot.GetCursolXdatB();
        // For both cursors the jump goes to the lower one.
        const std::int32_t at = lastJump == kCursorA ? a : lastJump == kCursorB ? b : std::min(a, b);
        // Whole sample periods, remainder dropped: 1250 at a period of 100 gives 12. A period of 0
        // gives position 0 instead of a division by zero.
        position = period > 0 ? at / period : 0;
        view_.SetCursorScrollPos(position);
    } else {
        const float a = plot.GetYkCursolYDat();
        const float b = plot.GetYkCursolYDatB();
        const float at = lastJump == kCursorA ? a : lastJump == kCursorB ? b : std::min(a, b);
        // Converting NaN or infinity to int is undefined, so these give 0. Fractions are cut
        // toward zero: -3.7 becomes -3.
        position = std::isfinite(at) ? static_cast<int>(std::trunc(at)) : 0;
        view_.SetLevelScrollPos(position);
    }
    plot.FuncGrpDraw(1);
    // position counts sample periods on the time axis and whole level units on the level axis.
    view_.UpdateCursorReadouts(position, 1);
}

void CRtmMeasure::ResetCursors() {
    CWavomat& plot = view_.plot();
    // The cursors are zeroed before OnJump, which reads them back to find its position.
    plot.SetCursolXdat(0);
    plot.SetCursolXdatB(0);
    plot.SetYkCursolYDat(0.0F);
    plot.SetYkCursolYDatB(0.0F);
    // Both are set here because OnJump moves only the scroll position of the current axis.
    view_.SetCursorScrollPos(0);
    view_.SetLevelScrollPos(0);
    axis = kTimeAxis;
    selection = kCursorA;
    UpdateCursorMode();
    OnJump(kCursorA);
}
