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

// The attribute and unit of each code "GG.NN" of a shipped table, by its last fields (a help text may hold
// commas): ..., unit and category, hexadecimal, wire group, visible, read only, attribute, write scope,
// edit kind, special value, access level, "$". A unit of "-" is none.
struct CodeCoding {
    int attribute = 0;
    std::string unit;
};
std::map<std::string, CodeCoding> codingsOf(const std::string& table) {
    std::ifstream in(shipped(table));
    std::map<std::string, CodeCoding> codings;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> fields;
        for (std::size_t from = 0;;) {
            const auto comma = line.find(',', from);
            fields.push_back(line.substr(from, comma - from));
            if (comma == std::string::npos) {
                break;
            }
            from = comma + 1;
        }
        if (fields.size() < 14 || fields.back() != "$" || fields[1].empty() ||
            fields[1].find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string& unitField = fields[fields.size() - 11];
        std::string unit = unitField.substr(0, unitField.find("  "));
        if (unit == "-") {
            unit.clear();
        }
        const std::string group = fields[1].size() == 1 ? "0" + fields[1] : fields[1];
        codings[group + "." + fields[2]] = {std::stoi(fields[fields.size() - 6]), unit};
    }
    return codings;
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

// The trial run shows its items and the multi-drive monitor converts its values by the format given in the
// settings: each must be the attribute of its code in the kind's table, and a unit the code's unit.
TEST(ShippedMonitorSettings, TrialRunAndMultiMonitorItemsTakeTheirCodesAttributeAndUnit) {
    for (const ShippedSettings& s : {ShippedSettings{"MDL_STD_ENG.INI", "MDL_STD.INI", "K4500.fpb"},
                                     ShippedSettings{"MDL_FP_ENG.INI", "MDL_FP.INI", "K4200.fpb"}}) {
        const auto codings = codingsOf(s.table);
        ASSERT_GT(codings.size(), 200u);
        for (const char* file : {s.english, s.chinese}) {
            SCOPED_TRACE(file);
            const auto trial = sectionOf(file, "TrialRun");
            int items = 0;
            for (int i = 1; trial.contains("Ope_Para" + std::to_string(i)); ++i, ++items) {
                const std::string key = "Ope_Para" + std::to_string(i);
                const std::string code = trial.at(key);
                ASSERT_TRUE(codings.contains(code)) << key << "=" << code;
                EXPECT_EQ(trial.at(key + "_Format"), std::to_string(codings.at(code).attribute)) << key;
                EXPECT_EQ(trial.at(key + "_Unit"), codings.at(code).unit) << key;
            }
            EXPECT_GT(items, 3);

            // Formats 10, 16, 17 and 28 show alarm names, run states, types and capacities instead.
            const auto multi = sectionOf(file, "MultiMonitorItem");
            int converted = 0;
            for (int i = 0; multi.contains("Func" + std::to_string(i)); ++i) {
                const std::string n = std::to_string(i);
                const std::string& code = multi.at("Func" + n);
                const int format = std::stoi(multi.at("DataType" + n));
                if (code.empty() || format == 10 || format == 16 || format == 17 || format == 28) {
                    continue;
                }
                ++converted;
                ASSERT_TRUE(codings.contains(code)) << "Func" << n << "=" << code;
                EXPECT_EQ(format, codings.at(code).attribute) << "Func" << n << "=" << code;
            }
            EXPECT_GT(converted, 3);
        }
    }
}

} // namespace
