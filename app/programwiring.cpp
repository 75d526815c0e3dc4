#include "programwiring.h"

#include "documenttypes.h"
#include "drivesim/setreader.h"
#include "framework/appglobals.h"
#include "framework/commsetdlg.h"
#include "framework/connectsetdlg.h"
#include "framework/framewindows.h"
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "params/custompara.h"
#include "trace/tracesheetpages.h"
#include "ui/sheetenvironment.h"

namespace drovane {

void wireProgram(CVantrexApp& app) {
    app.setDocumentTypes(makeDocumentTypes());
    app.setLinkExtras({drivesim::installSimulatorSetReader, drivesim::removeSimulatorSetReader});
    CRtmView::setSheetPageFactory(makeTraceSheetPages);
    setSheetEnvironment(
        {[&app] { return static_cast<int>(app.m_nConnectTarget); }, [] { return g_crMenuColor; }, {}});
    FrameWindows windows = frameWindows();
    windows.commSettings = [](QWidget* parent) -> std::optional<CommSettingsChoice> {
        CUieCommSetDlg dialog(dynamic_cast<CMainFrame*>(parent), parent);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return CommSettingsChoice{dialog.m_nPortIndex, dialog.m_nBaudIndex, dialog.m_nStationField,
                                  dialog.m_nTimeout};
    };
    windows.connectionList = [](QWidget* parent) {
        CConnectSetDlg dialog(parent);
        dialog.exec();
    };
    windows.customParaTool = [] { return std::make_unique<CCustomPara>(); };
    setFrameWindows(std::move(windows));
}

} // namespace drovane
