// CMonitor2View: the view of the drive-monitor window. Its creation opens the sheet with a refresh
// period of one second and fits the frame to it; the frame can neither be maximised nor sized. The view
// paints the menu colour around the sheet, hands the focus to the sheet, and neither saves nor prints.
#pragma once

#include "monitor/sheet/drivemonitorsheet.h"
#include "platform/qt/scrollview.h"

#include <memory>

class CMonitor2View : public platqt::ScrollView {
    Q_OBJECT

public:
    static constexpr int kRefreshPeriod = 1000;

    // pages makes the sheet's pages (the program's by default).
    explicit CMonitor2View(CDriveMonitorPropSheet::PageFactory pages = CDriveMonitorPropSheet::defaultPage);
    ~CMonitor2View() override;

    bool Create() override;
    void OnInitialUpdate() override;
    bool OnCommand(unsigned id) override;
    void OnUpdateCommand(unsigned id, platqt::CommandUi& ui) override;

    [[nodiscard]] CDriveMonitorPropSheet* sheet() const noexcept { return m_pSheet.get(); }

protected:
    void OnDraw(platqt::DeviceContext& dc) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    CDriveMonitorPropSheet::PageFactory pages_;
    std::unique_ptr<CDriveMonitorPropSheet> m_pSheet;
};
