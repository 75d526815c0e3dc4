/*
 * Turns the function codes of a parameter set into plain values for display and keeps no state
 * between calls. The records are first condensed into one entry per group letter, and those
 * entries are then laid out as tree items, each with a fixed slot, a filter kind and an argument.
 * That pair is what the filter takes to decide, record by record, what is listed. Listed records
 * become row texts and a colour, and the same formatted texts decide whether a code counts as
 * differing from its default.
 */
#include "params/chart/prmchartlogic.h"

#include "drive/funccodenumber.h"
#include "ids/stringids.h"
#include "params/chart/prmcustomlists.h"
#include "params/chart/prmrecord.h"
#include "platform/text.h"

#include <algorithm>
#include <cstring>

namespace drovane::chart {

namespace {

// The order is shared: position k here, in kLetterGroupCodes and in kLetterItemTexts means the
// same letter, and filter argument 4 + k selects it. A letter added or moved has to change in all
// three.
constexpr std::string_view kLetterCodes = "SMWXZ";
// Wire group codes of the letters S, M, W, X and Z, in that order.
constexpr std::array<int, 5> kLetterGroupCodes = {7, 8, 15, 16, 17};
constexpr std::array<std::uint32_t, 5> kLetterItemTexts = {
    kIdsChartLetterS, kIdsChartLetterM, kIdsChartLetterW, kIdsChartLetterX, kIdsChartLetterZ};
constexpr int kFirstLetterWhich = 4;
constexpr Color kTransferColor = 0xFF00FF;
constexpr std::size_t kHelpLineBytes = SRVPRD_HELP_SIZE - 1;

struct GroupName {
    char letter;
    const char* number;
    const char* chinese;
    const char* english;
};

// Letters are matched with their case, so 'U' is 10 while 'u' is 20. The number is display text
// and not the wire group code: S is shown as 14, but its wire code is 7.
constexpr std::array<GroupName, 24> kGroupNames = {{
    {'F', "00", " 基本功能", "Basic Function"},
    {'E', "01", " 外部端子功能", "External Port"},
    {'C', "02", " 控制功能", "Control Function"},
    {'P', "03", " 电机1参数", "Motor 1 Para"},
    {'H', "04", " 高级功能", "Advance"},
    {'A', "05", " 电机2参数", "Motor 2 Para"},
    {'b', "06", " 电机3参数", "Motor 3 Para"},
    {'r', "07", " 电机4参数", "Motor 4 Para"},
    {'J', "08", " 应用功能1", "App Function 1"},
    {'d', "09", " 应用功能2", "App Function 2"},
    {'U', "10", " 应用功能3", "App Function 3"},
    {'y', "11", " 通信功能", "Communication"},
    {'o', "12", " 选配卡功能", "Optional"},
    {'L', "13", "", ""},
    {'S', "14", "", ""},
    {'M', "15", "", ""},
    {'W', "16", "", ""},
    {'X', "17", "", ""},
    {'Z', "18", "", ""},
    {'i', "19", "", ""},
    {'u', "20", "", ""},
    {'n', "21", "", ""},
    {'K', "22", "", ""},
    {'q', "23", "", ""},
}};

// Offset of the character after the first n characters of s (the end when s has fewer).
std::size_t skipCharacters(std::string_view s, std::size_t n) noexcept {
    // Each round steps over one lead byte and then its UTF-8 continuation bytes (10xxxxxx), so a
    // character is not split. For the bytes C3 A9 3A, n = 1 gives 2, and n = 2 or more gives 3.
    std::size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
            ++i;
        }
        --n;
    }
    return i;
}

// Levels 1 and 2 alone restrict. The differs and changed filters still list a code that is not
// visible if it has any other level.
bool accessRestricted(const SPrdFnc_Data& rec) noexcept {
    return rec.nAccessLevel == 1 || rec.nAccessLevel == 2;
}

// Visible with both user access levels off.
bool visible(const SPrdFnc_Data& rec) noexcept {
    return IsVisible(rec, 0, 0);
}

} // namespace

