// CTrialView: the view of the trial-run window. Its creation starts the dialog and fits the frame to
// it; the frame can neither be maximised nor sized. The view paints the menu colour around the dialog,
// hands the focus to it, and neither saves nor prints.
#pragma once

#include "monitor/trial/trialrundlg.h"
#include "platform/qt/scrollview.h"

#include <memory>

class CTrialView : public platqt::ScrollView {
    Q_OBJECT

public:
    CTrialView();
    ~CTrialView() override;

    bool Create() override;
    void OnInitialUpdate() override;
    bool OnCommand(unsigned id) override;
    void OnUpdateCommand(unsigned id, platqt::CommandUi& ui) override;

    [[nodiscard]] CTrialRunDlg* dialog() const noexcept { return m_pDialog.get(); }

protected:
    void OnDraw(platqt::DeviceContext& dc) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::unique_ptr<CTrialRunDlg> m_pDialog;
};
