// CMeterPage: the data page of the drive monitor. Twelve values of the drive, each with its title and
// unit: eight fixed items and four the user picks in combo boxes. The user starts and stops the page;
// while it runs, timer 1234 ticks once a period, and each tick's transfer is a job of the sheet's
// worker, so it never runs beside another page's read nor on the interface thread. The timer is armed
// again once the tick's result (and its messages) has been applied, so ticks never pile up. The page
// keeps ticking while another page is shown, and follows the drive the sheet shows at each tick; a tick
// read from a drive no longer shown is not shown.
// User-interface thread only.
#pragma once

#include "monitor/sheet/dminterfacepage.h"
#include "monitor/sheet/meterdata.h"

#include <array>
#include <memory>
#include <QPixmap>
#include <QTimer>

class QComboBox;
class QLabel;
class QPushButton;

class CMeterPage : public CDMInterfacePropertyPage {
    Q_OBJECT

public:
    static constexpr std::uint16_t kTemplateId = 303;
    static constexpr int IDT_METER_REFRESH = 1234;
    static constexpr int kStartStopId = 2339;
    static constexpr int kIndicatorId = 2341;
    static constexpr int kBitmapOn = 10386;
    static constexpr int kBitmapOff = 10384;

    struct SlotIds {
        int title; // 0: the slot's combo box shows the title
        int unit;
        int value;
    };
    static const std::array<SlotIds, 12>& slotIds();
    static constexpr std::array<int, 4> kComboIds{11030, 11034, 11035, 11036};

    explicit CMeterPage(CDriveMonitorPropSheet* owner);
    ~CMeterPage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void SetInverterType(short modelKind) override;
    void clearValues() override;

    void OnStartStop();
    void OnSelChangeItem(int combo, int position);

    [[nodiscard]] bool isRunning() const noexcept { return m_bRunning != 0; }
    [[nodiscard]] bool timerArmed() const { return m_Timer.isActive(); }
    [[nodiscard]] const drovane::CMeterData& data() const noexcept { return m_Data; }
    // The indicator phase shared by every data page of the process, back to its start (tests).
    static void resetIndicatorPhase() noexcept;

private:
    void OnTimer();
    void applyTick(const drovane::CMeterData& read, drovane::MeterReadOutcome outcome, int row,
                   unsigned generation, unsigned layout, unsigned drive);
    // The item table of the model's settings cannot be made: said in a box of the sheet.
    void tellTableFailed();
    void endTick(const QString& status, unsigned generation);
    void fillSlots();
    void showSlot(int slot);
    void setStatus(const QString& text);

    QLabel* m_pIndicator = nullptr;
    std::array<QComboBox*, 4> m_pItemCombos{};
    std::array<QLabel*, 12> m_pTitles{};
    std::array<QLabel*, 12> m_pUnits{};
    std::array<QLabel*, 12> m_pValues{};
    QPushButton* m_pStartStop = nullptr;
    int m_bRunning = 0;
    QPixmap m_OnImage;
    QPixmap m_OffImage;
    std::array<int, 12> m_SlotItems{};
    drovane::CMeterData m_Data;

    QTimer m_Timer;
    unsigned m_nGeneration = 0; // a Start or Stop drops the result of a tick in flight
    unsigned m_nLayout = 0;     // a change of kind drops its values
};
