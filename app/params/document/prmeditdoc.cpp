/*
 * Holds the parameter set of one open window and keeps the modified flag, the views and the
 * document's own copy of the function-group choice in step with it. The set is filled from model
 * defaults, a drive or a file; later edits enter through SetValue, which passes them to the views
 * as a hint number. The group choice travels both ways: ApplyGroupFlags pushes it into the set
 * before a drive read, and RebuildCustomList pulls it out after a file is opened. Closing runs
 * through SaveModified, which does the drive write before the file save and stops at the first
 * step that fails.
 */
#include "params/document/prmeditdoc.h"

#include "framework/appglobals.h"
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "ids/stringids.h"
#include "Kestrom.h"
#include "kestrom/connectedset.h"
#include "messages/messages.h"
#include "params/autotuning/drivechecks.h"
#include "params/document/fileclosedlg.h"
#include "params/document/pollingpause.h"
#include "params/document/prmfilegap.h"
#include "params/document/prmsetlogic.h"
#include "params/document/prmtransferpresenter.h"
#include "params/document/showndrive.h"
#include "params/document/tuningstate.h"
#include "params/info/prminfodlg.h"
#include "platform/qt/view.h"
#include "platform/qt/waitcursor.h"
#include "platform/text.h"
#include "settings/settings.h"

#include <algorithm>

namespace {

constexpr int kErrorTextSize = 600;
constexpr int kDriveStatus8 = srvPrdInverterStatusResult(8);

} // namespace

CPrmEditDoc::CPrmEditDoc() : m_pDataSet(CPrmDataSet::Create(0)) {
    m_nInvType = theApp.GetSelectedModel();
    m_pDataSet->m_nInvType = m_nInvType;
}

CPrmEditDoc::~CPrmEditDoc() {
    // The body of a destructor runs before the members are destroyed, so the pointer handed over
    // here still refers to a live set.
    CPrmInfoDlg::ForgetSet(m_pDataSet.get());
}

int CPrmEditDoc::SetValue(int i, double value, platqt::View* sender) {
    const int r = m_pDataSet->SetValue(i, value);
    // A refused value leaves the flag and the views as they were, and the caller learns of it
    // through the result alone.
    if (r == SRVPRD_OK) {
        SetModifiedFlag(true);
        UpdateAllViews(sender, kHintValueChanged + i);
    }
    return r;
}

int CPrmEditDoc::UpdateInvType() {
    // Refreshes the document's copy only; the model number inside the set is not touched here.
    m_nInvType = theApp.GetSelectedModel();
    return m_nInvType;
}

void CPrmEditDoc::SetSavedPathName(const std::string& path) {
    SetPathName(path, false);
}

void CPrmEditDoc::RebuildCustomList() {
    const drovane::GroupChoice choice = drovane::groupChoiceOf(*m_pDataSet);
    // The choice is written to the set and to the document together, so that a later
    // ApplyGroupFlags does not bring back an older one.
    std::copy(choice.flags.begin(), choice.flags.end(), m_pDataSet->nGroupOption);
    m_nGroupFlags = choice.flags;
    m_pDataSet->nGroupCount = choice.count;
    m_nGroupCount = choice.count;
    m_bAllGroups = choice.all ? 1 : 0;
}

void CPrmEditDoc::ApplyGroupFlags() {
    // The count comes from outside the set, from the frame for instance, so it is held between 0
    // and kGroupCount.
    m_pDataSet->nGroupCount = std::clamp(m_nGroupCount, 0, kGroupCount);
    for (int i = 0; i < kGroupCount; ++i) {
        // With the all-groups flag on, every option becomes 1 whatever the single flags say. The
        // flags themselves stay unchanged, so the narrower choice returns when the all-groups flag
        // is cleared and this runs again.
        m_pDataSet->nGroupOption[i] = m_bAllGroups != 0 ? 1 : m_nGroupFlags[static_cast<std::size_t>(i)];
    }
}

