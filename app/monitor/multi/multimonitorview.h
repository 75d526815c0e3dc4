// CMultiMonitorView: the view of the multi-drive monitor. Its creation starts the monitor window and fits
// the frame to it; the frame can neither be maximised nor sized. The view paints the menu colour around
// the window, hands the focus to it, and neither saves nor prints.
#pragma once

#include "platform/qt/scrollview.h"

#include <memory>

class CMultiMonitorDlg;

class CMultiMonitorView : public platqt::ScrollView {
    Q_OBJECT

public:
    static constexpr int kRefreshPeriod = 1000;

    explicit CMultiMonitorView(int period = kRefreshPeriod);
    ~CMultiMonitorView() override;

    bool Create() override;
    void OnInitialUpdate() override;
    bool OnCommand(unsigned id) override;
    void OnUpdateCommand(unsigned id, platqt::CommandUi& ui) override;

    [[nodiscard]] CMultiMonitorDlg* dialog() const noexcept { return m_pDlg.get(); }

protected:
    void OnDraw(platqt::DeviceContext& dc) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int period_;
    std::unique_ptr<CMultiMonitorDlg> m_pDlg;
};
