/*
 * Keeps one unowned, unlocked pointer, which setPrmInfoWindow swaps and prmInfoWindow reads back.
 */
#include "params/info/prminfowindow.h"

#include <utility>

namespace drovane {

namespace {
PrmInfoWindow* g_infoWindow = nullptr;
} // namespace

PrmInfoWindow* prmInfoWindow() noexcept {
    return g_infoWindow;
}

PrmInfoWindow* setPrmInfoWindow(PrmInfoWindow* window) noexcept {
    return std::exchange(g_infoWindow, window);
}

} // namespace drovane
