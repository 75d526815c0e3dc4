// CTraceTrgSet: the trigger page of the trace settings sheet: no trigger, a level crossing on one analog
// channel, or conditions on digital channels. A real-time trace offers no trigger. The choices and the
// store are TraceTrgSetModel's; the page shows them and scales the level between percent and value with
// the source's catalogue record. User-interface thread only.
#pragma once

#include "trace/scope/scopetypes.h"
#include "trace/scope/tracesourcecatalog.h"
#include "trace/settings/tracesettingspage.h"
#include "trace/settings/tracetrgsetmodel.h"

#include <array>
#include <optional>
#include <string>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QWidget;
namespace platqt {
class UpDown;
}

class CTraceTrgSet : public TraceSettingsPage {
public:
    explicit CTraceTrgSet(CRtmView& view);
    ~CTraceTrgSet() override;

    bool OnInitDialog() override;
    bool OnKillActive() override;

    void OnNoTrigger();
    void OnAnalogRow(int row);
    void OnEdge(int edge);
    void OnSlider(int position);
    void OnPercentTyped();
    void OnLevelTyped();
    void OnLevelFocusLost();
    // The spin's step: false refuses it.
    bool OnLevelSpin(int delta);
    void OnFullScaleChange();
    void OnDigitalChannel(int channel);
    void OnCondition(int condition);

    [[nodiscard]] drovane::TraceTrgSetModel& model() noexcept { return model_; }
    // The text the page shows for no trigger in the language in use.
    [[nodiscard]] static std::string noTriggerText();

    QRadioButton* noTriggerRadio = nullptr;
    std::array<QRadioButton*, 4> analogRadios{};
    QLabel* sourceName = nullptr;
    std::array<QRadioButton*, 2> edgeRadios{};
    QLineEdit* minText = nullptr;
    QLineEdit* maxText = nullptr;
    QLabel* unitText = nullptr;
    platqt::UpDown* levelSpin = nullptr;
    QComboBox* fullScaleList = nullptr;
    QLineEdit* levelValueBox = nullptr;
    QLineEdit* levelPercentBox = nullptr;
    QSlider* levelSlider = nullptr;
    std::array<QRadioButton*, 8> digitalRadios{};
    QLabel* bitName = nullptr;
    std::array<QRadioButton*, 5> conditionRadios{};

protected:
    void fillPage() override;
    // The counts and sources come from the source page: a composition changed there shows here at once.
    [[nodiscard]] bool fillsAtEveryActivation() const override { return true; }
    void storePage() override;
    // The percent box against its range (-100..100); a percent outside it keeps the user on the page.
    void DoDataExchange(drovane::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LevelSource {
        const drovane::AnalogSourceRecords* records = nullptr;
        int index = -1;
        bool found = false; // the catalogue has the source: the range below is its
        bool signedSource = false;
        int decimals = 0; // of the source's conversion
        double minimum = 0;
        double maximum = 0;
        bool hex = false;
    };
    void build();
    void loadAnalogRow(int row);
    void showLevel();
    void showPercent(int percent);
    // Message 14211 with the source's range as the page shows it.
    void showLevelRangeMessage();
    void enableLevelGroup(bool enable);
    void showDigitalChannel(int channel);
    void colourDigitalRadios();
    [[nodiscard]] double fullScale() const;
    [[nodiscard]] int percentOf(double value) const;
    [[nodiscard]] std::optional<double> typedLevel() const;

    drovane::TraceTrgSetModel model_;
    LevelSource level_;
    drovane::ComboItems fullScaleItems_;
    QWidget* levelGroup_ = nullptr;
    QWidget* digitalGroup_ = nullptr;
    bool initialised_ = false;
};
