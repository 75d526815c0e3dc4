#include "programwiring.h"

#include "documenttypes.h"
#include "drivesim/setreader.h"
#include "framework/appglobals.h"
#include "framework/framewindows.h"
#include "framework/vantrexapp.h"
#include "params/custompara.h"
#include "ui/sheetenvironment.h"

namespace drovane {

void wireProgram(CVantrexApp& app) {
    app.setDocumentTypes(makeDocumentTypes());
    app.setLinkExtras({drivesim::installSimulatorSetReader, drivesim::removeSimulatorSetReader});
    setSheetEnvironment(
        {[&app] { return static_cast<int>(app.m_nConnectTarget); }, [] { return g_crMenuColor; }, {}});
    frameWindows().customParaTool = [] { return std::make_unique<CCustomPara>(); };
}

} // namespace drovane