bool IsLetterCategory(const SPrdFnc_Data& rec, int which) noexcept {
    const char letter = groupLetter(rec);
    // A value of 6, for instance, gives index 2 and so tests for W.
    if (which >= kFirstLetterWhich && which < kFirstLetterWhich + static_cast<int>(kLetterCodes.size())) {
        return letter == kLetterCodes[static_cast<std::size_t>(which - kFirstLetterWhich)];
    }
    return letter != '\0' && kLetterCodes.find(letter) != std::string_view::npos;
}

std::vector<SPrmChartGroup> BuildGroupList(const SPrdPara_Data& set) {
    const int count = kestrom::funcCount(set);
    // Position 0 is a blank; record 1 contributes nothing else.
    std::string letters(1, ' ');
    // Records count from 1, and starting at 2 leaves out a letter that only record 1 has. With the
    // letters A, F, F the list holds just F, and record 1 is passed over below.
    for (int i = 2; i <= count; ++i) {
        const char letter = groupLetter(kestrom::record(set, i));
        // The search starts at 1 so that the placeholder blank never matches, even for a name that
        // begins with a space. An empty name adds '\0' as a letter; its entry has an empty
        // szLetter, which planCategoryTree skips.
        if (letters.find(letter, 1) == std::string::npos) {
            letters.push_back(letter);
        }
    }
    // The size already counts position 0, so the extra element is the empty entry at the end:
    // letters F and E give four entries, of which 0 and 3 stay empty.
    std::vector<SPrmChartGroup> groups(letters.size() + 1);
    auto positionOf = [&letters](char letter) {
        const std::size_t p = letters.find(letter, 1);
        return p == std::string::npos ? std::size_t{0} : p;
    };
    // No position equals npos, so the first record cannot be taken for the continuation of a run.
    std::size_t previous = std::string::npos;
    for (int i = 1; i <= count; ++i) {
        const SPrdFnc_Data& rec = kestrom::record(set, i);
        const std::size_t position = positionOf(groupLetter(rec));
        // Position 0 is no entry: a letter only record 1 has.
        if (position == 0) {
            previous = position;
            continue;
        }
        SPrmChartGroup& group = groups[position];
        // Still in the same run, so the entry is only adjusted. Levels 2, 3, 1 end as 1, while 0,
        // 1, 1 stay at 0.
        if (position == previous) {
            if (group.nAccessLevel == 2 && rec.nAccessLevel == 1) {
                group.nAccessLevel = 1;
            }
            if (rec.bVisible != 0) {
                group.bAnyVisible = 1;
            }
            continue;
        }
        // A letter that returns after another one starts its entry afresh. With F, E, F the entry
        // of F describes the last run, not the first.
        group = SPrmChartGroup{};
        group.nIndex = static_cast<int>(position);
        group.nGroupCode = static_cast<std::uint8_t>(rec.nGroupCode);
        group.szLetter[0] = groupLetter(rec);
        group.nAccessLevel = rec.nAccessLevel;
        previous = position;
    }
    return groups;
}

std::string groupLabel(const SPrmChartGroup& group, std::string_view separator, bool chinese) {
    std::string l(plat::bufferText(group.szLetter));
    l += separator;
    // With the letter F and a separator of ": ", characters two to five are ": ", and the English
    // label becomes "00: Basic Function".
    const std::size_t from = skipCharacters(l, 1);
    const std::size_t to = skipCharacters(l, 5);
    const std::string_view middle = std::string_view(l).substr(from, to - from);
    const auto name = std::find_if(kGroupNames.begin(), kGroupNames.end(),
                                   [&](const GroupName& g) { return !l.empty() && g.letter == l[0]; });
    if (name == kGroupNames.end()) {
        return std::string(middle);
    }
    return std::string(name->number) + std::string(middle) + (chinese ? name->chinese : name->english);
}

