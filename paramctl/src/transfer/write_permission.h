// Which codes a whole-set write may send.
#pragma once

#include "kestrom/paramset.h"

namespace kestrom::transfer {

// 0 when the write may send the code; -41 for a read-only code; in modes 1 and 2 -63 for a protected
// code (an access level other than 0, or wire group code 7); -63 for y97 unless y97Flag is set. Only
// model kinds 0..6 are checked: every code of another kind may be sent.
[[nodiscard]] short writePermission(const SPrdPara_Data& set, const SPrdFnc_Data& rec, int mode, int y97Flag);

// True when the code's write-scope class lets the set's write scope send it: class 0 always, class 1
// with scope 0 or 1, class 2 with scope 0, any other class never.
[[nodiscard]] bool inWriteScope(const SPrdPara_Data& set, const SPrdFnc_Data& rec) noexcept;

} // namespace kestrom::transfer
