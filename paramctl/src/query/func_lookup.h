// Finding a function code of a set by its name.
#pragma once

#include "kestrom/paramset.h"

#include <string_view>

namespace kestrom {

// The 1-based index of the first record in use whose name equals name exactly (case counts), or -1.
[[nodiscard]] int findFunc(const SPrdPara_Data& set, std::string_view name) noexcept;

} // namespace kestrom