TreePlan planCategoryTree(std::span<const SPrmChartGroup> groups, int modelKind, const TreeTexts& texts) {
    TreePlan plan;
    auto add = [&plan](int slot, int parent, std::string text, int kind, int argument) {
        plan.items.push_back({slot, parent, std::move(text), kind, argument});
    };
    add(0, -1, texts.string(kIdsChartAll), kFilterAll, 0);
    add(1, 0, texts.string(kIdsChartFunctions), kFilterFunction, 0);

    constexpr int kGroupsUpToKind = 6;
    // Above this kind every entry with a letter gets its own item, whatever its level or
    // visibility. No letter group is then collected, so the letters item has no children.
    const bool allGroups = modelKind > kGroupsUpToKind;
    const std::string separator = texts.string(kIdsChartGroupSeparator);
    // The group of each letter S, M, W, X, Z that has no item of its own.
    std::array<const SPrmChartGroup*, 5> letterGroups{};
    const int n = static_cast<int>(groups.size());
    for (int e = 0; e < n; ++e) {
        const SPrmChartGroup& g = groups[static_cast<std::size_t>(e)];
        if (g.szLetter[0] == '\0') {
            continue;
        }
        bool item = true;
        if (!allGroups) {
            const auto letter =
                std::find(kLetterGroupCodes.begin(), kLetterGroupCodes.end(), static_cast<int>(g.nGroupCode));
            // Levels 1 and 2 get no item. At 0 or below, a group with one of the five letter codes
            // is kept for the letters branch and any other needs bAnyVisible. From 3 up the item
            // stays.
            if (g.nAccessLevel == 1 || g.nAccessLevel == 2) {
                item = false;
            } else if (g.nAccessLevel <= 0 && letter != kLetterGroupCodes.end()) {
                letterGroups[static_cast<std::size_t>(letter - kLetterGroupCodes.begin())] = &g;
                item = false;
            } else if (g.nAccessLevel <= 0) {
                item = g.bAnyVisible != 0;
            }
        }
        if (item) {
            // The slot comes from the entry's position, so a skipped group leaves its slot unused
            // and does not shift the others.
            add(e + 2, 1, groupLabel(g, separator, texts.chinese), kFilterGroup, g.nGroupCode);
        }
    }

    // Fixed items follow the slots reserved for groups. With 4 entries these take slots 2 to 5, j
    // is 5, differs is 6, the lists parent 8, letters 12, compare 18, find 19, and the count is
    // 20.
    const int j = n + 1;
    plan.differSlot = j + 1;
    plan.customSlot = j + 3;
    plan.lettersSlot = j + 7;
    plan.compareSlot = j + 13;
    plan.findSlot = j + 14;
    plan.slotCount = j + 15;
    add(j + 1, 0, texts.string(kIdsChartDiffers), kFilterDiffers, 0);
    add(j + 2, 0, texts.string(kIdsChartChanged), kFilterChanged, 0);
    add(j + 3, 0, texts.string(kIdsChartLists), kFilterCustom, -1);
    for (int list = 0; list < 3; ++list) {
        // Counting up from the first id needs the string ids of the three lists to be consecutive.
        add(j + 4 + list, j + 3, texts.string(kIdsChartList1 + static_cast<std::uint32_t>(list)),
            kFilterCustom, list);
    }
    add(j + 7, 0, texts.string(kIdsChartLetters), kFilterLetter, 0);
    for (std::size_t k = 0; k < letterGroups.size(); ++k) {
        // A letter item appears only if its group was collected above and has a visible code. Its
        // argument is the value IsLetterCategory expects: W has k = 2 and gets 6.
        if (letterGroups[k] != nullptr && letterGroups[k]->bAnyVisible != 0) {
            add(j + 8 + static_cast<int>(k), j + 7, texts.string(kLetterItemTexts[k]), kFilterLetter,
                kFirstLetterWhich + static_cast<int>(k));
        }
    }
    add(j + 13, 0, texts.string(kIdsChartCompared), kFilterCompare, 0);
    add(j + 14, 0, texts.string(kIdsChartFound), kFilterFind, 0);
    return plan;
}

