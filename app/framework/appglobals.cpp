/*
 * Defines the process-wide values; resetAppGlobals() repeats their initialisers by hand, so a
 * start-up value changed in one place has to be changed in the other.
 */
#include "framework/appglobals.h"

#include "dialogs/openingdlg.h"
#include "framework/framewindows.h"
#include "platform/qt/systemcolor.h"
#include "settings/prdsetup.h"

std::unique_ptr<plat::InstanceLock> g_pSingleInstanceMutex;
QPointer<CUieOpeningDlg> g_pSplash;
platqt::ColorRef g_crMenuColor = 0;
int g_nPollNextRow = 0;
std::uint8_t g_bAlarmBlink = 0;
int g_nAlarmPaneState = 0;
std::array<platqt::ColorRef, 4> g_crCellColor = kDefaultCellColors;
int g_nPresetConnectionNo = -1;

platqt::ColorRef systemMenuColor() {
    // 0 stands in when the system gives no menu colour.
    return platqt::systemColor(platqt::COLOR_MENU).value_or(0);
}

void resetAppGlobals() {
    g_pSingleInstanceMutex.reset();
    // The splash is deleted before the pointer is cleared; with no splash this deletes null, which
    // does nothing.
    delete g_pSplash.data();
    g_pSplash = nullptr;
    g_crMenuColor = 0;
    g_nPollNextRow = 0;
    g_bAlarmBlink = 0;
    g_nAlarmPaneState = 0;
    g_crCellColor = kDefaultCellColors;
    g_nPresetConnectionNo = -1;
    drovane::setFrameWindows({});
    g_PrdSetup = CPrdSetup();
    g_PrdSetupLnk = CPrdSetupLnk();
}
