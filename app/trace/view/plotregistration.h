// The plot control at the program's start: a fresh installation, or one moved to another folder, has no
// usable entry for it in the component registry, so the program registers the control of its own
// program folder then.
#pragma once

#include <filesystem>

namespace drovane {

// Registers libWavomat.so of folder (its DllRegisterServer) unless the registry names the control's
// class with a library that exists. True when the control is registered afterwards.
bool registerPlotControl(const std::filesystem::path& folder);

} // namespace drovane
