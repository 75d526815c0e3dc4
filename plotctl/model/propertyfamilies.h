// Families of properties that the passes index by channel or bit number: element k is the member of
// channel (or bit) k + 1, whatever the DISPIDs of the family.
#pragma once

#include "propertytable.h"

#include <array>

namespace wavomat::family {

inline constexpr std::array<Prop, 4> kChEnable = {Prop::Ch1Enable, Prop::Ch2Enable, Prop::Ch3Enable,
                                                  Prop::Ch4Enable};
inline constexpr std::array<Prop, 4> kTraceMemDcl = {Prop::TraceMem1Dcl, Prop::TraceMem2Dcl,
                                                     Prop::TraceMem3Dcl, Prop::TraceMem4Dcl};
inline constexpr std::array<Prop, 4> kTraceMemCh = {Prop::TraceMemCh1, Prop::TraceMemCh2, Prop::TraceMemCh3,
                                                    Prop::TraceMemCh4};
inline constexpr std::array<Prop, 4> kTraceFileCh = {Prop::TraceFileCh1, Prop::TraceFileCh2,
                                                     Prop::TraceFileCh3, Prop::TraceFileCh4};
inline constexpr std::array<Prop, 4> kChDataMax = {Prop::Ch1DataMax, Prop::Ch2DataMax, Prop::Ch3DataMax,
                                                   Prop::Ch4DataMax};
inline constexpr std::array<Prop, 4> kChDataMin = {Prop::Ch1DataMin, Prop::Ch2DataMin, Prop::Ch3DataMin,
                                                   Prop::Ch4DataMin};

inline constexpr std::array<Prop, 8> kTraceMemDg = {Prop::TraceMemDg1, Prop::TraceMemDg2, Prop::TraceMemDg3,
                                                    Prop::TraceMemDg4, Prop::TraceMemDg5, Prop::TraceMemDg6,
                                                    Prop::TraceMemDg7, Prop::TraceMemDg8};
inline constexpr std::array<Prop, 8> kTraceMemGrg = {
    Prop::TraceMemGrg1, Prop::TraceMemGrg2, Prop::TraceMemGrg3, Prop::TraceMemGrg4,
    Prop::TraceMemGrg5, Prop::TraceMemGrg6, Prop::TraceMemGrg7, Prop::TraceMemGrg8};
inline constexpr std::array<Prop, 8> kTraceFileDg = {
    Prop::TraceFileDg1, Prop::TraceFileDg2, Prop::TraceFileDg3, Prop::TraceFileDg4,
    Prop::TraceFileDg5, Prop::TraceFileDg6, Prop::TraceFileDg7, Prop::TraceFileDg8};
inline constexpr std::array<Prop, 8> kTraceFileGrg = {
    Prop::TraceFileGrg1, Prop::TraceFileGrg2, Prop::TraceFileGrg3, Prop::TraceFileGrg4,
    Prop::TraceFileGrg5, Prop::TraceFileGrg6, Prop::TraceFileGrg7, Prop::TraceFileGrg8};

} // namespace wavomat::family
