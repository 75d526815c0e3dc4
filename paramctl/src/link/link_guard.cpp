#include "link/link_guard.h"

#include "kestrom/link.h"
#include "lumeqa/lumeqa.h"

namespace kestrom::link {

LinkGuard::LinkGuard(int station)
    : open_(srvPrd_Onc_Net_Open(static_cast<short>(station), &handle_) == LUMEQA_OK) {}

LinkGuard::~LinkGuard() {
    if (open_) {
        (void)Onc_Net_Close(handle_); // nothing is left to do about a close that fails
    }
}

} // namespace kestrom::link
