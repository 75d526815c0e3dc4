// CNumSpinCtrl: an up-down control that steps a floating-point value held as text in its buddy edit; the
// control's integer position only mirrors where the value lies in its range. The rules are in
// numspinrules.h. A buddy text that is not a number is left alone by a step.
#pragma once

#include "platform/qt/updown.h"
#include "ui/controls/numspinrules.h"

#include <optional>
#include <string>

namespace drovane {

class CNumSpinCtrl : public platqt::UpDown {
    Q_OBJECT
public:
    explicit CNumSpinCtrl(QWidget* parent = nullptr);

    void SetRangeAndDelta(double minimum, double maximum, double delta);
    void GetRangeAndDelta(double& minimum, double& maximum, double& delta) const noexcept;
    void SetDecimals(int decimals) noexcept { m_nDecimals = decimals; }
    [[nodiscard]] int GetDecimals() const noexcept { return m_nDecimals; }
    // An explicit printf format for the buddy text; null empties it.
    void SetFormatString(const char* format) { m_strFormat = format != nullptr ? format : ""; }
    // The buddy's value; 0 without a buddy or when its text is not a number.
    [[nodiscard]] double GetPos() const;
    void SetPos(double value);
    // Moves the arrows to the place of value, leaving the buddy's text alone.
    void SetIntPos(double value);

    [[nodiscard]] std::string FormatValue(double value) const;

protected:
    void InitSpinCtrl();
    // Refuses the step (true) when there is no number to step.
    bool OnDeltapos(int count);
    void SetValueForBuddy(double value);

private:
    [[nodiscard]] std::optional<double> buddyValue() const;

    SpinRange m_range;
    int m_nDecimals = -1;
    std::string m_strFormat;
    bool m_bTrimTrailingZeros = true;
};

} // namespace drovane
