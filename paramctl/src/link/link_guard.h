// A link to one station that closes itself: every path that opened a link closes it.
#pragma once

namespace kestrom::link {

class LinkGuard {
public:
    // Opens a link to the low 16 bits of station with the settings of KORV.SET.
    explicit LinkGuard(int station);
    LinkGuard(const LinkGuard&) = delete;
    LinkGuard& operator=(const LinkGuard&) = delete;
    ~LinkGuard();

    [[nodiscard]] bool isOpen() const noexcept { return open_; }
    [[nodiscard]] int handle() const noexcept { return handle_; }

private:
    int handle_ = -1;
    bool open_ = false;
};

} // namespace kestrom::link
