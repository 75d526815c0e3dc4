// The text of a unit code as the read-out and legend boxes show it: string 13999 + code for a code above
// 0, else nothing.
#pragma once

#include <string>

namespace drovane {

[[nodiscard]] std::string unitText(int unitCode);

} // namespace drovane
