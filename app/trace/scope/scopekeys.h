// Sections and keys of the trace's settings: [Oscilloscope] and [Scope_Source_Type] of TevraINV.ini, and
// the source catalogue [Scope_Source_Type] of the model settings files. A key that carries a number is
// its prefix followed by the number in decimal ("ScopeEnable_Inverter" + 3); the catalogue's keys put the
// record number between a prefix and a suffix ("Analog_MaxValue" + 2 + "_2").
#pragma once

#include <string_view>

namespace drovane::scopekey {

inline constexpr std::string_view kOscilloscope = "Oscilloscope";
inline constexpr std::string_view kScopeEnableNum = "ScopeEnableNum";
inline constexpr std::string_view kScopeEnablePrefix = "ScopeEnable_Inverter";
inline constexpr std::string_view kTrigEnablePrefix = "TrigEnable_Inverter";
inline constexpr std::string_view kTrigDataNum = "Scope_Trig_DataNum";
inline constexpr std::string_view kMaxByteSize = "Scope_Max_ByteSize";
inline constexpr std::string_view kMaxFrequencyFormat = "MaxFrequencyFormat";
inline constexpr std::string_view kMaxFrequencyCode = "MaxFrequencyCode";
inline constexpr std::string_view kMaxFrequencyNo = "MaxFrequencyNo";
inline constexpr std::string_view kBackColor = "Scope_BackColor";
inline constexpr std::string_view kColorPrefix = "Scope_Color";
inline constexpr std::string_view kKindPrefix = "Scope_Kind";
inline constexpr std::string_view kThicknessPrefix = "Scope_Thickness";
inline constexpr std::string_view kHoriGridColor = "Scope_Hori_Grid_Color";
inline constexpr std::string_view kHoriGridKind = "Scope_Hori_Grid_Kind";
inline constexpr std::string_view kHoriGridThickness = "Scope_Hori_Grid_Thickness";
inline constexpr std::string_view kVertGridColor = "Scope_Vert_Grid_Color";
inline constexpr std::string_view kVertGridKind = "Scope_Vert_Grid_Kind";
inline constexpr std::string_view kVertGridThickness = "Scope_Vert_Grid_Thickness";

// The source catalogue (model settings files; Analog_MaxValue<n>_2 in TevraINV.ini).
inline constexpr std::string_view kSourceType = "Scope_Source_Type";
inline constexpr std::string_view kAnalogCount = "Analog_NumofData";
inline constexpr std::string_view kAnalogName = "Analog_Name";
inline constexpr std::string_view kAnalogFncKind = "Analog_FncKind";
inline constexpr std::string_view kAnalogFncNo = "Analog_FncNo";
inline constexpr std::string_view kAnalogDataFormat = "Analog_DataFormat";
inline constexpr std::string_view kAnalogMaxValue = "Analog_MaxValue";
inline constexpr std::string_view kAnalogMinValue = "Analog_MinValue";
inline constexpr std::string_view kAnalogMaxCommData = "Analog_MaxCommData";
inline constexpr std::string_view kAnalogFormula = "Analog_ConversionFormula";
inline constexpr std::string_view kAnalogSign = "Analog_Sign";
inline constexpr std::string_view kAnalogUnitNo = "Analog_UnitNo";
inline constexpr std::string_view kSecondRangeSuffix = "_2";
inline constexpr std::string_view kDigitalBlockCount = "Digital_NumofBlock";
inline constexpr std::string_view kDigitalBlockPrefix = "Digital_Block"; // + block, then one of these
inline constexpr std::string_view kDigitalBlockName = "_BlockName";
inline constexpr std::string_view kDigitalEntryCount = "_NumofData";
inline constexpr std::string_view kDigitalName = "_Name";
inline constexpr std::string_view kDigitalFncKind = "_FncKind";
inline constexpr std::string_view kDigitalFncNo = "_FncNo";
inline constexpr std::string_view kDigitalBitPos = "_BitPosi";
inline constexpr std::string_view kDigitalDataFormat = "_DataFormat";
inline constexpr std::string_view kDigitalFileNo = "_FileNo";
inline constexpr std::string_view kDigitalBlockNo = "_BlockNo";

} // namespace drovane::scopekey
