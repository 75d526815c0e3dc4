// Saving and loading the control's state: the stream holds the values in the exchange order, a bag holds
// them under their keys, and a damaged state changes nothing.
#include "interfacelists.h"
#include "platform/component/propertybag.h"
#include "recordinghost.h"
#include "wavomat/identity.h"
#include "wavomatctrl.h"

#include <gtest/gtest.h>

namespace {

using namespace wavomat;
using plat::com::OleColor;
using plat::com::Variant;

// A value for each property that differs from its default and from every other property's.
Variant distinctValue(std::size_t i) {
    // Adding 1000 keeps the values apart by index: entry 5 gets 1005, 1005.25f, OleColor 1005 or
    // "值1005", whichever its type asks for. The quarter has an exact float form, so a saved and
    // reloaded value can be compared with plain equality.
    const auto n = static_cast<std::int32_t>(i) + 1000;
    switch (PropertyStore::variantType(static_cast<Prop>(i))) {
    case Variant::Type::Float:
        return Variant(static_cast<float>(n) + 0.25f);
    case Variant::Type::Color:
        return Variant(OleColor{static_cast<std::uint32_t>(n)});
    case Variant::Type::String:
        return Variant("值" + std::to_string(n));
    default:
        return Variant(n);
    }
}

// Reads the stream's values one by one, as the types of the listed properties say.
class StreamWalker {
public:
    // The walker keeps only a view, so the string passed in must outlive it.
    explicit StreamWalker(std::string_view bytes) : rest_(bytes) {}
    std::uint32_t word() {
        EXPECT_GE(rest_.size(), 4u);
        std::uint32_t w = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // Words are little-endian: bytes E8 03 00 00 give 0x3E8, which is 1000. The cast to
            // unsigned char stops a byte such as E8 from being sign-extended and setting the
            // higher bits.
            w |= static_cast<std::uint32_t>(static_cast<unsigned char>(rest_[i])) << (8 * i);
        }
        rest_.remove_prefix(4);
        return w;
    }
    Variant value(Prop p) {
        // Each value begins with one word. For a number or a colour that word is the value itself;
        // for a string it is the length in bytes, and the text follows with no terminator or
        // padding.
        const auto w = word();
        switch (PropertyStore::variantType(p)) {
        case Variant::Type::Float:
            return Variant(std::bit_cast<float>(w));
        case Variant::Type::Color:
            return Variant(OleColor{w});
        case Variant::Type::String: {
            Variant text(std::string(rest_.substr(0, w)));
            rest_.remove_prefix(w);
            return text;
        }
        default:
            return Variant(static_cast<std::int32_t>(w));
        }
    }
    [[nodiscard]] bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// The control is built on the host, so host_ has to be declared before ctrl_: it is then
// constructed first and destroyed last.
class Persistence : public ::testing::Test {
protected:
    void setDistinctValues() {
        for (std::size_t i = 0; i < kPropertyCount; ++i) {
            ASSERT_EQ(ctrl_.props().assign(static_cast<Prop>(i), distinctValue(i)), plat::com::S_OK);
        }
    }

    RecordingHost host_;
    CWavomatCtrl ctrl_{host_};
};

TEST_F(Persistence, StreamHoldsVersionStockPartThenMembersInExchangeOrder) {
    setDistinctValues();
    std::string stream;
    // The second argument decides whether saving clears the dirty flag: true clears it here, while
    // false in the next test leaves the control dirty.
    ASSERT_EQ(ctrl_.save(stream, true), plat::com::S_OK);
    EXPECT_FALSE(ctrl_.isDirty());

    StreamWalker walk(stream);
    EXPECT_EQ(walk.word(), kExchangeVersion);
    // BackColor is the stock part. It is not in kPersistenceOrder, so it is read by itself,
    // between the version word and the listed members.
    EXPECT_EQ(walk.value(Prop::BackColor), ctrl_.props().value(Prop::BackColor));
    for (const auto& key : expandList(kPersistenceOrder)) {
        // Two keys differ from their property's name in the case of one letter, so they are turned
        // into the property's spelling before the lookup.
        const auto p = propertyByName(key == "YkCursolYdat"    ? "YkCursolYDat"
                                      : key == "YkCursolYdatB" ? "YkCursolYDatB"
                                                               : key);
        ASSERT_TRUE(p) << key;
        EXPECT_EQ(walk.value(*p), ctrl_.props().value(*p)) << key;
    }
    // Nothing may follow the last listed member, so a value written in addition to the list fails
    // here.
    EXPECT_TRUE(walk.atEnd());
}

TEST_F(Persistence, StreamLoadsBackIntoAnotherControl) {
    setDistinctValues();
    std::string stream;
    ASSERT_EQ(ctrl_.save(stream, false), plat::com::S_OK);
    EXPECT_TRUE(ctrl_.isDirty());

    RecordingHost host;
    CWavomatCtrl other(host);
    ASSERT_EQ(other.load(stream), plat::com::S_OK);
    EXPECT_FALSE(other.isDirty());
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Prop>(i);
        // Entries of kind Function are not part of the saved state. In the fresh control they
        // therefore still have their defaults, although the source control holds other values.
        const bool persisted = kProperties[i].kind != EntryKind::Function;
        EXPECT_EQ(other.props().value(p), persisted ? ctrl_.props().value(p) : PropertyStore::defaultValue(p))
            << kProperties[i].name;
    }
}

