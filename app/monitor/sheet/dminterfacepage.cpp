/*
 * Supplies what the drive monitor's pages share: defaults for a page that reads nothing, the one
 * read posted at a page's first activation, and the handling of a read that went wrong. A block
 * read's outcome passes through showBlockRead, which lets the page show its values, leaves
 * everything as it was, or blanks the pages and hands the failure to reportFailedRead. Questions
 * go to the sheet instead of being asked here, and the answer acts on the row that was read.
 */
#include "monitor/sheet/dminterfacepage.h"

#include "ids/stringids.h"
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
    if (m_pOwner == nullptr) {
        return;
    }
    std::vector<drovane::DriveQuestion> questions;
    // Both questions travel in one vector, the short-answer notice ahead of the retry question; a
    // read that failed otherwise gets the retry question alone.
    if (shortAnswer) {
        questions.push_back(
            {platqt::loadString(drovane::kIdsMonitorShortAnswer), platqt::MB_ICONEXCLAMATION, {}});
    }
    questions.push_back({platqt::loadString(retryText), platqt::MB_RETRYCANCEL | platqt::MB_ICONEXCLAMATION,
                         [owner = m_pOwner, row](int answer) {
                             // Cancel alone has an effect: after Retry the row's state is left as
                             // it was. The callback holds the sheet and the row, not the page.
                             if (answer == platqt::IDCANCEL) {
                                 owner->ResetConnectionState(row);
                                 (void)owner->WriteConnectionFile();
                             }
                         }});
    m_pOwner->askAboutDrive(row, std::move(questions));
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
    // The flag is spent before the read is requested, so a nullptr from ReadData or a sheet
    // without a worker still uses up the one attempt; without a sheet the flag stays 0.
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
        // Raised at each activation, also when the one-time read was posted long ago, because
        // OnKillActive lowers it.
        m_pOwner->SetPageActive(1);
    }
    return platqt::PropertyPage::OnSetActive();
}
