/*
 * Keeps the on/off flag and the interval of connection checking, both read from the settings at
 * construction, and reads one value from a drive to learn whether it answers. The flag is atomic,
 * so a probe on one thread and a switch on another need no lock.
 */
#include "connection/connectioncheck.h"

#include "ids/functioncodes.h"
#include "kestrom/link.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"

namespace {

constexpr int kDefaultInterval = 1000;

} // namespace

COncConnectionCheckManager::COncConnectionCheckManager()
    : interval_(drovane::ReadAppIniInt(drovane::inikey::kConnect, drovane::inikey::kCheckInterval,
                                       kDefaultInterval)),
      enabled_(drovane::ReadAppIniInt(drovane::inikey::kConnect, drovane::inikey::kConnectionCheck, 0) != 0
                   ? 1
                   : 0) {}

void COncConnectionCheckManager::SetEnabled(bool enabled, bool notify) {
    // The exchange returns the former value in the same step, so a repeated switch-off finds 0 and
    // emits no second signal.
    const bool wasEnabled = enabled_.exchange(enabled ? 1 : 0) != 0;
    (void)drovane::WriteAppIniInt(drovane::inikey::kConnect, drovane::inikey::kConnectionCheck,
                                  enabled ? 1 : 0);
    if (wasEnabled && !enabled && notify) {
        emit switchedOff();
    }
}

int COncConnectionCheckManager::Check(int station, std::uint8_t* status) const {
    if (!IsEnabled()) {
        return 1;
    }
    short value = 0;
    short word = 0;
    if (srvPrd_Para_OneFuncComRd(station, drovane::code::kU96.number, drovane::code::kU96.group, &value,
                                 &word) != 0) {
        return -1;
    }
    // A word of 0x1204 stores 0x04. When Check returns 1 or -1, *status is left as it was.
    if (status != nullptr) {
        *status = static_cast<std::uint8_t>(static_cast<unsigned short>(word) & 0xFF);
    }
    return 0;
}
