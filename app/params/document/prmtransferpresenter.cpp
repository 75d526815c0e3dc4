/*
 * Runs one drive transfer inside a modal progress dialog. The direction picks an animation file
 * from the program's folder, and the caller's two callbacks are moved into the dialog, which owns
 * them until exec returns.
 */
#include "params/document/prmtransferpresenter.h"

#include "kestrom/paramset.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "ui/progress/progressdlg.h"

#include <string>
#include <utility>

namespace drovane {

namespace {

// Falls back to the bare name when the folder can't be read. No separator is added between folder
// and name.
std::string programFile(const char* name) {
    char folder[SRVPRD_PATH_SIZE] = {};
    if (GetExeFolder(folder) != 0) {
        return name;
    }
    return std::string(plat::bufferText(folder)) + name;
}

std::string animationOf(TransferDirection direction) {
    switch (direction) {
    case TransferDirection::ToDrive:
        return programFile("pc2drive.avi");
    case TransferDirection::FromDrive:
        return programFile("drive2pc.avi");
    case TransferDirection::None:
        break;
    }
    return {};
}

} // namespace

void PrmTransferPresenter::runTransfer(TransferDirection direction, Work work, Progress progress) {
    CUieProgressDlg dialog;
    dialog.m_strAviPath = animationOf(direction);
    dialog.m_pfnThreadProc = std::move(work);
    dialog.m_pfnProgress = std::move(progress);
    dialog.exec();
}

} // namespace drovane
