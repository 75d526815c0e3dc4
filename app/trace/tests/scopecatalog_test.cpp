// Loading the source catalogue from the model settings files and looking sources up in it.
#include "trace/scope/scopecommon.h"
#include "trace/scope/unitlist.h"
#include "tracefixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace drovane;

// Model kind 2 reads MODEL_B.INI, every other kind MODEL_A.INI (the language library is not Chinese).
constexpr std::string_view kAppIni = "[INIFILE]\r\nIniFile0_ENG=MODEL_A.INI\r\nIniFile1_ENG=MODEL_B.INI\r\n"
                                     "[Scope_Source_Type]\r\nAnalog_MaxValue2_2=1500.5\r\n";

// Keys count sources from 1 and carry values derived from n: source 1 gets function number 2, sign
// 1 and unit 1 % 4 + 1 = 2, source 2 gets function number 3, sign 2 and unit 3. The second formula
// is written whatever the format, so a test can tell whether the loader drops it for a format that
// has no use for it.
std::string analogSource(int n, std::string_view name, int format) {
    const std::string k = std::to_string(n);
    return "Analog_Name" + k + "=" + std::string(name) + "\r\nAnalog_FncKind" + k + "=15\r\nAnalog_FncNo" +
           k + "=" + std::to_string(n + 1) + "\r\nAnalog_DataFormat" + k + "=" + std::to_string(format) +
           "\r\nAnalog_MaxValue" + k + "=655.35\r\nAnalog_MinValue" + k + "=-12.5\r\nAnalog_MaxCommData" + k +
           "=16383\r\nAnalog_ConversionFormula" + k + "=600/4000:2\r\nAnalog_ConversionFormula" + k +
           "_2=60/4000:1\r\nAnalog_Sign" + k + "=" + (n % 2 == 1 ? "1" : "2") + "\r\nAnalog_UnitNo" + k +
           "=" + std::to_string(n % 4 + 1) + "\r\n";
}

// The announced count and the number of sources written are separate, so a section can promise
// more or fewer than it holds. Source 2 gets format 37, which takes a second range, and the others
// get format 5.
std::string analogSection(int count, int sources) {
    std::string text = "[Scope_Source_Type]\r\nAnalog_NumofData=" + std::to_string(count) + "\r\n";
    for (int n = 1; n <= sources; ++n) {
        text += analogSource(n, "Source " + std::to_string(n), n == 2 ? 37 : 5);
    }
    return text;
}

// A test writes its settings files into folder_, loads through scope_ into catalog_ and then
// checks the records, the counts and any messages in recorder_. The files have to be in place
// before the load call, since that is when they are read.
class ScopeCatalog : public ::testing::Test {
protected:
    // This body runs after scope_ has been built, so the tests rely on the unit list being read at
    // load time and not on construction. Unit numbers count from 1 in this list: 2 is Hz, 3 is A.
    ScopeCatalog() { folder_.write("grpydim.csv", "4\r\nr/min,Hz,A,deg C\r\n"); }

    // Putting kAppIni in front keeps the model file names and the second maximum of source 2 in
    // the file, whatever keys a test asks for.
    void writeOscilloscope(std::string_view keys) {
        folder_.write("TevraINV.ini", std::string(kAppIni) + "[Oscilloscope]\r\n" + std::string(keys));
    }

    testsupport::ProgramFolder folder_;
    tracetest::TraceLanguage language_;
    tracetest::MessageRecorder recorder_;
    // The sink comes from recorder_, so recorder_ has to stay declared above this member; members
    // are built in order of declaration.
    CScopeCommon scope_{recorder_.sink()};
    std::unique_ptr<TraceSourceCatalog> catalog_ = std::make_unique<TraceSourceCatalog>();
};

