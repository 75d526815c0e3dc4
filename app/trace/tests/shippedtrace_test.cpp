// What an installation ships for the trace: the oscilloscope settings, the source catalogues of the model
// settings files, the unit list and the unit texts, and a working default set-up for the simulated drive.
#include "ids/stringids.h"
#include "linktest/drive_line.h"
#include "platform/qt/resourcetext.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/scope/scopecommon.h"
#include "trace/scope/scopesettings.h"
#include "trace/scope/tracetables.h"
#include "trace/scope/unitlist.h"
#include "tracefixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace drovane;

// The plot's Y units in the order of its unit numbers 1..25.
const std::vector<std::string> kPlotUnits = {
    "r/min", "Hz",    "A",     "V",    "GD2", "ms", "s",   "deg", "el",  "ohm",  "%",       "pulse",   "kW",
    "kHz",   "deg C", "m/min", "p.u.", "p/s", "h",  "min", "mA",  "10h", "unit", "unit/10", "unit/100"};

// Model kinds per installation. The catalogue arrays are indexed 0 to 6 by it.
constexpr int kShippedTypes = 7;

// Runs each test once per language. The tests work on copies of the shipped files in a program
// folder of their own, so a change to a shipped file can break them without any change to code.
class ShippedTrace : public ::testing::TestWithParam<std::string> {
protected:
    ShippedTrace() {
        for (const char* name : {"TevraINV.ini", "MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI",
                                 "MDL_FP_ENG.INI", "grpydim.csv", "KORV.CST"}) {
            folder_.copyShipped(name);
        }
    }

    // folder_ comes first because the constructor body copies into it, and recorder_ must precede
    // scope_, which is built from its sink.
    testsupport::ProgramFolder folder_;
    testsupport::LanguageScope language_{GetParam()};
    tracetest::MessageRecorder recorder_;
    CScopeCommon scope_{recorder_.sink()};
    std::unique_ptr<TraceSourceCatalog> catalog_ = std::make_unique<TraceSourceCatalog>();
};

TEST_P(ShippedTrace, EveryModelKindHasACatalogueTheDefaultsAndTheDriveCanUse) {
    // If a model kind is added, this count and kShippedTypes have to change together, or the loop
    // below leaves the new kind unchecked.
    EXPECT_EQ(scopeTypeCount(), kShippedTypes);
    scope_.LoadAnalogCatalog(catalog_->analog);
    scope_.LoadDigitalCatalog(catalog_->digital);
    EXPECT_TRUE(recorder_.texts.empty());

    for (int type = 0; type < kShippedTypes; ++type) {
        const AnalogSourceRecords& records = catalog_->analog[static_cast<std::size_t>(type)];
        // GetAnalogCount takes the type counted from 1, while the catalogue is indexed from 0.
        const int count = scope_.GetAnalogCount(type + 1);
        // The default positions below go up to 8, so fewer than nine sources would leave a default
        // pointing at nothing.
        ASSERT_GE(count, 9) << "type " << type;
        // The default record's channels and the block a created settings file gets name these.
        const std::pair<int, int> defaults[] = {{0, 2}, {6, 9}, {8, 11}};
        // Each pair is a position in the source list and the function number expected there; the
        // function kind is 15 for all three.
        for (const auto& [position, number] : defaults) {
            EXPECT_EQ(scope_.GetFncKind(&records, position), 15)
                << "type " << type << " position " << position;
            EXPECT_EQ(scope_.GetFncNo(&records, position), number)
                << "type " << type << " position " << position;
        }
        for (int i = 0; i < count; ++i) {
            const TraceAnalogSource& r = records[static_cast<std::size_t>(i)];
            const std::string where = "type " + std::to_string(type) + " source " + std::to_string(i + 1);
            EXPECT_GE(r.szName.view().size(), 2u) << where;
            EXPECT_GT(r.nMaxCommData, 0) << where;
            EXPECT_LE(r.nMaxCommData, 32767) << where << ": a full scale the 16-bit trigger level can hold";
            EXPECT_GT(r.fMaxValue, r.fMinValue) << where;
            // Checked in both directions: a negative lower end needs the sign flag, and the flag
            // needs a negative lower end.
            EXPECT_EQ(r.nSign == 1, r.fMinValue < 0) << where;
            EXPECT_FALSE(r.szUnitName.empty()) << where;
            EXPECT_FALSE(platqt::loadString(kIdsTraceUnitBase + r.nUnitNo).empty()) << where;
            // The formula turns the full scale into the upper end (Nmax sources into the scaling value).
            const auto source = scope_.GetAnalogSource(&records, 50, i);
            ASSERT_TRUE(source) << where;
            const ConversionFormula formula = parseConversionFormula(source->formula);
            // The tolerance is relative, one millionth of the upper end, so small and large ranges
            // are held to the same accuracy. For example, a factor of 0.1 and a full scale of 1000
            // must give 100.
            EXPECT_NEAR(formula.factor * r.nMaxCommData, source->maxValue, 1e-6 * source->maxValue) << where;
            // These formats have a second range, so they need a larger second upper end and a
            // formula to go with it.
            if (r.nDataFormat == 22 || r.nDataFormat == 23 || r.nDataFormat == 37) {
                EXPECT_GT(r.fMaxValue2, r.fMaxValue) << where;
                EXPECT_FALSE(r.szFormula2.empty()) << where;
            }
        }
        const TraceDigitalPart& part = catalog_->digital[static_cast<std::size_t>(type)];
        // At least one block is required, but a block with a count of 0 passes, since the loop
        // over its entries then has nothing to check.
        ASSERT_GE(part.nBlockCount, 1) << "type " << type;
        for (int b = 0; b < part.nBlockCount; ++b) {
            const TraceDigitalBlock& block = part.blocks[static_cast<std::size_t>(b)];
            EXPECT_FALSE(block.szName.empty());
            for (int e = 0; e < block.nCount; ++e) {
                const TraceDigitalSource& entry = block.entries[static_cast<std::size_t>(e)];
                EXPECT_TRUE(CScopeCommon::IsDigitalPairValid(entry.byFileNo, entry.byBitPos));
                EXPECT_LT(entry.byFileNo, 16) << "the slot byte has a nibble for it";
                EXPECT_FALSE(entry.szName.empty());
            }
        }
    }
}

