// The methods of CWavomatCtrl. The passes after the sample load (layout, points, cursors) are not part of
// the control yet: the methods that need them report failure (1) once the load is done, so that no host
// takes a plot for drawn or a cursor for moved.
#include "wavomatctrl.h"

namespace wavomat {

namespace {
constexpr std::int32_t kDone = 0;
constexpr std::int32_t kFailed = 1;
} // namespace

std::int32_t CWavomatCtrl::FuncGrpRsize() {
    checkThread();
    return kFailed;
}

// Kept for the interface: the host prints and copies the plot through the drawing entry instead.
std::int32_t CWavomatCtrl::FuncGrpMakeBM(std::string_view /*szObjectName*/, std::int32_t /*nBMWrite*/,
                                         std::string_view /*pBitMap*/, std::string_view /*szBitMap*/,
                                         std::int32_t* pStatus) {
    checkThread();
    *pStatus = 0;
    return kDone;
}

std::int32_t CWavomatCtrl::FuncGrpPrint(std::string_view /*szObjectName*/, std::int32_t* pStatus) {
    checkThread();
    *pStatus = 0;
    return kDone;
}

std::int32_t CWavomatCtrl::GrpLoadTrace() {
    checkThread();
    const HostWaitCursor wait(host_, props_.get<Prop::TraceBsy>() != 0);
    return static_cast<std::int32_t>(TraceLoader(props_).load(store_));
}

std::int32_t CWavomatCtrl::FuncGrpDraw(std::int32_t nDispFlag) {
    checkThread();
    if (nDispFlag == 0) {
        if (const auto loaded = GrpLoadTrace(); loaded != kDone) {
            return loaded;
        }
    }
    return kFailed;
}

std::int32_t CWavomatCtrl::FuncGrpRealRflash() {
    checkThread();
    // Only the real-time count can grow while the plot refreshes.
    if (props_.get<Prop::TraceSelect>() != 1) {
        return kFailed;
    }
    if (const auto loaded = GrpLoadTrace(); loaded != kDone) {
        return loaded;
    }
    return kFailed;
}

std::int32_t CWavomatCtrl::FuncGrpCurMove(std::int32_t /*nCursor*/, std::int32_t /*nOffset*/) {
    checkThread();
    return kFailed;
}

std::int32_t CWavomatCtrl::FuncGrpErase(std::int32_t /*nGraph*/) {
    checkThread();
    return kFailed;
}

std::int32_t CWavomatCtrl::FuncGrpXMove(std::int32_t /*nOffset*/, std::int32_t /*nSet*/) {
    checkThread();
    return kFailed;
}

std::int32_t CWavomatCtrl::FuncGrpYGraphAdjust() {
    checkThread();
    return kFailed;
}

std::int32_t CWavomatCtrl::FuncGrpGraphIchiReset(std::int32_t /*nCh*/) {
    checkThread();
    return kFailed;
}

std::int32_t CWavomatCtrl::FuncGrpCurMoveB(std::int32_t /*nCursor*/, std::int32_t /*nOffset*/) {
    checkThread();
    return kFailed;
}

std::int32_t CWavomatCtrl::FuncGrpYkCurMove(std::int32_t /*nCursor*/, std::int32_t /*nOffset*/) {
    checkThread();
    return kFailed;
}

std::int32_t CWavomatCtrl::FuncGrpYkCurMoveB(std::int32_t /*nCursor*/, std::int32_t /*nOffset*/) {
    checkThread();
    return kFailed;
}

void CWavomatCtrl::AboutBox() {
    checkThread();
    host_.showAboutBox();
}

} // namespace wavomat
