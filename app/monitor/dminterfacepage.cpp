/*
 * Supplies a monitor page's default behaviour: nothing to read, results passed through unchanged,
 * nothing to stop.
 */
#include "monitor/dminterfacepage.h"

#include "monitor/drivemonitorsheet.h"

CDMInterfacePropertyPage::CDMInterfacePropertyPage(CDriveMonitorPropSheet* owner, std::uint16_t templateId)
    : platqt::PropertyPage(templateId), m_pOwner(owner) {}

CDMInterfacePropertyPage::~CDMInterfacePropertyPage() = default;

std::shared_ptr<drovane::MonitorRead>
CDMInterfacePropertyPage::ReadData(const drovane::MonitorTarget& /*target*/) {
    return nullptr;
}

int CDMInterfacePropertyPage::showData(drovane::MonitorRead& /*read*/, int result) {
    return result;
}

int CDMInterfacePropertyPage::StopRead() {
    return -1;
}

void CDMInterfacePropertyPage::SetInverterType(short /*modelKind*/) {}

// Stops reading before telling the owner, if there is one. The result of StopRead is ignored; the
// base class decides whether the page may be left.
bool CDMInterfacePropertyPage::OnKillActive() {
    (void)StopRead();
    if (m_pOwner != nullptr) {
        m_pOwner->SetPageActive(0);
    }
    return platqt::PropertyPage::OnKillActive();
}