TEST_F(ScopeCatalog, LoadsTheAnalogSourcesOfEveryEnabledType) {
    // Type 0 has no enable key (loaded), type 1 is switched off, type 2 reads the other file.
    writeOscilloscope("ScopeEnableNum=3\r\nScopeEnable_Inverter1=0\r\nScopeEnable_Inverter2=1\r\n");
    // Sixty sources are both announced and written, ten more than a type has records for, so the
    // count of 50 below comes from the limit and not from missing keys.
    folder_.write("MODEL_A.INI", analogSection(60, 60));
    folder_.write("MODEL_B.INI", analogSection(3, 3));
    scope_.LoadAnalogCatalog(catalog_->analog);

    // GetAnalogCount numbers the types from 1 while the catalogue array starts at 0: argument 1 is
    // analog[0] and argument 3 is analog[2]. Arguments 0 and 10 give 0.
    EXPECT_EQ(scope_.GetAnalogCount(1), 50) << "only 50 fit";
    EXPECT_EQ(scope_.GetAnalogCount(2), 0);
    EXPECT_EQ(scope_.GetAnalogCount(3), 3);
    EXPECT_EQ(scope_.GetAnalogCount(0), 0);
    EXPECT_EQ(scope_.GetAnalogCount(10), 0);
    // Slot 49 holds source 50, the last that fits. Slot 3 of type 2 is the first one after its
    // three sources and must stay absent.
    EXPECT_TRUE(catalog_->analog[0][49].isPresent());
    EXPECT_FALSE(catalog_->analog[1][0].isPresent());
    EXPECT_FALSE(catalog_->analog[2][3].isPresent());

    // Type 2 was read from MODEL_B.INI. Record 0 holds the source the file numbers 1, so byIndex
    // is 0 while the function number is 1 + 1 = 2.
    const TraceAnalogSource& first = catalog_->analog[2][0];
    EXPECT_EQ(first.byIndex, 0);
    EXPECT_EQ(first.szName.view(), "Source 1");
    EXPECT_EQ(first.byFncKind, 15);
    EXPECT_EQ(first.byFncNo, 2);
    EXPECT_EQ(first.nDataFormat, 5);
    EXPECT_FLOAT_EQ(first.fMaxValue, 655.35f);
    EXPECT_FLOAT_EQ(first.fMinValue, -12.5f);
    EXPECT_EQ(first.nMaxCommData, 16383);
    EXPECT_EQ(first.szFormula.view(), "600/4000:2");
    EXPECT_TRUE(first.szFormula2.empty()) << "a single-range format has no second formula";
    EXPECT_EQ(first.nSign, 1);
    EXPECT_EQ(first.nUnitNo, 2);
    EXPECT_EQ(first.szUnitName.view(), "Hz");

    const TraceAnalogSource& second = catalog_->analog[2][1];
    EXPECT_EQ(second.nSign, 0) << "only a sign of 1 is signed";
    // The model file has no Analog_MaxValue2_2 key, the second maximum of source 2. The value can
    // only come from the [Scope_Source_Type] section that kAppIni puts into the application's own
    // file.
    EXPECT_FLOAT_EQ(second.fMaxValue2, 1500.5f) << "from TevraINV.ini";
    EXPECT_EQ(second.szFormula2.view(), "60/4000:1");
    EXPECT_EQ(second.szUnitName.view(), "A");
    EXPECT_TRUE(recorder_.texts.empty());
}

TEST_F(ScopeCatalog, MissingCountsAndFilesLoadNothingAndAMissingUnitListIsReported) {
    writeOscilloscope("ScopeEnableNum=20\r\n");
    // A name without Analog_NumofData must not load, because the count decides how many sources
    // are read. MODEL_B.INI is not written at all, which covers the type that reads it.
    folder_.write("MODEL_A.INI", "[Scope_Source_Type]\r\nAnalog_Name1=Lost\r\n");
    // The fixture's constructor has already written the list, so it has to go before the load for
    // the message to appear.
    std::filesystem::remove(folder_ / "grpydim.csv");
    scope_.LoadAnalogCatalog(catalog_->analog);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(scope_.GetAnalogCount(n), 0) << n;
    }
    // The comparison is with the whole vector: one message for the load, not one for each type
    // that would have needed the list.
    EXPECT_EQ(recorder_.texts, (std::vector<std::string>{"unit list missing"}));
}

