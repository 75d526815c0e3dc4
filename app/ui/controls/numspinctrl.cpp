/*
 * Steps a number that lives as text in the buddy edit. A step reads the text, moves and clamps the
 * value with spinStep and writes it back, while SetPos and SetRangeAndDelta also place the arrows
 * through spinPlace. No copy of the value is kept, so whatever the user types is what the next
 * step starts from.
 */
#include "ui/controls/numspinctrl.h"

#include "platform/text.h"

#include <QLineEdit>

namespace drovane {

CNumSpinCtrl::CNumSpinCtrl(QWidget* parent) : platqt::UpDown(parent) {
    // The position is ignored because the value comes from the buddy's text; the integer position
    // is too coarse to recover it.
    setDeltaHandler([this](int /*pos*/, int count) { return OnDeltapos(count); });
    InitSpinCtrl();
}

void CNumSpinCtrl::InitSpinCtrl() {
    SetRangeAndDelta(m_range.minimum, m_range.maximum, m_range.delta);
}

void CNumSpinCtrl::SetRangeAndDelta(double minimum, double maximum, double delta) {
    m_range.minimum = minimum;
    m_range.maximum = maximum;
    m_range.delta = delta;
    const auto positions = spinPositionRange(minimum, maximum, delta);
    // With delta 0 the new limits and delta are already stored, but the old position range and the
    // arrows stay.
    if (!positions) {
        return;
    }
    // Must be stored before SetIntPos, which scales the value by it.
    m_range.positionRange = *positions;
    setRange(0, *positions);
    SetIntPos(GetPos());
}

void CNumSpinCtrl::GetRangeAndDelta(double& minimum, double& maximum, double& delta) const noexcept {
    minimum = m_range.minimum;
    maximum = m_range.maximum;
    delta = m_range.delta;
}

std::optional<double> CNumSpinCtrl::buddyValue() const {
    const auto* edit = qobject_cast<const QLineEdit*>(buddy());
    if (edit == nullptr) {
        return std::nullopt;
    }
    return plat::parseDouble(edit->text().toStdString());
}

double CNumSpinCtrl::GetPos() const {
    return buddyValue().value_or(0.0);
}

void CNumSpinCtrl::SetPos(double value) {
    // The text takes the value unclamped and only the arrows stop at the end: in 0..100,
    // SetPos(150) writes 150 and puts the arrows at the top position.
    SetValueForBuddy(value);
    SetIntPos(value);
}

void CNumSpinCtrl::SetIntPos(double value) {
    if (const auto place = spinPlace(m_range, value)) {
        setPos(*place);
    }
}

bool CNumSpinCtrl::OnDeltapos(int count) {
    // Uses buddyValue rather than GetPos, whose 0 for unreadable text would be stepped and would
    // overwrite what the user typed.
    const auto value = buddyValue();
    if (!value) {
        return true;
    }
    SetValueForBuddy(spinStep(m_range, *value, count));
    return false;
}

void CNumSpinCtrl::SetValueForBuddy(double value) {
    auto* edit = qobject_cast<QLineEdit*>(buddy());
    if (edit == nullptr) {
        return;
    }
    std::optional<std::string> text;
    if (!m_strFormat.empty()) {
        text = spinFormatExplicit(m_strFormat, value);
    }
    // A format that spinFormatExplicit refuses leaves text empty, so the buddy falls back to the
    // decimals setting.
    edit->setText(QString::fromStdString(text.value_or(FormatValue(value))));
}

std::string CNumSpinCtrl::FormatValue(double value) const {
    return spinFormatValue(value, m_nDecimals, m_bTrimTrailingZeros);
}

} // namespace drovane
