// The yardstick of the point builder: the geometry of the window built one sample at a time by the
// trace-point rules, with a point for every sample and every box as its cells make it, nothing thinned.
// It takes the records of the control's last build (owner, area, style) and builds their geometry again
// with the same x and y mappings; the painter can draw the result like the control's own.
#pragma once

#include "tracepoints.h"
#include "wavomatctrl.h"

#include <array>

namespace wavomat::testkit {

[[nodiscard]] std::array<TracePoints, 8> referencePoints(const CWavomatCtrl& ctrl);

} // namespace wavomat::testkit
