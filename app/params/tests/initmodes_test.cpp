/*
 * Settings held in memory feed the tests, which check the initialization modes listed for a model
 * kind and what a choice leads to. The list joins two sections: names and their count come from
 * the language's section, visibility masks from the plain one. The last tests turn a number into a
 * function kind with a set value, and a function kind into a code text.
 */
#include "params/autotuning/initmodes.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace drovane;

// A settings file as section/key pairs.
class IniFixture {
public:
    void set(std::string_view section, std::string_view key, std::string value) {
        values_[{std::string(section), std::string(key)}] = std::move(value);
    }
    [[nodiscard]] IniTextReader reader() const {
        // The lambda holds the fixture's address, so the fixture must outlive the reader. A pair
        // that was not set reads as an empty string, the same as one set to empty.
        return [this](std::string_view section, std::string_view key) {
            const auto it = values_.find({std::string(section), std::string(key)});
            return it == values_.end() ? std::string() : it->second;
        };
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

TEST(InitModes, SectionByLanguage) {
    EXPECT_EQ(initModeSection(true), "InitializationMode");
    EXPECT_EQ(initModeSection(false), "InitializationMode_ENG");
}

TEST(InitModes, MaskBitsByModelKind) {
    struct Case {
        unsigned mask;
        int kind;
        bool listed;
    };
    // Kinds 0 to 3 use bits 0 to 3 and kinds 4 to 6 use bits 6 to 8, so bits 4 and 5 list no kind.
    // Kind 4 needs 0x040, and 0x0BF lacks 0x100, so it hides kind 6.
    const Case cases[] = {
        {0x001, 0, true},   {0x002, 1, true},   {0x004, 2, true},  {0x008, 3, true},  {0x040, 4, true},
        {0x080, 5, true},   {0x100, 6, true},   {0x010, 4, false}, {0x020, 4, false}, {0x030, 0, false},
        {0x1FF, 21, false}, {0x1FF, -1, false}, {0x0BF, 6, false}, {0x040, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask << " kind " << std::dec << c.kind);
        EXPECT_EQ(initModeListed(c.mask, c.kind), c.listed);
    }
}

TEST(InitModes, ListTakesNamesFromTheLanguageAndMasksFromThePlainSection) {
    IniFixture ini;
    const std::string eng = initModeSection(false);
    ini.set(eng, "NumOfList", "5");
    ini.set(eng, "Mode0", "Factory values");
    ini.set(eng, "Mode1", "Motor only");
    ini.set(eng, "Mode3", "Kind four only");
    ini.set(eng, "Mode4", "Hidden");
    ini.set("InitializationMode", "Conceals0", "1FF");
    ini.set("InitializationMode", "Conceals1", "0x0B");
    ini.set("InitializationMode", "Conceals2", "1FF"); // no name: skipped
    ini.set("InitializationMode", "Conceals3", "40");
    ini.set(eng, "Conceals4", "1FF"); // masks are read only from the plain section

    const auto list = [&](int kind) { return listInitModes(ini.reader(), eng, kind); };
    // Mask 0x0B has bits 0, 1 and 3, so Mode1 shows for kind 1 but not for 2 or 4. Mode3 keeps
    // number 3 as the second entry, since the number comes from the key and not from the list
    // position.
    EXPECT_EQ(list(1), (std::vector<InitMode>{{"Factory values", 0}, {"Motor only", 1}}));
    EXPECT_EQ(list(4), (std::vector<InitMode>{{"Factory values", 0}, {"Kind four only", 3}}));
    EXPECT_EQ(list(2), (std::vector<InitMode>{{"Factory values", 0}}));
    EXPECT_TRUE(list(21).empty());
}

TEST(InitModes, NoCountListsNothing) {
    IniFixture ini;
    ini.set("InitializationMode", "Mode0", "Factory values");
    ini.set("InitializationMode", "Conceals0", "1FF");
    EXPECT_TRUE(listInitModes(ini.reader(), "InitializationMode", 0).empty());
}

TEST(InitModes, ChoiceDefaultsAndOverrides) {
    struct Case {
        int p;
        std::optional<int> funcKind;
        std::optional<int> setValue;
        InitChoice choice;
    };
    // Without overrides, 0 and 5 give kind 4 with a value one higher, while 6, 7 and 9 give 250 or
    // 251 with value 2. An override replaces its own half: 2 with kind 250 keeps value 3. A
    // negative number drops both overrides and gives {4, 0}.
    const Case cases[] = {
        {0, {}, {}, {4, 1}},   {5, {}, {}, {4, 6}},   {6, {}, {}, {250, 2}},
        {7, {}, {}, {251, 2}}, {9, {}, {}, {251, 2}}, {2, 250, {}, {250, 3}},
        {1, {}, 9, {4, 9}},    {7, 4, 11, {4, 11}},   {-1, 250, 9, {4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(initChoiceOf(c.p, c.funcKind, c.setValue), c.choice);
    }
}

TEST(InitModes, CodeByFunctionKind) {
    EXPECT_EQ(initCodeOf(4), "H03");
    EXPECT_EQ(initCodeOf(250), "u99");
    EXPECT_EQ(initCodeOf(251), "n00");
    EXPECT_EQ(initCodeOf(0), "");
    EXPECT_EQ(initCodeOf(252), "");
}

} // namespace
