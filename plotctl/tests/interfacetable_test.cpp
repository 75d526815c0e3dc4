// The interface table against the control's published interface: every member in DISPID order, the
// irregular DISPIDs, each family's type and defaults, the persistence order and keys, and the methods.
#include "interfacelists.h"
#include "methodtable.h"
#include "propertytable.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace wavomat;
using enum ValueType;

// Takes a zero-based place in kProperties, which for a member is its DISPID less 1. The copy into
// std::string lets gtest compare and print the name beside those from expandList.
std::string propName(std::size_t i) {
    return std::string(kProperties[i].name);
}

// Walks the published list and the table side by side, so a member that is missing, swapped or
// misspelt shows up at its own place. The three other properties are checked by name afterwards,
// and the last part looks for DISPIDs used twice.
TEST(InterfaceTable, HoldsEveryMemberInDispIdOrderThenTheOtherProperties) {
    const auto members = expandList(kMembersByDispId);
    // ASSERT rather than EXPECT: with a differing count the loop below could read past the end of
    // the table.
    ASSERT_EQ(members.size(), 365u);
    ASSERT_EQ(kMemberCount, 365u);
    ASSERT_EQ(kPropertyCount, 368u);
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Place 0 holds ObjectName with DISPID 1, place 364 Ch4DataMin with DISPID 365.
        EXPECT_EQ(propName(i), members[i]) << "DISPID " << i + 1;
        EXPECT_EQ(kProperties[i].dispId, static_cast<plat::com::DispId>(i + 1)) << members[i];
        EXPECT_EQ(kProperties[i].kind, EntryKind::Member) << members[i];
    }
    // Zoom and MinZoomWidth go on from the last member, 365, and the methods start at 368.
    // BackColor has the standard DISPID of the stock property instead of one from this row.
    EXPECT_EQ(infoOf(Prop::Zoom).dispId, 366);
    EXPECT_EQ(infoOf(Prop::Zoom).type, Bool);
    EXPECT_EQ(infoOf(Prop::Zoom).kind, EntryKind::Function);
    EXPECT_EQ(infoOf(Prop::MinZoomWidth).dispId, 367);
    EXPECT_EQ(infoOf(Prop::MinZoomWidth).type, Long);
    EXPECT_EQ(infoOf(Prop::BackColor).dispId, plat::com::DISPID_BACKCOLOR);
    EXPECT_EQ(infoOf(Prop::BackColor).type, Color);
    EXPECT_EQ(infoOf(Prop::BackColor).kind, EntryKind::Stock);

    // One set serves both tables, so a method that takes a property's DISPID fails as well as two
    // properties that share one; insert reports false in second when the value is already there.
    std::set<plat::com::DispId> ids;
    for (const auto& p : kProperties) {
        EXPECT_TRUE(ids.insert(p.dispId).second) << p.name;
    }
    for (const auto& m : kMethods) {
        EXPECT_TRUE(ids.insert(m.dispId).second) << m.name;
    }
}

