/*
 * Pins down when a saved window rectangle is used, replaced by the default or overruled by
 * maximizing. Each row goes through choosePlacement with a screen of 1920 by 1080. The function
 * takes the screen size as arguments, so the test needs neither a window nor a settings file.
 */
#include "settings/windowplacement.h"

#include <gtest/gtest.h>

namespace {

using drovane::PlacementChoice;
using drovane::SavedPlacement;

TEST(WindowPlacement, SavedRectangleIsAppliedOnlyWhereTheWindowLandsOnTheScreen) {
    struct Case {
        const char* what;
        SavedPlacement saved;
        bool maximizeAsked;
        PlacementChoice choice;
    };
    // With the margin of 50 the corner must satisfy x < 1870 and y < 1030, so 1869 and 1029 are
    // the last values accepted. Only the corner and the minimum size count: a height of 1500
    // passes although it reaches below the screen.
    const Case cases[] = {
        {"never saved", {0, -1, -1, 800, 600}, false, PlacementChoice::Default},
        {"saved on screen", {0, 100, 80, 640, 480}, false, PlacementChoice::Saved},
        {"zoomed", {1, 100, 80, 640, 480}, false, PlacementChoice::Maximized},
        {"maximized asked", {0, 100, 80, 640, 480}, true, PlacementChoice::Maximized},
        {"top edge below the screen", {0, 100, 2000, 640, 400}, false, PlacementChoice::Default},
        {"top edge 50 above the bottom", {0, 100, 1030, 640, 400}, false, PlacementChoice::Default},
        {"top edge 51 above the bottom", {0, 100, 1029, 640, 400}, false, PlacementChoice::Saved},
        {"left edge 50 before the right", {0, 1870, 10, 640, 400}, false, PlacementChoice::Default},
        {"left edge 51 before the right", {0, 1869, 10, 640, 400}, false, PlacementChoice::Saved},
        {"taller than the screen", {0, 0, 0, 640, 1500}, false, PlacementChoice::Saved},
        {"negative left edge", {0, -5, 10, 640, 400}, false, PlacementChoice::Default},
        {"narrow", {0, 10, 10, 99, 400}, false, PlacementChoice::Default},
        {"low", {0, 10, 10, 640, 99}, false, PlacementChoice::Default},
        {"smallest", {0, 0, 0, 100, 100}, false, PlacementChoice::Saved},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drovane::choosePlacement(c.saved, c.maximizeAsked, 1920, 1080), c.choice) << c.what;
    }
}

} // namespace