// The first line gives the count and the second the names. Blanks around a name are trimmed, the
// last name needs no comma after it, and a bare newline or a missing final line end is accepted.
TEST(UnitList, TheLastNameRunsFromTheLastComma) {
    const UnitList list = parseUnitList("3\r\nr/min, Hz ,deg C\r\n");
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.names, (std::vector<std::string>{"r/min", "Hz", "deg C"}));
    EXPECT_TRUE(parseUnitList("").names.empty());
    EXPECT_EQ(parseUnitList("1\nV").names, (std::vector<std::string>{"V"}));
}

// Records of one type as a load leaves them: present ones with their index, gaps zero.
AnalogSourceRecords recordsWithGap(int present, int gap) {
    // The first argument is the number of slots walked, gap included: recordsWithGap(40, 2) fills
    // 39 records. A gap of -1 matches no slot and leaves none out.
    AnalogSourceRecords records{};
    for (int i = 0; i < present; ++i) {
        if (i == gap) {
            continue;
        }
        TraceAnalogSource& r = records[static_cast<std::size_t>(i)];
        r.byIndex = static_cast<std::uint8_t>(i);
        r.szName.assign("Source " + std::to_string(i));
        r.byFncKind = 8;
        r.byFncNo = static_cast<std::uint8_t>(100 + i);
        // Records 4 and 5 separate the two format questions: 37 counts as both scaled and
        // dual-range, 22 as dual-range but not scaled, and 5 as neither.
        r.nDataFormat = static_cast<std::uint16_t>(i == 4 ? 37 : i == 5 ? 22 : 5);
        // Record 6 is marked valid with 3 instead of 1. It has to count as present all the same,
        // or position 30 would not land on index 31 in the position test.
        r.nValid = i == 6 ? 3 : 1;
    }
    return records;
}

TEST(ScopeLookup, ListPositionsCountThePresentRecordsAmongTheFirst32) {
    const CScopeCommon scope;
    const AnalogSourceRecords records = recordsWithGap(40, 2);
    struct Case {
        int position;
        std::optional<int> index;
    };
    // With slot 2 empty, position 2 moves on to index 3. The first 32 slots then hold 31 records,
    // at positions 0 to 30, so position 31 finds nothing although records 32 to 39 are filled.
    const Case cases[] = {
        {0, 0}, {1, 1}, {2, 3}, {30, 31}, {31, std::nullopt}, {32, std::nullopt}, {-1, std::nullopt}};
    for (const auto& c : cases) {
        const auto pick = scope.GetAnalogByPosition(&records, c.position);
        ASSERT_EQ(pick.has_value(), c.index.has_value()) << c.position;
        if (pick) {
            EXPECT_EQ(pick->index, *c.index) << c.position;
            EXPECT_EQ(pick->name, "Source " + std::to_string(*c.index));
        }
    }
    // These lookups take a list position as well: position 2 is index 3, whose function number is
    // 100 + 3 = 103. A position without a record gives 0 and not an error.
    EXPECT_EQ(scope.GetFncNo(&records, 2), 103);
    EXPECT_EQ(scope.GetFncKind(&records, 2), 8);
    EXPECT_EQ(scope.GetFncNo(&records, 40), 0);
    EXPECT_FALSE(scope.GetAnalogByPosition(nullptr, 0).has_value());

    // A record the load did not fill is not found by its zero index.
    const AnalogSourceRecords empty{};
    EXPECT_FALSE(scope.GetAnalogSource(&empty, 1500, 0).has_value());
    // The last argument here is an index, not a list position. Position 2 would find a record, but
    // index 2 is the gap. The format questions below take an index too.
    EXPECT_FALSE(scope.GetAnalogSource(&records, 1500, 2).has_value());
    EXPECT_TRUE(scope.IsScaledFormat(&records, 4));
    EXPECT_TRUE(scope.IsDualRangeFormat(&records, 4));
    EXPECT_FALSE(scope.IsScaledFormat(&records, 5));
    EXPECT_TRUE(scope.IsDualRangeFormat(&records, 5));
    EXPECT_FALSE(scope.IsDualRangeFormat(&records, 6));
}

