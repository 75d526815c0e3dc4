// Faults the trace library commits on demand, and holds it makes, for tests of its callers and its own.
#pragma once

#include <functional>

namespace sorvin {

// The next `times` buffer allocations of the library (sample areas, status buffer, bit arrays) fail as
// if memory had run out; 0 ends the fault.
__attribute__((visibility("default"))) void failAllocations(int times);

// The real-time fill thread calls hold as the last thing it does before it ends, so that a test can keep
// the thread alive there and see who waits for it; an empty function ends the hold.
__attribute__((visibility("default"))) void holdFillThreadEnd(std::function<void()> hold);

} // namespace sorvin
