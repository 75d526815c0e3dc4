// CDMInterfacePropertyPage: the base of the drive monitor's pages. Its sheet refreshes the active page
// once a second in two steps: ReadData, on the interface thread, gives the read to run on the sheet's
// worker (what it reads into belongs to the read, not to the page); showData, back on the interface
// thread, shows what was read and the page's messages and tells the sheet what to show in its status
// text. StopRead, on the interface thread, asks a read in progress to end and returns at once.
#pragma once

#include "monitor/sheet/monitorread.h"
#include "platform/qt/propertypage.h"

#include <cstdint>
#include <functional>
#include <memory>

class CDriveMonitorPropSheet;

class CDMInterfacePropertyPage : public platqt::PropertyPage {
    Q_OBJECT

public:
    CDMInterfacePropertyPage(CDriveMonitorPropSheet* owner, std::uint16_t templateId);
    ~CDMInterfacePropertyPage() override;

    // The read of the page's data for target, or nullptr when the page cannot read. The base: nullptr.
    virtual std::shared_ptr<drovane::MonitorRead> ReadData(const drovane::MonitorTarget& target);
    // Shows what read got; result is what its read() answered. Returns the MonitorReadResult the sheet
    // shows. The base returns result.
    virtual int showData(drovane::MonitorRead& read, int result);
    // Asks a read in progress to end (its gate opened) and returns at once. The base: -1.
    virtual int StopRead();
    // The model kind of the drive now shown: the page reloads its per-model tables. The base: nothing.
    virtual void SetInverterType(short modelKind);
    // Lets go of the drive's values the page shows (lamps, values, alarms), which are no longer the
    // drive's as it is now; its labels stay. The base: nothing.
    virtual void clearValues();

    // StopRead, then the sheet's page-active flag := 0, then the property page's handling.
    bool OnKillActive() override;

protected:
    [[nodiscard]] CDriveMonitorPropSheet* owner() const noexcept { return m_pOwner; }
    // Tells the user that a read of the sheet's row failed, in boxes of the sheet (its reading waits for
    // the answers): first that the drive answered short when it did, then retryText with Retry and
    // Cancel. Cancel marks the row absent in the connection file, so that it is not read again until it
    // is found present.
    void reportFailedRead(bool shortAnswer, int row, std::uint32_t retryText);
    // The page's first activation: posts its read of the sheet's row to the sheet's worker once, then
    // the sheet's page-active flag := 1 and the property page's handling.
    bool activateReadingOnce(int& firstActivation);
    // What a page shows when a block read of the sheet's row has come back: showRead() for a whole read
    // (its answer), nothing for a stopped one (result stays), and for a failed or short one no values on
    // any page and the status of a drive that does not answer, then the read's messages
    // (reportFailedRead), then kMonitorFailed.
    int showBlockRead(drovane::BlockReadOutcome outcome, int row, int result,
                      const std::function<int()>& showRead);

private:
    CDriveMonitorPropSheet* m_pOwner;
};
