// What the function-code page decides without widgets: the group list of a set, the category tree's items
// and the filters they apply, the texts and colour of a code's row, and the other side's value of a
// comparison line. The page (prmchartedit.h) shows what these compute.
#pragma once

#include "kestrom/paramset.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One entry of the page's group list: a run of codes of one group letter.
struct SPrmChartGroup {
    int nIndex = 0;
    std::uint8_t nGroupCode = 0; // wire group code of the run's first code
    char szLetter[20] = {};      // the group letter as a one-character text; empty: no entry
    int bAnyVisible = 0;         // a code of the run after its first has a non-zero visibility byte
    short nAccessLevel = 0;      // of the first code; 2 lowered to 1 by a later code of level 1
};

namespace drovane::chart {

// A colour as 0x00BBGGRR.
using Color = std::uint32_t;

inline constexpr int kColumns = 12;
inline constexpr int kValueColumn = 4;
inline constexpr int kCompareColumn = 5;
inline constexpr int kDefaultColumn = 7;
inline constexpr int kHexColumn = 11;
inline constexpr int kFirstOptionalColumn = 6;
inline constexpr int kShownRowTwips = 280;
inline constexpr int kCompareColumnTwips = 1700;
inline constexpr Color kEvenRowBack = 0xC0C0C0;
inline constexpr Color kOddRowBack = 0xFFFFFF;
// The value cell's text: blue as the set holds it, red once changed.
inline constexpr Color kNormalColor = 0xFF0000;
inline constexpr Color kChangedColor = 0x0000FF;

// Filter kinds of the category tree's items.
enum FilterKind : int {
    kFilterAll = 0,
    kFilterGroup = 1,
    kFilterCustom = 2,
    kFilterDiffers = 3,
    kFilterLetter = 4,
    kFilterCompare = 7,
    kFilterFind = 8,
    kFilterFunction = 9,
    kFilterChanged = 11,
};

// The group letter of a code: the first character of its name.
[[nodiscard]] inline char groupLetter(const SPrdFnc_Data& rec) noexcept {
    return rec.szName[0];
}

// which 4..8: the letter is S, M, W, X or Z respectively; any other value: one of the five.
[[nodiscard]] bool IsLetterCategory(const SPrdFnc_Data& rec, int which) noexcept;

// The group list of records 1 .. nFuncCount: one entry per distinct letter after record 1's (in order of
// first appearance, entry k for the k-th), with an empty entry before and after them.
[[nodiscard]] std::vector<SPrmChartGroup> BuildGroupList(const SPrdPara_Data& set);

// The texts the tree's items are made of, by string id, and the language of the group names.
struct TreeTexts {
    std::function<std::string(std::uint32_t id)> string;
    bool chinese = false;
};

// One item of the category tree: its slot, its parent's slot (-1 for the root), its text and the filter
// a click applies.
struct TreeItem {
    int slot = 0;
    int parent = -1;
    std::string text;
    int filterKind = 0;
    int filterArgument = 0;
};

// The tree of a group list for the selected model kind: items in insertion order (a parent before its
// children), and the slots of the items the page keeps.
struct TreePlan {
    std::vector<TreeItem> items;
    int slotCount = 0; // slots 0 .. slotCount - 1
    int differSlot = 0;
    int customSlot = 0;
    int lettersSlot = 0;
    int compareSlot = 0;
    int findSlot = 0;
};
[[nodiscard]] TreePlan planCategoryTree(std::span<const SPrmChartGroup> groups, int modelKind,
                                        const TreeTexts& texts);

// The tree label of a group: its number, the second to fifth characters of its letter followed by
// separator, and its name in the chosen language.
[[nodiscard]] std::string groupLabel(const SPrmChartGroup& group, std::string_view separator, bool chinese);

// What a filter needs beyond the record: the custom list of a code (-1 none), whether the comparison
// found the code different, and whether it matches the search.
struct FilterContext {
    std::function<int(const SPrdFnc_Data&)> customList;
    std::function<bool(const SPrdFnc_Data&)> comparedDifferent;
    std::function<bool(const SPrdFnc_Data&)> matchesFind;
    double n03 = 0.0;
    int u97 = 0;
    double u98 = 0.0;
};
// Whether the filter (kind, argument) lists the code.
[[nodiscard]] bool isListed(int kind, int argument, const SPrdFnc_Data& rec, const FilterContext& context);

// The texts of columns 0 .. 11 of a code's row; stopTexts are the texts of column 8 for a code that may
// be written while running and for one written only when stopped.
using RowTexts = std::array<std::string, kColumns>;
[[nodiscard]] RowTexts rowTexts(const SPrdFnc_Data& rec, double n03, int u97, double u98,
                                const std::array<std::string, 2>& stopTexts);

// The text colour of the value cell: a transfer mark, a changed code, else the normal colour.
[[nodiscard]] Color valueColor(const SPrdFnc_Data& rec) noexcept;

// The other side's value of a comparison's grid line: the text after its last tab (trailing white space
// removed) and its number (hexadecimal after an 'x', low 16 bits); nothing for a line without a tab.
struct CompareCell {
    std::string text;
    double value = 0.0;
};
[[nodiscard]] std::optional<CompareCell> compareCell(std::string_view line);

// The custom list (0, 1, 2) of the code of index, -1 when none: the first entry of table naming it
// decides; a name equal to listNames[0] or [1] (any edition's) gives 0 or 1, every other name 2. The
// table ends at an entry whose nFirst is below 0.
struct CustomListNames {
    std::vector<std::string> first;
    std::vector<std::string> second;
};
[[nodiscard]] int customListOf(std::span<const SPrdGrp_Data> table, int index, const CustomListNames& names);

} // namespace drovane::chart
