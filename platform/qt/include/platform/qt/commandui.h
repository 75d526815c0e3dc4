// What a window says of one of its commands before the command is offered in a menu or toolbar.
#pragma once

#include <optional>

namespace platqt {

struct CommandUi {
    bool enabled = true;
    std::optional<bool> checked; // a check mark shown (true) or taken away (false); none: no mark
};

} // namespace platqt
