// The inverter types that [Oscilloscope] of TevraINV.ini enables for the trace.
#pragma once

namespace drovane {

// ScopeEnableNum, held to 0..9 (the catalogue has room for nine types).
[[nodiscard]] int scopeTypeCount();
// ScopeEnable_Inverter<type> is not 0 (a missing key counts as enabled): the type's catalogue is loaded.
[[nodiscard]] bool isScopeTypeEnabled(int type);
// The inverter type a new record's channels start with: the first type below ScopeEnableNum whose
// ScopeEnable_Inverter<i> is above 0; else ScopeEnableNum itself (0 when it is below 1); 0 when that is
// not a type the catalogue has room for.
[[nodiscard]] int defaultTraceTypeIndex();

} // namespace drovane
