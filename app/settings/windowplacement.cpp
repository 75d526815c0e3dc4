/*
 * Reads, judges and writes the main window's saved placement. Reading and saving share the same
 * five ini keys, while the choice between them works on plain numbers and touches neither file nor
 * window. A placement that was never saved has the corner -1, -1, which fails the on-screen test
 * and so leads to the default placement.
 */
#include "settings/windowplacement.h"

#include "settings/settings.h"
#include "settings/settingskeys.h"

namespace drovane {

namespace {

// How far inside the screen's right and bottom edges the saved corner must lie, and the smallest size.
constexpr int kScreenMargin = 50;
constexpr int kMinimumSize = 100;

} // namespace

SavedPlacement readSavedPlacement() {
    using namespace inikey;
    // The fallbacks come from the struct's own initializers, so they are kept in one place.
    const SavedPlacement defaults;
    SavedPlacement saved;
    saved.zoomed = ReadAppIniInt(kWindow, kMainWndZoomed, defaults.zoomed);
    saved.x = ReadAppIniInt(kWindow, kMainWndX, defaults.x);
    saved.y = ReadAppIniInt(kWindow, kMainWndY, defaults.y);
    saved.width = ReadAppIniInt(kWindow, kMainWndW, defaults.width);
    saved.height = ReadAppIniInt(kWindow, kMainWndH, defaults.height);
    return saved;
}

PlacementChoice choosePlacement(const SavedPlacement& saved, bool maximizeAsked, int screenWidth,
                                int screenHeight) noexcept {
    if (saved.zoomed != 0 || maximizeAsked) {
        return PlacementChoice::Maximized;
    }
    // On a screen of 1024 by 768 the corner may lie at x 0 to 973 and y 0 to 717.
    const bool onScreen = saved.x >= 0 && saved.y >= 0 && saved.x < screenWidth - kScreenMargin &&
                          saved.y < screenHeight - kScreenMargin;
    const bool bigEnough = saved.width >= kMinimumSize && saved.height >= kMinimumSize;
    return onScreen && bigEnough ? PlacementChoice::Saved : PlacementChoice::Default;
}

void savePlacement(bool maximized, int x, int y, int width, int height) {
    using namespace inikey;
    // The rectangle keys are left alone, so they keep the last normal position and size while the
    // flag says maximized.
    if (maximized) {
        (void)WriteAppIniInt(kWindow, kMainWndZoomed, 1);
        return;
    }
    (void)WriteAppIniInt(kWindow, kMainWndZoomed, 0);
    (void)WriteAppIniInt(kWindow, kMainWndX, x);
    (void)WriteAppIniInt(kWindow, kMainWndY, y);
    (void)WriteAppIniInt(kWindow, kMainWndW, width);
    (void)WriteAppIniInt(kWindow, kMainWndH, height);
}

} // namespace drovane
