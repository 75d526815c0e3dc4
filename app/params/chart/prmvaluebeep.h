// The beep of a refused value step. A test installs a hook to hear it: the system beep makes no sound, and
// leaves no trace, under the offscreen platform.
#pragma once

#include <functional>

namespace drovane {

using ValueBeepHook = std::function<void()>;

// Calls the hook when one is installed, else sounds the default beep. User-interface thread only.
void valueBeep();

// Installs hook (an empty one restores the default beep) and returns the hook it replaces.
ValueBeepHook setValueBeepHook(ValueBeepHook hook);

} // namespace drovane
