// Faults the trace library commits on demand, for tests of its callers.
#pragma once

namespace sorvin {

// The next `times` buffer allocations of the library (sample areas, status buffer, bit arrays) fail as
// if memory had run out; 0 ends the fault.
__attribute__((visibility("default"))) void failAllocations(int times);

} // namespace sorvin
