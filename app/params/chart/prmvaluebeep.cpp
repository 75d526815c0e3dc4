/*
 * Passes a beep to one shared hook, or to QApplication when that is empty; replacing the hook
 * hands the old one back for restoring.
 */
#include "params/chart/prmvaluebeep.h"

#include <QApplication>
#include <utility>

namespace drovane {

namespace {

ValueBeepHook& installedHook() {
    static ValueBeepHook hook;
    return hook;
}

} // namespace

void valueBeep() {
    if (const ValueBeepHook& hook = installedHook()) {
        hook();
        return;
    }
    QApplication::beep();
}

ValueBeepHook setValueBeepHook(ValueBeepHook hook) {
    return std::exchange(installedHook(), std::move(hook));
}

} // namespace drovane
