/*
 * Connects the framework to the modules it does not know by handing it factories and callbacks.
 * Nothing is opened here: the dialogs, pages and windows are created when the framework calls the
 * stored functions. The frame windows and view pages are fetched, changed in part and stored back,
 * so entries not named here keep their earlier values.
 */
#include "programwiring.h"

#include "drivesim/setreader.h"
#include "framework/appglobals.h"
#include "framework/commsetdlg.h"
#include "framework/connectsetdlg.h"
#include "framework/framewindows.h"
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "params/autotuning/autotuning.h"
#include "params/chart/prmchartedit.h"
#include "params/chooser/fileampdlg.h"
#include "params/chooser/propertylistpage.h"
#include "params/compare/prmcompdlg.h"
#include "params/custom/custompara.h"
#include "params/document/prmeditview.h"
#include "params/document/prmviewpages.h"
#include "params/info/prminfodlg.h"
#include "programdocuments.h"
#include "trace/settings/tracesheetpages.h"
#include "ui/sheets/sheetenvironment.h"

namespace drovane {

void wireProgram(CVantrexApp& app) {
    app.setDocumentTypes(makeDocumentTypes());
    // The pair is a start and a stop function. The reader is installed before the program table is
    // loaded, and the table's result is dropped, so a failed load does not stop the start.
    app.setLinkExtras({[] {
                           drivesim::installSimulatorSetReader();
                           // Until the parameter chooser hands it a set, station 256 is the shipped
                           // kind-3 drive; its small built-in table only where that file is missing.
                           (void)drivesim::loadSimulatorProgramTable();
                       },
                       drivesim::removeSimulatorSetReader});
    CRtmView::setSheetPageFactory(makeTraceSheetPages);
    // The target is read from app at each call, so a later change is seen. The lambda holds a
    // reference, so app must outlive the sheet environment.
    setSheetEnvironment(
        {[&app] { return static_cast<int>(app.m_nConnectTarget); }, [] { return g_crMenuColor; }, {}});
    FrameWindows windows = frameWindows();
    windows.commSettings = [](QWidget* parent) -> std::optional<CommSettingsChoice> {
        // The cast gives null when the parent is not the main frame; the plain parent is passed as
        // well.
        CUieCommSetDlg dialog(dynamic_cast<CMainFrame*>(parent), parent);
        // Leaving the dialog without accepting returns no choice, which keeps a cancel apart from
        // any real settings.
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        // The choice is copied out, because the dialog is destroyed on return.
        return CommSettingsChoice{dialog.m_nPortIndex, dialog.m_nBaudIndex, dialog.m_nStationField,
                                  dialog.m_nTimeout};
    };
    windows.connectionList = [](QWidget* parent) {
        CConnectSetDlg dialog(parent);
        dialog.exec();
    };
    windows.customParaTool = [] { return std::make_unique<CCustomPara>(); };
    windows.parameterChooser = runParameterChooser;
    windows.paraInfoWindow = [](QWidget* parent) { return std::make_unique<CPrmInfoDlg>(parent); };
    setFrameWindows(std::move(windows));
    PrmViewPages pages = prmViewPages();
    // The page keeps a pointer to the view, so the view must outlive it.
    pages.chart = [](CPrmEditView& view) -> std::unique_ptr<platqt::PropertyPage> {
        return std::make_unique<CPrmChartEditPage>(&view);
    };
    pages.property = [](CPrmEditView& view) { return std::make_unique<CPrmPropertyListPage>(view); };
    pages.tuning = [](CPrmEditView& view, int index,
                      std::uint32_t captionId) -> std::unique_ptr<platqt::PropertyPage> {
        return std::make_unique<CUieAutoTuning>(index, captionId, autoTuningHostOf(view));
    };
    pages.compare = runCompareCommand;
    (void)setPrmViewPages(std::move(pages));
}

} // namespace drovane
