// Changing one code's value, and what follows from it for the rest of the set.
#include "edit/set_values.h"
#include "edit/value_check.h"
#include "edit/write_prepass.h"
#include "kestrom/edit.h"
#include "kestrom/query.h"
#include "kestrom/result.h"

#include <string_view>

namespace {

// Index and read-only checks shared by the change and the reset; 0 when the code may be changed.
short editable(const SPrdPara_Data* set, int index) {
    if (set == nullptr || !kestrom::isValidIndex(*set, index)) {
        return SRVPRD_ERR_GENERAL;
    }
    return srvPrd_Fnc_Chk(set, index) == SRVPRD_ERR_READ_ONLY ? SRVPRD_ERR_READ_ONLY : SRVPRD_OK;
}

// A new voltage class (u96) or capacity (u98) brings its limits and defaults before the value is taken;
// 0 when it could, or when the value does not change either.
short applyModelData(SPrdPara_Data& set, std::string_view name, double value) {
    if (name == "u96") {
        const int voltageClass = kestrom::edit::wordOfValue(value) & 0xF;
        if (voltageClass != set.wVoltClass &&
            srvPrd_Para_ChangeVoltCapa(&set, 1, voltageClass - 1, set.wU98Word, 0) != 0) {
            return SRVPRD_ERR_RANGE;
        }
    } else if (name == "u98") {
        const auto capacity = kestrom::edit::wholeNumber(value);
        if (!capacity) {
            return SRVPRD_ERR_RANGE;
        }
        if (*capacity != set.wU98Word &&
            srvPrd_Para_ChangeVoltCapa(&set, 0, set.wVoltClass - 1, *capacity, 0) != 0) {
            return SRVPRD_ERR_RANGE;
        }
    }
    return SRVPRD_OK;
}

} // namespace

KESTROM_API short srvPrd_Para_Dat_Chg(SPrdPara_Data* set, int index, double value) {
    if (const short r = editable(set, index); r != 0) {
        return r;
    }
    SPrdFnc_Data& rec = kestrom::record(*set, index);
    const auto accepted = kestrom::edit::acceptedValue(rec, value);
    if (!accepted) {
        return SRVPRD_ERR_RANGE;
    }
    const double v = *accepted;
    const std::string_view name = kestrom::edit::nameOf(rec);

    short initResult = SRVPRD_OK;
    if (name == "u97") {
        // Only a set the records hold: any other number would leave the set half changed.
        const auto initSet = kestrom::edit::wholeNumber(v);
        if (!initSet || *initSet < 0 || *initSet > 5) {
            return SRVPRD_ERR_RANGE;
        }
        if (v != rec.dValue) {
            initResult = srvPrd_Para_ChangeInitSet(set, *initSet, 0, 0);
        }
    } else if (const short r = applyModelData(*set, name, v); r != 0) {
        return r;
    }

    const double old = rec.dValue;
    rec.dValue = v;
    if (set->nModelKind == 4) {
        srvPrd_Func_Disp_RangeChg(set, index, old);
    }
    rec.bChanged = rec.dValue != rec.dRefValue ? 1 : 0;

    if (kestrom::edit::inWritePrePass() || initResult != 0) {
        return initResult;
    }
    srvPrd_Sys_Dat_Chg(set);
    srvPrd_Fnc_Dsp_XChg(set, index);
    return SRVPRD_OK;
}

KESTROM_API short srvPrd_Para_Dat_Init(SPrdPara_Data* set, int index) {
    if (const short r = editable(set, index); r != 0) {
        return r;
    }
    SPrdFnc_Data& rec = kestrom::record(*set, index);
    const double old = rec.dValue;
    rec.dValue = rec.dDefault;
    rec.bChanged = 1;
    rec.nTransferMark = 0;
    if (set->nModelKind == 4) {
        srvPrd_Func_Disp_RangeChg(set, index, old);
    }
    srvPrd_Fnc_Dsp_XChg(set, index);
    return SRVPRD_OK;
}
