// The main window's placement in [Window] of TevraINV.ini: what was saved, whether it may be applied on
// the screen there is now, and saving it again.
#pragma once

namespace drovane {

struct SavedPlacement {
    int zoomed = 0;
    int x = -1;
    int y = -1;
    int width = 800;
    int height = 600;
};

enum class PlacementChoice {
    Maximized, // show maximized
    Saved,     // show normally at the saved rectangle
    Default,   // show normally where the window system puts it
};

// [Window] MainWndZoomed, MainWndX, MainWndY, MainWndW, MainWndH with their defaults.
[[nodiscard]] SavedPlacement readSavedPlacement();

// A zoomed placement or a request for a maximized window maximizes. Otherwise the saved rectangle is
// applied when its top-left corner lies on the screen at least 50 pixels inside its right and bottom
// edges, and it is at least 100 by 100 pixels.
[[nodiscard]] PlacementChoice choosePlacement(const SavedPlacement& saved, bool maximizeAsked,
                                              int screenWidth, int screenHeight) noexcept;

// Writes a maximized window as MainWndZoomed 1 alone; any other as MainWndZoomed 0 with its rectangle.
void savePlacement(bool maximized, int x, int y, int width, int height);

} // namespace drovane
