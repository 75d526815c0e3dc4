// CUieAutoTuning: the motor auto-tuning page of the parameter window. The user picks a motor and a
// tuning mode and presses Start; the page checks the drive (series, y99), writes the tuning command,
// polls the drive's status on a timer under the progress dialog, and when the drive reports the tuning
// done reads the result codes, shows them beside their values before, and copies every changed value
// into the parameter document. Which codes take part, and their names and texts, come from the model
// settings file. User-interface thread only; the progress dialog's worker only waits on a shared flag.
#pragma once

#include "params/autotuning/autotuninglink.h"
#include "params/document/prmviewpages.h"
#include "ui/sheets/scalablepage.h"
#include "ui/sheets/sheetpages.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <QTimer>
#include <string>
#include <vector>

class CPrmEditDoc;
class CUieSheetView;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;

namespace platqt {
class Grid;
}

namespace drovane {

// What the page asks of the view that owns it.
struct AutoTuningHost {
    std::function<int()> station;           // the station of the sheet's selected connection row
    std::function<CPrmEditDoc*()> document; // the parameter document
};
// The host of a sheet view whose document is a parameter document.
[[nodiscard]] AutoTuningHost autoTuningHostOf(CUieSheetView& view);

} // namespace drovane

class CUieAutoTuning : public CUieScalablePage, public drovane::PrmTuningPage {
    Q_OBJECT

public:
    static constexpr int IDT_TUNING_POLL = 3;

    CUieAutoTuning(int pageIndex, std::uint32_t captionId, drovane::AutoTuningHost host);
    CUieAutoTuning(const CUieAutoTuning&) = delete;
    CUieAutoTuning& operator=(const CUieAutoTuning&) = delete;
    // A tuning that has not ended is stopped: 0 goes to the tuning command.
    ~CUieAutoTuning() override;

    // The pages of a view of inverter type invType: none for types 0 and 6, the second for type 4.
    [[nodiscard]] static std::vector<std::unique_ptr<CUieAutoTuning>>
    MakePages(int invType, const drovane::AutoTuningHost& host);

    [[nodiscard]] int GetTuningState() const override { return m_nTuningState; }
    [[nodiscard]] bool IsPolling() const override { return m_pBusy->load(); }
    void OnConnectionChanged() override;
    void EnableControls(bool enable) override;
    [[nodiscard]] bool IsLoaded() const noexcept override { return m_bLoaded; }
    void ShowDocumentValues() override;
    // The progress dialog's status line of a state (0..32), empty for any other value.
    [[nodiscard]] std::string GetStatusText(int code) const;
    // The status label's text of a state the drive reported; every state has one.
    [[nodiscard]] std::string statusLabelText(int state) const;
    void StopTuning();
    // One poll of the drive's status; 1 when the tuning ended, else 0.
    int PollStatus();

    bool OnInitDialog() override;
    void OnStartTuning();
    void OnStopTuning() { StopTuning(); }
    void OnWriteFrequency();
    void OnSelchangeMode();
    void OnSelchangeMotor();
    void OnShowWindow(bool show);

    // The progress dialog's value of the tuning (100 done, -1 ended, else the state or 999).
    [[nodiscard]] int TuningProgress() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeControls();
    [[nodiscard]] CPrmEditDoc* document() const;
    bool CheckDrive(bool readAll, bool tell);
    void LoadSettings();
    void LoadMotorSettings();
    void ResolveCodes();
    void fillCombos();
    void InitGrid();
    void sizeColumns();
    void FillNameColumn();
    void saveValuesBefore();
    void ShowValueColumn(bool after);
    void ShowLearningItems();
    void clearAfterColumn();
    void refreshFromDrive();
    // The result names and the learning items' names and units, without values.
    void showNamesWithoutValues();
    // Reads the codes asked for into the monitor block; 0 on success.
    short readCodes(bool learning, bool frequency, bool status, bool results);
    [[nodiscard]] std::optional<std::uint16_t> wordAt(const std::optional<std::size_t>& slot) const;
    [[nodiscard]] drovane::TuningValue format(const drovane::TuningCode& code, std::uint16_t word) const;
    void setButtons(bool polling);
    void endPolling();
    void showMessage(std::uint32_t id) const;
    [[nodiscard]] drovane::TuningRunOption runOption() const;

    int m_nPageIndex;
    drovane::AutoTuningHost m_host;
    int m_nStation = 0;
    int m_nTuningState = 0;
    // Set from Start until polling ends; the progress dialog's worker waits on it.
    std::shared_ptr<std::atomic<bool>> m_pBusy = std::make_shared<std::atomic<bool>>(false);
    drovane::TuningOutcome m_outcome = drovane::TuningOutcome::Idle;
    bool m_bFirstShow = false;
    bool m_bLoaded = false;
    int m_nSettingsKind = 3;
    int m_nDocumentKind = 0;
    int m_nSelectedMotor = 0;
    drovane::TuningSettings m_settings;
    drovane::TuningMotor m_motor;
    drovane::TuningMonitor m_monitor;
    std::vector<std::optional<std::size_t>> m_resultSlots;
    std::vector<std::optional<std::size_t>> m_learningSlots;
    std::optional<std::size_t> m_freqSlot;
    std::optional<std::size_t> m_statusSlot;
    std::vector<std::uint16_t> m_valuesBefore;
    int m_nGridRows = 0;
    QTimer m_pollTimer;

    QComboBox* m_motorCombo = nullptr;
    QComboBox* m_modeCombo = nullptr;
    std::array<QRadioButton*, 3> m_radios{};
    QLineEdit* m_freqEdit = nullptr;
    std::array<QLineEdit*, 4> m_itemEdits{};
    std::array<QLabel*, 4> m_itemNames{};
    std::array<QLabel*, 4> m_itemUnits{};
    QLabel* m_modeCaption = nullptr;
    QLabel* m_paramCaption = nullptr;
    QLabel* m_status = nullptr;
    platqt::Grid* m_grid = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_write = nullptr;
};
