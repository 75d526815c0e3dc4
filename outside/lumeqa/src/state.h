// The link's process-wide state: open links, serial devices in use, the in-process simulator, the
// connection type and the reader of parameter sets.
#pragma once

#include "deviceregistry.h"
#include "linktable.h"
#include "lumeqa/simulator.h"

#include <atomic>
#include <memory>

namespace lumeqa {

[[nodiscard]] LinkTable& linkTable();
[[nodiscard]] DeviceRegistry& deviceRegistry();
[[nodiscard]] std::shared_ptr<Transport> simulatorTransport();
[[nodiscard]] std::atomic<int>& connectType();
// A copy of the installed reader (empty when none is).
[[nodiscard]] ParameterSetReader parameterSetReader();

} // namespace lumeqa
