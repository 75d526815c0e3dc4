// The program's one function-code information window as the pages reach it. The window registers itself
// here while it exists; without one the pages show nothing. User-interface thread only.
#pragma once

class CPrmDataSet;

namespace drovane {

class PrmInfoWindow {
public:
    virtual ~PrmInfoWindow() = default;
    // Shows code index (1-based) of set.
    virtual void ShowCode(int index, CPrmDataSet* set) = 0;
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    [[nodiscard]] virtual bool isWindowVisible() const = 0;
};

// The window, or nullptr.
[[nodiscard]] PrmInfoWindow* prmInfoWindow() noexcept;
// Registers window (nullptr: none) and returns the one it replaces.
PrmInfoWindow* setPrmInfoWindow(PrmInfoWindow* window) noexcept;

} // namespace drovane