// Writes the DISPIDs down as numbers, so that a change made alike to the table and to
// kMembersByDispId still fails here. These are families in which the DISPID does not simply rise
// with the member number, or in which two families alternate.
TEST(InterfaceTable, IrregularFamiliesKeepTheirDispIds) {
    // Members out of step with their family: IndexY7 comes before IndexY6, and Y1LnBor has 290
    // while Y2LnBor to Y8LnBor have 112 to 118.
    std::vector<std::pair<std::string, int>> expected = {
        {"IndexY1", 15},     {"IndexY2", 16},       {"IndexY3", 17},       {"IndexY4", 18},
        {"IndexY5", 19},     {"IndexY7", 20},       {"IndexY6", 21},       {"IndexY8", 22},
        {"Y1LnBor", 290},    {"Y1LnCl", 119},       {"Y3LnCl", 120},       {"Y2LnCl", 121},
        {"Y4LnCl", 122},     {"Y6LnCl", 123},       {"Y7LnCl", 124},       {"Y8LnCl", 125},
        {"Y5LnCl", 291},     {"AxisY1PScale", 142}, {"AxisY3PScale", 143}, {"AxisY2PScale", 144},
        {"Y8DotCnnec", 292}, {"Dch1LblH", 167},     {"Dch3LblH", 168},     {"Dch2LblH", 169},
        {"Dch1LblL", 289},   {"TraceFileDg1", 214}, {"TraceFileDg3", 215}, {"TraceFileDg2", 216},
        {"Y6CsYDat", 262},   {"Y7CsYDat", 263},     {"Y8CsYDat", 264},     {"Y5CsYDat", 293},
        {"Ch2DataMin", 361}};
    for (int n = 2; n <= 8; ++n) {
        expected.emplace_back("Y" + std::to_string(n) + "LnBor", 110 + n);
        expected.emplace_back("Dch" + std::to_string(n) + "LblL", 173 + n);
    }
    // From member 4 on these three families are regular again: AxisY4PScale is 145, Dch4LblH 170
    // and TraceFileDg4 217.
    for (int n = 4; n <= 8; ++n) {
        expected.emplace_back("AxisY" + std::to_string(n) + "PScale", 141 + n);
        expected.emplace_back("Dch" + std::to_string(n) + "LblH", 166 + n);
        expected.emplace_back("TraceFileDg" + std::to_string(n), 213 + n);
    }
    for (int n = 1; n <= 7; ++n) {
        expected.emplace_back("Y" + std::to_string(n) + "DotCnnec", 157 + n);
    }
    // Pairs that alternate need steps of 2: YkY1CsYDat is 350, YkY1CsYDatB 351 and YkY2CsYDat 352.
    // The last pair ends at Ch4DataMin, 357 + 8 = 365.
    for (int n = 1; n <= 4; ++n) {
        expected.emplace_back("Y" + std::to_string(n) + "CsYDat", 257 + n);
        expected.emplace_back("YkY" + std::to_string(n) + "CsYDat", 348 + 2 * n);
        expected.emplace_back("YkY" + std::to_string(n) + "CsYDatB", 349 + 2 * n);
        expected.emplace_back("Ch" + std::to_string(n) + "DataMax", 356 + 2 * n);
        expected.emplace_back("Ch" + std::to_string(n) + "DataMin", 357 + 2 * n);
    }
    for (int n = 1; n <= 8; ++n) {
        expected.emplace_back("Y" + std::to_string(n) + "CsXDatB", 325 + 2 * n);
        expected.emplace_back("Y" + std::to_string(n) + "CsYDatB", 326 + 2 * n);
    }
    // Looks each entry up in both directions: the name must lead to the DISPID and the DISPID back
    // to the same property. The ASSERT comes first because p is dereferenced on the next line.
    for (const auto& [name, id] : expected) {
        const auto p = propertyByName(name);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(infoOf(*p).dispId, id) << name;
        EXPECT_EQ(propertyByDispId(id), p) << name;
    }
}

// Expected default, written as a bare number or string in kFamilies; the constructors are implicit
// for that. A literal 0 matches int exactly and so becomes a number, not a null text. The member
// not given keeps its 0 or empty text. The text is a view and owns nothing, so it has to come from
// a literal or something that lives as long.
struct Default {
    Default(int n) : number(n) {}
    Default(const char* t) : text(t) {}
    double number = 0;
    std::string_view text;
};

// A row of kFamilies: properties that share a type and differ in name by one number. Several
// defaults go by position in numbers, so {3, 4} with {0, 1} gives member 3 the 0 and member 4 the
// 1.
struct Family {
    std::string_view pattern; // '#' stands for the member number
    std::vector<int> numbers; // empty: a single property
    ValueType type;
    std::vector<Default> defaults; // one for all members, or one per member
};

// Both must stand above kFamilies, which copies them while it is initialised: within a file such
// objects are initialised in the order of their definitions.
const std::vector<int> k4 = {1, 2, 3, 4};
const std::vector<int> k8 = {1, 2, 3, 4, 5, 6, 7, 8};

