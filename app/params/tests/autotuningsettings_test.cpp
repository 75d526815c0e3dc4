// The auto-tuning page's settings: the application's and a model's sections, their defaults, the limits
// of the page's storage, and codes resolved against a parameter set.
#include "params/autotuning/autotuningsettings.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace drovane;

constexpr int kKind = 3;

// The constructor writes the application's ini file, which names MODEL.INI as the model's file. A
// test calls model() before it loads anything, since that is what writes the second file.
class TuningSettingsTest : public ::testing::Test {
protected:
    TuningSettingsTest() {
        (void)program_.write("TevraINV.ini",
                             "[INIFILE]\r\nIniFile0_ENG=MODEL.INI\r\n[AutoLearning]\r\n" + app_);
    }
    void model(const std::string& text) const { (void)program_.write("MODEL.INI", text); }

    testsupport::ProgramFolder program_;
    std::string app_ = "FreqIns=14.05\r\nCurrent=15.76\r\n";
};

// The model file is empty, but the application's section is not: FreqIns=14.05 arrives as S05. No
// section gives a status code, so M76 is a default.
TEST_F(TuningSettingsTest, EmptySectionsGiveTheDefaults) {
    model("");
    const TuningSettings s = loadTuningSettings(kKind, kKind);
    EXPECT_EQ(s.pollMs, 1000);
    EXPECT_EQ(s.freqIns.name, "S05");
    EXPECT_EQ(s.status.name, "M76");
    EXPECT_EQ(s.motorCount, 4);
    EXPECT_EQ(s.motorNames.size(), 4u);
    EXPECT_EQ(s.learningRows, 4);
    EXPECT_EQ(s.statusTexts.size(), 10u);
    EXPECT_TRUE(s.modes.empty());
    const TuningMotor m = loadTuningMotor(kKind, 0);
    EXPECT_FALSE(m.command.exists());
    EXPECT_EQ(m.results.size(), 17u);
    EXPECT_EQ(m.learning.size(), 3u);
    EXPECT_FALSE(m.results[0].code.exists());
}

TEST_F(TuningSettingsTest, SettingsPastTheStorageAreCutOnACharacterBoundary) {
    // The kept name is 76 + 3 = 79 bytes. Cutting by bytes alone could leave part of the second
    // three-byte character.
    const std::string longName = std::string(76, 'x') + "电机"; // 82 bytes: the second character does not fit
    // Counts above the storage are mixed with entries near its end, so both the cut and the
    // indexing show. Motor names and result codes count from 0, while modes, learning items and
    // motor sections count from 1.
    model("[AutoLearning]\r\nLearning3_MotorNum=2\r\nLearning_MotorName1=" + longName +
          "\r\nCurrent_ItemCount=50\r\nLearningItem_ItemCount=9\r\nLearning_Select_MAX=2\r\n"
          "Learning_Select1=Stopped\r\n"
          "[AutoLearning_Motor2]\r\nLearning_Func=05.18\r\nLearning_ItemCount=40\r\nLearning_Code39=05.20\r\n"
          "Learning_Code0=05.200\r\nLearningItem_ItemCount=5\r\nLearningItem4_Format=05.16\r\n"
          "LearningItem4_List=1\r\nLearningItem4_List7=seven\r\n");
    const TuningSettings s = loadTuningSettings(kKind, kKind);
    ASSERT_EQ(s.motorNames.size(), 2u);
    EXPECT_EQ(s.motorNames[1], std::string(76, 'x') + "电");
    EXPECT_EQ(s.statusTexts.size(), kTuningMaxStatusTexts);
    EXPECT_EQ(s.learningRows, 4);
    // Two modes are announced but the first has no text, so it stays as an empty entry and
    // "Stopped" keeps its place.
    EXPECT_EQ(s.modes, (std::vector<std::string>{"", "Stopped"}));
    // Motor index 1 reads the section [AutoLearning_Motor2], where 05.18 becomes A18.
    const TuningMotor m = loadTuningMotor(kKind, 1);
    EXPECT_EQ(m.command.name, "A18");
    EXPECT_EQ(m.results.size(), kTuningMaxResults) << "items past the storage are left out";
    EXPECT_EQ(m.results[0].code.name, "A20") << "two digits after the point";
    ASSERT_EQ(m.learning.size(), kTuningMaxLearning);
    // LearningItem4 lands in slot 3, and its list text is asked for below with the item number 4.
    EXPECT_EQ(m.learning[3].code.name, "A16");
    EXPECT_TRUE(m.learning[3].list);
    EXPECT_EQ(tuningListText(kKind, tuningMotorSection(1), 4, 7), "seven");
    EXPECT_FALSE(loadTuningMotor(kKind, 0).command.exists()) << "no motor keeps another's command";
}

// The first half turns names into wire addresses, and the second looks names up in a parameter set
// of two functions.
TEST(TuningCodes, AddressesAndResolvingAgainstASet) {
    EXPECT_EQ(TuningCode{"P04"}.address()->group, 3);
    EXPECT_EQ(TuningCode{"b18"}.address()->group, 18);
    EXPECT_EQ(TuningCode{"b18"}.address()->number, 18);
    EXPECT_FALSE(TuningCode{"P"}.address()) << "shorter than 2 characters";
    EXPECT_FALSE(TuningCode{"-05"}.address()) << "a letter without a wire group";

    auto set = std::make_unique<SPrdPara_Data>();
    set->nFuncCount = 2;
    std::snprintf(set->stFunc[0].szName, sizeof set->stFunc[0].szName, "P06");
    // The high byte is set so that the check for 0x13 proves it is dropped; bSpecial is expected
    // back whole.
    set->stFunc[0].wAttribute = 0x0113;
    set->stFunc[0].bSpecial = 0x84;
    std::snprintf(set->stFunc[1].szName, sizeof set->stFunc[1].szName, "S05");
    set->stFunc[1].wAttribute = 22;
    TuningSettings settings;
    settings.freqIns = TuningCode{"S05"};
    TuningMotor motor;
    // The three items cover a code in the set, a code missing from it and an empty code; the last
    // two must both end as kTuningNotInSet.
    motor.results = {TuningItem{"a", "", TuningCode{"P06"}}, TuningItem{"b", "", TuningCode{"P07"}},
                     TuningItem{"c", "", TuningCode{}}};
    resolveTuningCodes(*set, settings, motor);
    // The index counts from 1, so stFunc[0] gives 1.
    EXPECT_EQ(motor.results[0].code.functionIndex, 1);
    EXPECT_EQ(motor.results[0].code.attribute, 0x13);
    EXPECT_EQ(motor.results[0].code.special, 0x84);
    EXPECT_EQ(motor.results[1].code.functionIndex, kTuningNotInSet);
    EXPECT_EQ(motor.results[2].code.functionIndex, kTuningNotInSet);
    // The codes in settings are resolved by the same call as the motor's.
    EXPECT_EQ(settings.freqIns.attribute, 22);
}

} // namespace
