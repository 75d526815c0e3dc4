// The two entry points of a whole-set transfer: a connection row's inverter, or a parameter file.
#include "edit/speed_rescale.h"
#include "edit/write_prepass.h"
#include "kestrom/edit.h"
#include "kestrom/files.h"
#include "kestrom/link.h"
#include "kestrom/linksettings.h"
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "kestrom/table.h"
#include "kestrom/transfer.h"
#include "link/station_link.h"
#include "platform/text.h"
#include "transfer/set_transfer.h"

#include <array>
#include <string>

namespace {

// The model data a copy adapter needs before the codes, in the order it takes them.
constexpr std::array<const char*, 5> kPreWriteCodes = {"u96", "u98", "K54", "W87", "u97"};
constexpr int kPreWriteTotal = 100;

bool hasText(const char* text) {
    return text != nullptr && text[0] != '\0';
}

// A transfer that counted no steps still ends with the dialog's bar full, or marked failed.
void settleUncountedProgress(SPrdPara_Data& set, short result) {
    if (kestrom::progressTotal(set).load() != 0) {
        return;
    }
    if (result == SRVPRD_OK || result == SRVPRD_ERR_ABSENT) {
        kestrom::progressTotal(set).store(1);
        kestrom::progressDone(set).store(1);
    } else {
        kestrom::progressDone(set).store(-1);
    }
}

// Loads the table the read names; the load clears the set, the path it names included.
short loadTable(SPrdPara_Data& set, int modelKind) {
    const std::string path(plat::bufferText(set.szLoadTablePath));
    const short r = srvPrd_ParaIni_XRd(modelKind, modelKind, &set, 1, path.c_str(), 0);
    plat::copyBounded(set.szLoadTablePath, path);
    return r;
}

short readOnLink(const kestrom::link::LinkGuard& link, const char* rowText, int modelKind, int reloadTable,
                 SPrdPara_Data& set) {
    SPrdSup_Data sup{};
    if (const short r = srvPrd_Set_Rd(&sup); r != SRVPRD_OK) {
        return r;
    }
    const bool freshTable = reloadTable != 0 && set.szFileName[0] == '\0';
    if (freshTable) {
        if (const short r = loadTable(set, modelKind); r != SRVPRD_OK) {
            return r;
        }
    }
    // The drive's values may come in another speed scaling than the rest of the speed codes is in (the
    // table's own after a load, else that of the set's values before the read); every later change of the
    // set expects them in the scaling of the values.
    const auto scalingBefore = kestrom::edit::speedInfluencesOf(set);
    (void)srvPrd_Para_setMaruMflg(&set);
    const short r = srvPrd_Para_Amp_Rd(link.handle(), rowText, 1, reloadTable, &set);
    const auto from = freshTable ? kestrom::edit::tableSpeedInfluencesOf(set) : scalingBefore;
    if ((r == SRVPRD_OK || r == SRVPRD_ERR_ABSENT) && from) {
        const auto refreshed = [reloadTable](const SPrdFnc_Data& rec) {
            return reloadTable != 0 && rec.bSelected != 0;
        };
        kestrom::edit::speedCodesFromScaling(set, *from, refreshed);
    }
    return r;
}

short readFromDrive(const char* rowText, int modelKind, int reloadTable, SPrdPara_Data& set) {
    int station = 0;
    if (const short r = kestrom::transfer::stationOfRow(rowText, station); r != SRVPRD_OK) {
        return r;
    }
    return kestrom::link::onLockedStationLink(station, [&](const kestrom::link::LinkGuard& link) {
        return readOnLink(link, rowText, modelKind, reloadTable, set);
    });
}

// The header words, the voltage class's limits and every code's display data from the values read.
short deriveAfterRead(SPrdPara_Data& set, bool namedFile, bool tableDefaults) {
    if (!namedFile) {
        if (const short r = srvPrd_Sys_Dat_Chg(&set); r != SRVPRD_OK) {
            return r;
        }
    }
    // Class 0 names no class of the capacity file: there are no limits to bring.
    if (set.wVoltClass != 0) {
        (void)srvPrd_Para_ChangeVoltCapa(&set, 1, set.wVoltClass - 1, set.wU98Word, tableDefaults ? 0 : 1);
    }
    short last = SRVPRD_OK;
    for (int i = 1; i <= kestrom::funcCount(set); ++i) {
        last = srvPrd_Fnc_Dsp_XChg(&set, i);
    }
    return last;
}

// Every code takes its own value once more, so that what it decides for other codes (limits, sets of
// defaults) is in place before the write; the code's own record stays as it was.
void prePass(SPrdPara_Data& set) {
    const kestrom::edit::WritePrePassScope scope;
    for (int i = 1; i <= kestrom::funcCount(set); ++i) {
        const SPrdFnc_Data kept = kestrom::record(set, i);
        if (!kestrom::transfer::inUse(kept)) {
            continue;
        }
        (void)srvPrd_Para_Dat_Chg(&set, i, kept.dValue);
        kestrom::record(set, i) = kept;
    }
}

short preWrite(int station, SPrdPara_Data& set) {
    for (const char* name : kPreWriteCodes) {
        const short index = srvPrd_Func_Get(&set, name);
        if (!kestrom::isValidIndex(set, index) ||
            srvPrd_Para_OneFuncComWt(station, &kestrom::record(set, index), nullptr) != SRVPRD_OK) {
            return SRVPRD_ERR_PREWRITE;
        }
    }
    return srvPrd_Para_Dat_Exist(station, &set) == SRVPRD_OK ? SRVPRD_OK : SRVPRD_ERR_PREWRITE;
}

short writeToDrive(const char* rowText, int mode, SPrdPara_Data& set, int y97Flag, int reread) {
    prePass(set);
    int station = 0;
    if (const short r = kestrom::transfer::stationOfRow(rowText, station); r != SRVPRD_OK) {
        return r;
    }
    return kestrom::link::onLockedStationLink(station, [&](const kestrom::link::LinkGuard& link) {
        if (kestrom::transfer::connectionType() == kestrom::transfer::kCopyAdapter &&
            mode == SRVPRD_WRITE_ALL) {
            kestrom::progressTotal(set).store(kPreWriteTotal);
            kestrom::progressDone(set).store(1);
            const short r = preWrite(station, set);
            kestrom::progressTotal(set).store(0);
            kestrom::progressDone(set).store(0);
            if (r != SRVPRD_OK) {
                return r;
            }
        }
        return srvPrd_Para_Amp_Wt(link.handle(), rowText, mode, &set, y97Flag, reread);
    });
}

} // namespace

