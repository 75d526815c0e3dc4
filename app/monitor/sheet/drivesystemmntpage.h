// CDriveSystemMntPage: the system-information page of the drive monitor: versions, option cards, the
// model code, counters and temperatures of the drive. The sheet's worker reads it once a second while
// it is active; its first activation posts a read of its own to the same worker. Each read works on a
// copy of the page's item table; the page takes the values back when it shows them. The values shown
// go with a change of drive and with a drive that does not answer.
#pragma once

#include "monitor/sheet/dminterfacepage.h"
#include "monitor/sheet/systemmonitordata.h"

#include <array>
#include <memory>

class QLabel;

class CDriveSystemMntPage : public CDMInterfacePropertyPage {
    Q_OBJECT

public:
    static constexpr std::uint16_t kTemplateId = 12289;
    static constexpr int kFanLabelId = 2442;

    struct ItemIds {
        drovane::SystemItem item;
        int label;
        int value;
    };
    static const std::array<ItemIds, 16>& itemIds();

    explicit CDriveSystemMntPage(CDriveMonitorPropSheet* owner);
    ~CDriveSystemMntPage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    std::shared_ptr<drovane::MonitorRead> ReadData(const drovane::MonitorTarget& target) override;
    int showData(drovane::MonitorRead& read, int result) override;
    int StopRead() override;
    void SetInverterType(short modelKind) override;
    void clearValues() override;

    void ShowValues();
    [[nodiscard]] const drovane::CDSystemMonitorData& data() const noexcept { return m_Data; }

private:
    void loadSettings();

    drovane::CDSystemMonitorData m_Data;
    int m_bFirstActivation = 0;
    std::array<QLabel*, 16> m_pLabels{};
    std::array<QLabel*, 16> m_pValues{};
    std::weak_ptr<drovane::BlockMonitorRead<drovane::CDSystemMonitorData>> m_pReading;
};