TEST_F(Persistence, DamagedOrForeignStreamChangesNothing) {
    std::string stream;
    ASSERT_EQ(ctrl_.save(stream, false), plat::com::S_OK);
    std::string foreign = stream;
    // The version is the first word, little-endian, so byte 2 is the low byte of its upper half,
    // the major number.
    foreign[2] = 2; // version 2.0
    // The values change only after the save, so the stream holds the old ones. Had a failed load
    // applied even a few of them, the comparison with the copy would show it.
    setDistinctValues();
    const PropertyStore before = ctrl_.props();
    // The first case lacks just its last byte, so nearly all its values could still be read; the
    // load must find the damage before it applies any of them.
    for (const auto& bad : {std::string_view(stream).substr(0, stream.size() - 1), std::string_view(),
                            std::string_view(foreign)}) {
        EXPECT_EQ(ctrl_.load(bad), plat::com::E_FAIL);
        EXPECT_TRUE(ctrl_.props() == before);
    }
}

TEST_F(Persistence, BagKeepsKeysAndMissingValuesTakeDefaults) {
    setDistinctValues();
    plat::com::PropertyBag bag;
    ASSERT_EQ(ctrl_.saveBag(bag, true), plat::com::S_OK);
    const auto order = expandList(kPersistenceOrder);
    // The two extra entries are the version key and BackColor, which come before the listed keys.
    ASSERT_EQ(bag.entries().size(), order.size() + 2);
    EXPECT_EQ(bag.entries()[0].first, plat::com::kBagVersionKey);
    EXPECT_EQ(bag.entries()[1].first, "BackColor");
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(bag.entries()[i + 2].first, order[i]);
    }

    plat::com::PropertyBag saved;
    saved.write("YkCursolYdat", Variant(2.5f));
    saved.write("YkCursolYDatB", Variant(4.5f)); // the property's name is not its key
    saved.write("SampleTime", Variant("20"));
    // This bag has neither a version key nor BackColor and still loads. The text "20" is converted
    // to the number 20, and the 4.5 under the wrong key is ignored, so YkCursolYDatB falls back to
    // 0.
    ASSERT_EQ(ctrl_.loadBag(saved), plat::com::S_OK);
    EXPECT_EQ(ctrl_.props().get<Prop::YkCursolYDat>(), 2.5f);
    EXPECT_EQ(ctrl_.props().get<Prop::YkCursolYDatB>(), 0.0f);
    EXPECT_EQ(ctrl_.props().get<Prop::SampleTime>(), 20);
    EXPECT_EQ(ctrl_.props().get<Prop::TitleFont>(), "宋体");
    EXPECT_EQ(ctrl_.props().get<Prop::BackColor>(), 0x80000005u);
    EXPECT_EQ(ctrl_.props().value(Prop::Zoom), distinctValue(indexOf(Prop::Zoom))); // not persisted

    // "wide" cannot be converted to a number, and this one bad entry makes the whole load fail.
    saved.write("AxisXScale", Variant("wide"));
    const PropertyStore before = ctrl_.props();
    EXPECT_EQ(ctrl_.loadBag(saved), plat::com::E_FAIL);
    EXPECT_TRUE(ctrl_.props() == before);
}

TEST_F(Persistence, InitNewResetsPersistedValuesOnly) {
    setDistinctValues();
    ASSERT_EQ(ctrl_.initNew(), plat::com::S_OK);
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Prop>(i);
        const bool persisted = kProperties[i].kind != EntryKind::Function;
        // A reset gives persisted properties their defaults, while Function entries keep the
        // values set above, just as they do when a bag is loaded.
        EXPECT_EQ(ctrl_.props().value(p), persisted ? PropertyStore::defaultValue(p) : distinctValue(i))
            << kProperties[i].name;
    }
}

} // namespace