bool isListed(int kind, int argument, const SPrdFnc_Data& rec, const FilterContext& context) {
    const bool shown = visible(rec);
    switch (kind) {
    case kFilterAll:
        return shown;
    case kFilterGroup:
        return shown && rec.nGroupCode == argument;
    case kFilterCustom: {
        // Without a lookup function no code is listed. Argument -1 accepts a code from any of the
        // lists, 0 to 2 just that list.
        if (!shown || !context.customList) {
            return false;
        }
        const int list = context.customList(rec);
        return argument == -1 ? list >= 0 : list == argument;
    }
    case kFilterDiffers:
        // The comparison is between formatted texts, not stored numbers, so two values that format
        // alike do not differ. Codes of the five letters are left out even when their texts
        // differ.
        return !IsLetterCategory(rec, 0) && (shown || !accessRestricted(rec)) &&
               FormatValue(rec, kFieldValue, context.n03, context.u97, context.u98) !=
                   FormatValue(rec, kFieldDefault, context.n03, context.u97, context.u98);
    case kFilterLetter:
        return shown && (argument == 0 ? IsLetterCategory(rec, 0) : IsLetterCategory(rec, argument));
    case kFilterCompare:
        return shown && context.comparedDifferent && context.comparedDifferent(rec);
    case kFilterFind:
        return shown && context.matchesFind && context.matchesFind(rec);
    // Complements the letter filter with argument 0: each visible code is listed by exactly one of
    // the two.
    case kFilterFunction:
        return shown && !IsLetterCategory(rec, 0);
    case kFilterChanged:
        return rec.bChanged != 0 && (shown || !accessRestricted(rec));
    default:
        return false;
    }
}

RowTexts rowTexts(const SPrdFnc_Data& rec, double n03, int u97, double u98,
                  const std::array<std::string, 2>& stopTexts) {
    RowTexts t;
    // Value and default come first because the mark in column 1 compares them. Columns 0 and 5
    // stay empty here.
    t[4] = FormatValue(rec, kFieldValue, n03, u97, u98);
    t[7] = FormatValue(rec, kFieldDefault, n03, u97, u98);
    // Uses the same test as kFilterDiffers apart from visibility and level; a change to one should
    // be made to the other, or the star and the filter disagree.
    t[1] = t[4] != t[7] && !IsLetterCategory(rec, 0) ? "*" : " ";
    t[2] = FuncCodeToNumber(plat::bufferText(rec.szName));
    t[3] = std::string(plat::bufferText(rec.szTitle));
    const std::string_view help = plat::bufferText(rec.szHelp);
    // Without a line break, find returns npos and the whole help text is taken.
    const std::string_view line = help.substr(0, help.find('\n'));
    t[6] = std::string(line.substr(0, plat::utf8FitLength(line, kHelpLineBytes)));
    t[8] = stopTexts[rec.bStopOnly != 0 ? 1 : 0];
    t[9] = FormatValue(rec, kFieldMin, n03, u97, u98);
    t[10] = FormatValue(rec, kFieldMax, n03, u97, u98);
    t[11] = FormatValue(rec, kFieldWord, n03, u97, u98);
    return t;
}

Color valueColor(const SPrdFnc_Data& rec) noexcept {
    // The transfer mark is tested first, so a code both marked and changed shows the transfer
    // colour.
    if (rec.nTransferMark != 0) {
        return kTransferColor;
    }
    return rec.bChanged != 0 ? kChangedColor : kNormalColor;
}

std::optional<CompareCell> compareCell(std::string_view line) {
    const std::size_t tab = line.rfind('\t');
    if (tab == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view part = line.substr(tab + 1);
    while (!part.empty() &&
           (part.back() == ' ' || part.back() == '\t' || part.back() == '\r' || part.back() == '\n')) {
        part.remove_suffix(1);
    }
    CompareCell cell{std::string(part), 0.0};
    // An x anywhere in the text selects hexadecimal, read from just after the first one. "0x12345"
    // is masked to 0x2345, so the value is 9029 while the text keeps all its digits.
    const std::size_t x = part.find_first_of("xX");
    if (x == std::string_view::npos) {
        cell.value = plat::parseLeadingDouble(part);
    } else {
        cell.value = static_cast<double>(plat::parseLeadingHex(part.substr(x + 1)) & 0xFFFF);
    }
    return cell;
}

int customListOf(std::span<const SPrdGrp_Data> table, int index, const CustomListNames& names) {
    const std::optional<std::size_t> found = findCustomListEntry(table, index);
    if (!found) {
        return -1;
    }
    const std::string_view name = plat::bufferText(table[*found].szName);
    auto among = [name](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    // The first list is tried before the second, so a name present in both gives 0. Names must
    // match exactly, and an entry with an unknown name still counts as list 2, not as unlisted.
    if (among(names.first)) {
        return 0;
    }
    return among(names.second) ? 1 : 2;
}

} // namespace drovane::chart