TEST(ScopeLookup, NmaxTakesTheScalingValueIntoFormulaAndRange) {
    const CScopeCommon scope;
    AnalogSourceRecords records = recordsWithGap(3, -1);
    records[1].szFormula.assign("Nmax/4000:2");
    records[1].fMaxValue = 50.0f;
    records[1].fMinValue = 0.0f;
    records[2].szFormula.assign("Nmax");
    // The value 600 replaces the word Nmax in the formula and also sets the range to -600 to 600,
    // overriding the 0 to 50 stored in the record.
    const auto scaled = scope.GetAnalogSource(&records, 600, 1);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->formula, "600/4000:2");
    EXPECT_EQ(scaled->maxValue, 600.0);
    EXPECT_EQ(scaled->minValue, -600.0);
    EXPECT_EQ(scope.GetAnalogSource(&records, 1500, 2)->formula, "1500");

    records[0].szFormula.assign("1/10:1");
    records[0].fMaxValue = 30.0f;
    // Without Nmax in the formula the scaling value has no effect: the formula and the stored
    // maximum of 30 come back unchanged.
    const auto plain = scope.GetAnalogSource(&records, 600, 0);
    EXPECT_EQ(plain->formula, "1/10:1");
    EXPECT_EQ(plain->maxValue, 30.0);
}

TEST(ScopeLookup, DataFormatsOfTheChannelsGoIntoTheRequest) {
    const CScopeCommon scope;
    auto catalog = std::make_unique<TraceAnalogCatalog>();
    (*catalog)[3] = recordsWithGap(8, 2);
    TraceSettings s;
    s.nTypeIndex = {3, 3, 3, -1, 0, 0, 0, 0};
    s.bySource = {4, 3, 31, 0, 0, 0, 0, 0}; // positions: index 5, index 4, none
    TraceRequest request;
    // Filled with 9 beforehand, so that the zeros expected for channels 2 and 3 show that a
    // channel without a source is cleared and not skipped.
    request.dataFormats = {9, 9, 9, 9};
    scope.StoreDataFormats(*catalog, s, request);
    // Type 3 has its gap at slot 2, so position 4 is index 5 with format 22 and position 3 is
    // index 4 with format 37. Position 31 has no record and type -1 has no catalogue, and both
    // give 0.
    EXPECT_EQ(request.dataFormats, (std::array<std::int16_t, 4>{22, 37, 0, 0}));
}

// In an entry the function number is the third value, the file number the fourth and the bit the
// fifth. The lookup tests depend on each file and bit pair occurring once.
TraceDigitalPart digitalPart() {
    TraceDigitalPart part;
    part.nBlockCount = 3;
    part.blocks[0].szName.assign("Status");
    part.blocks[0].nCount = 2;
    part.blocks[0].entries[0] = {plat::FixedText<128>("Running"), 15, 1, 1, 0, 14, 0};
    part.blocks[0].entries[1] = {plat::FixedText<128>("Alarm"), 15, 1, 1, 9, 14, 0};
    // Block 1 has no name: it is not offered.
    part.blocks[1].nCount = 1;
    part.blocks[1].entries[0] = {plat::FixedText<128>("Hidden"), 15, 40, 2, 0, 14, 1};
    part.blocks[2].szName.assign("Outputs");
    part.blocks[2].nCount = 3;
    part.blocks[2].entries[0] = {plat::FixedText<128>("Y1"), 15, 41, 3, 0, 14, 2};
    // This entry has no name but still takes a place in the block and in nCount, so the entry
    // after it keeps index 2 even where a list leaves this one out.
    part.blocks[2].entries[1] = {plat::FixedText<128>(""), 15, 41, 3, 1, 14, 2};
    part.blocks[2].entries[2] = {plat::FixedText<128>("30A/B/C"), 15, 41, 3, 8, 14, 2};
    return part;
}

