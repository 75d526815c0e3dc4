// Events of a component: the host gives a callback, the object calls it with the event's DISPID and
// arguments on the object's own thread.
#pragma once

#include "platform/component/dispatch.h"
#include "platform/component/guid.h"
#include "platform/component/variant.h"

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace plat::com {

using EventHandler = std::function<void(DispId event, std::span<const Variant> args)>;

class EventSource {
public:
    static constexpr Guid iid = makeGuid("{CB5A07E4-41A3-48C3-AFE1-B81415DF8C1D}");

    virtual ~EventSource() = default;

    // Connects handler; the returned cookie (never 0) disconnects it.
    [[nodiscard]] virtual std::uint32_t advise(EventHandler handler) = 0;
    // Disconnects; an unknown cookie is ignored.
    virtual void unadvise(std::uint32_t cookie) = 0;
};

// The connected handlers of one object, for the object's implementation of EventSource.
class EventConnections {
public:
    [[nodiscard]] std::uint32_t advise(EventHandler handler);
    void unadvise(std::uint32_t cookie);

    // Calls every handler connected when the event starts; a handler may connect or disconnect others.
    void fire(DispId event, std::span<const Variant> args) const;

private:
    std::vector<std::pair<std::uint32_t, EventHandler>> handlers_;
    std::uint32_t lastCookie_ = 0;
};

} // namespace plat::com
