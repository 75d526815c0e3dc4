/*
 * Fills each page at its first activation or show in an opening of the sheet. needsFill_ carries
 * this: filling clears it, and OK or Cancel sets it again for the next opening.
 */
#include "trace/settings/tracesettingspage.h"

TraceSettingsPage::TraceSettingsPage(std::uint16_t templateId, CRtmView& view)
    : platqt::PropertyPage(templateId), view_(view) {}

TraceSettingsPage::~TraceSettingsPage() = default;

void TraceSettingsPage::fillOnce() {
    if (needsFill_ && isCreated()) {
        needsFill_ = false;
        fillPage();
    }
}

bool TraceSettingsPage::OnSetActive() {
    if (fillsAtEveryActivation()) {
        needsFill_ = true;
    }
    fillOnce();
    return PropertyPage::OnSetActive();
}

void TraceSettingsPage::showEvent(QShowEvent* event) {
    // The page that was active when the sheet last closed is shown again without being activated.
    fillOnce();
    PropertyPage::showEvent(event);
}

void TraceSettingsPage::OnOK() {
    // With needsFill_ still set the page was not filled in this opening, so its controls hold no
    // choices to store.
    if (!needsFill_) {
        storePage();
    }
    needsFill_ = true;
    PropertyPage::OnOK();
}

void TraceSettingsPage::OnCancel() {
    needsFill_ = true;
    PropertyPage::OnCancel();
}

void TraceSettingsPage::DoDataExchange(drovane::DataExchange& /*dx*/) {}