double CPrmEditDoc::GetStepSize(bool first, int i, double value) const {
    const SPrdFnc_Data* rec = GetRecord(i);
    // A code without a record yields a step of 0, which a caller must be ready for.
    if (rec == nullptr) {
        return 0;
    }
    const int attribute = rec->wAttribute;
    if (attribute != 11 && attribute != 25 && attribute != 28) {
        return rec->dStep;
    }
    // The rating attribute takes the direction in the step it reports.
    double step = first ? 1 : 2;
    short word = 0;
    // step goes in as the direction, 1 or 2, and is read back as the result, so it has to be set
    // afresh for each call. The set's own fields go along because the conversion takes more than
    // the value and the attribute.
    srvPrd_wZokusei_XRd(static_cast<short>(attribute), 0, nullptr, value, &word, nullptr, &step, nullptr,
                        m_pDataSet->dN03, m_pDataSet->nInitSet, m_pDataSet->dU98, rec->bSpecial);
    return step;
}

void CPrmEditDoc::showResultText(int result) {
    // The buffer starts zeroed, so it is an empty text until the library fills it.
    char text[kErrorTextSize] = {};
    srvPrd_ErrString_Get(result, kErrorTextSize, text);
    drovane::ShowMessageStyled(plat::bufferText(text), platqt::MB_OK);
}

bool CPrmEditDoc::OnNewDocument() {
    if (!platqt::Document::OnNewDocument()) {
        return false;
    }
    m_nGroupFlags.fill(0);
    // The frame's group choice is taken over before the set is filled, since the drive read below
    // depends on it. Without a frame the flags stay zero.
    if (CMainFrame* frame = theApp.mainFrameWindow()) {
        m_nGroupCount = frame->m_nGroupCount;
        m_bAllGroups = frame->m_bAllGroups;
        std::copy(frame->m_nGroupFlags.begin(), frame->m_nGroupFlags.end(), m_nGroupFlags.begin());
        m_pDataSet->SetTablePath(std::string(plat::bufferText(frame->m_szTablePath)));
    }
    int r = SRVPRD_OK;
    bool modified = true;
    {
        const platqt::WaitCursor wait;
        // A negative preset means that no drive was picked, so the set is built from the model's
        // defaults. Connection number 0 already counts as a drive.
        if (g_nPresetConnectionNo < 0) {
            m_pDataSet->pWorkArea = theApp.GetWorkArea();
            r = m_pDataSet->InitNew(m_nInvType);
            // With the setting at 0 a set built from defaults starts unmodified and, until it is
            // changed, can be closed without a question. A set read from a drive starts modified
            // regardless of the setting.
            modified = drovane::ReadAppIniInt("FileSerive", "NewFileNeedSave", 1) != 0;
        } else {
            ApplyGroupFlags();
            drovane::PrmTransferPresenter progress;
            r = m_pDataSet->ReadFromDrive(g_nPresetConnectionNo, 1, progress);
        }
    }
    // Set before the result is looked at, so a partly read set that is kept below is marked
    // modified too.
    SetModifiedFlag(modified);
    if (r == kDriveStatus8) {
        // What the drive gave before it failed is kept.
        drovane::ShowMessageId(drovane::kIdsDriveStatus8);
        return true;
    }
    if (r != SRVPRD_OK) {
        showResultText(r);
        return false;
    }
    const std::string& title = GetTitle();
    // The name is the title up to its first space: "Param1 new" gives "Param1". In a title without
    // a space, find returns npos and substr takes the whole title.
    plat::copyBounded(m_pDataSet->szFileName, std::string_view(title).substr(0, title.find(' ')));
    UpdateAllViews(nullptr);
    return true;
}

bool CPrmEditDoc::OnOpenDocument(const std::string& path) {
    m_pDataSet->pWorkArea = theApp.GetWorkArea();
    const int r = m_pDataSet->OpenFile(path);
    // Runs before the result is checked, so the document's group choice follows the set even when
    // opening fails.
    RebuildCustomList();
    if (r != SRVPRD_OK) {
        showResultText(r);
        return false;
    }
    plat::copyBounded(m_pDataSet->szFileName, path);
    UpdateAllViews(nullptr);
    if (const std::string notice = drovane::fileReadNotice(*m_pDataSet, path); !notice.empty()) {
        drovane::ShowMessageText(notice);
    }
    return true;
}

bool CPrmEditDoc::OnSaveDocument(const std::string& path) {
    const platqt::WaitCursor wait;
    const int r = m_pDataSet->SaveFile(path);
    if (r != SRVPRD_OK) {
        showResultText(r);
        return false;
    }
    // The printout and the comparison name the set by the file it now is.
    plat::copyBounded(m_pDataSet->szFileName, path);
    // Reached only after a successful save, so a failed one leaves the document modified and
    // closing still offers to save it.
    SetModifiedFlag(false);
    return true;
}