// clang-format off
const std::vector<Family> kFamilies = {
    {"ObjectName", {}, Bstr, {"Grp"}}, {"Version", {}, Bstr, {"1.0"}}, {"PropFile", {}, Bstr, {"Gpdat"}},
    {"PropTbl", {}, Bstr, {"Gpdat"}}, {"PropKeyId", {}, Bstr, {"P1"}},
    {"Takasa", {}, Long, {300}}, {"Hidari", {}, Long, {20}}, {"Haba", {}, Long, {300}}, {"Ue", {}, Long, {20}},
    {"Visible", {}, Bool, {1}}, {"TabIndex", {}, Long, {0}}, {"TabStop", {}, Bool, {1}},
    {"HelpContextID", {}, Long, {0}}, {"IndexCtl", {}, Bool, {1}},
    {"IndexY#", k8, Long, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"Hint", {}, Bstr, {""}}, {"MouseCursol", {}, Long, {0}},
    {"TitleText", {}, Bstr, {""}}, {"SampleText", {}, Bstr, {""}}, {"SampleTime", {}, Long, {1}},
    {"AxisColor", {}, Color, {0}}, {"AxisBorder", {}, Long, {1}},
    {"BnCkFnc", {}, Bool, {1}}, {"BnCkSet", {}, Long, {10}},
    {"ColumCount", {}, Long, {6}}, {"AnrgCount", {}, Long, {2}}, {"DigiPack", {}, Bool, {1}},
    {"DigiCount", {}, Long, {4}},
    {"Ch#Enable", k4, Bool, {1, 1, 0, 0}}, {"DChCh#Enable", {3, 4}, Bool, {0, 1}},
    {"GrigeEnable", {}, Bool, {1}}, {"ShowCh#", k4, Long, {1, 2, 0, 0}},
    {"Ch3Dch#Enable", k8, Long, {0}}, {"Ch4Dch#Enable", k8, Long, {3, 4, 5, 6, 0, 0, 0, 0}},
    {"SubXAxisEnable", {}, Bool, {1}}, {"SubXAxisLn", {}, Long, {2}}, {"SubXAxisBo", {}, Long, {1}},
    {"SubXAxisCl", {}, Color, {0}}, {"SubXAxisWd", {}, Long, {50}}, {"SubXAxisWdNow", {}, Long, {50}},
    {"SubXAxisText", {}, Bool, {1}}, {"SubXAxisMode", {}, Bool, {1}},
    {"Y#Bias", k8, Long, {0}}, {"DigiBias", {}, Long, {20}},
    {"ScaleX", {}, Long, {0}}, {"ScaleY", {}, Long, {0}}, {"ScaleThrx", {}, Bool, {1}},
    {"AxisXScale", {}, Long, {400}}, {"AxisXOffset", {}, Long, {0}}, {"GrpDim", {}, Long, {1}},
    {"Y#Dim", k8, Long, {0}}, {"Y#Text", k8, Bstr, {""}},
    {"DpackTextEnabel", {}, Bool, {1}}, {"DpackMinTEnabel", {}, Bool, {1}},
    {"Y#Line", k8, Long, {0}}, {"Y#LnBor", k8, Long, {1}}, {"Y#LnCl", k8, Color, {0}}, {"Y#Maker", k8, Long, {0}},
    {"AxisY#Enable", k8, Bool, {1, 1, 0, 0, 0, 0, 0, 0}},
    {"AxisY#PScale", k8, Float, {3000, 300, 3000, 1, 1, 1, 1, 1}},
    {"AxisY#NScale", k8, Float, {0, -300, -3000, 0, 0, 0, 0, 0}},
    {"Y#DotCnnec", k8, Long, {0}}, {"DchLabel", {}, Bool, {0}}, {"DchLblCh", {}, Long, {1}},
    {"Dch#LblH", k8, Bstr, {"ON"}}, {"Dch#LblL", k8, Bstr, {"OFF"}},
    {"Dch#colorH", k8, Color, {65280}}, {"Dch#colorL", k8, Color, {65535}},
    {"CH#Conv", k4, Bstr, {"1/1:0"}},
    {"TraceSelect", {}, Long, {0}}, {"TraceRead", {}, Long, {0}}, {"TraceMem#Dcl", k4, Long, {0}},
    {"TraceSTCnt", {}, Long, {0}}, {"TracePathBase", {}, Bstr, {""}},
    {"TraceFileCh#", k4, Bstr, {""}}, {"TraceFileDg#", k8, Bstr, {""}}, {"TraceFileGrg#", k8, Bstr, {""}},
    {"TraceDatOut", {}, Long, {0}}, {"TraceDatRFlsh", {}, Long, {0}},
    {"TrgPntX", {}, Long, {100}}, {"TrgPntLn", {}, Color, {255}}, {"TrgPntSize", {}, Long, {0}},
    {"TrgANCh", {}, Long, {0}}, {"TrgD#Mak", k8, Bool, {0}},
    {"GrpShowMod", {}, Long, {0}}, {"GrpXMaxMod", {}, Bool, {1}}, {"Repaint", {}, Bool, {1}},
    {"CursolEnable", {}, Bool, {0}}, {"CursolClr", {}, Color, {65280}}, {"CursolXdat", {}, Long, {0}},
    {"Y#CsXDat", k8, Long, {0}}, {"Y#CsYDat", k8, Long, {0}}, {"DigiCsXDat", {}, Long, {0}},
    {"TraceMemCh#", k4, Long, {0}}, {"TraceMemDg#", k8, Long, {0}}, {"TraceMemGrg#", k8, Long, {0}},
    {"TraceStatus", {}, Long, {0}}, {"TraceHistCont", {}, Long, {0}}, {"TraceRealCont", {}, Long, {0}},
    {"TitleFont", {}, Bstr, {"宋体"}}, {"TitleFontSize", {}, Long, {90}}, {"TitleTxtClr", {}, Color, {0}},
    {"SampleFont", {}, Bstr, {"宋体"}}, {"SampleFontSize", {}, Long, {90}}, {"SampleTxtClr", {}, Color, {0}},
    {"XYTxtFont", {}, Bstr, {"宋体"}}, {"XYTxtFontSize", {}, Long, {90}}, {"XYTxtClr", {}, Color, {0}},
    {"DchLblFont", {}, Bstr, {"宋体"}}, {"DchLblFontSize", {}, Long, {90}}, {"DchLblTxtClr", {}, Color, {0}},
    {"XText", {}, Bstr, {""}}, {"TraceFullMod", {}, Bool, {0}}, {"TraceBsy", {}, Bool, {0}},
    {"DispForm", {}, Long, {0}}, {"XYTxtBkClr", {}, Color, {14737632}}, {"Y#Amplitude", k8, Long, {1}},
    {"AxKankaku", {}, Long, {1}}, {"HlblSH", {}, Bool, {0}}, {"GrdRtp", {}, Bool, {0}},
    {"YTxtBCl", {}, Color, {16777215}}, {"AxisLine", {}, Long, {0}},
    {"CursolEnableB", {}, Bool, {0}}, {"CursolClrB", {}, Color, {65280}}, {"CursolXdatB", {}, Long, {0}},
    {"Y#CsXDatB", k8, Long, {0}}, {"Y#CsYDatB", k8, Long, {0}}, {"DigiCsXDatB", {}, Long, {0}},
    {"YkCursolEnable", {}, Bool, {0}}, {"YkCursolEnableB", {}, Bool, {0}},
    {"YkCursolClr", {}, Color, {65280}}, {"YkCursolClrB", {}, Color, {65280}},
    {"YkCursolYDat", {}, Float, {0}}, {"YkCursolYDatB", {}, Float, {0}},
    {"YkY#CsYDat", k4, Float, {0}}, {"YkY#CsYDatB", k4, Float, {0}},
    {"Ch#DataMax", k4, Float, {0}}, {"Ch#DataMin", k4, Float, {0}},
};
// clang-format on

