// CScopeCommon: the oscilloscope settings of TevraINV.ini, the trace-source catalogue of the model
// settings files and the scaling of a source's values between engineering units, percent of full scale
// and transfer words. The trace view holds one; its pages and panels call it through the view. Every
// member runs on the user-interface thread; what the user must be told goes to the messages given at
// construction.
//
// Analog look-ups take the records of one inverter type; null stands for a catalogue that is not there.
// A record is found by its byIndex among the records that are present (nValid 1 or 3). A list position
// counts the present records among the first 32, the ones a source list offers.
#pragma once

#include "sorvin/tracerequest.h"
#include "trace/acquisition/tracemessages.h"
#include "trace/scope/invselect.h"
#include "trace/scope/scopetypes.h"
#include "trace/scope/tracesourcecatalog.h"
#include "trace/settings/tracesettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CColorStatic;

namespace drovane {

class CScopeCommon {
public:
    // Reads one function code of a station: the parameter library's single read.
    using CodeReader = std::function<int(int station, int number, int group, short* value, short* status)>;

    explicit CScopeCommon(TraceMessages messages = {});

    // --- Loading (scopecatalogload.cpp) ---
    // Clears the analog part and loads the analog records of every enabled inverter type, then the unit
    // names (LoadUnitNames).
    void LoadAnalogCatalog(TraceAnalogCatalog& catalog);
    // Unit names of grpydim.csv into szUnitName of the records of types 0 .. typeCount - 1 by nUnitNo.
    // A missing file shows message 14209.
    void LoadUnitNames(TraceAnalogCatalog& catalog, int typeCount);
    // Clears the digital part and loads the blocks of every enabled inverter type.
    void LoadDigitalCatalog(TraceDigitalCatalog& catalog);

    // --- [Oscilloscope] of TevraINV.ini (scopesettings.cpp) ---
    void LoadLineStyles(TraceLineStyles& table, int ignored = 0);
    void SaveLineStyles(const TraceLineStyles& table);
    [[nodiscard]] int ReadBackColor();
    void SaveBackColor(int color);
    // Scope_Trig_DataNum, 128 unless 1..1024.
    [[nodiscard]] int ReadTrigDataNum();
    // Scope_Max_ByteSize, 61440 unless a positive multiple of 4.
    [[nodiscard]] int ReadMaxByteSize();
    // MaxFrequencyFormat, MaxFrequencyCode, MaxFrequencyNo into the request.
    void ReadMaxFrequencySettings(TraceRequest& request);
    // TrigEnable_Inverter<type> is above 0 (a missing key reads 512).
    [[nodiscard]] bool IsTrigEnabled(int type);

    // --- Analog look-ups (scopelookup.cpp) ---
    // The record of index: its values, the formula with "Nmax" replaced by scalingValue and then the
    // range +-scalingValue. nullopt when there is none.
    [[nodiscard]] std::optional<AnalogSourceInfo> GetAnalogSource(const AnalogSourceRecords* records,
                                                                  int scalingValue, int index) const;
    // The record at a list position; nullopt when there is none (a position above 31 never has one).
    [[nodiscard]] std::optional<AnalogPick> GetAnalogByPosition(const AnalogSourceRecords* records,
                                                                int listPosition) const;
    // byFncKind and byFncNo of the record at a list position; 0 when there is none.
    [[nodiscard]] int GetFncKind(const AnalogSourceRecords* records, int listPosition) const;
    [[nodiscard]] int GetFncNo(const AnalogSourceRecords* records, int listPosition) const;
    // Data formats 12, 13, 24, 37 (scaled) and 22, 23, 37 (dual range) of the record of index.
    [[nodiscard]] bool IsScaledFormat(const AnalogSourceRecords* records, int index) const;
    [[nodiscard]] bool IsDualRangeFormat(const AnalogSourceRecords* records, int index) const;
    // For analog channels 1..4 the data format of the channel's source (0 when it has none) into the
    // request.
    void StoreDataFormats(const TraceAnalogCatalog& catalog, const TraceSettings& settings,
                          TraceRequest& request) const;
    // Number of analog sources of inverter type n - 1 as the last load found it; 0 for n outside 1..9.
    [[nodiscard]] int GetAnalogCount(int n) const;

    // --- Digital look-ups (scopedigital.cpp) ---
    // Entry of a block; nullopt for a negative or too large block or entry.
    [[nodiscard]] std::optional<DigitalEntryInfo> GetDigitalEntry(const TraceDigitalPart& part, int block,
                                                                  int entry) const;
    // First entry with this file number and bit position.
    [[nodiscard]] std::optional<DigitalName> FindDigitalName(const TraceDigitalPart& part, int fileNo,
                                                             int bitPos) const;
    // The entry of a channel: its byFileNo and bySource.
    [[nodiscard]] std::optional<DigitalPlace>
    FindDigitalBlock(const TraceDigitalPart& part, const TraceSettings& settings, int channel) const;
    // The non-empty block names with the channel's block selected, and that block's non-empty entry names
    // with the channel's entry selected. Each item's key is its block or entry number.
    void FillDigitalCombos(int channel, ComboItems& blocks, ComboItems& entries, const TraceDigitalPart& part,
                           const TraceSettings& settings) const;
    // A file number that is not negative and a bit position 0..15.
    [[nodiscard]] static bool IsDigitalPairValid(int fileNo, int bitPos) noexcept;

