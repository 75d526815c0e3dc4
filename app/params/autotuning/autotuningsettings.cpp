/*
 * Text from the settings sections is turned into bounded structures, whose codes are then bound to
 * a parameter set. One load gives the part common to all motors and another the part of a single
 * motor; both pass code numbers through readCode, texts through cut and most counts through
 * countOf. A freshly loaded code has only its name, so resolveTuningCodes has to run after both
 * loads, and again when either is repeated or the set changes. It leaves the status and command
 * codes alone, which therefore keep attribute 0 and index 0.
 */
#include "params/autotuning/autotuningsettings.h"

#include "drive/funccodenumber.h"
#include "kestrom/convert.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr int kDefaultResults = 17;
constexpr int kDefaultLearning = 3;
constexpr int kDefaultStatusTexts = 10;

std::string cut(std::string text, std::size_t maxBytes) {
    text.resize(plat::utf8FitLength(text, maxBytes));
    return text;
}

std::string key(std::string_view a, int n, std::string_view b = {}) {
    return std::string(a) + std::to_string(n) + std::string(b);
}

// A count of a section, kept within 0..limit.
std::size_t countOf(const ModelIniSection& section, std::string_view name, int def, std::size_t limit) {
    const int n = section.readInt(name, def);
    // The sign is tested before the cast: -1 as an unsigned size would be huge, and the minimum
    // would turn it into limit instead of 0.
    return n <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), limit);
}

// A code named by a display number; an empty number leaves code as it was.
void readCode(TuningCode& code, std::string_view number) {
    if (!number.empty()) {
        // A whole new TuningCode is assigned, so an attribute or index resolved for the previous
        // name is dropped with it.
        code = TuningCode{cut(tuningCodeName(number), kTuningCodeMax)};
    }
}

// Keys are numbered from 0, so a count of 3 reads Learning_Select0 to Learning_Select2. An entry
// is added even when its text is empty, which keeps the vector index equal to the number in the
// key.
std::vector<std::string> readTexts(const ModelIniSection& section, std::string_view prefix, std::size_t count,
                                   std::size_t maxBytes) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
        texts.push_back(cut(section.readString(key(prefix, static_cast<int>(i))), maxBytes));
    }
    return texts;
}

int indexOf(const SPrdPara_Data& set, std::string_view name) {
    // Records of a set are numbered from 1, which leaves 0 free to mean that the code was not
    // found. The comparison is case-sensitive and the first match wins.
    for (int i = 1; i <= kestrom::funcCount(set); ++i) {
        if (name == kestrom::record(set, i).szName) {
            return i;
        }
    }
    return kTuningNotInSet;
}

void resolve(const SPrdPara_Data& set, TuningCode& code) {
    code.functionIndex = code.exists() ? indexOf(set, code.name) : kTuningNotInSet;
    // Cleared before the lookup result is used, so a code missing from this set doesn't keep the
    // attribute and flags of an earlier one.
    code.attribute = 0;
    code.special = 0;
    if (code.functionIndex != kTuningNotInSet) {
        const SPrdFnc_Data& rec = kestrom::record(set, code.functionIndex);
        code.attribute = static_cast<std::uint8_t>(rec.wAttribute & 0xFF);
        code.special = rec.bSpecial;
    }
}

} // namespace

std::optional<TuningAddress> TuningCode::address() const {
    std::uint8_t group = 0;
    // exists() has to come first, as it guarantees the two characters that front() and substr(1)
    // rely on. For "P04" the letter P gives the group and "04" the number 4.
    if (!exists() || srvPrd_getAdrH(name.front(), &group) != 0) {
        return std::nullopt;
    }
    return TuningAddress{group, static_cast<std::uint8_t>(plat::parseLeadingInt(name.substr(1)) & 0xFF)};
}

std::string tuningCodeName(std::string_view displayNumber) {
    return displayNumber.empty() ? std::string() : NumberToFuncCode(displayNumber);
}

std::string tuningMotorSection(int motor) {
    return key("AutoLearning_Motor", motor + 1);
}

