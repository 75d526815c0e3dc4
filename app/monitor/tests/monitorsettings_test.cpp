// The monitor sections of the shipped model settings (I/O terminals, data, system, alarms): every code they
// name is in the shipped table of their model kind, and both editions of a file have the same keys and the
// same values but for their texts.
#include "monitor/sheet/iomonitordata.h"
#include "monitor/sheet/systemmonitordata.h"
#include "testsupport/tempfolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::filesystem::path shipped(const std::string& file) {
    return testsupport::sourceFolder() / "data" / "files" / file;
}

// The section's keys and values, as "KEY" -> value.
std::map<std::string, std::string> sectionOf(const std::string& file, const std::string& section) {
    std::ifstream in(shipped(file));
    std::map<std::string, std::string> values;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with('[')) {
            inside = line == "[" + section + "]";
        } else if (inside && !line.starts_with(';')) {
            if (const auto equals = line.find('='); equals != std::string::npos) {
                values.emplace(line.substr(0, equals), line.substr(equals + 1));
            }
        }
    }
    return values;
}

// The display numbers "GG.NN" of a shipped table.
std::set<std::string> codesOf(const std::string& table) {
    std::ifstream in(shipped(table));
    std::set<std::string> codes;
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find(',');
        const auto second = line.find(',', first + 1);
        const auto third = line.find(',', second + 1);
        if (first == std::string::npos || second == std::string::npos || third == std::string::npos) {
            continue;
        }
        std::string group = line.substr(first + 1, second - first - 1);
        const std::string number = line.substr(second + 1, third - second - 1);
        if (group.size() == 1) {
            group.insert(0, "0");
        }
        codes.insert(group + "." + number);
    }
    return codes;
}

struct ShippedSettings {
    const char* english;
    const char* chinese;
    const char* table;
};

// How a monitor section names its codes and which of its keys are texts of the edition's language.
struct MonitorSection {
    const char* name;
    std::function<bool(const std::string&)> isCode;
    std::function<bool(const std::string&)> isText;
};

bool isSystemItemKey(const std::string& key) {
    for (int i = 0; i < drovane::CDSystemMonitorData::kItems; ++i) {
        if (key == drovane::CDSystemMonitorData::keyName(i)) {
            return true;
        }
    }
    return false;
}

TEST(ShippedMonitorSettings, NameOnlyCodesOfTheirTableAndMatchInBothEditions) {
    const std::vector<MonitorSection> sections{
        {"MIOMonitorItem",
         [](const std::string& key) {
             return (key.starts_with("View") && !key.starts_with("ViewBit") &&
                     !key.starts_with("ViewEnable")) ||
                    (key.starts_with("Func") && !key.starts_with("FuncEnable"));
         },
         [](const std::string& key) { return key.find("ValName") != std::string::npos; }},
        {"DataMonitor",
         [](const std::string& key) {
             return key.starts_with("No") && key.find('_') == std::string::npos && key != "NumOfItem";
         },
         [](const std::string& key) { return key.ends_with("_Name"); }},
        {"SystemMonitor", isSystemItemKey,
         [](const std::string& key) { return key.find("_ItemList_Name") != std::string::npos; }},
        {"AlarmMonitor",
         [](const std::string& key) {
             return key == "AlarmCnt" || key == "AlarmReset" || key == "AlarmInit" ||
                    ((key.starts_with("NewAlarm") || key.starts_with("AlarmHis")) &&
                     key.find('_') == std::string::npos) ||
                    (key.starts_with("AlDataNo") && key.find("_Func") != std::string::npos);
         },
         [](const std::string& key) {
             return key.starts_with("AlDataNo") && key.find('_') == std::string::npos;
         }},
    };
    for (const ShippedSettings& s : {ShippedSettings{"MDL_STD_ENG.INI", "MDL_STD.INI", "K4500.fpb"},
                                     ShippedSettings{"MDL_FP_ENG.INI", "MDL_FP.INI", "K4200.fpb"}}) {
        const std::set<std::string> codes = codesOf(s.table);
        ASSERT_GT(codes.size(), 300u);
        for (const MonitorSection& section : sections) {
            SCOPED_TRACE(std::string(s.english) + " [" + section.name + "]");
            const auto english = sectionOf(s.english, section.name);
            const auto chinese = sectionOf(s.chinese, section.name);
            ASSERT_FALSE(english.empty());
            std::set<std::string> englishKeys;
            std::set<std::string> chineseKeys;
            int codeKeys = 0;
            for (const auto& [key, value] : english) {
                englishKeys.insert(key);
                if (section.isCode(key) && !value.empty()) {
                    ++codeKeys;
                    EXPECT_TRUE(drovane::wireCodeOfNumber(value).has_value()) << key << "=" << value;
                    EXPECT_TRUE(codes.contains(value)) << key << "=" << value;
                }
            }
            for (const auto& [key, value] : chinese) {
                chineseKeys.insert(key);
                if (!section.isText(key) && english.contains(key)) {
                    EXPECT_EQ(value, english.at(key)) << key;
                }
            }
            EXPECT_EQ(englishKeys, chineseKeys);
            EXPECT_GT(codeKeys, 0);
        }
        EXPECT_EQ(sectionOf(s.english, "DataMonitor").at("NumOfItem"), "36");
        EXPECT_EQ(sectionOf(s.english, "SystemMonitor").at("NumOfFunc"), "33");
    }
}

} // namespace