KESTROM_API short srvPrd_Para_ComRd(const char* file, const char* rowText, int modelKind, int reloadTable,
                                    SPrdPara_Data* set) {
    if (set == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    kestrom::progressTotal(*set).store(0);
    kestrom::progressDone(*set).store(0);
    kestrom::cancelWord(*set).store(0);

    const bool fromDrive = hasText(rowText);
    const bool namedFile = !fromDrive && hasText(file);
    const short result = fromDrive ? readFromDrive(rowText, modelKind, reloadTable, *set)
                                   : srvPrd_Para_Rd(file, modelKind, set, namedFile ? 0 : 1);
    settleUncountedProgress(*set, result);
    if (result != SRVPRD_OK && result != SRVPRD_ERR_ABSENT) {
        return result;
    }
    const short derived = deriveAfterRead(*set, namedFile, !fromDrive && !namedFile);
    return derived != SRVPRD_OK ? derived : result;
}

KESTROM_API short srvPrd_Para_ComWt(const char* file, const char* rowText, int /*reserved*/, int mode,
                                    SPrdPara_Data* set, int level1, int level2, int y97Flag, int reread) {
    if (set == nullptr ||
        (hasText(rowText) && (mode < SRVPRD_WRITE_CHANGED || mode > SRVPRD_WRITE_NOT_DEFAULT))) {
        return SRVPRD_ERR_GENERAL;
    }
    kestrom::progressTotal(*set).store(0);
    kestrom::progressDone(*set).store(0);
    const short result = hasText(rowText) ? writeToDrive(rowText, mode, *set, y97Flag, reread)
                                          : srvPrd_Para_Wt(file, set, level1, level2);
    settleUncountedProgress(*set, result);
    return result;
}
