// CDriveBreakDownMntPage: the alarm page of the drive monitor: the drive's current alarms and their
// count, the alarm-data items of the chosen variant (the data at the latest alarm or one of the three
// before it) and the alarm history. Its buttons reset the alarm, clear the drive's alarm records and
// print the page.
//
// The sheet's worker reads the page once a second while it is active; its first activation posts a read
// of its own to the same worker. Each read works on a copy of the page's table. The reset and the
// initialisation are jobs of the same worker under the reader's lock; from the confirmation to the end
// of the write the page's reads make no transfer, so the sheet keeps its cycle without touching the
// drive.
#pragma once

#include "monitor/sheet/alarmdisplay.h"
#include "monitor/sheet/dmbreakdowndata.h"
#include "monitor/sheet/dminterfacepage.h"

#include <array>
#include <memory>

class CBreakDownPrint;
class CColorEdit;
class CColorStatic;
class QComboBox;
class QLabel;
class QPushButton;

namespace platqt {
class Grid;
} // namespace platqt

class CDriveBreakDownMntPage : public CDMInterfacePropertyPage {
    Q_OBJECT

public:
    static constexpr std::uint16_t kTemplateId = 12290;
    static constexpr int kCountBoxId = 2449;
    static constexpr int kCountLabelId = 2465;
    static constexpr int kCurrentLabelId = 2450;
    static constexpr int kCurrentBoxId = 13400;
    static constexpr int kHistoryLabelId = 2455;
    static constexpr int kHistoryBoxId = 13410;
    static constexpr int kVariantComboId = 11030;
    static constexpr int kGridId = 11029;
    static constexpr int kResetButtonId = 13450;
    static constexpr int kInitButtonId = 13451;
    static constexpr int kPrintButtonId = 13452;

    explicit CDriveBreakDownMntPage(CDriveMonitorPropSheet* owner);
    ~CDriveBreakDownMntPage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    std::shared_ptr<drovane::MonitorRead> ReadData(const drovane::MonitorTarget& target) override;
    int showData(drovane::MonitorRead& read, int result) override;
    int StopRead() override;
    void SetInverterType(short modelKind) override;
    void clearValues() override;

    void FillDisplay();
    void OnAlarmReset();
    void OnAlarmInitialize();
    void OnPrintAlarms();
    // One line of a print section (0 current alarms, 1 data items, 2 history) into buffer, cut to size
    // bytes: 1 when a line was made, 0 at the end of the section.
    int FormatPrintLine(int index, char* buffer, int size, int section) const;

    [[nodiscard]] const drovane::CDMBreakDownData& data() const noexcept { return m_Data; }
    [[nodiscard]] bool isWriting() const noexcept { return m_bWriting; }

private:
    // Confirms with text, then writes value to code as a job of the sheet's worker; checked: a failed
    // write or a refusal bit in the status shows 19402, else the link's result text.
    void writeAlarmCode(std::uint32_t confirmText, const std::string& code, std::uint16_t value, bool checked,
                        int button);
    void endWrite(int button);
    // The page's controls and their layout, made with the page so that its template fits them.
    void makeWidgets();
    void fillGridTitles();
    [[nodiscard]] std::string controlText(int id) const;

    drovane::CDMBreakDownData m_Data;
    std::unique_ptr<CBreakDownPrint> m_pPrint;
    int m_nPrintItemCount = 0;
    int m_bFirstActivation = 0;
    drovane::AlarmRange m_CurrentRange;
    drovane::AlarmRange m_HistoryRange;
    char m_szSection[3][128]{};

    CColorEdit* m_pCountBox = nullptr;
    std::array<CColorStatic*, drovane::CDMBreakDownData::kCurrentAlarms> m_pCurrentBoxes{};
    std::array<QLabel*, drovane::CDMBreakDownData::kCurrentAlarms> m_pCurrentLabels{};
    std::array<CColorStatic*, drovane::CDMBreakDownData::kHistoryEntries> m_pHistoryBoxes{};
    std::array<QLabel*, drovane::CDMBreakDownData::kHistoryEntries> m_pHistoryLabels{};
    QComboBox* m_pVariant = nullptr;
    platqt::Grid* m_pGrid = nullptr;
    QPushButton* m_pPrintButton = nullptr;
    int m_nVariantRead = -1; // the variant of the last read
    bool m_bWriting = false;
    int m_nLastResult = drovane::kMonitorNotProbed;
    std::weak_ptr<drovane::BlockMonitorRead<drovane::CDMBreakDownData>> m_pReading;
};
