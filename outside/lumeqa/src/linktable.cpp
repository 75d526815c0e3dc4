/*
 * Hands out integer handles for open links under one mutex, sharing each link as a const object.
 */
#include "linktable.h"

#include "lumeqa/lumeqa.h"

#include <climits>

namespace lumeqa {

int LinkTable::add(Link link) {
    const std::lock_guard lock(mutex_);
    if (links_.size() >= LUMEQA_MAX_LINKS) {
        return 0;
    }
    // Skips numbers still held by long-lived links. After INT_MAX the count wraps to 1, because 0
    // is the answer for a full table.
    while (links_.contains(next_)) {
        next_ = next_ == INT_MAX ? 1 : next_ + 1;
    }
    const int handle = next_;
    next_ = next_ == INT_MAX ? 1 : next_ + 1;
    links_.emplace(handle, std::make_shared<const Link>(std::move(link)));
    return handle;
}

std::shared_ptr<const Link> LinkTable::find(int handle) const {
    const std::lock_guard lock(mutex_);
    const auto it = links_.find(handle);
    return it != links_.end() ? it->second : nullptr;
}

bool LinkTable::remove(int handle) {
    // The link is released outside the lock: closing its device may take a moment.
    std::shared_ptr<const Link> removed;
    // Must stay declared after removed: locals are destroyed in reverse order, so the mutex is
    // freed first.
    const std::lock_guard lock(mutex_);
    const auto it = links_.find(handle);
    if (it == links_.end()) {
        return false;
    }
    removed = std::move(it->second);
    links_.erase(it);
    return true;
}

} // namespace lumeqa
