// The exported writer and reader of parameter files.
#include "edit/speed_rescale.h"
#include "files/csv_file.h"
#include "files/file_check.h"
#include "files/param_file_reader.h"
#include "files/param_file_writer.h"
#include "kestrom/files.h"
#include "kestrom/result.h"
#include "kestrom/table.h"
#include "platform/text.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr std::size_t kShortestTarget = 5;

} // namespace

KESTROM_API short srvPrd_Para_Wt(const char* path, SPrdPara_Data* set, int level1, int level2) {
    if (set == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    // A set is reused from transfer to transfer: its progress starts afresh.
    kestrom::progressTotal(*set).store(kestrom::funcCount(*set));
    kestrom::progressDone(*set).store(0);
    std::string_view target;
    if (path != nullptr && path[0] != '\0') {
        target = std::string_view(path, ::strnlen(path, SRVPRD_PATH_SIZE));
    } else {
        target = plat::bufferText(set->szFileName);
    }
    if (target.empty()) {
        return SRVPRD_ERR_NO_TARGET;
    }
    if (target.size() < kShortestTarget || target.size() >= SRVPRD_PATH_SIZE) {
        return SRVPRD_ERR_KIND;
    }
    const std::string file(target);
    switch (kestrom::files::fileKindOfName(target).value_or(-1)) {
    case SRVPRD_FILE_FPC:
    case SRVPRD_FILE_SYP:
    case SRVPRD_FILE_SCP:
        return kestrom::files::ParamFileWriter(*set).write(file);
    case SRVPRD_FILE_CSV:
        return kestrom::files::writeCsvFile(file, *set, level1, level2);
    default:
        return SRVPRD_ERR_KIND;
    }
}

KESTROM_API short srvPrd_Para_Rd(const char* path, int modelKind, SPrdPara_Data* set, int tableOnly) {
    if (set == nullptr || (tableOnly == 0 && path == nullptr)) {
        return SRVPRD_ERR_GENERAL;
    }
    std::string tablePath;
    std::string text; // the parameter file, as the check read it
    int tableModelKind = modelKind;
    if (tableOnly != 0) {
        tablePath = plat::bufferText(set->szLoadTablePath); // the load clears the set: keep a copy
    } else {
        const std::size_t length = ::strnlen(path, SRVPRD_PATH_SIZE);
        if (length >= SRVPRD_PATH_SIZE) {
            return SRVPRD_ERR_KIND;
        }
        auto check = kestrom::files::checkFile(std::string_view(path, length), true);
        if (check.result != 0) {
            return check.result;
        }
        if (check.tablePath.size() >= SRVPRD_PATH_SIZE) {
            return SRVPRD_ERR_KIND;
        }
        tablePath = std::move(check.tablePath);
        text = std::move(check.text);
        tableModelKind = check.modelKind;
    }
    // The table load clears the whole set: a cancel that is already asked for must outlive it.
    const bool cancelled = kestrom::cancelWord(*set).load() == SRVPRD_ERR_CANCEL;
    if (const short r = srvPrd_ParaIni_XRd(tableModelKind, modelKind, set, 1, tablePath.c_str(), tableOnly);
        r != 0) {
        return r;
    }
    if (cancelled) {
        kestrom::cancelWord(*set).store(SRVPRD_ERR_CANCEL);
    }
    if (tableOnly != 0) {
        return 0;
    }
    // One step per code line, counted against the codes of the table just loaded.
    kestrom::progressTotal(*set).store(kestrom::funcCount(*set));
    kestrom::progressDone(*set).store(0);
    const short result = kestrom::files::ParamFileReader(*set).read(text);
    if (result == 0) {
        kestrom::edit::initialSetsToCurrentScaling(*set);
    }
    return result;
}
