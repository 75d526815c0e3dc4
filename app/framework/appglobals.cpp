#include "framework/appglobals.h"

#include "framework/openingdlg.h"
#include "framework/prdsetup.h"

#include <QApplication>
#include <QPalette>

std::unique_ptr<plat::InstanceLock> g_pSingleInstanceMutex;
QPointer<CUieOpeningDlg> g_pSplash;
platqt::ColorRef g_crMenuColor = 0;

platqt::ColorRef SystemMenuColor() {
    return platqt::toColorRef(QApplication::palette().color(QPalette::Window));
}

void ResetAppGlobals() {
    g_pSingleInstanceMutex.reset();
    delete g_pSplash.data();
    g_pSplash = nullptr;
    g_crMenuColor = 0;
    g_PrdSetup = CPrdSetup();
    g_PrdSetupLnk = CPrdSetupLnk();
}
