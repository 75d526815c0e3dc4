// The parameter set: one flat block, a header followed at once by 1,500 function-code records. Drovane
// allocates a set (zeroed), passes it by pointer to Kestrom's functions and frees it; Kestrom fills and
// changes it in place during a call and keeps no pointer to it afterwards.
//
// Layout: the fields keep the order and types below with natural alignment (no packing), so that the
// words shared between threads can be used atomically. Record i (0-based) is stFunc[i]; every exported
// function names a record by its 1-based index 1 .. nFuncCount. The whole block may be cleared and
// copied as raw bytes (it holds no object with a constructor).
//
// Texts are zero-terminated UTF-8 in fixed buffers; a text that does not fit is cut on a character
// boundary.
//
// Threads: a set is changed by one thread at a time. The one exception is a running whole-set transfer:
// the worker raises nProgressTotal and nProgressDone while the user-interface thread reads them and may
// store -31 into nCancel. These three words are read and written only through std::atomic_ref<int>
// (see kestrom::progressTotal() and friends below), never as plain ints, while a transfer may run.
#pragma once

#include "kestrom/api.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

inline constexpr int SRVPRD_MAX_FUNC = 1500;        // records in a set
inline constexpr int SRVPRD_GROUP_OPTIONS = 30;     // transfer-selection slots, one per group
inline constexpr int SRVPRD_GROUP_LIST_SIZE = 1520; // entries of Drovane's group list
inline constexpr int SRVPRD_COMMENT_SIZE = 2048;    // szComment
inline constexpr int SRVPRD_TITLE_SIZE = 100;       // szTitle
inline constexpr int SRVPRD_HELP_SIZE = 5000;       // szHelp
inline constexpr int SRVPRD_UNIT_SIZE = 26;         // the unit part of szUnitCategory
inline constexpr int SRVPRD_CATEGORY_SIZE = 20;     // the category part of szUnitCategory
inline constexpr int SRVPRD_GROUP_NAME_SIZE = 100;  // output of srvPrd_StdSyp_GrpNmae_Rd

// One entry of Drovane's group (custom-list) table. A table ends with an entry whose nFirst is -1.
// Kestrom stores the numbers and the name exactly as the group file or a parameter file gives them.
struct SPrdGrp_Data {
    std::int32_t nFirst;  // 0 for entries added in the editor; -1 ends the table
    std::int32_t nSecond; // nIndex of the function code the entry names
    char szName[80];      // name of the list that holds the code
};

// One function code. Numbers in brackets are the columns of the table file that fill the field.
struct SPrdFnc_Data {
    std::int32_t nIndex;             // index column [1]
    std::int32_t bChanged;           // 1 when edited since it was read or loaded
    char szName[20];                 // group letter and two-digit number: "F07", "u97"
    std::int32_t nGroupCode;         // wire group code [15]
    std::int32_t nNumber;            // function number: the name after its letter, in decimal
    char szTitle[SRVPRD_TITLE_SIZE]; // title in the language of the load [4 or 5]
    std::uint16_t wDispFlags;        // bit 0 defined, bit 1 hex, bit 2 signed, bits 8..11 decimals;
                                     // 0: the code is not in use
    std::uint16_t wAttribute;        // attribute number of the main coding [18]
    std::uint8_t bHex;               // hexadecimal display [14]
    double dDefault;                 // default of the initial-value set in use [8]
    double dInitValue[6];            // the six initial-value sets
    double dMax;                     // upper limit [11]
    double dMin;                     // lower limit [10]
    double dStep;                    // step derived from the attribute
    std::uint8_t bVisible;           // [16]; bit 0 shows the code
    std::uint8_t bStopOnly;          // writable only while the inverter is stopped [9]
    std::uint8_t bReadOnly;          // [17]
    // Unit and category share one span filled from column 13: the unit is the text of the first
    // SRVPRD_UNIT_SIZE bytes, the category the text from that offset on. Use kestrom::unitText() and
    // kestrom::categoryText() rather than the bytes.
    char szUnitCategory[SRVPRD_UNIT_SIZE + SRVPRD_CATEGORY_SIZE];
    char szHelp[SRVPRD_HELP_SIZE]; // help in the language of the load [6 or 7]
    double dValue;                 // current value
    double dPrevValue;             // previous value
    double dRefValue;              // value as read or loaded; edits compare against it
    std::uint8_t nScope;           // write-scope class [19]
    std::int32_t nTransferMark;    // result mark of the last whole-set transfer
    double dCellValue;             // value kept by Drovane's grid
    std::uint8_t bListed;          // 1 for every record the loader filled
    std::uint8_t bSpecial;         // special-value flags [21], converted
    std::int32_t nEditKind;        // [20]: 1 choose from a list, 2 edit in a dialog
    std::uint8_t bSelected;        // selected for transfer
    std::uint8_t bFilter[11];      // Drovane's filter flags
    std::int16_t nAccessLevel;     // [22]; 255 in the table gives -1
    char szExtra[40];              // kept by Drovane
    char szItemText[8][40];        // value texts of a list code
};

