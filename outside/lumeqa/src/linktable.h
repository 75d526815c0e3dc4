// The open links by handle. Handles are positive and not reused while the table has room to avoid it.
#pragma once

#include "transport.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>

namespace lumeqa {

struct Link {
    int station = 0;
    std::shared_ptr<Transport> transport;
    std::chrono::milliseconds timeout{0};
};

class LinkTable {
public:
    // The new link's handle, or 0 when the table is full.
    [[nodiscard]] int add(Link link);
    // The link of a handle, or null. The link stays usable for its holder after a close.
    [[nodiscard]] std::shared_ptr<const Link> find(int handle) const;
    // False when the handle names no open link.
    [[nodiscard]] bool remove(int handle);

private:
    mutable std::mutex mutex_;
    std::map<int, std::shared_ptr<const Link>> links_;
    int next_ = 1;
};

} // namespace lumeqa