    // --- Inverters (scopeinverter.cpp) ---
    // Inverter type of a connection row from its drive; a failure shows message 14199 with the row and
    // gives -1.
    [[nodiscard]] int GetRowInvType(int row);
    // Reads the scaling value (MaxFrequency code of the request) of the station of each analog channel in
    // use into the request's slot; a station read before in the same call is not read again. With all 0
    // only the first channel. Unused slots take the first value read. 0, or -1 after message 14963 (the
    // drive answered status 8) or 14196 with the channel's connection row.
    [[nodiscard]] int ReadMaxValues(TraceRequest& request, const TraceSettings& settings, bool all);
    // Replaces the parameter library's single read (tests).
    void setCodeReader(CodeReader reader);

    // --- Scaling (scopescaling.cpp); slot 0..3 is the analog channel whose scaling value applies ---
    // Percentage of a value against the source's range: resultAtMin at fMinValue, resultAtMax at
    // fMaxValue; a signed source -100..100, an unsigned one 0..100 of value alone. 0 for no record, an index
    // above 49, a slot above 3 or a zero range.
    [[nodiscard]] int ValueToPercent(const AnalogSourceRecords* records, const TraceRequest& request,
                                     int slot, double value, int index, bool useOverride, double overrideMax,
                                     int resultAtMin, int resultAtMax) const;
    // Value of a percentage, with its transfer word and text (as ValueToText). Value 0 where
    // ValueToPercent gives 0.
    [[nodiscard]] ScaledLevel PercentToValue(const AnalogSourceRecords* records, const TraceRequest& request,
                                             int slot, int index, bool useOverride, double overrideMax,
                                             int lowEnd, int highEnd, int percent) const;
    // The value as the source's transfer word, and that word's value text and the unit text.
    [[nodiscard]] ScaledLevel ValueToText(const AnalogSourceRecords* records, const TraceRequest& request,
                                          int slot, int index, double value) const;
    // The trigger level list: signed sources 100, 90 .. 0 % of fMaxValue, then 10 .. 100 % of fMinValue;
    // unsigned ones 100, 90 .. 10 % of the range; each as the text of its word, the word as the item's
    // key; empty texts left out; entry 0 selected. Returns the selected entry's level.
    ScaledLevel FillLevelCombo(ComboItems& combo, const AnalogSourceRecords* records,
                               const TraceRequest& request, int slot, int index) const;
    // The level of a percentage of the upper end of the source at a list position, as a whole number,
    // with its unit text.
    [[nodiscard]] LevelText FormatLevelText(const AnalogSourceRecords* records, int percentage,
                                            int listPosition) const;
    // The step of the level spin: 1 (flag) or 2, or what the source's data format gives for the value.
    [[nodiscard]] double GetValueStep(const AnalogSourceRecords* records, const TraceRequest& request,
                                      int slot, int index, double value, bool flag) const;

    // --- Station picker (scopestation.cpp) ---
    // The picker of a channel: without fromList only the channel's station label, selected and disabled,
    // with the channel's nTypeIndex as the type (result 0); else every listed station with the channel's
    // row selected (result 1), or no selection and message 10845 when the row is not listed or its type is
    // not the channel's nTypeIndex (result 0).
    int FillStationCombo(CInvSelect& select, int channel, bool fromList, const TraceSettings& settings,
                         ComboItems& combo, const RowTypeTable& types, int* type);

    // --- Legend (scopelinestyle.cpp, in the trace windows) ---
    // Gives a legend colour box the colour, kind and thickness of style n (0..9) and redraws it; another n
    // leaves the box as it is.
    static void ApplyLineStyle(CColorStatic& box, const TraceLineStyles& table, int n);

    // --- Small helpers ---
    [[nodiscard]] static int AcceptTrigValue(int value) noexcept;
    [[nodiscard]] static int BlockIndex(int code) noexcept; // the low byte - 1, 0 for a low byte of 0
    [[nodiscard]] static int IsBit1Set(int value) noexcept;
    // The selected item's text as a number: hexadecimal digits with hex, else decimal; 0 without one.
    [[nodiscard]] static long ComboNumber(const ComboItems& combo, bool hex) noexcept;

private:
    [[nodiscard]] const TraceAnalogSource* findRecord(const AnalogSourceRecords* records, int index) const;
    [[nodiscard]] const TraceAnalogSource* scalingRecord(const AnalogSourceRecords* records, int slot,
                                                         int index) const;

    TraceMessages messages_;
    CodeReader readCode_;
    std::array<std::int16_t, kTraceInverterTypes> analogCounts_{};
    std::int16_t unitCount_ = 0;
};

} // namespace drovane
