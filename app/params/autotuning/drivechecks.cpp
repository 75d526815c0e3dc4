/*
 * A connected drive's model codes are read over the link and compared with a parameter set, and
 * the user is told of whatever stands in the way. CheckDriveModel compares series, voltage class
 * and capacity and may leave the decision to the user; CheckDriveSeries looks at the series alone.
 * Both show their own messages, so a caller only acts on the 1 or 0 returned and need not report
 * again.
 */
#include "params/autotuning/drivechecks.h"

#include "framework/vantrexapp.h"
#include "ids/functioncodes.h"
#include "ids/stringids.h"
#include "Kestrom.h"
#include "kestrom/connectedset.h"
#include "messages/messages.h"
#include "params/autotuning/drivecheckrules.h"
#include "platform/qt/resourcetext.h"
#include "settings/filenames.h"

#include <cstdint>
#include <optional>

namespace drovane {

namespace {

constexpr short kModelStatus8 = srvPrdInverterStatusResult(8);

// The pointers lead into the set itself, so they hold only while that set exists and its records
// stay in place.
struct ModelCodes {
    const SPrdFnc_Data* u96;
    const SPrdFnc_Data* u97;
    const SPrdFnc_Data* u98;
};

std::optional<ModelCodes> modelCodesOf(const SPrdPara_Data& set) {
    const short u96 = srvPrd_Func_Get(&set, "u96");
    const short u97 = srvPrd_Func_Get(&set, "u97");
    const short u98 = srvPrd_Func_Get(&set, "u98");
    if (!kestrom::isValidIndex(set, u96) || !kestrom::isValidIndex(set, u97) ||
        !kestrom::isValidIndex(set, u98)) {
        return std::nullopt;
    }
    return ModelCodes{&kestrom::record(set, u96), &kestrom::record(set, u97), &kestrom::record(set, u98)};
}

void showModelReadFailed() {
    ShowMessageId(theApp.m_nConnectTarget == kSingleRowTarget ? kIdsModelReadFailedAdapter
                                                              : kIdsModelReadFailed);
}

// The drive's word of a model code, or none after the message of its failure.
std::optional<std::uint16_t> readModelWord(int station, WireCode code, std::uint32_t status8Message) {
    short word = 0;
    short status = 0;
    const short r = srvPrd_Para_OneFuncComRd(station, code.number, code.group, &word, &status);
    if (r == SRVPRD_OK) {
        return static_cast<std::uint16_t>(word);
    }
    // A status8Message of 0 means the caller has no special text for this status, and the general
    // read failure is shown instead.
    if (r == kModelStatus8 && status8Message != 0) {
        ShowMessageId(status8Message);
    } else {
        showModelReadFailed();
    }
    return std::nullopt;
}

bool seriesFits(const SPrdPara_Data& set, std::uint16_t driveU96) {
    const auto kind = modelKindOfSeries((driveU96 >> 12) & 0xF);
    // A series that names no kind never fits. Testing kind first also keeps it apart from nibble
    // 5, whose kind is 0.
    return kind && *kind == set.nModelKind;
}

} // namespace

int CheckDriveModel(const SPrdPara_Data& set, int station, int* result) {
    int scope = 0;
    // Every return goes through this lambda, so *result is written on each path when the caller
    // passed a pointer. scope is captured by reference: early exits report 0, later ones the scope
    // found by then.
    const auto answer = [&](int go) {
        if (result != nullptr) {
            *result = scope;
        }
        return go;
    };
    const auto codes = modelCodesOf(set);
    if (!codes) {
        ShowErrorCode(ReportInvalidState());
        return answer(0);
    }
    const int setVoltage = static_cast<int>(codes->u96->dValue) & 0xF;
    short setU98 = 0;
    // The set holds u98 as a converted value, so it is turned back into a word, with the set's u97
    // as a further input, before it can be compared with the drive's.
    srvPrd_wZokusei_XRd(static_cast<short>(codes->u98->wAttribute), 0, nullptr, codes->u98->dValue, &setU98,
                        nullptr, nullptr, nullptr, 0.0, static_cast<int>(codes->u97->dValue), 0.0, 0);

    const auto driveU96 = readModelWord(station, code::kU96, kIdsDriveStatus8Write);
    if (!driveU96) {
        return answer(0);
    }
    const auto driveU98 = readModelWord(station, code::kU98, 0);
    if (!driveU98) {
        return answer(0);
    }
    if (!seriesFits(set, *driveU96)) {
        ShowMessageId(kIdsSeriesMismatchWrite);
        return answer(0);
    }
    // Both capacity words are compared unsigned, since a signed word of 0x8000 or more would never
    // equal the drive's. A drive u96 of 0x7012 gives voltage class 2 here.
    const ModelFit fit =
        modelFitOf(static_cast<std::uint16_t>(setU98) == *driveU98, setVoltage, *driveU96 & 0xF);
    scope = fit.scope;
    if (fit.question == 0) {
        return answer(1);
    }
    const int pressed =
        ShowMessageStyled(platqt::loadString(fit.question), platqt::MB_OKCANCEL | platqt::MB_ICONINFORMATION);
    // Cancel returns 0, but the scope has already been set and is still reported.
    return answer(pressed == platqt::IDOK ? 1 : 0);
}

int CheckDriveSeries(const SPrdPara_Data& set, int station) {
    const auto driveU96 = readModelWord(station, code::kU96, kIdsDriveStatus8);
    if (!driveU96) {
        return 0;
    }
    // For the simulator the series doesn't matter, yet its u96 must have been read successfully to
    // get this far.
    if (station == SRVPRD_STATION_SIMULATOR || seriesFits(set, *driveU96)) {
        return 1;
    }
    ShowMessageId(kIdsSeriesMismatchRead);
    return 0;
}

} // namespace drovane