TEST(InterfaceTable, EveryFamilyHasItsTypeAndDefaults) {
    // Gathers the written-out names, so that a property covered by two rows fails on the spot and
    // the final count shows whether the rows cover as many as there are members.
    std::set<std::string> seen;
    for (const auto& f : kFamilies) {
        // A single property runs through the same loop once; the 0 reaches no name because its
        // pattern has no '#'.
        const std::vector<int> numbers = f.numbers.empty() ? std::vector<int>{0} : f.numbers;
        ASSERT_TRUE(f.defaults.size() == 1 || f.defaults.size() == numbers.size()) << f.pattern;
        for (std::size_t j = 0; j < numbers.size(); ++j) {
            std::string name(f.pattern);
            // With the number 8, "Ch3Dch#Enable" becomes "Ch3Dch8Enable"; the 3 is a fixed part of
            // the pattern.
            if (const auto hash = name.find('#'); hash != std::string::npos) {
                name.replace(hash, 1, std::to_string(numbers[j]));
            }
            const auto p = propertyByName(name);
            ASSERT_TRUE(p) << name;
            EXPECT_EQ(infoOf(*p).name, name); // exact spelling, not only without regard to case
            EXPECT_TRUE(seen.insert(name).second) << name;
            EXPECT_EQ(infoOf(*p).type, f.type) << name;
            const Default& def = f.defaults.size() == 1 ? f.defaults[0] : f.defaults[j];
            if (f.type == Bstr) {
                EXPECT_EQ(infoOf(*p).def.text, def.text) << name;
            } else {
                EXPECT_EQ(infoOf(*p).def.number, def.number) << name;
            }
        }
    }
    EXPECT_EQ(seen.size(), 365u);
}

