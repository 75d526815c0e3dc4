// CRtmOthers: the options page of the trace settings sheet: the sampling period and trigger position of a
// triggered capture, the trigger option, what a saved trace holds and the grid line styles. The page
// writes the edit copy and the trigger block on OK only; the grid line styles are edited on a copy that
// the sheet's OK hands to the view and its Cancel drops. User-interface thread only.
#pragma once

#include "trace/scope/scopetypes.h"
#include "trace/settings/rtmothersmodel.h"
#include "trace/settings/tracesettingspage.h"

#include <cstdint>
#include <string>

class CRtmView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;

class CRtmOthers : public TraceSettingsPage {
public:
    explicit CRtmOthers(CRtmView& view);
    ~CRtmOthers() override;

    bool OnInitDialog() override;
    bool OnKillActive() override;

    void OnPositionChanged();
    void OnPositionFocusLost();
    void OnSliderMoved(int value);
    void OnGridLineStyle();

    // The line styles of the horizontal and the vertical grid as the page holds them.
    [[nodiscard]] const drovane::TraceLineStyle& gridStyle(bool horizontal) const noexcept {
        return horizontal ? gridStyles_[0] : gridStyles_[1];
    }

    QRadioButton* optionOffButton = nullptr;
    QRadioButton* optionOnButton = nullptr;
    QLineEdit* positionBox = nullptr;
    QLabel* maxPositionText = nullptr;
    QCheckBox* gridChoice = nullptr;
    QComboBox* periodList = nullptr;
    QSlider* positionSlider = nullptr;
    QRadioButton* saveWholeButton = nullptr;
    QRadioButton* saveWindowButton = nullptr;
    QPushButton* gridButton = nullptr;
    std::uint32_t position = 0;
    std::string maxPositionString = "499";
    int maxPosition = 0;

protected:
    void DoDataExchange(drovane::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillPage() override;
    void storePage() override;
    void build();
    void enableTriggerGroup(bool enable);

    drovane::TraceOptionsState state_;
    std::array<drovane::TraceLineStyle, 2> gridStyles_{};
    QWidget* triggerStatic_ = nullptr;
    QWidget* triggerGroup_ = nullptr;
};
