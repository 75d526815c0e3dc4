// The exported printable list, the set's title and the print selection.
#include "files/csv_file.h"
#include "files/file_title.h"
#include "files/language_text.h"
#include "files/print_list.h"
#include "kestrom/print.h"
#include "kestrom/result.h"
#include "platform/text.h"

#include <cstring>
#include <span>

namespace {

// The title text ids follow nSetKind: 0 takes kTitleOrdinary, 1 takes kTitleStandard and any other
// kind takes kTitleOther.
constexpr int kTitleOrdinary = 27005;
constexpr int kTitleStandard = 27006;
constexpr int kTitleOther = 27036;
constexpr std::size_t kDriveSize = 3;

void copyOut(char* out, std::size_t size, std::string_view text) {
    // A null output pointer is skipped, so a caller may ask for just the parts it needs.
    if (out != nullptr) {
        plat::copyBounded(std::span<char>(out, size), text);
    }
}

} // namespace

KESTROM_API short srvPrd_ParaPrint_Mak(const SPrdPara_Data* set, SPrdPrint_Data* list, int level1, int level2,
                                       int compare, int brief, int) {
    if (set == nullptr || list == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    kestrom::files::PrintOptions options;
    options.level1 = level1;
    options.level2 = level2;
    options.compare = compare;
    options.brief = brief != 0;
    // fileForm keeps its default of false, so the lines come in the printed form and without CR
    // LF.
    kestrom::files::buildPrintList(*set, *list, options);
    return 0;
}

KESTROM_API short srvPrd_ParaTitle_Rd(const SPrdPara_Data* set, char* drive, char* dir, char* name, char*,
                                      void*, char* title) {
    if (set == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    const auto parts = kestrom::files::splitFileName(plat::bufferText(set->szFileName));
    copyOut(drive, kDriveSize, parts.drive);
    copyOut(dir, SRVPRD_PATH_SIZE, parts.folder);
    copyOut(name, SRVPRD_PATH_SIZE, parts.name);
    if (title != nullptr) {
        const int id =
            set->nSetKind == 0 ? kTitleOrdinary : (set->nSetKind == 1 ? kTitleStandard : kTitleOther);
        std::string text = kestrom::files::languageText(id);
        // The four blanks are added only together with a name, so a set without a file name gets
        // the bare language text as its title.
        if (!parts.name.empty()) {
            text += "    ";
            text += parts.name;
        }
        copyOut(title, SRVPRD_PATH_SIZE, text);
    }
    return 0;
}

KESTROM_API short srvPrd_ParaCsvType_Wt(const char* path, const SPrdPara_Data* set, int level1, int level2) {
    // The order matters: null is ruled out before path[0] is read. strnlen stops after
    // SRVPRD_PATH_SIZE bytes, so a buffer without a terminator is not read past that size; the
    // longest path accepted has SRVPRD_PATH_SIZE - 1 bytes.
    if (set == nullptr || path == nullptr || path[0] == '\0' ||
        ::strnlen(path, SRVPRD_PATH_SIZE) >= SRVPRD_PATH_SIZE) {
        return SRVPRD_ERR_GENERAL;
    }
    return kestrom::files::writeCsvFile(path, *set, level1, level2);
}

KESTROM_API short srvPrd_PrintChk_Func(int key, const SPrdPrintSel_Data* sel) {
    if (sel == nullptr) {
        return 0;
    }
    for (int i = 0; i < SRVPRD_PRINT_SELECTIONS; ++i) {
        // sel must hold SRVPRD_PRINT_SELECTIONS entries. A matching key that is not enabled does
        // not end the search, so a later entry with the same key can still give 1.
        if (sel[i].nKey == key && sel[i].nEnabled == 1) {
            return 1;
        }
    }
    return 0;
}
