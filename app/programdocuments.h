// The program's five document types, each with its document, view and the child frame.
#pragma once

#include "framework/documenttypes.h"

namespace drovane {

[[nodiscard]] DocumentTypes makeDocumentTypes();

} // namespace drovane
