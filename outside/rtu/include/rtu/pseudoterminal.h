// A pseudo-terminal pair for serving drives: the server works on the master side, a client opens the
// slave's path. The slave side is kept open as long as this object lives, since a master without any
// open slave reports a hang-up at once and a server on it would spin.
#pragma once

#include <string>

namespace rtu {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    // Creates the pair, puts the line into raw mode and the master into non-blocking mode.
    // 0, or the errno of the failure.
    [[nodiscard]] int open();
    // Closes both sides: a client on the slave side then sees its device gone.
    void close() noexcept;

    [[nodiscard]] int masterFd() const noexcept { return master_; }
    [[nodiscard]] const std::string& slavePath() const noexcept { return slavePath_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

} // namespace rtu