TEST(ScopeDigital, EntriesAreFoundByBlockAndByFileAndBit) {
    const CScopeCommon scope;
    const TraceDigitalPart part = digitalPart();
    // Block and entry are plain indexes into the part, with nameless ones counted, so block 2 is
    // Outputs although a list shows it second.
    const auto entry = scope.GetDigitalEntry(part, 2, 2);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->fileNo, 3);
    EXPECT_EQ(entry->bitPos, 8);
    EXPECT_EQ(entry->fncNo, 41);
    EXPECT_FALSE(scope.GetDigitalEntry(part, -1, 0));
    EXPECT_FALSE(scope.GetDigitalEntry(part, 0, -1));
    EXPECT_FALSE(scope.GetDigitalEntry(part, 0, 2)) << "beyond the block's count";

    const auto name = scope.FindDigitalName(part, 1, 9);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->name, "Alarm");
    EXPECT_EQ(name->blockName, "Status");
    EXPECT_FALSE(scope.FindDigitalName(part, 1, 10));

    // Both values start at 0, and the second ends at 15.
    EXPECT_TRUE(CScopeCommon::IsDigitalPairValid(0, 15));
    EXPECT_FALSE(CScopeCommon::IsDigitalPairValid(0, 16));
    EXPECT_FALSE(CScopeCommon::IsDigitalPairValid(-1, 0));
    EXPECT_FALSE(CScopeCommon::IsDigitalPairValid(0, -1));
}

TEST(ScopeDigital, CombosListNamedBlocksAndEntriesWithTheChannelsChoice) {
    const CScopeCommon scope;
    const TraceDigitalPart part = digitalPart();
    TraceSettings s;
    s.byFileNo[5] = 3;
    // For a digital channel bySource holds the bit, to be read together with the file number,
    // whereas for an analog channel it is a list position.
    s.bySource[5] = 8;
    ComboItems blocks;
    ComboItems entries;
    scope.FillDigitalCombos(5, blocks, entries, part, s);
    EXPECT_EQ(blocks.texts, (std::vector<std::string>{"Status", "Outputs"}));
    // Keys are indexes in the part and selected is a row of the list. File 3, bit 8 is block 2,
    // entry 2; with the nameless block and entry left out, each sits in row 1 under key 2.
    EXPECT_EQ(blocks.keys, (std::vector<long>{0, 2}));
    EXPECT_EQ(blocks.selected, 1);
    EXPECT_EQ(entries.texts, (std::vector<std::string>{"Y1", "30A/B/C"}));
    EXPECT_EQ(entries.keys, (std::vector<long>{0, 2}));
    EXPECT_EQ(entries.selected, 1);

    // A channel whose bit no block has: the first block's entries, nothing chosen.
    s.bySource[5] = 12;
    // The same two lists are passed again, so the expected texts also show that a fill replaces
    // the earlier rows and does not add to them.
    scope.FillDigitalCombos(5, blocks, entries, part, s);
    EXPECT_EQ(blocks.selected, -1);
    EXPECT_EQ(entries.texts, (std::vector<std::string>{"Running", "Alarm"}));
    EXPECT_EQ(entries.selected, -1);
}

// The file offers 20 blocks of 40 entries, more than the 16 blocks of 30 that fit. The surplus has
// to be cut off at both levels without spoiling the last block and entry kept.
TEST_F(ScopeCatalog, LoadsTheDigitalBlocksWithinTheirRoom) {
    writeOscilloscope("ScopeEnableNum=1\r\n");
    std::string text = "[Scope_Source_Type]\r\nDigital_NumofBlock=20\r\n";
    for (int b = 0; b < 20; ++b) {
        const std::string p = "Digital_Block" + std::to_string(b);
        text += p + "_BlockName=Block " + std::to_string(b) + "\r\n" + p + "_NumofData=40\r\n";
        for (int n = 1; n <= 40; ++n) {
            const std::string k = std::to_string(n);
            text += p + "_Name" + k + "=Bit " + k + "\r\n" + p + "_FncKind" + k + "=15\r\n" + p + "_FncNo" +
                    k + "=40\r\n" + p + "_BitPosi" + k + "=" + std::to_string(n % 16) + "\r\n" + p +
                    "_DataFormat" + k + "=270\r\n" + p + "_FileNo" + k + "=2\r\n" + p + "_BlockNo" + k + "=" +
                    std::to_string(b) + "\r\n";
        }
    }
    folder_.write("MODEL_A.INI", text);
    scope_.LoadDigitalCatalog(catalog_->digital);
    const TraceDigitalPart& part = catalog_->digital[0];
    EXPECT_EQ(part.nBlockCount, 16);
    EXPECT_EQ(part.blocks[15].nCount, 30);
    EXPECT_EQ(part.blocks[15].szName.view(), "Block 15");
    // Blocks are numbered from 0 in the keys but entries from 1, so slot 29 is Bit 30, with bit
    // position 30 % 16 = 14.
    const TraceDigitalSource& e = part.blocks[15].entries[29];
    EXPECT_EQ(e.szName.view(), "Bit 30");
    EXPECT_EQ(e.byBitPos, 14);
    EXPECT_EQ(e.nDataFormat, 14) << "the low byte of 270";
    EXPECT_EQ(e.byFileNo, 2);
    EXPECT_EQ(e.nBlockNo, 15);
    EXPECT_EQ(catalog_->digital[1].nBlockCount, 0);
}

} // namespace

