// CDriveIOMntPage: the I/O-terminal page of the drive monitor. For each input and output terminal of
// the drive's model kind it shows a lamp for the terminal's state bit, its caption, and the function
// assigned to it with its logic ("Open" or "Close"). Every read loads the terminal table afresh for the
// model kind of the drive and reads it on the sheet's worker; the page shows it, or the read's messages
// (a short answer, then Retry/Cancel; Cancel marks the drive absent in the connection file).
#pragma once

#include "monitor/sheet/dminterfacepage.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <QPixmap>

class CColorEdit;
class QLabel;

namespace drovane {
class CIOMonitorData;
} // namespace drovane

class CDriveIOMntPage : public CDMInterfacePropertyPage {
    Q_OBJECT

public:
    static constexpr std::uint16_t kTemplateId = 12288;
    static constexpr int kBitmapSet = 10386;
    static constexpr int kBitmapClear = 10384;
    static constexpr int kBitmapNone = 10430;

    struct RowIds {
        int lamp;
        int caption;
        int name;
        int logic;
    };
    static const std::array<RowIds, 17>& rowIds();

    explicit CDriveIOMntPage(CDriveMonitorPropSheet* owner);
    ~CDriveIOMntPage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    std::shared_ptr<drovane::MonitorRead> ReadData(const drovane::MonitorTarget& target) override;
    int showData(drovane::MonitorRead& read, int result) override;
    int StopRead() override;
    void SetInverterType(short modelKind) override;
    void clearValues() override;

    // Shows the table's rows in the page's controls.
    void ShowValues(const drovane::CIOMonitorData& table);

private:
    struct RowControls {
        QLabel* lamp = nullptr;
        QLabel* caption = nullptr;
        CColorEdit* name = nullptr;
        CColorEdit* logic = nullptr;
    };

    std::array<RowControls, 17> m_Rows{};
    QPixmap m_BitmapSet;
    QPixmap m_BitmapClear;
    QPixmap m_BitmapNone;
    std::atomic<int> m_nModelKind{3};
    std::weak_ptr<drovane::BlockMonitorRead<drovane::CIOMonitorData>> m_pReading;
};
