/*
 * Checks that the plot wrapper turns its getters, setters and functions into the right dispatch
 * calls. The fixture attaches a recording object to a wrapper; a test calls the wrapper and
 * compares the ids and values that were noted, or plants an answer and looks at what the wrapper
 * makes of it. The properties come from the interface definition and the expected ids from a
 * separate member list, so a slip in either shows as a mismatch. The last test uses a wrapper with
 * nothing attached.
 */
#include "interfacelists.h"
#include "recordingdispatch.h"
#include "trace/view/wavomat.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using tracetest::RecordingDispatch;

using drovane::CWavomat;
using plat::com::DispId;
using plat::com::Variant;

// Both calls take the wrapper as an argument, so one list serves the attached wrapper of the
// fixture and the one without a control.
struct Accessor {
    std::string name;
    std::function<void(CWavomat&)> get;
    std::function<void(CWavomat&)> put;
};

// Every getter and setter of the wrapper under the name it carries.
std::vector<Accessor> accessors() {
    std::vector<Accessor> list;
// Each entry of the definition file becomes one push_back. The name gives both the text and the
// ending of the Get and Set calls, so a property the wrapper lacks stops the build; the setter is
// passed an empty value of its own parameter type.
#define WAVOMAT_PROPERTY(dispId, name, type, kind, def, key, position)                                       \
    list.push_back({#name, [](CWavomat& w) { static_cast<void>(w.Get##name()); },                            \
                    [](CWavomat& w) { w.Set##name({}); }});
#include "wavomat/wavomatinterface.def"
    return list;
}

// The DISPIDs of the interface as published: the members in order from 1, then the two function
// properties and the stock background colour.
std::map<std::string, DispId> publishedIds() {
    std::map<std::string, DispId> ids;
    DispId id = 1;
    // The position alone gives the id: the first name gets 1, and for 368 entries in all the list
    // must hold 365 names, ending just below Zoom at 366. A name added in the middle would shift
    // the ids of those behind it.
    for (const std::string& name : wavomat::expandList(wavomat::kMembersByDispId)) {
        ids[name] = id++;
    }
    ids["Zoom"] = 366;
    ids["MinZoomWidth"] = 367;
    ids["BackColor"] = -501;
    return ids;
}

class WavomatWrapper : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the recorder exists by the time it is
    // attached.
    WavomatWrapper() { plot.attach(rec); }
    std::shared_ptr<RecordingDispatch> rec = std::make_shared<RecordingDispatch>();
    CWavomat plot;
};

TEST_F(WavomatWrapper, EveryPropertyReachesItsPublishedId) {
    const auto ids = publishedIds();
    const auto list = accessors();
    // A repeated name lengthens the vector but overwrites its own entry in the map, and a property
    // absent from the accessors would simply go untested; the two counts catch both.
    ASSERT_EQ(list.size(), 368U);
    ASSERT_EQ(ids.size(), 368U);
    for (const Accessor& a : list) {
        const auto it = ids.find(a.name);
        ASSERT_NE(it, ids.end()) << a.name;
        // Starting empty for each property keeps the getter at index 0 and the setter at index 1.
        rec->calls.clear();
        a.get(plot);
        a.put(plot);
        ASSERT_EQ(rec->calls.size(), 2U) << a.name;
        EXPECT_EQ(rec->calls[0].what, 'g') << a.name;
        EXPECT_EQ(rec->calls[0].id, it->second) << a.name;
        EXPECT_EQ(rec->calls[1].what, 'p') << a.name;
        EXPECT_EQ(rec->calls[1].id, it->second) << a.name;
    }
}

TEST_F(WavomatWrapper, ValuesTravelInTheirOwnTypeAndComeBack) {
    plot.SetIndexY6(9);
    plot.SetVisible(0);
    plot.SetCh2DataMin(-0.125F);
    plot.SetYkY4CsYDatB(3.5F);
    plot.SetAxisColor(0x00FF8000u);
    plot.SetBackColor(0x80000005u);
    plot.SetTitleText("Strom \xE7\x94\xB5\xE6\xB5\x81");
    const std::vector<std::pair<DispId, Variant>> expected = {
        {21, Variant(std::int32_t{9})},
        {10, Variant(std::int32_t{0})},
        {361, Variant(-0.125F)},
        {357, Variant(3.5F)},
        {28, Variant(plat::com::OleColor{0x00FF8000u})},
        {-501, Variant(plat::com::OleColor{0x80000005u})},
        {25, Variant("Strom \xE7\x94\xB5\xE6\xB5\x81")},
    };
    // The record is compared before the getters below run, because a getter adds a call of its
    // own.
    ASSERT_EQ(rec->calls.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(rec->calls[n].id, expected[n].first) << n;
        EXPECT_EQ(rec->calls[n].values.at(0), expected[n].second) << n;
    }
    EXPECT_EQ(plot.GetIndexY6(), 9);
    EXPECT_EQ(plot.GetCh2DataMin(), -0.125F);
    EXPECT_EQ(plot.GetYkY4CsYDatB(), 3.5F);
    EXPECT_EQ(plot.GetAxisColor(), 0x00FF8000u);
    EXPECT_EQ(plot.GetBackColor(), 0x80000005u);
    EXPECT_EQ(plot.GetTitleText(), "Strom \xE7\x94\xB5\xE6\xB5\x81");
}

TEST_F(WavomatWrapper, AnswerInAnotherTypeIsConverted) {
    // The planted answers differ in type from the property that reads them: whole number 4 reads
    // as 4.0, 12 reads as the text "12", and a text that is no number reads as 0.
    rec->stored[361] = Variant(std::int32_t{4});
    rec->stored[25] = Variant(std::int32_t{12});
    rec->stored[21] = Variant("not a number");
    EXPECT_EQ(plot.GetCh2DataMin(), 4.0F);
    EXPECT_EQ(plot.GetTitleText(), "12");
    EXPECT_EQ(plot.GetIndexY6(), 0);
}

TEST_F(WavomatWrapper, EveryMethodReachesItsIdWithItsArguments) {
    std::int32_t out = 0;
    struct Case {
        DispId id;
        std::function<std::int32_t()> call;
        std::vector<Variant> args;
    };
    const std::vector<Case> cases = {
        {368, [&] { return plot.FuncGrpRsize(); }, {}},
        {369,
         [&] { return plot.FuncGrpMakeBM("a.bmp", 2, "t", "s", &out); },
         {Variant("a.bmp"), Variant(std::int32_t{2}), Variant("t"), Variant("s"), Variant(&out)}},
        {370, [&] { return plot.FuncGrpPrint("doc", &out); }, {Variant("doc"), Variant(&out)}},
        {371, [&] { return plot.FuncGrpDraw(0); }, {Variant(std::int32_t{0})}},
        {372, [&] { return plot.FuncGrpRealRflash(); }, {}},
        {373,
         [&] { return plot.FuncGrpCurMove(1, -2); },
         {Variant(std::int32_t{1}), Variant(std::int32_t{-2})}},
        {374, [&] { return plot.FuncGrpErase(3); }, {Variant(std::int32_t{3})}},
        {375, [&] { return plot.FuncGrpXMove(4, 5); }, {Variant(std::int32_t{4}), Variant(std::int32_t{5})}},
        {376, [&] { return plot.FuncGrpYGraphAdjust(); }, {}},
        {377, [&] { return plot.FuncGrpGraphIchiReset(6); }, {Variant(std::int32_t{6})}},
        {378,
         [&] { return plot.FuncGrpCurMoveB(7, 8); },
         {Variant(std::int32_t{7}), Variant(std::int32_t{8})}},
        {379,
         [&] { return plot.FuncGrpYkCurMove(9, 10); },
         {Variant(std::int32_t{9}), Variant(std::int32_t{10})}},
        {380,
         [&] { return plot.FuncGrpYkCurMoveB(11, 12); },
         {Variant(std::int32_t{11}), Variant(std::int32_t{12})}},
    };
    for (const Case& c : cases) {
        rec->calls.clear();
        // Cleared for each case, so that the 42 written by id 369 cannot pass for an answer of id
        // 370.
        out = 0;
        EXPECT_EQ(c.call(), 7) << c.id;
        ASSERT_EQ(rec->calls.size(), 1U) << c.id;
        EXPECT_EQ(rec->calls[0].id, c.id);
        EXPECT_EQ(rec->calls[0].values, c.args) << c.id;
        if (c.id == 369 || c.id == 370) {
            EXPECT_EQ(out, 42) << "the control's answer reaches the caller's variable";
        }
    }
    rec->calls.clear();
    plot.AboutBox();
    ASSERT_EQ(rec->calls.size(), 1U);
    EXPECT_EQ(rec->calls[0].id, plat::com::DISPID_ABOUTBOX);
    // A call the control refuses reports 1, as a control that failed would.
    rec->failing = true;
    EXPECT_EQ(plot.FuncGrpDraw(0), 1);
}

TEST(WavomatWithoutControl, EveryCallDoesNothing) {
    CWavomat plot;
    EXPECT_FALSE(plot.hasControl());
    EXPECT_EQ(plot.window(), nullptr);
    for (const Accessor& a : accessors()) {
        a.put(plot);
        a.get(plot);
    }
    // A value other than the default is put first; reading 0 afterwards shows that the wrapper
    // keeps no copy of what was set.
    plot.SetCh2DataMin(5.0F);
    plot.SetTitleText("x");
    EXPECT_EQ(plot.GetCh2DataMin(), 0.0F);
    EXPECT_EQ(plot.GetTitleText(), "");
    EXPECT_EQ(plot.GetBackColor(), 0U);
    // Without a control a function reports 1, and the caller's variable keeps the 5 it came with.
    std::int32_t out = 5;
    EXPECT_EQ(plot.FuncGrpDraw(0), 1);
    EXPECT_EQ(plot.FuncGrpPrint("doc", &out), 1);
    EXPECT_EQ(out, 5);
    plot.AboutBox();
}

} // namespace