namespace {

// A rejected value falls back to the default and is not clamped: 1025 reads as 128, not as 1024.
// The byte size 4002 is refused although it is close to the accepted 4000 and below the default,
// so more than its magnitude counts.
TEST(ScopeSettings, KeysOutsideWhatTheTraceCanUseReadAsTheirDefaults) {
    struct Case {
        const char* keys;
        int trigDataNum;
        int maxByteSize;
    };
    const Case cases[] = {
        {"", 128, 61440},
        {"Scope_Trig_DataNum=1024\r\nScope_Max_ByteSize=4000\r\n", 1024, 4000},
        {"Scope_Trig_DataNum=1025\r\nScope_Max_ByteSize=4002\r\n", 128, 61440},
        {"Scope_Trig_DataNum=0\r\nScope_Max_ByteSize=-4\r\n", 128, 61440},
    };
    for (const auto& c : cases) {
        // Each case gets a folder of its own, so no key from the case before can be read.
        testsupport::ProgramFolder folder;
        folder.write("TevraINV.ini", std::string("[Oscilloscope]\r\n") + c.keys);
        CScopeCommon scope;
        EXPECT_EQ(scope.ReadTrigDataNum(), c.trigDataNum) << c.keys;
        EXPECT_EQ(scope.ReadMaxByteSize(), c.maxByteSize) << c.keys;
    }
}

TEST(ScopeSettings, LineStylesHaveTheirDefaultsAndReadBackWhatWasSaved) {
    testsupport::ProgramFolder folder;
    CScopeCommon scope;
    TraceLineStyles styles{};
    scope.LoadLineStyles(styles);
    EXPECT_EQ(styles[0], (TraceLineStyle{0x00FF00, 0, 1}));
    EXPECT_EQ(styles[7], (TraceLineStyle{0x0080FF, 0, 1}));
    EXPECT_EQ(styles[8], (TraceLineStyle{0xFFFFFF, 0, 1}));
    EXPECT_EQ(styles[9], (TraceLineStyle{0xFFFFFF, 0, 1}));
    EXPECT_EQ(scope.ReadBackColor(), 0);

    for (int i = 0; i < kTraceLineStyles; ++i) {
        // Each style gets its own values, so a mix-up between styles or fields would show: style 6
        // becomes 0x600, 1, 7.
        styles[static_cast<std::size_t>(i)] = {0x100 * i, i % 5, i + 1};
    }
    scope.SaveLineStyles(styles);
    scope.SaveBackColor(0x123456);
    // Reading into a fresh, zeroed set makes sure the equality comes from what was stored and not
    // from the values still in memory.
    TraceLineStyles back{};
    scope.LoadLineStyles(back);
    EXPECT_EQ(back, styles);
    EXPECT_EQ(scope.ReadBackColor(), 0x123456);

    TraceRequest request;
    // The test has written no keys for these, so they are the defaults. A missing TrigEnable key
    // likewise counts as enabled.
    scope.ReadMaxFrequencySettings(request);
    EXPECT_EQ(request.maxFrequencyFormat, 1);
    EXPECT_EQ(request.maxFrequencyCode, 251);
    EXPECT_EQ(request.maxFrequencyNo, 3);
    EXPECT_TRUE(scope.IsTrigEnabled(4));
    // The file changes while the same scope object lives on, so the next call has to read the key
    // again and may not answer from an earlier read.
    folder.write("TevraINV.ini", "[Oscilloscope]\r\nTrigEnable_Inverter4=0\r\n");
    EXPECT_FALSE(scope.IsTrigEnabled(4));
}

} // namespace
