// Value editing and derived data of a parameter set, and the texts of inverter types, model codes,
// alarms and capacities.
//
// A few codes decide what the others mean: u97 selects the initial-value set, u96 carries the series
// (bits 12..15), sub-type (8..11), region (4..7) and voltage class (0..3), u98 the capacity index
// (0..38), n03 the resolution of attributes 22 and 37, and for model kind 4 the codes C21, P01 and L31
// the unit of the speed codes. Changing one of them changes other codes of the set.
//
// The capacity table file (TevraINV.ini [InverterType] CapaFile1 for model kind 2, CapaFile0 for every
// other kind, in the program folder) holds per voltage class the capacities it covers and the limits
// and defaults of the codes that depend on voltage class and capacity. A voltage class is named by its
// 0-based position in that file: voltage class 1 of the type word is position 0.
//
// A code is named by its 1-based index 1 .. nFuncCount. Every function checks its pointers and indexes
// before it changes anything. A set is changed by one thread at a time; different sets may be changed
// from several threads at once. The text and list functions keep no state and read the settings and
// files afresh at every call; they may be called from several threads at once. Buffers belong to the
// caller and must hold the sizes stated; texts are cut on a UTF-8 character boundary to fit.
#pragma once

#include "kestrom/api.h"
#include "kestrom/paramset.h"

// Sizes, terminating zero included, of the caller's buffers.
inline constexpr int SRVPRD_INFO_TEXT_SIZE = 260;     // srvPrd_Para_Ctl_Inf_Rd
inline constexpr int SRVPRD_TYPE_TEXT_SIZE = 20;      // each output of srvPrd_Fnc_GetInvTypeString
inline constexpr int SRVPRD_LANG_TEXT_SIZE = 20;      // srvPrd_Fnc_GetLangString
inline constexpr int SRVPRD_ALARM_TEXT_SIZE = 8;      // srvPrd_Fnc_GetAlarmString
inline constexpr int SRVPRD_CAPACITY_TEXT_SIZE = 8;   // srvPrd_Para_getCapacityString
inline constexpr int SRVPRD_CAPACITY_LIST_SIZE = 500; // srvPrd_Para_getCapacityStringList
inline constexpr int SRVPRD_VOLT_LIST_SIZE = 500;     // srvPrd_Para_getVoltStringList

// Changes the value of the code at index.
//   A value outside dMin..dMax is refused unless it is a special value of the code: with bit 7 and
//   bit 0 or 2 of bSpecial exactly 999 (stored as 32767) or exactly 32767, with bit 1 exactly 0. A value
//   that is not a finite number is refused. Attribute-10 codes are checked by their limits like every
//   other whole-number code.
//   u97: a new value (0..5 as a whole number) makes that initial-value set the set in use: every code
//   takes its default, value, previous and reference value from it and is no longer changed.
//   u96: a new voltage class (bits 0..3) loads the class's limits and defaults at the current capacity
//   from the capacity table file (values replaced). u98: a new capacity index loads the limits and
//   defaults of that capacity in the current voltage class. When the file refuses, nothing changes.
//   Model kind 4: the speed codes are rescaled (srvPrd_Func_Disp_RangeChg).
//   The code is marked changed when its value differs from its reference value. The header words
//   (srvPrd_Sys_Dat_Chg) and the display data (srvPrd_Fnc_Dsp_XChg) are refreshed, except while the
//   calling thread runs the pre-pass of a whole-set write.
// Returns 0; -1 for a null set or a bad index; -41 for a read-only code of model kind 0..6; -15 for a
// refused value, a u97 value outside 0..5, or a voltage class or capacity the capacity file refuses
// (voltage class 0 included). Nothing changes on a failure.
KESTROM_API short srvPrd_Para_Dat_Chg(SPrdPara_Data* set, int index, double value);

// Puts the code at index back to its default: marked changed (whatever its value was), transfer mark
// cleared, model kind 4 rescaled, display data refreshed. The header words stay as they are.
// Returns 0; -1 for a null set or a bad index; -41 for a read-only code of model kind 0..6.
KESTROM_API short srvPrd_Para_Dat_Init(SPrdPara_Data* set, int index);

