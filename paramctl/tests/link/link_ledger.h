// Counting the links a call opens and finding the ones it left open.
#pragma once

namespace linktest {

// Links opened since the last look, through the link library's handles: they are handed out in rising
// order, and closing one that is already closed fails. A link found open is closed by the look.
class LinkLedger {
public:
    LinkLedger() : last_(probe()) {}

    struct Look {
        int opened = 0;
        int leftOpen = 0;
    };
    [[nodiscard]] Look look();

private:
    [[nodiscard]] static int probe();
    int last_;
};

} // namespace linktest
