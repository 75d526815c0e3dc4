// The connection status in the main frame's status bar, refreshed before a result text is shown. The main
// frame installs its refresher when it is created and removes it when it goes; until then a refresh does
// nothing. User-interface thread only.
#pragma once

#include <functional>

namespace drovane {

using ConnectionStatusRefresher = std::function<void()>;

// Installs refresher (an empty one removes it) and returns the one it replaces.
ConnectionStatusRefresher setConnectionStatusRefresher(ConnectionStatusRefresher refresher);

// Refreshes the status bar's connection status through the installed refresher, if any.
void RefreshConnectionStatus();

} // namespace drovane
