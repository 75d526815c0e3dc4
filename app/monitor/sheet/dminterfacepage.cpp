#include "monitor/sheet/dminterfacepage.h"

#include "ids/stringids.h"
#include "monitor/driveboxes.h"
#include "monitor/sheet/drivemonitorsheet.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/worker.h"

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

void CDMInterfacePropertyPage::clearValues() {}

bool CDMInterfacePropertyPage::OnKillActive() {
    (void)StopRead();
    if (m_pOwner != nullptr) {
        m_pOwner->SetPageActive(0);
    }
    return platqt::PropertyPage::OnKillActive();
}

void CDMInterfacePropertyPage::reportFailedRead(bool shortAnswer, int row, std::uint32_t retryText) {
    const drovane::DriveBoxHold hold(m_pOwner != nullptr ? m_pOwner->GetStationAddress(row) : 0);
    if (!hold.engaged()) {
        return; // a box about this drive is open already: its answer decides
    }
    if (shortAnswer) {
        (void)platqt::frameworkMessageBox(platqt::loadString(drovane::kIdsMonitorShortAnswer),
                                          platqt::MB_ICONEXCLAMATION);
    }
    if (platqt::frameworkMessageBox(platqt::loadString(retryText),
                                    platqt::MB_RETRYCANCEL | platqt::MB_ICONEXCLAMATION) ==
            platqt::IDCANCEL &&
        m_pOwner != nullptr) {
        m_pOwner->ResetConnectionState(row);
        (void)m_pOwner->WriteConnectionFile();
    }
}

int CDMInterfacePropertyPage::showBlockRead(drovane::BlockReadOutcome outcome, int row, int result,
                                            const std::function<int()>& showRead) {
    switch (outcome) {
    case drovane::BlockReadOutcome::Read:
        return showRead();
    case drovane::BlockReadOutcome::Stopped:
        return result;
    case drovane::BlockReadOutcome::ShortBlock:
    case drovane::BlockReadOutcome::Failed:
        // While its box is open, the sheet must not go on showing the drive as live.
        if (m_pOwner != nullptr) {
            m_pOwner->clearPages();
            m_pOwner->showReadStatus(drovane::kMonitorFailed);
        }
        reportFailedRead(outcome == drovane::BlockReadOutcome::ShortBlock, row,
                         drovane::kIdsDriveNoAnswerRetry);
        return drovane::kMonitorFailed;
    }
    return result;
}

bool CDMInterfacePropertyPage::activateReadingOnce(int& firstActivation) {
    if (firstActivation == 0 && m_pOwner != nullptr) {
        firstActivation = 1;
        drovane::MonitorTarget target;
        target.row = m_pOwner->GetConnectionNo();
        target.station = m_pOwner->GetStationAddress(target.row);
        target.state = m_pOwner->GetConnectionState(target.row);
        if (auto read = ReadData(target); read && m_pOwner->linkWorker() != nullptr) {
            (void)m_pOwner->linkWorker()->run([read](std::stop_token stop) { return read->read(stop); },
                                              [this, read, drive = m_pOwner->shownDrive()](int result) {
                                                  // A drive chosen meanwhile is not shown the values of the
                                                  // one before it.
                                                  if (read->showsData() && drive == m_pOwner->shownDrive()) {
                                                      (void)showData(*read, result);
                                                  }
                                              });
        }
    }
    if (m_pOwner != nullptr) {
        m_pOwner->SetPageActive(1);
    }
    return platqt::PropertyPage::OnSetActive();
}