TuningSettings loadTuningSettings(int settingsKind, int documentKind) {
    TuningSettings s;
    s.pollMs = ReadAppIniInt(inikey::kAutoLearning, "Elapse", 1000);
    readCode(s.freqIns, ReadAppIniString(inikey::kAutoLearning, "FreqIns"));
    readCode(s.status, ReadAppIniString(inikey::kAutoLearning, "Current"));
    // settingsKind chooses the model settings file, while documentKind only chooses the motor
    // count key inside it: document kind 5 reads "Learning5_MotorNum".
    const ModelIniSection section(inikey::kAutoLearning, settingsKind);
    s.modeCaption = cut(section.readString("Learning_ModeCaption"), kTuningNameMax);
    s.paramCaption = cut(section.readString("Learning_ParamCaption"), kTuningNameMax);
    s.motorCount = section.readInt(key("Learning", documentKind, "_MotorNum"), 4);
    // The same key also stands in each motor's section, where it limits that motor's own items and
    // defaults to 3 instead of 4.
    s.learningRows = static_cast<int>(countOf(section, "LearningItem_ItemCount", 4, kTuningMaxLearning));
    s.statusTexts = readTexts(
        section, "Current_Status",
        countOf(section, "Current_ItemCount", kDefaultStatusTexts, kTuningMaxStatusTexts), kTuningStatusMax);
    s.modes = readTexts(section, "Learning_Select", countOf(section, "Learning_Select_MAX", 0, 100),
                        kTuningNameMax);
    // The clamp comes before the cast so that a negative count gives no names. motorCount itself
    // is kept as read, so it can differ from motorNames.size().
    s.motorNames = readTexts(section, "Learning_MotorName",
                             static_cast<std::size_t>(std::clamp(s.motorCount, 0, 100)), kTuningNameMax);
    return s;
}

TuningMotor loadTuningMotor(int settingsKind, int motor) {
    TuningMotor m;
    const ModelIniSection section(tuningMotorSection(motor), settingsKind);
    readCode(m.command, section.readString("Learning_Func"));
    const std::size_t results = countOf(section, "Learning_ItemCount", kDefaultResults, kTuningMaxResults);
    // Result keys count from 0. An item without a code is still added, so positions in results
    // match the numbers in the file.
    for (std::size_t i = 0; i < results; ++i) {
        TuningItem item;
        item.name = cut(section.readString(key("Learning_Name", static_cast<int>(i))), kTuningNameMax);
        readCode(item.code, section.readString(key("Learning_Code", static_cast<int>(i))));
        m.results.push_back(std::move(item));
    }
    const std::size_t learning =
        countOf(section, "LearningItem_ItemCount", kDefaultLearning, kTuningMaxLearning);
    // Learning keys count from 1, unlike the result keys: learning[0] comes from the LearningItem1
    // keys, and tuningListText expects that same 1-based number.
    for (int j = 1; j <= static_cast<int>(learning); ++j) {
        TuningItem item;
        readCode(item.code, section.readString(key("LearningItem", j, "_Format")));
        item.name = cut(section.readString(key("LearningItem", j, "_Name")), kTuningNameMax);
        item.unit = cut(section.readString(key("LearningItem", j, "_Unit")), kTuningNameMax);
        item.list = section.readInt(key("LearningItem", j, "_List"), 0) != 0;
        m.learning.push_back(std::move(item));
    }
    return m;
}

std::string tuningListText(int settingsKind, std::string_view section, int item, int value) {
    // Item 2 with value 3 looks up "LearningItem2_List3".
    return ReadModelIniString(section, key("LearningItem", item, "_List") + std::to_string(value),
                              settingsKind);
}

void resolveTuningCodes(const SPrdPara_Data& set, TuningSettings& settings, TuningMotor& motor) {
    resolve(set, settings.freqIns);
    // resolve() fills in the index as well, so it has to be cleared after that call, not before
    // it.
    settings.freqIns.functionIndex = kTuningNotInSet;
    for (TuningItem& item : motor.learning) {
        resolve(set, item.code);
    }
    for (TuningItem& item : motor.results) {
        resolve(set, item.code);
    }
}

} // namespace drovane
