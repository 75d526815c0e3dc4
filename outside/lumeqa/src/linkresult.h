// Results inside the link; the exported functions hand them out as the LUMEQA_ codes.
#pragma once

#include "lumeqa/lumeqa.h"

namespace lumeqa {

enum class LinkResult : short {
    Ok = LUMEQA_OK,
    Argument = LUMEQA_ERR_ARGUMENT,
    Handle = LUMEQA_ERR_HANDLE,
    Station = LUMEQA_ERR_STATION,
    LinkSettings = LUMEQA_ERR_LINK_SETTINGS,
    DeviceOpen = LUMEQA_ERR_DEVICE_OPEN,
    PortInUse = LUMEQA_ERR_PORT_IN_USE,
    DeviceLost = LUMEQA_ERR_DEVICE_LOST,
    Timeout = LUMEQA_ERR_TIMEOUT,
    Frame = LUMEQA_ERR_FRAME,
    TooManyLinks = LUMEQA_ERR_TOO_MANY_LINKS,
    NotSupported = LUMEQA_ERR_NOT_SUPPORTED,
    Internal = LUMEQA_ERR_INTERNAL,
};

[[nodiscard]] constexpr short code(LinkResult result) noexcept {
    return static_cast<short>(result);
}

} // namespace lumeqa