bool CPrmEditDoc::tuningBusy() const {
    // The cast looks for the TuningState interface instead of a particular view class; views that
    // do not implement it count as not busy.
    return std::any_of(views().begin(), views().end(), [](const platqt::View* view) {
        const auto* state = dynamic_cast<const drovane::TuningState*>(view);
        return state != nullptr && state->IsTuningBusy();
    });
}

const drovane::ShownDrive* CPrmEditDoc::shownDrive() const {
    for (const platqt::View* view : views()) {
        if (const auto* drive = dynamic_cast<const drovane::ShownDrive*>(view)) {
            return drive;
        }
    }
    return nullptr;
}

std::string CPrmEditDoc::defaultFileName() const {
    const std::string& path = GetPathName();
    if (!path.empty()) {
        // Both separators are searched: "sets\pump.fpc" and "sets/pump.fpc" each give "pump.fpc".
        const auto slash = path.find_last_of("\\/");
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
    const std::string& title = GetTitle();
    return title.substr(0, title.find(' '));
}

bool CPrmEditDoc::writeOnClose(bool saveChosen) {
    // The drive the window shows in its Drive box, as the window's own writes take it: the row the last
    // choice selected in the connection file may be another window's drive.
    const drovane::ShownDrive* drive = shownDrive();
    const int row = drive != nullptr ? drive->shownRow() : 0;
    // This also covers a document where no view shows a drive, since row is then 0. Past this
    // point drive is known to be non-null, which the station query relies on.
    if (row <= 0) {
        drovane::ShowErrorCode(SRVPRD_ERR_KIND);
        return false;
    }
    const int station = drive->shownStation();
    int scope = 0;
    if (drovane::CheckDriveModel(*m_pDataSet, station, &scope) == 0) {
        return false;
    }
    m_pDataSet->nWriteScope = static_cast<std::uint8_t>(scope);
    int r = SRVPRD_OK;
    {
        // The pause and the progress display end with this block, before an error message can
        // open.
        const drovane::PollingPause pause;
        drovane::PrmTransferPresenter progress;
        r = m_pDataSet->WriteToDrive(row, SRVPRD_WRITE_CHANGED, saveChosen ? 1 : 0, 1, progress);
    }
    if (r == SRVPRD_OK) {
        return true;
    }
    drovane::ShowErrorCode(r);
    // The window stays open after a cancelled write and the same set may be sent again, so its
    // cancel word is put back to 0.
    if (r == SRVPRD_ERR_CANCEL) {
        kestrom::cancelWord(*m_pDataSet).store(0);
    }
    return false;
}

bool CPrmEditDoc::saveOnClose(const std::string& name) {
    const std::string chosen = theApp.DoSaveFileDialog(*this, name);
    // An empty name means that no file was chosen. That and a failed save both return false, which
    // keeps the window open.
    if (chosen.empty() || !OnSaveDocument(chosen)) {
        return false;
    }
    // The window closes after this save, yet the file is one the user may want back.
    theApp.AddToRecentFileList(chosen);
    return true;
}

bool CPrmEditDoc::SaveModified() {
    const bool changed = m_pDataSet->IsAnyChanged();
    // These are separate questions: the modified flag stands for the file, IsAnyChanged for codes
    // the drive may still need. Either one is enough to ask the user.
    if (!IsModified() && !changed) {
        return true;
    }
    const std::string name = defaultFileName();
    if (tuningBusy()) {
        return false;
    }
    CUieFileCloseDlg dialog;
    dialog.m_strFileName = name;
    // The offers follow the two states: a document with a clear modified flag whose set still
    // reports changes starts with m_bSave 0 and m_bWrite 1.
    dialog.m_bSave = IsModified() ? 1 : 0;
    dialog.m_bWrite = changed ? 1 : 0;
    if (dialog.exec() != platqt::IDOK) {
        return false;
    }
    // The write comes first and is told whether a save follows. If it fails, nothing is saved and
    // the window stays open. With both choices off, an accepted dialog closes the document without
    // keeping the changes.
    if (dialog.m_bWrite != 0 && !writeOnClose(dialog.m_bSave != 0)) {
        return false;
    }
    if (dialog.m_bSave != 0) {
        return saveOnClose(name);
    }
    return true;
}