// Makes initial-value set initSet (0..5) the set in use: nInitSet := initSet and, for every record in
// use, dDefault := dInitValue[initSet]; unless keepValues, also dValue, dPrevValue and dRefValue :=
// dDefault and bChanged := 0. Model kind 4 then brings its speed codes (limits, defaults, values, sets 1 to
// 5 and unit) once from the scaling of the old C21, P01, n03 and L31 to that of their new values; set 0
// stays in the table's own scaling and gives the default in the new one. A reset code is not marked
// changed.
// Returns 0; -1 for a null set or initSet outside 0..5 (nothing changes).
KESTROM_API short srvPrd_Para_ChangeInitSet(SPrdPara_Data* set, int initSet, int keepValues, int reserved);

// Loads the limits and defaults of voltage-class position voltageClass (class - 1) and capacity index
// capacity from the capacity table file. For every code line of the class's block whose code the set
// has: the default is the line's default for the capacity; limits in percent ("%") become the whole
// parts of default x limit / 100, other limits are taken as they stand; unless keepCurrent, the value,
// previous and reference value become the default. Voltage codes ("V") are loaded only when mode is not
// 0 (a change of voltage class); mode 0 is a change of capacity.
// Returns 0; -1 for a null set, a negative position or one past the file's last class, a class without
// code lines, a capacity outside the class's range, or a code line without a default for the capacity;
// -3 when the file cannot be read. Nothing changes on a failure.
KESTROM_API short srvPrd_Para_ChangeVoltCapa(SPrdPara_Data* set, int mode, int voltageClass, int capacity,
                                             int keepCurrent);

// Header words from the codes: wSeries and wVoltClass from bits 12..15 and 0..3 of u96, wU98Word from
// u98's value by its attribute (main coding). Codes the set lacks leave their words as they are.
// Returns 0; -1 for a null set.
KESTROM_API short srvPrd_Sys_Dat_Chg(SPrdPara_Data* set);

// Refreshes what the code at index decides for the others: n03 stores its value in dN03 and gives the
// codes of attributes 22 and 37 their display flags and step again; u97 stores its value (truncated,
// when 0..5) in nInitSet; u98 stores its value in dU98 and gives the codes of attribute 19 their display
// flags and step again. Codes not in use (display flags 0) stay so. Any other code changes nothing.
// Returns 0; -1 for a null set or a bad index.
KESTROM_API short srvPrd_Fnc_Dsp_XChg(SPrdPara_Data* set, int index);

// Model kind 4 only (other kinds: nothing): after the code at index changed from oldValue, rescales the
// speed codes (attribute 37, not read-only, not K21 or K23) so that they keep their meaning:
//   n03 changed while C21 is 1: x old n03 / new n03;
//   C21 changed between its units 0 r/min, 1 m/min, 2 Hz: 0->1 x L31/n03, 0->2 x P01/120, 1->0 x n03/L31,
//     1->2 x P01*n03/(L31*120), 2->0 x 120/P01, 2->1 x L31*120/(P01*n03); the codes take the new unit;
//   P01 changed: x old P01 / new P01, n03 only when C21 is not 0, n03 and the speed codes when it is 0;
//   L31 changed while C21 is 1: x new L31 / old L31.
// A rescaled code has its value, limits, default and initial-value sets 1..5 multiplied and is marked
// changed when its value changed. Nothing is rescaled when the set lacks n03, C21, P01 or L31, or when
// the factor is zero or not a finite number (a divisor of 0).
// Returns 0; -1 for a null set or a bad index.
KESTROM_API short srvPrd_Func_Disp_RangeChg(SPrdPara_Data* set, int index, double oldValue);

// 1 when the code called name decides what other codes mean: n03, u97, u98, and for model kind 4 also
// C21, P01 and L31; else 0 (also for a null name).
KESTROM_API int srvPrd_Fnc_isInfluenceFunc(const char* name, int modelKind);

