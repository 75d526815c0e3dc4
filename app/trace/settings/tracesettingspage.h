// TraceSettingsPage: what the four pages of the trace settings sheet share. The view keeps its sheet and
// pages from one opening to the next, so a page fills itself from the edit copy when it is first shown in
// an opening, and stores on OK only when it was shown in that opening.
#pragma once

#include "platform/qt/propertypage.h"
#include "ui/sheets/dataexchange.h"

#include <cstdint>

class CRtmView;

class TraceSettingsPage : public platqt::PropertyPage, public drovane::DataExchangeWindow {
public:
    TraceSettingsPage(std::uint16_t templateId, CRtmView& view);
    ~TraceSettingsPage() override;

    bool OnSetActive() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // Fills the page from the edit copy; runs once in every opening of the sheet.
    virtual void fillPage() = 0;
    // The page's part of the sheet's OK.
    virtual void storePage() {}
    // A page that shows what another page decides (the composition) fills again at every activation.
    [[nodiscard]] virtual bool fillsAtEveryActivation() const { return false; }
    void DoDataExchange(drovane::DataExchange& dx) override;
    void showEvent(QShowEvent* event) override;

    CRtmView& view_;

private:
    void fillOnce();

    bool needsFill_ = true;
};