// Checks the keys twice: along kPersistOrder for their sequence, then along kProperties for their
// relation to the names.
TEST(InterfaceTable, PersistenceRunsInTheExchangeOrderUnderItsKeys) {
    const auto order = expandList(kPersistenceOrder);
    ASSERT_EQ(order.size(), kPersistOrder.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(infoOf(kPersistOrder[i]).key, order[i]) << "position " << i + 1;
    }
    for (const auto& p : kProperties) {
        if (p.kind != EntryKind::Member) {
            continue;
        }
        // The keys of these two spell "Ydat" where the names have "YDat". The keys are what
        // kPersistenceOrder lists, so bringing them into line with the names would break the order
        // check above.
        if (p.name == "YkCursolYDat" || p.name == "YkCursolYDatB") {
            EXPECT_EQ(p.key, p.name == "YkCursolYDat" ? "YkCursolYdat" : "YkCursolYdatB");
        } else {
            EXPECT_EQ(p.key, p.name);
        }
    }
    // A stock property, so the loop above skips it.
    EXPECT_EQ(infoOf(Prop::BackColor).key, "BackColor");
}

// Compares kMethods entry by entry with the table below, so the order counts too: DISPIDs 368 to
// 380, then AboutBox under its standard DISPID.
TEST(InterfaceTable, MethodsWithTheirParameters) {
    struct Expected {
        plat::com::DispId id;
        std::string_view name;
        ValueType result;
        std::vector<ValueType> parameters;
    };
    const std::vector<Expected> expected = {
        {368, "FuncGrpRsize", Long, {}},
        {369, "FuncGrpMakeBM", Long, {Bstr, Long, Bstr, Bstr, LongRef}},
        {370, "FuncGrpPrint", Long, {Bstr, LongRef}},
        {371, "FuncGrpDraw", Long, {Long}},
        {372, "FuncGrpRealRflash", Long, {}},
        {373, "FuncGrpCurMove", Long, {Long, Long}},
        {374, "FuncGrpErase", Long, {Long}},
        {375, "FuncGrpXMove", Long, {Long, Long}},
        {376, "FuncGrpYGraphAdjust", Long, {}},
        {377, "FuncGrpGraphIchiReset", Long, {Long}},
        {378, "FuncGrpCurMoveB", Long, {Long, Long}},
        {379, "FuncGrpYkCurMove", Long, {Long, Long}},
        {380, "FuncGrpYkCurMoveB", Long, {Long, Long}},
        {plat::com::DISPID_ABOUTBOX, "AboutBox", Void, {}},
    };
    ASSERT_EQ(kMethods.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& m = kMethods[i];
        EXPECT_EQ(m.dispId, expected[i].id);
        EXPECT_EQ(m.name, expected[i].name);
        EXPECT_EQ(m.result, expected[i].result);
        // Stops before the inner loop, which would otherwise index expected[i].parameters past its
        // end when the method has more.
        ASSERT_EQ(m.parameterCount, expected[i].parameters.size()) << m.name;
        for (std::size_t j = 0; j < m.parameterCount; ++j) {
            EXPECT_EQ(m.parameters[j], expected[i].parameters[j]) << m.name << " " << j;
        }
    }
}

} // namespace
