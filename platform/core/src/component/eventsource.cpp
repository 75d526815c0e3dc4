#include "platform/component/eventsource.h"

#include <algorithm>

namespace plat::com {

std::uint32_t EventConnections::advise(EventHandler handler) {
    ++lastCookie_;
    if (lastCookie_ == 0) {
        ++lastCookie_;
    }
    handlers_.emplace_back(lastCookie_, std::move(handler));
    return lastCookie_;
}

void EventConnections::unadvise(std::uint32_t cookie) {
    std::erase_if(handlers_, [cookie](const auto& entry) { return entry.first == cookie; });
}

void EventConnections::fire(DispId event, std::span<const Variant> args) const {
    // A copy, so that a handler that changes the connections does not pull the list from under the loop.
    const auto handlers = handlers_;
    for (const auto& [cookie, handler] : handlers) {
        if (handler) {
            handler(event, args);
        }
    }
}

} // namespace plat::com
