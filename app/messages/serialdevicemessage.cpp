#include "messages/serialdevicemessage.h"

#include "ids/stringids.h"
#include "lumeqa/lumeqa.h"
#include "messages/messages.h"
#include "platform/qt/resourcetext.h"
#include "platform/textfill.h"

namespace drovane {

namespace {

std::uint32_t textOfFault(short result) {
    switch (result) {
    case LUMEQA_ERR_PORT_IN_USE:
        return kIdsSerialDeviceInUse;
    case LUMEQA_ERR_LINK_SETTINGS:
        return kIdsSerialDeviceSettings;
    default:
        return kIdsSerialDeviceMissing;
    }
}

// The fault told last, process-wide: the windows that probe share one device.
std::optional<SerialDeviceFault>& faultTold() {
    static std::optional<SerialDeviceFault> told;
    return told;
}

} // namespace

void tellSerialDeviceFault(const std::optional<SerialDeviceFault>& fault) {
    std::optional<SerialDeviceFault>& told = faultTold();
    if (!fault) {
        told.reset();
        return;
    }
    if (fault == told) {
        return;
    }
    // Remembered before the box: other windows' findings arrive while it is open.
    told = fault;
    (void)ShowMessageStyled(plat::fillPlaceholders(platqt::loadString(textOfFault(fault->result)), "%s",
                                                   {fault->port, fault->device}),
                            platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
}

} // namespace drovane