// One information text of the set into out (SRVPRD_INFO_TEXT_SIZE bytes), by item:
//   1 the kind of set (language string 27006 for set kind 1, else 27005; at most 48 bytes);
//   2 the file name without its folder; 3 the model code ("K4500C-4T7.5G"); 12 the date and time;
//   14 and 18 the series text of u96; 15, 16, 17 language strings 27061, 27056, 27057 with their "%d"
//   replaced by the whole part of the value of code 210 (15, 16) or 211 (17), empty for a set without
//   that code. Any other item gives an empty text.
// *enabled := 1 when enabled is not null. Returns 0; -1 for a null set or out.
KESTROM_API short srvPrd_Para_Ctl_Inf_Rd(SPrdPara_Data* set, int item, int* enabled, char* out);

// Splits an inverter type word into texts; each output may be null and must hold SRVPRD_TYPE_TEXT_SIZE
// bytes. series: "K4500" for series 2 ("4500C" when the low four bits of variant are 2), "4200" for 4,
// "-" for 0, else empty; subType: "-" for 0, else empty; region: "-" for 0, else the region text
// ("J:JAPAN", "A:ASIA", "C:CHINA", "E:EUROPE", "U:USA", "T:TAIWAN" for 1..6, else empty);
// voltageClass: "-" for 0, else language string 23699 + class (empty when missing). Returns 0.
KESTROM_API short srvPrd_Fnc_GetInvTypeString(unsigned short typeWord, int variant, char* series,
                                              char* subType, char* region, char* voltageClass);

// Entry (0..15) of row (0..8) of the text table: rows 0..6 region texts, row 7 series numbers by series - 1,
// row 8 the variants of series 2 (entries 0..3) and the voltage texts "-2T", "-4T" (entries 6, 7). An
// entry without a text is empty; an entry or row outside the table gives "-". With out null, returns the
// text itself (a constant); otherwise copies it into out (SRVPRD_LANG_TEXT_SIZE bytes) and returns out.
KESTROM_API const char* srvPrd_Fnc_GetLangString(int row, int entry, char* out);

// Short name of alarm code 0..60 into out (SRVPRD_ALARM_TEXT_SIZE bytes): "---" for 0, "OS" for 27,
// empty for 58..60. Returns 0; -1 for a code above 60 or a null out (nothing written).
KESTROM_API short srvPrd_Fnc_GetAlarmString(unsigned short alarm, char* out);

// Kilowatt capacity text ("0.06" .. "850") of capacity index 0..38 into text (SRVPRD_CAPACITY_TEXT_SIZE
// bytes) and its value into *value; either may be null. Returns 0; -1 above 38 (nothing written).
KESTROM_API short srvPrd_Para_getCapacityString(unsigned short capacity, int reserved, char* text,
                                                double* value);

// The capacity texts of voltage-class position voltageClass: the rest of the class's header line in the
// capacity table file after its fifth field, as it stands (commas and a line end included), into out
// (SRVPRD_CAPACITY_LIST_SIZE bytes). out is emptied first. Returns 0; -1 for a null argument or a position
// outside the file; -3 when the file cannot be read.
KESTROM_API short srvPrd_Para_getCapacityStringList(SPrdPara_Data* set, int voltageClass, char* out);

// The voltage-class texts of the capacity table file joined with commas in file order into out
// (SRVPRD_VOLT_LIST_SIZE bytes) and their number into *count (0 for a file with only its title line). A
// list longer than the buffer ends with the last text that fits whole, and *count counts the texts given.
// Returns 0; -1 for a null argument; -3 when the file cannot be read (*count 0, out empty).
KESTROM_API short srvPrd_Para_getVoltStringList(SPrdPara_Data* set, int* count, char* out);

// Special-value flags of a special-value code of a table file: 1 0x81, 2 0x03, 3 0x83, 4 0x84, 5 0x86,
// any other 0.
KESTROM_API unsigned char srvPrd_Para_CancelFlgConvert(short code);

// The first comma-separated field of text as a number into *out: hexadecimal after "0x" or "0X", else
// decimal, read as far as there are digits (0 when none), kept to the int range. Returns 0; -1 for a
// null argument.
KESTROM_API short srvPrd_Fnc_Sum_Rd(int reserved, int* out, const char* text);
