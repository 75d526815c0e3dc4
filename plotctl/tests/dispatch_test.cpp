// The control through its dispatch interface: every property and method answers, writes convert and
// store without range checks, the notifications do what each property needs, and nothing redraws.
#include "methodtable.h"
#include "recordinghost.h"
#include "wavomatctrl.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace {

using namespace wavomat;
using plat::com::DispId;
using plat::com::OleColor;
using plat::com::Variant;

// Fixture with one control on a recording host, reached by id or by name. The control is
// constructed but not loaded; only a test that calls initNew sees the loaded defaults.
class Dispatch : public ::testing::Test {
protected:
    // The result code is checked with EXPECT, so a refused read logs the id and the test goes on
    // with whatever the Variant then holds.
    Variant get(DispId id) {
        Variant v;
        EXPECT_EQ(ctrl_.getProperty(id, v), plat::com::S_OK) << id;
        return v;
    }
    // The name must be one the control knows: the optional is dereferenced unchecked, here and in
    // put.
    Variant get(std::string_view name) { return get(*ctrl_.idOfName(name)); }
    plat::com::HResult put(std::string_view name, const Variant& v) {
        return ctrl_.putProperty(*ctrl_.idOfName(name), v);
    }
    // Saving with true as second argument resets the modified flag; the saved text is thrown away.
    // A failing ASSERT leaves only this helper, not the test that called it.
    void clearModified() {
        std::string ignored;
        ASSERT_EQ(ctrl_.save(ignored, true), plat::com::S_OK);
        ASSERT_FALSE(ctrl_.isDirty());
    }

    // Declared before the control, which takes it by reference, so that it is constructed first
    // and destroyed last.
    RecordingHost host_;
    CWavomatCtrl ctrl_{host_};
};

TEST_F(Dispatch, EveryPropertyAnswersWithItsDefault) {
    ASSERT_EQ(ctrl_.initNew(), plat::com::S_OK); // a new control's load: the extent gives way to the defaults
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Prop>(i);
        // Each default is written back before the next property is read, so a write that spilled a
        // different value into a later property shows up there.
        EXPECT_EQ(get(kProperties[i].dispId), PropertyStore::defaultValue(p)) << kProperties[i].name;
        EXPECT_EQ(ctrl_.putProperty(kProperties[i].dispId, PropertyStore::defaultValue(p)), plat::com::S_OK);
    }
    EXPECT_EQ(ctrl_.versionText(), "1.0");
}

struct RoundTrip {
    std::string_view name;
    Variant written;
    Variant read;
};