TEST_P(ShippedTrace, TheUnitListAndTheUnitTextsFollowThePlotsUnits) {
    const UnitList list = parseUnitList(folder_.read("grpydim.csv"));
    EXPECT_EQ(list.count, 25);
    EXPECT_EQ(list.names, kPlotUnits);
    // Unit numbers start at 1 and are added to the base id, so number n belongs to entry n - 1 of
    // kPlotUnits.
    for (int n = 1; n <= 25; ++n) {
        EXPECT_FALSE(platqt::loadString(kIdsTraceUnitBase + static_cast<std::uint32_t>(n)).empty()) << n;
    }
    // Only the English texts must equal the plot's names. For the other language it is enough that
    // a text exists.
    if (GetParam() == "ENG") {
        for (int n = 1; n <= 25; ++n) {
            EXPECT_EQ(platqt::loadString(kIdsTraceUnitBase + static_cast<std::uint32_t>(n)),
                      kPlotUnits[static_cast<std::size_t>(n - 1)]);
        }
    }
}

// Walks the whole chain with the shipped files: settings, connection row, drive type, source
// catalogue, trigger block and finally the scaling value read from the drive.
TEST_P(ShippedTrace, AFreshInstallationTracesTheSimulatedDriveWithTheDefaults) {
    linktest::DriveLine line(linktest::Line::Simulator, folder_);
    TraceContext context;
    context.messages = recorder_.sink();
    // An ASSERT, because the station rows, sources and trigger block used below all come from this
    // load.
    ASSERT_EQ(context.LoadSettingsFile(), 1);
    scope_.LoadAnalogCatalog(catalog_->analog);

    // The shipped connection file's row 1 is the simulated drive; its type's sources are what the
    // created block names.
    const TraceSettings& s = context.settings;
    // The type found for a row indexes the catalogue directly, without the extra 1 that
    // GetAnalogCount takes.
    const int type = scope_.GetRowInvType(s.nStationRow[0]);
    ASSERT_EQ(type, 3);
    const AnalogSourceRecords& records = catalog_->analog[static_cast<std::size_t>(type)];
    for (int c = 0; c < s.nAnalogCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // From byte 10 the trigger block holds two bytes per channel, function number and then
        // kind: channel 0 uses bytes 10 and 11, channel 1 bytes 12 and 13. They must agree with
        // the source chosen in bySource.
        EXPECT_EQ(context.triggerBlock.bytes[10 + 2 * i], scope_.GetFncNo(&records, s.bySource[i]));
        EXPECT_EQ(context.triggerBlock.bytes[11 + 2 * i], scope_.GetFncKind(&records, s.bySource[i]));
    }

    TraceRequest request;
    // Has to come before ReadMaxValues, since it supplies the code and format with which the
    // scaling is read.
    scope_.ReadMaxFrequencySettings(request);
    // All slots name the one simulated drive, so whichever channels the defaults use, their read
    // reaches a station that answers.
    request.stations.fill(line.station());
    EXPECT_EQ(scope_.ReadMaxValues(request, s, true), 0);
    EXPECT_DOUBLE_EQ(request.maxValues[0], 50.0) << "n03 of the simulated drive, 50.0 Hz";
    EXPECT_TRUE(recorder_.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedTrace, ::testing::Values("ENG", "CHS"));

} // namespace
