/*
 * Keeps one set of callbacks for the whole process and answers each query through the matching
 * callback, or with a default when that callback is empty.
 */
#include "ui/sheets/sheetenvironment.h"

#include <cstdlib>
#include <QApplication>
#include <QPalette>
#include <utility>

namespace drovane {

namespace {

SheetEnvironment& environment() {
    // Built on first use, so a call made during static initialisation finds it ready.
    static SheetEnvironment installed;
    return installed;
}

} // namespace

void setSheetEnvironment(SheetEnvironment value) {
    environment() = std::move(value);
}

int sheetConnectTarget() {
    const auto& get = environment().connectTarget;
    return get ? get() : 0;
}

platqt::ColorRef sheetBackgroundColor() {
    const auto& get = environment().backgroundColor;
    return get ? get() : platqt::toColorRef(QApplication::palette().color(QPalette::Window));
}

int sheetRandom() {
    const auto& get = environment().random;
    return get ? get() : std::rand(); // NOLINT(cert-msc30-c): a window's offset, not a secret
}

} // namespace drovane