// The parameter set.
struct SPrdPara_Data {
    char szStation[20];                              // station of the inverter last read
    char szDateTime[50];                             // date and time of the last read or of the file
    char szFileName[SRVPRD_PATH_SIZE];               // file name of the set
    char szTablePath[SRVPRD_PATH_SIZE];              // table file last loaded
    std::int32_t nSetKind;                           // 0 after a table load
    std::int32_t nModelKind;                         // model kind of the loaded table
    std::uint16_t wHeadWord[17];                     // header words of a parameter file
    std::int32_t nInitSet;                           // initial-value set in use, 0..5 (u97)
    double dN03;                                     // value of n03
    double dU98;                                     // value of u98
    std::uint16_t wSeries;                           // bits 12..15 of u96
    std::uint16_t wVoltClass;                        // bits 0..3 of u96
    std::uint16_t wU98Word;                          // transfer word of u98
    std::uint8_t nWriteScope;                        // write scope of the next whole-set write
    char szComment[SRVPRD_COMMENT_SIZE];             // free comment, at most 2,047 bytes
    SPrdGrp_Data* pGroupList;                        // Drovane's group list (1,520 entries) or null
    std::int32_t nFuncCount;                         // records in use, 0..1,500
    std::int32_t nCancel;                            // -31 asks a running transfer to stop (atomic)
    std::int32_t nProgressTotal;                     // steps of the running transfer (atomic)
    std::int32_t nProgressDone;                      // steps done, -1 after a failure (atomic)
    std::int32_t nLanguage;                          // 81 Chinese, 1 English, at the last load
    void* pWorkArea;                                 // Drovane's work area, kept across a load
    char szCompareModel[50];                         // model text of the last compared drive or file
    char szCompareFile[SRVPRD_PATH_SIZE];            // path of the last compared file
    char szColumnTitle[50][40];                      // column titles of the table file
    std::int32_t nGroupCount;                        // groups of the loaded table, at most 30
    std::int32_t nGroupOption[SRVPRD_GROUP_OPTIONS]; // per group: selected for transfer
    char szTableName[SRVPRD_PATH_SIZE];              // table base name from a parameter file
    char szLoadTablePath[SRVPRD_PATH_SIZE];          // table the whole-set read loads when needed
    std::int32_t nFixedSelFlag;                      // the first nFixedSel codes are always selected
    std::int32_t nFixedSel;                          // number of such codes
    SPrdFnc_Data stFunc[SRVPRD_MAX_FUNC];            // the records
};

namespace kestrom {

// The three words shared between a transfer worker and the user-interface thread.
[[nodiscard]] inline std::atomic_ref<std::int32_t> cancelWord(SPrdPara_Data& set) noexcept {
    return std::atomic_ref<std::int32_t>(set.nCancel);
}
[[nodiscard]] inline std::atomic_ref<std::int32_t> progressTotal(SPrdPara_Data& set) noexcept {
    return std::atomic_ref<std::int32_t>(set.nProgressTotal);
}
[[nodiscard]] inline std::atomic_ref<std::int32_t> progressDone(SPrdPara_Data& set) noexcept {
    return std::atomic_ref<std::int32_t>(set.nProgressDone);
}

// Number of records in use, whatever a caller left in nFuncCount.
[[nodiscard]] inline int funcCount(const SPrdPara_Data& set) noexcept {
    return set.nFuncCount < 0 ? 0 : (set.nFuncCount > SRVPRD_MAX_FUNC ? SRVPRD_MAX_FUNC : set.nFuncCount);
}

// True when index names a record in use (1 .. nFuncCount).
[[nodiscard]] inline bool isValidIndex(const SPrdPara_Data& set, int index) noexcept {
    return index >= 1 && index <= funcCount(set);
}

// The record of a 1-based index; the caller checks the index first.
[[nodiscard]] inline SPrdFnc_Data& record(SPrdPara_Data& set, int index) noexcept {
    return set.stFunc[index - 1];
}
[[nodiscard]] inline const SPrdFnc_Data& record(const SPrdPara_Data& set, int index) noexcept {
    return set.stFunc[index - 1];
}

// The unit: the text of the first SRVPRD_UNIT_SIZE bytes of the shared span, trailing blanks removed
// (a table pads the unit with blanks up to the category).
[[nodiscard]] inline std::string_view unitText(const SPrdFnc_Data& rec) noexcept {
    std::string_view s(rec.szUnitCategory, SRVPRD_UNIT_SIZE);
    s = s.substr(0, s.find('\0'));
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

// The category: the text from byte SRVPRD_UNIT_SIZE of the shared span on ("KK", "DDAI", ...).
[[nodiscard]] inline std::string_view categoryText(const SPrdFnc_Data& rec) noexcept {
    const std::string_view s(rec.szUnitCategory + SRVPRD_UNIT_SIZE, SRVPRD_CATEGORY_SIZE);
    return s.substr(0, s.find('\0'));
}

} // namespace kestrom

static_assert(std::is_standard_layout_v<SPrdPara_Data> && std::is_trivially_copyable_v<SPrdPara_Data>,
              "a set is cleared and copied as raw bytes");
static_assert(
    offsetof(SPrdPara_Data, nCancel) % std::atomic_ref<std::int32_t>::required_alignment == 0 &&
        offsetof(SPrdPara_Data, nProgressTotal) % std::atomic_ref<std::int32_t>::required_alignment == 0 &&
        offsetof(SPrdPara_Data, nProgressDone) % std::atomic_ref<std::int32_t>::required_alignment == 0,
    "the shared words must be usable through std::atomic_ref");
