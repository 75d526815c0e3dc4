// Families of properties that the passes index by channel or bit number: element k is the member of
// channel (or bit) k + 1, whatever the DISPIDs of the family.
#pragma once

#include "propertytable.h"

#include <array>

namespace wavomat::family {

// The order of the elements is the contract, and operator[] does not check its index at run time.
// The sizes are spelt out, so an initialiser left out still compiles: the last element then
// becomes the enumerator of value 0, the first property of the interface description.
inline constexpr std::array<Prop, 4> kChEnable = {Prop::Ch1Enable, Prop::Ch2Enable, Prop::Ch3Enable,
                                                  Prop::Ch4Enable};
// The number stands inside these names but at the end of those in kTraceMemCh; listing the
// enumerators spares the callers that difference.
inline constexpr std::array<Prop, 4> kTraceMemDcl = {Prop::TraceMem1Dcl, Prop::TraceMem2Dcl,
                                                     Prop::TraceMem3Dcl, Prop::TraceMem4Dcl};
inline constexpr std::array<Prop, 4> kTraceMemCh = {Prop::TraceMemCh1, Prop::TraceMemCh2, Prop::TraceMemCh3,
                                                    Prop::TraceMemCh4};
// Runs parallel to kTraceMemCh: index 2 gives TraceMemCh3 there and TraceFileCh3 here. They are
// separate properties with a field each, so writing one leaves the other as it was.
inline constexpr std::array<Prop, 4> kTraceFileCh = {Prop::TraceFileCh1, Prop::TraceFileCh2,
                                                     Prop::TraceFileCh3, Prop::TraceFileCh4};
inline constexpr std::array<Prop, 4> kChDataMax = {Prop::Ch1DataMax, Prop::Ch2DataMax, Prop::Ch3DataMax,
                                                   Prop::Ch4DataMax};
// Pairs with kChDataMax at the same index: 0 gives Ch1DataMax and Ch1DataMin.
inline constexpr std::array<Prop, 4> kChDataMin = {Prop::Ch1DataMin, Prop::Ch2DataMin, Prop::Ch3DataMin,
                                                   Prop::Ch4DataMin};

// Eight elements, against four in the channel tables above: an index that runs over this table
// must not be used on those, where 4 to 7 lie past the end.
inline constexpr std::array<Prop, 8> kTraceMemDg = {Prop::TraceMemDg1, Prop::TraceMemDg2, Prop::TraceMemDg3,
                                                    Prop::TraceMemDg4, Prop::TraceMemDg5, Prop::TraceMemDg6,
                                                    Prop::TraceMemDg7, Prop::TraceMemDg8};
// Goes with kTraceMemDg index by index: 5 gives TraceMemDg6 and TraceMemGrg6.
inline constexpr std::array<Prop, 8> kTraceMemGrg = {
    Prop::TraceMemGrg1, Prop::TraceMemGrg2, Prop::TraceMemGrg3, Prop::TraceMemGrg4,
    Prop::TraceMemGrg5, Prop::TraceMemGrg6, Prop::TraceMemGrg7, Prop::TraceMemGrg8};
inline constexpr std::array<Prop, 8> kTraceFileDg = {
    Prop::TraceFileDg1, Prop::TraceFileDg2, Prop::TraceFileDg3, Prop::TraceFileDg4,
    Prop::TraceFileDg5, Prop::TraceFileDg6, Prop::TraceFileDg7, Prop::TraceFileDg8};
// One index from 0 to 7 fits all four Dg and Grg tables, so a change of order has to be made in
// each of them alike.
inline constexpr std::array<Prop, 8> kTraceFileGrg = {
    Prop::TraceFileGrg1, Prop::TraceFileGrg2, Prop::TraceFileGrg3, Prop::TraceFileGrg4,
    Prop::TraceFileGrg5, Prop::TraceFileGrg6, Prop::TraceFileGrg7, Prop::TraceFileGrg8};

// Graph families: element k is the member of graph k + 1.
inline constexpr std::array<Prop, 8> kIndexY = {Prop::IndexY1, Prop::IndexY2, Prop::IndexY3, Prop::IndexY4,
                                                Prop::IndexY5, Prop::IndexY6, Prop::IndexY7, Prop::IndexY8};
// PointBuilder::erase() finds graph n at position n - 1 of the slot array, so a slot's position
// there is also its index in the graph families: graph 3 is slot 2 and reads Y3Bias.
inline constexpr std::array<Prop, 8> kYBias = {Prop::Y1Bias, Prop::Y2Bias, Prop::Y3Bias, Prop::Y4Bias,
                                               Prop::Y5Bias, Prop::Y6Bias, Prop::Y7Bias, Prop::Y8Bias};
// The values of these properties are what yUnitText() takes: 1 to 25 pick a unit text, and any
// other value, such as 0, gives "[ /div]".
inline constexpr std::array<Prop, 8> kYDim = {Prop::Y1Dim, Prop::Y2Dim, Prop::Y3Dim, Prop::Y4Dim,
                                              Prop::Y5Dim, Prop::Y6Dim, Prop::Y7Dim, Prop::Y8Dim};
inline constexpr std::array<Prop, 8> kYText = {Prop::Y1Text, Prop::Y2Text, Prop::Y3Text, Prop::Y4Text,
                                               Prop::Y5Text, Prop::Y6Text, Prop::Y7Text, Prop::Y8Text};
// A family holds property names, not types. The caller picks longValue, floatValue, colorValue or
// textValue to suit the property's storage, which the store checks by assert only; with asserts
// off, a wrong choice uses this property's slot number in another storage's array.
inline constexpr std::array<Prop, 8> kYLine = {Prop::Y1Line, Prop::Y2Line, Prop::Y3Line, Prop::Y4Line,
                                               Prop::Y5Line, Prop::Y6Line, Prop::Y7Line, Prop::Y8Line};
inline constexpr std::array<Prop, 8> kYLnBor = {Prop::Y1LnBor, Prop::Y2LnBor, Prop::Y3LnBor, Prop::Y4LnBor,
                                                Prop::Y5LnBor, Prop::Y6LnBor, Prop::Y7LnBor, Prop::Y8LnBor};
inline constexpr std::array<Prop, 8> kYLnCl = {Prop::Y1LnCl, Prop::Y2LnCl, Prop::Y3LnCl, Prop::Y4LnCl,
                                               Prop::Y5LnCl, Prop::Y6LnCl, Prop::Y7LnCl, Prop::Y8LnCl};
// The spelling has to follow the interface description, which generates the enumerators and the
// names that clients look up. A different spelling here alone does not compile.
inline constexpr std::array<Prop, 8> kYMaker = {Prop::Y1Maker, Prop::Y2Maker, Prop::Y3Maker, Prop::Y4Maker,
                                                Prop::Y5Maker, Prop::Y6Maker, Prop::Y7Maker, Prop::Y8Maker};
inline constexpr std::array<Prop, 8> kAxisYEnable = {
    Prop::AxisY1Enable, Prop::AxisY2Enable, Prop::AxisY3Enable, Prop::AxisY4Enable,
    Prop::AxisY5Enable, Prop::AxisY6Enable, Prop::AxisY7Enable, Prop::AxisY8Enable};
inline constexpr std::array<Prop, 8> kAxisYPScale = {
    Prop::AxisY1PScale, Prop::AxisY2PScale, Prop::AxisY3PScale, Prop::AxisY4PScale,
    Prop::AxisY5PScale, Prop::AxisY6PScale, Prop::AxisY7PScale, Prop::AxisY8PScale};
// Read together with kAxisYPScale: index 1 gives AxisY2PScale and AxisY2NScale, the two scales of
// one axis.
inline constexpr std::array<Prop, 8> kAxisYNScale = {
    Prop::AxisY1NScale, Prop::AxisY2NScale, Prop::AxisY3NScale, Prop::AxisY4NScale,
    Prop::AxisY5NScale, Prop::AxisY6NScale, Prop::AxisY7NScale, Prop::AxisY8NScale};
inline constexpr std::array<Prop, 8> kYDotCnnec = {Prop::Y1DotCnnec, Prop::Y2DotCnnec, Prop::Y3DotCnnec,
                                                   Prop::Y4DotCnnec, Prop::Y5DotCnnec, Prop::Y6DotCnnec,
                                                   Prop::Y7DotCnnec, Prop::Y8DotCnnec};
inline constexpr std::array<Prop, 8> kYAmplitude = {Prop::Y1Amplitude, Prop::Y2Amplitude, Prop::Y3Amplitude,
                                                    Prop::Y4Amplitude, Prop::Y5Amplitude, Prop::Y6Amplitude,
                                                    Prop::Y7Amplitude, Prop::Y8Amplitude};
// This table and the three after it belong together: index 6 gives Y7CsXDat, Y7CsYDat, Y7CsXDatB
// and Y7CsYDatB. A different order in one of them would mix the values of two graphs without any
// compile error.
inline constexpr std::array<Prop, 8> kYCsXDat = {Prop::Y1CsXDat, Prop::Y2CsXDat, Prop::Y3CsXDat,
                                                 Prop::Y4CsXDat, Prop::Y5CsXDat, Prop::Y6CsXDat,
                                                 Prop::Y7CsXDat, Prop::Y8CsXDat};
inline constexpr std::array<Prop, 8> kYCsYDat = {Prop::Y1CsYDat, Prop::Y2CsYDat, Prop::Y3CsYDat,
                                                 Prop::Y4CsYDat, Prop::Y5CsYDat, Prop::Y6CsYDat,
                                                 Prop::Y7CsYDat, Prop::Y8CsYDat};
// Differs from kYCsXDat only by the closing B, and both have the same type, so the compiler
// accepts one in place of the other.
inline constexpr std::array<Prop, 8> kYCsXDatB = {Prop::Y1CsXDatB, Prop::Y2CsXDatB, Prop::Y3CsXDatB,
                                                  Prop::Y4CsXDatB, Prop::Y5CsXDatB, Prop::Y6CsXDatB,
                                                  Prop::Y7CsXDatB, Prop::Y8CsXDatB};
inline constexpr std::array<Prop, 8> kYCsYDatB = {Prop::Y1CsYDatB, Prop::Y2CsYDatB, Prop::Y3CsYDatB,
                                                  Prop::Y4CsYDatB, Prop::Y5CsYDatB, Prop::Y6CsYDatB,
                                                  Prop::Y7CsYDatB, Prop::Y8CsYDatB};
// Level read-outs exist for graphs 1 to 4 only.
inline constexpr std::array<Prop, 4> kYkYCsYDat = {Prop::YkY1CsYDat, Prop::YkY2CsYDat, Prop::YkY3CsYDat,
                                                   Prop::YkY4CsYDat};
// Like its partner without the B it ends at index 3. A loop over all eight graphs has to test the
// index first, since graph 5 would read element 4, past the end.
inline constexpr std::array<Prop, 4> kYkYCsYDatB = {Prop::YkY1CsYDatB, Prop::YkY2CsYDatB, Prop::YkY3CsYDatB,
                                                    Prop::YkY4CsYDatB};

// Channel families (CH1 to CH4).
inline constexpr std::array<Prop, 4> kShowCh = {Prop::ShowCh1, Prop::ShowCh2, Prop::ShowCh3, Prop::ShowCh4};
// These enumerators are written with a capital CH, unlike Ch1Enable and its like. That matters in
// C++ code, though propertyByName() ignores the case.
inline constexpr std::array<Prop, 4> kChConv = {Prop::CH1Conv, Prop::CH2Conv, Prop::CH3Conv, Prop::CH4Conv};

// Bit families (bits 1 to 8).
inline constexpr std::array<Prop, 8> kCh3Dch = {Prop::Ch3Dch1Enable, Prop::Ch3Dch2Enable, Prop::Ch3Dch3Enable,
                                                Prop::Ch3Dch4Enable, Prop::Ch3Dch5Enable, Prop::Ch3Dch6Enable,
                                                Prop::Ch3Dch7Enable, Prop::Ch3Dch8Enable};
// Bit k + 1 is element k in this table and in kCh3Dch alike, so the channel is chosen by choosing
// the table, not by the index.
inline constexpr std::array<Prop, 8> kCh4Dch = {Prop::Ch4Dch1Enable, Prop::Ch4Dch2Enable, Prop::Ch4Dch3Enable,
                                                Prop::Ch4Dch4Enable, Prop::Ch4Dch5Enable, Prop::Ch4Dch6Enable,
                                                Prop::Ch4Dch7Enable, Prop::Ch4Dch8Enable};
inline constexpr std::array<Prop, 8> kDchLblH = {Prop::Dch1LblH, Prop::Dch2LblH, Prop::Dch3LblH,
                                                 Prop::Dch4LblH, Prop::Dch5LblH, Prop::Dch6LblH,
                                                 Prop::Dch7LblH, Prop::Dch8LblH};
inline constexpr std::array<Prop, 8> kDchLblL = {Prop::Dch1LblL, Prop::Dch2LblL, Prop::Dch3LblL,
                                                 Prop::Dch4LblL, Prop::Dch5LblL, Prop::Dch6LblL,
                                                 Prop::Dch7LblL, Prop::Dch8LblL};
// One bit index serves both label tables and both colour tables: bit 4 is index 3 and gives
// Dch4LblH, Dch4LblL, Dch4colorH and Dch4colorL.
inline constexpr std::array<Prop, 8> kDchColorH = {Prop::Dch1colorH, Prop::Dch2colorH, Prop::Dch3colorH,
                                                   Prop::Dch4colorH, Prop::Dch5colorH, Prop::Dch6colorH,
                                                   Prop::Dch7colorH, Prop::Dch8colorH};
inline constexpr std::array<Prop, 8> kDchColorL = {Prop::Dch1colorL, Prop::Dch2colorL, Prop::Dch3colorL,
                                                   Prop::Dch4colorL, Prop::Dch5colorL, Prop::Dch6colorL,
                                                   Prop::Dch7colorL, Prop::Dch8colorL};
// buildTrigger() reads these through longValue, so each must keep Long storage. It indexes with
// bit - 1, and a value of 0 keeps the trigger mark off that bit's records.
inline constexpr std::array<Prop, 8> kTrgDMak = {Prop::TrgD1Mak, Prop::TrgD2Mak, Prop::TrgD3Mak,
                                                 Prop::TrgD4Mak, Prop::TrgD5Mak, Prop::TrgD6Mak,
                                                 Prop::TrgD7Mak, Prop::TrgD8Mak};

} // namespace wavomat::family
