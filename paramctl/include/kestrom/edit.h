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

// Changes the value of a code, and what the code decides for the others.
//   set, index  the set and the code
//   value       the new value. A value outside dMin..dMax is refused unless it is a special value of the
//               code: with bit 7 and bit 0 or 2 of bSpecial exactly 999 (stored as 32767) or exactly
//               32767, with bit 1 exactly 0. A value that is not a finite number is refused.
//               Attribute-10 codes are checked by their limits like every other whole-number code
// Steps:
//   1. u97: a new value (0..5 as a whole number) makes that initial-value set the set in use: every code
//      takes its default, value, previous and reference value from it and is no longer changed.
//   2. u96: a new voltage class (bits 0..3) loads the class's limits and defaults at the current capacity
//      from the capacity table file (values replaced). u98: a new capacity index loads the limits and
//      defaults of that capacity in the current voltage class. When the file refuses, nothing changes.
//   3. The value is stored; model kind 4 rescales its speed codes (srvPrd_Func_Disp_RangeChg). The code
//      is marked changed when its value differs from its reference value.
//   4. The header words (srvPrd_Sys_Dat_Chg) and the display data (srvPrd_Fnc_Dsp_XChg) are refreshed,
//      except while the calling thread runs the pre-pass of a whole-set write.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)    a null set or a bad index
//   SRVPRD_ERR_READ_ONLY (-41) a read-only code of model kind 0..6
//   SRVPRD_ERR_RANGE (-15)     a refused value, a u97 value outside 0..5, a u98 value that is not a
//                              whole number, or a voltage class or capacity the capacity file refuses
//                              (voltage class 0 included)
//   Nothing changes on a failure.
// Threads: one set is changed by one thread at a time.
KESTROM_API short srvPrd_Para_Dat_Chg(SPrdPara_Data* set, int index, double value);

// Puts a code back to its default: marked changed (whatever its value was), transfer mark cleared,
// model kind 4 rescaled, display data refreshed. The header words stay as they are.
//   set, index  the set and the code
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)    a null set or a bad index
//   SRVPRD_ERR_READ_ONLY (-41) a read-only code of model kind 0..6
// Threads: one set is changed by one thread at a time.
KESTROM_API short srvPrd_Para_Dat_Init(SPrdPara_Data* set, int index);

// Makes an initial-value set the set in use.
//   set         the set
//   initSet     0..5: nInitSet := initSet and, for every record in use, dDefault := dInitValue[initSet]
//   keepValues  0: also dValue, dPrevValue and dRefValue := dDefault and bChanged := 0 (a reset code is
//               not marked changed)
//   reserved    not read
// Model kind 4 then brings its speed codes (limits, defaults, values, sets 1 to 5 and unit) once from
// the scaling of the old C21, P01, n03 and L31 to that of their new values; set 0 stays in the table's
// own scaling and gives the default in the new one.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null set or initSet outside 0..5; nothing changes
// Threads: one set is changed by one thread at a time.
KESTROM_API short srvPrd_Para_ChangeInitSet(SPrdPara_Data* set, int initSet, int keepValues, int reserved);

// Loads the limits and defaults of a voltage class and capacity from the capacity table file.
//   set           the set
//   mode          not 0: a change of voltage class, which loads the voltage codes ("V") as well; 0: a
//                 change of capacity
//   voltageClass  the class's position in the file (class - 1)
//   capacity      the capacity index
//   keepCurrent   0: the value, previous and reference value become the default
// For every code line of the class's block whose code the set has: the default is the line's default
// for the capacity; limits in percent ("%") become the whole parts of default x limit / 100, other
// limits are taken as they stand.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null set, a negative position or one past the file's last class, a class
//                            without code lines, a capacity outside the class's range, or a code line
//                            without a default for the capacity, with a limit or default that is no
//                            number, or whose default lies outside the limits it gives
//   SRVPRD_ERR_FILE (-3)     the file cannot be read
//   Nothing changes on a failure.
// Threads: one set is changed by one thread at a time.
KESTROM_API short srvPrd_Para_ChangeVoltCapa(SPrdPara_Data* set, int mode, int voltageClass, int capacity,
                                             int keepCurrent);

// The header words from the codes: wSeries and wVoltClass from bits 12..15 and 0..3 of u96, wU98Word
// from u98's value by its attribute (main coding). Codes the set lacks leave their words as they are.
//   set  the set
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null set
// Threads: one set is changed by one thread at a time.
KESTROM_API short srvPrd_Sys_Dat_Chg(SPrdPara_Data* set);

// Refreshes what a code decides for the others: n03 stores its value in dN03 and gives the codes of
// attributes 22 and 37 their display flags and step again; u97 stores its value (truncated, when 0..5)
// in nInitSet; u98 stores its value in dU98 and gives the codes of attribute 19 their display flags and
// step again. Codes not in use (display flags 0) stay so. Any other code changes nothing.
//   set, index  the set and the code
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null set or a bad index
// Threads: one set is changed by one thread at a time.
KESTROM_API short srvPrd_Fnc_Dsp_XChg(SPrdPara_Data* set, int index);