TEST_F(Dispatch, EachTypeRoundTripsWithoutRangeChecks) {
    // All cases run on one control in this order, so the second AxisY2PScale write replaces -1.5
    // with 12, which must read back as a float. 0x80000005 is written as a negative long and must
    // return as a colour with the same bits.
    const std::vector<RoundTrip> cases = {
        {"SampleTime", Variant(-5), Variant(-5)},         // long, below its meaningful range
        {"IndexCtl", Variant(7), Variant(7)},             // BOOL keeps the integer as written
        {"AxisY2PScale", Variant(-1.5f), Variant(-1.5f)}, // float
        {"AxisY2PScale", Variant(12), Variant(12.0f)},    // converted to the property's type
        {"CursolClr", Variant(OleColor{0x00123456}), Variant(OleColor{0x00123456})},
        {"CursolClr", Variant(static_cast<std::int32_t>(0x80000005u)), Variant(OleColor{0x80000005u})},
        {"TitleText", Variant("波形 1"), Variant("波形 1")}, // UTF-8 text
        {"Y3Text", Variant(42), Variant("42")},
        {"Zoom", Variant(1), Variant(1)},
        {"MinZoomWidth", Variant(640), Variant(640)},
        {"BackColor", Variant(OleColor{0x00FF0000}), Variant(OleColor{0x00FF0000})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(put(c.name, c.written), plat::com::S_OK) << c.name;
        EXPECT_EQ(get(c.name), c.read) << c.name;
    }
    EXPECT_EQ(ctrl_.props().get<Prop::BackColor>(), 0x00FF0000u);
    EXPECT_EQ(ctrl_.backgroundRgb(), 0xFFFFFFu); // a new background waits for the next full draw
}

TEST_F(Dispatch, ValueThatDoesNotConvertIsRefusedAndChangesNothing) {
    EXPECT_EQ(put("SampleTime", Variant("fast")), plat::com::DISP_E_TYPEMISMATCH);
    // 3e10 is numeric but beyond the largest 32-bit long, 2147483647, hence overflow and not type
    // mismatch.
    EXPECT_EQ(put("SampleTime", Variant(3e10f)), plat::com::DISP_E_OVERFLOW);
    std::int32_t out = 0;
    // A reference to a long is no substitute for the value itself.
    EXPECT_EQ(put("SampleTime", Variant(&out)), plat::com::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(get("SampleTime"), Variant(1));
}

TEST_F(Dispatch, IrregularDispIdsReachTheirOwnProperty) {
    // The ids run against the names here: 21 belongs to IndexY6 and 20 to IndexY7. An id computed
    // from the name's number would reach the wrong one. The lower-case spelling shows that lookup
    // ignores case.
    EXPECT_EQ(ctrl_.idOfName("IndexY6"), 21);
    EXPECT_EQ(ctrl_.idOfName("indexy7"), 20);
    ASSERT_EQ(ctrl_.putProperty(21, Variant(3)), plat::com::S_OK);
    EXPECT_EQ(ctrl_.props().get<Prop::IndexY6>(), 3);
    // Still 6, so the write through 21 did not land in the neighbour.
    EXPECT_EQ(ctrl_.props().get<Prop::IndexY7>(), 6);
    ctrl_.props().set<Prop::Ch2DataMin>(-7.5f); // what a load measures
    EXPECT_EQ(get(361), Variant(-7.5f));
}

TEST_F(Dispatch, UnknownMembersAndWrongCalls) {
    Variant v;
    EXPECT_EQ(ctrl_.getProperty(381, v), plat::com::DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(ctrl_.getProperty(371, v), plat::com::DISP_E_MEMBERNOTFOUND); // a method
    EXPECT_EQ(ctrl_.putProperty(0, Variant(1)), plat::com::DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(ctrl_.invoke(27, {}, v), plat::com::DISP_E_MEMBERNOTFOUND); // a property
    EXPECT_FALSE(ctrl_.idOfName("Cursor"));

    const Variant two[] = {Variant(1), Variant(2)};
    // The argument count is checked apart from the types: two integers fail on count, while the
    // single text below gets as far as conversion and fails there.
    EXPECT_EQ(ctrl_.invoke(371, two, v), plat::com::DISP_E_BADPARAMCOUNT);
    const Variant text[] = {Variant("zero")};
    EXPECT_EQ(ctrl_.invoke(371, text, v), plat::com::DISP_E_TYPEMISMATCH);
    const Variant notRef[] = {Variant("Grp"), Variant(0)};
    EXPECT_EQ(ctrl_.invoke(370, notRef, v), plat::com::DISP_E_TYPEMISMATCH);
    // The right type but pointing nowhere, which has its own error code, unlike the plain integer
    // above that is no reference at all.
    const Variant nullRef[] = {Variant("Grp"), Variant(static_cast<std::int32_t*>(nullptr))};
    EXPECT_EQ(ctrl_.invoke(370, nullRef, v), plat::com::E_POINTER);
}

TEST_F(Dispatch, EveryMethodAnswers) {
    for (const auto& m : kMethods) {
        // 99 is a value no method is expected to leave, so the 0 checked below proves that the
        // status was written through the reference.
        std::int32_t status = 99;
        std::vector<Variant> args;
        // Arguments are made up from the declared parameter types, so a method added to the table
        // is called here without further changes.
        for (std::size_t i = 0; i < m.parameterCount; ++i) {
            args.push_back(m.parameters[i] == ValueType::LongRef ? Variant(&status)
                           : m.parameters[i] == ValueType::Bstr  ? Variant("Grp")
                                                                 : Variant(1));
        }
        // Starts non-empty so that a method without a return value, the about box, must clear it
        // to pass.
        Variant result(123);
        ASSERT_EQ(ctrl_.invoke(m.dispId, args, result), plat::com::S_OK) << m.name;
        if (m.dispId == plat::com::DISPID_ABOUTBOX) {
            EXPECT_EQ(result, Variant()) << m.name;
        } else if (m.name == "FuncGrpMakeBM" || m.name == "FuncGrpPrint") {
            EXPECT_EQ(result, Variant(0)) << m.name;
            EXPECT_EQ(status, 0) << m.name;
        } else {
            // The plot passes behind these are not there yet: they report failure.
            EXPECT_EQ(result, Variant(1)) << m.name;
        }
    }
    EXPECT_EQ(host_.aboutBoxes, 1);
}

TEST_F(Dispatch, VersionIsReadOnlyInEffect) {
    clearModified();
    // The write is accepted and marks the control modified, yet the text read back stays the same.
    EXPECT_EQ(put("Version", Variant("2.5")), plat::com::S_OK);
    EXPECT_EQ(get("Version"), Variant("1.0"));
    EXPECT_TRUE(ctrl_.isDirty());
}

TEST_F(Dispatch, SubXAxisWdIsCopiedIntoSubXAxisWdNowOnly) {
    clearModified();
    EXPECT_EQ(put("SubXAxisWd", Variant(7)), plat::com::S_OK);
    EXPECT_EQ(get("SubXAxisWdNow"), Variant(7));
    EXPECT_TRUE(ctrl_.isDirty());
    // The copy goes one way: 7 reached both properties, but 9 written here leaves SubXAxisWd at 7.
    EXPECT_EQ(put("SubXAxisWdNow", Variant(9)), plat::com::S_OK);
    EXPECT_EQ(get("SubXAxisWd"), Variant(7));
    EXPECT_EQ(get("SubXAxisWdNow"), Variant(9));
}

TEST_F(Dispatch, MouseCursolSetsTheClassCursor) {
    clearModified();
    EXPECT_EQ(put("MouseCursol", Variant(5)), plat::com::S_OK);
    EXPECT_EQ(put("MouseCursol", Variant(0)), plat::com::S_OK);
    // Any non-zero value counts as on, so 5 gives true and 0 gives false, with one host call per
    // write.
    EXPECT_EQ(host_.cursors, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ctrl_.isDirty());
}

TEST_F(Dispatch, EveryWriteMarksModifiedAndNoneRedraws) {
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        clearModified();
        const auto p = static_cast<Prop>(i);
        // Writes back the value already held: the flag must be set even when nothing changes.
        EXPECT_EQ(ctrl_.putProperty(kProperties[i].dispId, ctrl_.props().value(p)), plat::com::S_OK);
        EXPECT_TRUE(ctrl_.isDirty()) << kProperties[i].name;
    }
    EXPECT_EQ(host_.invalidations, 0);
}

TEST_F(Dispatch, ControlsOwnWritesAndPlacementLeaveTheModifiedFlag) {
    clearModified();
    // Writing straight to the store bypasses putProperty, so results the control computes do not
    // make the document modified.
    ctrl_.props().set<Prop::AxisXOffset>(1598);
    ctrl_.OnSetObjectRects(5, 6, 700, 400);
    EXPECT_FALSE(ctrl_.isDirty());
    EXPECT_EQ(get("Hidari"), Variant(5));
    EXPECT_EQ(get("Ue"), Variant(6));
    EXPECT_EQ(get("Haba"), Variant(700));
    EXPECT_EQ(get("Takasa"), Variant(400));
    EXPECT_EQ(get("AxisXOffset"), Variant(1598));
}

struct PlacementCase {
    const char* what;
    InitialPlacement placement;
    ObjectRect expected; // Hidari, Ue, Haba, Takasa
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.what;
}

class Construction : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Construction, ContainerRectangleElseTheExtent) {
    const PlacementCase& c = GetParam();
    RecordingHost host;
    // A container rectangle wins over the extent: the third case passes 640 by 120 as well, but
    // 700 by 400 is expected. Without one, the corner is 20, 20 and the size is the extent.
    CWavomatCtrl ctrl(host, c.placement);
    EXPECT_EQ(ctrl.props().get<Prop::Hidari>(), c.expected.left);
    EXPECT_EQ(ctrl.props().get<Prop::Ue>(), c.expected.top);
    EXPECT_EQ(ctrl.props().get<Prop::Haba>(), c.expected.width);
    EXPECT_EQ(ctrl.props().get<Prop::Takasa>(), c.expected.height);
    ASSERT_EQ(ctrl.initNew(), plat::com::S_OK); // then the load gives every property its own value
    // 300 in every case, even after a 700 wide rectangle.
    EXPECT_EQ(ctrl.props().get<Prop::Haba>(), 300);
    EXPECT_EQ(ctrl.props().get<Prop::Takasa>(), 300);
}

// The last argument turns what into the test name, so it may hold only letters and digits and must
// differ between cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, Construction,
    ::testing::Values(PlacementCase{"noContainerDefaultExtent",
                                    {},
                                    {20, 20, InitialPlacement::kDefaultExtentWidth,
                                     InitialPlacement::kDefaultExtentHeight}},
                      PlacementCase{"noContainerOwnExtent", {std::nullopt, 640, 120}, {20, 20, 640, 120}},
                      PlacementCase{
                          "containerRectangle", {ObjectRect{5, 6, 700, 400}, 640, 120}, {5, 6, 700, 400}}),
    [](const auto& p) { return std::string(p.param.what); });

#ifndef NDEBUG
TEST(DispatchThread, CallFromAnotherThreadIsCaught) {
    // The threadsafe style runs the test binary again for the child instead of only forking, which
    // suits a statement that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RecordingHost host;
    CWavomatCtrl ctrl(host);
    // The child must die with this text on its error output; the join keeps it waiting until the
    // worker has made its call.
    EXPECT_DEATH(
        {
            std::thread worker([&ctrl] {
                Variant v;
                static_cast<void>(ctrl.getProperty(27, v));
            });
            worker.join();
        },
        "foreign thread");
}
#endif

} // namespace
