// The drive the user has selected as the current one: a row of the connection file.
#pragma once

namespace drovane {

// The row (1..32) of the connection file that is selected as the current drive, or -1 when the file
// cannot be read. Reads the file on every call, on the calling thread.
[[nodiscard]] short ReadSelectedConnectionNo();

} // namespace drovane
