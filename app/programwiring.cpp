#include "programwiring.h"

#include "documenttypes.h"
#include "drivesim/setreader.h"
#include "framework/vantrexapp.h"

namespace drovane {

void wireProgram(CVantrexApp& app) {
    app.setDocumentTypes(makeDocumentTypes());
    app.setLinkExtras({drivesim::installSimulatorSetReader, drivesim::removeSimulatorSetReader});
}

} // namespace drovane