// Rescales the speed codes of a model-kind-4 set after a code changed (other kinds: nothing), so that
// they keep their meaning.
//   set, index  the set and the code that changed
//   oldValue    the code's value before the change
// The speed codes are those of attribute 37, not read-only, not K21 or K23:
//   n03 changed while C21 is 1: x old n03 / new n03;
//   C21 changed between its units 0 r/min, 1 m/min, 2 Hz: 0->1 x L31/n03, 0->2 x P01/120, 1->0 x n03/L31,
//     1->2 x P01*n03/(L31*120), 2->0 x 120/P01, 2->1 x L31*120/(P01*n03); the codes take the new unit;
//   P01 changed: x old P01 / new P01, n03 only when C21 is not 0, n03 and the speed codes when it is 0;
//   L31 changed while C21 is 1: x new L31 / old L31.
// A rescaled code has its value, limits, default and initial-value sets 1..5 multiplied and is marked
// changed when its value changed. Nothing is rescaled when the set lacks n03, C21, P01 or L31, or when
// the factor is zero or not a finite number (a divisor of 0).
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null set or a bad index
// Threads: one set is changed by one thread at a time.
KESTROM_API short srvPrd_Func_Disp_RangeChg(SPrdPara_Data* set, int index, double oldValue);

// Whether a code decides what other codes mean.
//   name       the code's name
//   modelKind  n03, u97 and u98 decide for every model kind, C21, P01 and L31 for model kind 4 as well
// Results: 1 when it does; else 0, also for a null name.
// Threads: callable from several threads at once.
KESTROM_API int srvPrd_Fnc_isInfluenceFunc(const char* name, int modelKind);

// One information text of a set.
//   set      the set
//   item     1 the kind of set (language string 27006 for set kind 1, else 27005; at most 48 bytes);
//            2 the file name without its folder; 3 the model code ("K4500C-4T7.5G"); 12 the date and
//            time; 14 and 18 the series text of u96; 15, 16, 17 language strings 27061, 27056, 27057 with
//            their "%d" replaced by the whole part of the value of code 210 (15, 16) or 211 (17), empty
//            for a set without that code. Any other item gives an empty text
//   enabled  null, or receives 1
//   out      SRVPRD_INFO_TEXT_SIZE bytes: receives the text
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null set or out
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_Ctl_Inf_Rd(SPrdPara_Data* set, int item, int* enabled, char* out);

// Splits an inverter type word into texts; each output is null or holds SRVPRD_TYPE_TEXT_SIZE bytes.
//   typeWord      the type word
//   variant       with series 2, its low four bits 2 give "4500C"
//   series        "K4500" for series 2, "4200" for 4, "-" for 0, else empty
//   subType       "-" for 0, else empty
//   region        "-" for 0, else the region text ("J:JAPAN", "A:ASIA", "C:CHINA", "E:EUROPE", "U:USA",
//                 "T:TAIWAN" for 1..6, else empty)
//   voltageClass  "-" for 0, else language string 23699 + class (empty when missing)
// Results: SRVPRD_OK (0), always.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Fnc_GetInvTypeString(unsigned short typeWord, int variant, char* series,
                                              char* subType, char* region, char* voltageClass);

// An entry of the text table: rows 0..6 region texts, row 7 series numbers by series - 1, row 8 the
// variants of series 2 (entries 0..3) and the voltage texts "-2T", "-4T" (entries 6, 7). An entry
// without a text is empty; an entry or row outside the table gives "-".
//   row, entry  0..8 and 0..15
//   out         null, or SRVPRD_LANG_TEXT_SIZE bytes: receives the text
// Results: with out null the text itself (a constant), else out.
// Threads: callable from several threads at once.
KESTROM_API const char* srvPrd_Fnc_GetLangString(int row, int entry, char* out);

// The short name of an alarm code.
//   alarm  0..60: "---" for 0, "OS" for 27, empty for 58..60
//   out    SRVPRD_ALARM_TEXT_SIZE bytes: receives the name
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a code above 60 or a null out; nothing written
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Fnc_GetAlarmString(unsigned short alarm, char* out);

// The kilowatt capacity of a capacity index.
//   capacity  0..38
//   reserved  not read
//   text      null, or SRVPRD_CAPACITY_TEXT_SIZE bytes: receives the text ("0.06" .. "850")
//   value     null, or receives the value
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  an index above 38; nothing written
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_getCapacityString(unsigned short capacity, int reserved, char* text,
                                                double* value);

// The capacity texts of a voltage class: the rest of the class's header line in the capacity table file
// after its fifth field, as it stands (commas and a line end included).
//   set           its model kind names the file
//   voltageClass  the class's position in the file
//   out           SRVPRD_CAPACITY_LIST_SIZE bytes: emptied first, then receives the texts
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null argument, or a position outside the file
//   SRVPRD_ERR_FILE (-3)     the file cannot be read
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_getCapacityStringList(SPrdPara_Data* set, int voltageClass, char* out);

// The voltage-class texts of the capacity table file, joined with commas in file order.
//   set    its model kind names the file
//   count  receives the number of texts given (0 for a file with only its title line)
//   out    SRVPRD_VOLT_LIST_SIZE bytes: receives the list; a list longer than the buffer ends with the
//          last text that fits whole
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null argument
//   SRVPRD_ERR_FILE (-3)     the file cannot be read (*count 0, out empty)
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_getVoltStringList(SPrdPara_Data* set, int* count, char* out);

// The special-value flags of a special-value code of a table file.
//   code  1 0x81, 2 0x03, 3 0x83, 4 0x84, 5 0x86
// Results: the flags; 0 for any other code.
// Threads: callable from several threads at once.
KESTROM_API unsigned char srvPrd_Para_CancelFlgConvert(short code);

// The first comma-separated field of a text as a number.
//   reserved  not read
//   out       receives the number: hexadecimal after "0x" or "0X", else decimal, read as far as there are
//             digits (0 when none), kept to the int range
//   text      the text
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null argument
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Fnc_Sum_Rd(int reserved, int* out, const char* text);
