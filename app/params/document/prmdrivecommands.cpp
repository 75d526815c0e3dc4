// The parameter view's drive commands: the three writes, the read and the initialisation.
#include "framework/vantrexapp.h"
#include "ids/stringids.h"
#include "Kestrom.h"
#include "messages/messages.h"
#include "params/autotuning/drivechecks.h"
#include "params/autotuning/initinvselectmode.h"
#include "params/autotuning/initpoll.h"
#include "params/document/funcreadsel.h"
#include "params/document/pollingpause.h"
#include "params/document/prmdataset.h"
#include "params/document/prmeditdoc.h"
#include "params/document/prmeditview.h"
#include "params/document/prmtransferpresenter.h"
#include "params/document/prmviewdialogs.h"
#include "params/document/prmviewpages.h"
#include "platform/qt/resources.h"
#include "platform/qt/waitcursor.h"
#include "platform/text.h"
#include "settings/filenames.h"
#include "ui/progress/progressdlg.h"

#include <cstdint>
#include <memory>

namespace {

using drovane::PrmDriveCommand;

// Kestrom's 16-bit result 43027: the model data written before a whole-set write failed.
constexpr int kModelPreWriteFailed = -22509;
// Results at or below this one name the first code whose retry failed.
constexpr int kDetailedResults = -41;
// The group of codes that the reports of a whole-set write leave out.
constexpr int kUnreportedGroup = 7;

std::uint32_t confirmationOf(int mode) {
    switch (mode) {
    case SRVPRD_WRITE_ALL:
        return theApp.m_nConnectTarget == drovane::kSingleRowTarget ? drovane::kIdsWriteAllAdapter
                                                                    : drovane::kIdsWriteAllConfirm;
    case SRVPRD_WRITE_NOT_DEFAULT:
        return drovane::kIdsWriteDifferingConfirm;
    // Covers the changed-codes mode and any mode not named above.
    default:
        return drovane::kIdsWriteChangedConfirm;
    }
}

bool inverterStatusResult(int result) {
    // The results fall as the status number rises, so status 9 is the lower bound and status 1 the
    // upper.
    return result >= srvPrdInverterStatusResult(9) && result <= srvPrdInverterStatusResult(1);
}

int askOkCancel(std::uint32_t textId) {
    return drovane::ShowMessageStyled(platqt::loadString(textId),
                                      platqt::MB_OKCANCEL | platqt::MB_ICONINFORMATION);
}

} // namespace

// Returns 0 without a set, which callers treat like a drive that does not fit. Otherwise the
// shared check also delivers the write scope through result.
int CPrmEditView::CheckDriveModel(int* result) {
    const CPrmDataSet* set = GetDataSet();
    if (set == nullptr) {
        return 0;
    }
    return drovane::CheckDriveModel(*set, GetConnectionKNo(), result);
}

int CPrmEditView::CheckDriveSeries() {
    const CPrmDataSet* set = GetDataSet();
    return set != nullptr ? drovane::CheckDriveSeries(*set, GetConnectionKNo()) : 0;
}

// The three handlers pair the command, which selects the tuning pages to check, with the mode
// passed on to Kestrom.
void CPrmEditView::OnWriteChanged() {
    runWriteCommand(PrmDriveCommand::WriteChanged, SRVPRD_WRITE_CHANGED);
}

void CPrmEditView::OnWriteAll() {
    runWriteCommand(PrmDriveCommand::WriteAll, SRVPRD_WRITE_ALL);
}

void CPrmEditView::OnWriteDiffering() {
    runWriteCommand(PrmDriveCommand::WriteDiffering, SRVPRD_WRITE_NOT_DEFAULT);
}

// Runs the steps before a write in a fixed order: the busy check, the drive check, storing the
// scope, then pausing the polling. Leaving at any of them means that nothing has been sent by
// WriteDrive.
void CPrmEditView::runWriteCommand(PrmDriveCommand command, int mode) {
    CPrmDataSet* set = GetDataSet();
    if (set == nullptr || refusedAsBusy(command)) {
        return;
    }
    int scope = 0;
    // A whole-set write to the single-row target skips the model check, so its scope stays 0.
    const bool unchecked =
        command == PrmDriveCommand::WriteAll && theApp.m_nConnectTarget == drovane::kSingleRowTarget;
    // A drive that does not fit, or a question answered with Cancel, writes nothing.
    if (!unchecked && CheckDriveModel(&scope) == 0) {
        return;
    }
    // Stored before WriteDrive, because the transfer job refers to this set and does not carry the
    // scope itself.
    set->nWriteScope = static_cast<std::uint8_t>(scope);
    if (theApp.mainFrameWindow() == nullptr) {
        return;
    }
    // Lives until the function returns, so polling stays held through the questions, the transfer
    // and the refresh of the rows.
    const drovane::PollingPause pause;
    (void)WriteDrive(mode);
    // Whatever the result, the codes written have lost their changed mark and a code the drive refused
    // carries its failure: the rows show the set as the write left it.
    if (drovane::PrmChartPage* chart = chartPage()) {
        chart->RefreshRows();
    }
}

int CPrmEditView::WriteDrive(int mode) {
    CPrmDataSet* set = GetDataSet();
    if (set == nullptr) {
        return drovane::ReportNullObject();
    }
    if (drovane::PrmChartPage* chart = chartPage()) {
        chart->FocusValueEdit();
    }
    // The same combination that skips the model check in runWriteCommand also skips the question.
    const bool confirm = !(mode == SRVPRD_WRITE_ALL && theApp.m_nConnectTarget == drovane::kSingleRowTarget);
    if (confirm && askOkCancel(confirmationOf(mode)) != platqt::IDOK) {
        // Cancel at the question returns without a report, unlike a cancel during the transfer,
        // which goes through reportWrite.
        return SRVPRD_ERR_CANCEL;
    }
    const platqt::WaitCursor wait;
    const int row = GetSelectedConnectionNo();
    drovane::PrmTransferPresenter progress;
    // Without a selected connection row no transfer starts, and SRVPRD_ERR_KIND is reported like
    // any other result.
    const int r = row > 0 ? set->WriteToDrive(row, mode, m_bWriteY97, m_bReread, progress) : SRVPRD_ERR_KIND;
    if (r == SRVPRD_ERR_CANCEL) {
        // The request has been served. ReadFromDrive does not reset this word itself, so it must
        // not be left standing for the next read.
        kestrom::cancelWord(*set).store(0);
    }
    reportWrite(mode, r);
    return r;
}

// Finds the first code whose transfer mark lies in the inverter status range, in record order. An
// empty string means that no such code was found, and reportWrite then falls back to the general
// message.
std::string CPrmEditView::failedCodeName(int mode) const {
    const CPrmDataSet* set = GetDataSet();
    if (set == nullptr) {
        return {};
    }
    const bool everyCode = mode == SRVPRD_WRITE_CHANGED;
    for (int i = 0; i < kestrom::funcCount(*set); ++i) {
        const SPrdFnc_Data& rec = set->stFunc[i];
        // Outside the changed-codes mode, codes with a non-zero access level or in group 7 are
        // passed over, even if their mark shows a failure.
        if (!everyCode && (rec.nAccessLevel != 0 || rec.nGroupCode == kUnreportedGroup)) {
            continue;
        }
        if (inverterStatusResult(rec.nTransferMark)) {
            return std::string(plat::bufferText(rec.szName));
        }
    }
    return {};
}

void CPrmEditView::reportWrite(int mode, int result) const {
    // The model data's failure comes first: its result is also low enough for the detail.
    if (result == kModelPreWriteFailed) {
        drovane::ShowMessageStyled(platqt::loadString(drovane::kIdsModelPreWriteFailed),
                                   platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
        return;
    }
    // The limit is inclusive: -41 looks for a code name, -40 goes straight to the general message.
    if (result <= kDetailedResults) {
        if (const std::string name = failedCodeName(mode); !name.empty()) {
            drovane::ShowErrorCodeDetail(result, name);
            return;
        }
    }
    drovane::ShowErrorCode(result);
}

void CPrmEditView::OnReadDrive() {
    if (refusedAsBusy(PrmDriveCommand::Read)) {
        return;
    }
    // Empty means cancelled. A separate state is needed because 0 is a valid answer: read without
    // loading the table again.
    std::optional<int> reload;
    // A runner set in prmViewDialogs takes the place of the dialog and delivers the same optional
    // answer.
    if (const auto& run = drovane::prmViewDialogs().readSel) {
        reload = run(*this);
    } else if (m_readSelDlg->exec() == platqt::IDOK) {
        reload = m_readSelDlg->m_bReload;
    }
    // The drive is checked only after the user has agreed to read.
    if (reload && CheckDriveSeries() != 0) {
        (void)ReadDrive(1, *reload);
    }
}

// Reads the drive into the document's set and, if refreshPages is non-zero, shows the new values
// on the chart and the loaded tuning pages. Errors are reported here, so callers can drop the
// result.
int CPrmEditView::ReadDrive(int refreshPages, int reload) {
    CPrmEditDoc* doc = GetPrmDocument();
    if (doc == nullptr) {
        return drovane::ReportNullObject();
    }
    CPrmDataSet& set = *doc->GetDataSet();
    const auto row = static_cast<std::uint16_t>(GetSelectedConnectionNo());
    if (row == 0) {
        drovane::ShowErrorCode(SRVPRD_ERR_KIND);
        return SRVPRD_ERR_KIND;
    }
    doc->ApplyGroupFlags();
    if (reload != 0 && set.szLoadTablePath[0] == '\0') {
        // A table load clears the path it loaded; a set without a file name needs it again.
        set.SetTablePath(std::string(plat::bufferText(set.szTablePath)));
    }
    drovane::PrmTransferPresenter progress;
    const int r = set.ReadFromDrive(row, reload, progress);
    // SRVPRD_ERR_ABSENT does not stop the work: the set is still named and shown, and the result
    // is reported at the end. Other failures leave the file name and the pages untouched.
    if (r != SRVPRD_OK && r != SRVPRD_ERR_ABSENT) {
        drovane::ShowErrorCode(r);
        return r;
    }
    const std::string& title = doc->GetTitle();
    // The name is the title up to its first space: "abc def" gives "abc". Without a space, find
    // returns npos and the whole title is taken.
    plat::copyBounded(set.szFileName, std::string_view(title).substr(0, title.find(' ')));
    if (refreshPages != 0) {
        if (drovane::PrmChartPage* chart = chartPage()) {
            chart->AfterDriveRead();
        }
        for (int i = 0; i < 2; ++i) {
            // A tuning page that is absent or not yet loaded is left alone.
            if (drovane::PrmTuningPage* tuning = tuningExtras(i); tuning != nullptr && tuning->IsLoaded()) {
                tuning->ShowDocumentValues();
            }
        }
    }
    // Reported after the refresh, so the pages already show the values read when the message
    // appears.
    if (r == SRVPRD_ERR_ABSENT) {
        drovane::ShowErrorCode(r);
    }
    return r;
}

void CPrmEditView::OnInitializeDrive() {
    std::optional<drovane::InitChoice> choice;
    if (const auto& run = drovane::prmViewDialogs().initMode) {
        choice = run(*this);
    } else if (const CPrmDataSet* set = GetDataSet()) {
        CInitInvSelectMode dialog(set->nModelKind, this);
        if (dialog.exec() == platqt::IDOK) {
            int funcKind = 0;
            const int value = dialog.GetSelection(&funcKind);
            choice = drovane::InitChoice{funcKind, value};
        }
    }
    // The busy check follows the choice, so it judges the tuning pages as they are when the
    // command is about to run.
    if (!choice || refusedAsBusy(PrmDriveCommand::Initialize)) {
        return;
    }
    // Covers the whole initialisation, including the wait for the drive and the read that follows.
    const drovane::PollingPause pause;
    (void)InitializeDrive(choice->funcKind, choice->value);
}

int CPrmEditView::InitializeDrive(int funcKind, double value) {
    const platqt::WaitCursor wait;
    CPrmDataSet* set = GetDataSet();
    if (set == nullptr) {
        return drovane::ReportNullObject();
    }
    // The drive is checked only if the question was answered with OK. Either refusal counts as a
    // cancel.
    if (askOkCancel(drovane::kIdsInitConfirm) != platqt::IDOK || CheckDriveSeries() == 0) {
        return SRVPRD_ERR_CANCEL;
    }
    const std::string_view code = drovane::initCodeOf(funcKind);
    const SPrdFnc_Data* found = nullptr;
    // Stops at the first match. The bounds keep GetRecord from returning null, and the test for an
    // empty code keeps it from matching a record with an empty name.
    for (int i = 1; i <= SRVPRD_MAX_FUNC && found == nullptr && !code.empty(); ++i) {
        const SPrdFnc_Data* rec = set->GetRecord(i);
        if (plat::bufferText(rec->szName) == code) {
            found = rec;
        }
    }
    if (found == nullptr) {
        drovane::ShowMessageId(drovane::kIdsInitCodeMissing);
        return SRVPRD_ERR_GENERAL;
    }
    // The mode's value comes from the settings file, unseen by the user: one outside the code's range is
    // no initialisation the drive offers, and its word would not say what the file says.
    if (!(value >= found->dMin && value <= found->dMax)) {
        // The negated test also leads here for a NaN, which compares false with both limits.
        drovane::ShowErrorCode(SRVPRD_ERR_RANGE);
        return SRVPRD_ERR_RANGE;
    }
    // The mode value goes to the drive only: the set keeps its own value.
    SPrdFnc_Data record = *found;
    record.dValue = value;
    const int station = GetConnectionKNo();
    short status = 0;
    int r = srvPrd_Para_OneFuncComWt(station, &record, &status);
    if (r == SRVPRD_OK) {
        // Made unsigned before the shift, so that a negative status does not spread its sign bit.
        // The low byte goes first: 0x1234 becomes 0x34, 0x12.
        const auto word = static_cast<std::uint16_t>(status);
        const unsigned char bytes[2] = {static_cast<unsigned char>(word & 0xFFU),
                                        static_cast<unsigned char>(word >> 8U)};
        r = srvPrd_Onc_STR_ERR_Chk(bytes);
        if (r == SRVPRD_OK) {
            (void)ReadDrive(1, 1);
            return SRVPRD_OK;
        }
    }
    // Reached when the write or the status check failed. With the busy bit set, the drive is taken
    // to be still initialising and is polled; without it, the result is a real error.
    if ((static_cast<unsigned>(status) & drovane::kDriveStatusBusy) == 0) {
        drovane::ShowErrorCode(r);
        return r;
    }
    return waitForInitialization(station, record.nNumber, funcKind);
}

// Each turn of the loop runs one series of status polls behind a progress dialog. Only the answer
// OK to the still-busy question starts another turn.
int CPrmEditView::waitForInitialization(int station, int number, int funcKind) {
    for (;;) {
        // Each series gets its own job, so no end state is carried over from the one before. The
        // dialog's callbacks share it.
        auto job = std::make_shared<drovane::InitPollJob>();
        job->interval = initPollInterval_;
        // Captures plain values only. The value word is read and dropped, as the poll needs just
        // the status.
        job->readStatus = [station, number, funcKind](short* status) {
            short word = 0;
            return srvPrd_Para_OneFuncComRd(station, number, funcKind, &word, status);
        };
        {
            // The inner block destroys the dialog before the outcome is examined, so messages and
            // the read do not run beneath it.
            CUieProgressDlg dialog(this);
            // With Cancel off, the user's chance to give up is the question between two series.
            dialog.m_bCancelEnabled = 0;
            dialog.m_bHideProgressBar = 1;
            dialog.m_nCloseDelay = 0;
            dialog.m_pfnThreadProc = [job](std::stop_token stop) { drovane::runInitPollSeries(*job, stop); };
            dialog.m_pfnProgress = [job](int kind) {
                // Progress calls of any other kind report 0.
                return kind == drovane::kProgressPoll ? drovane::initPollProgress(*job) : 0;
            };
            dialog.exec();
        }
        switch (job->end.load()) {
        case drovane::InitPollEnd::Clear:
            (void)ReadDrive(1, 1);
            return SRVPRD_OK;
        case drovane::InitPollEnd::ReadFailed:
            drovane::ShowMessageId(drovane::kIdsInitStatusFailed);
            return job->readResult.load();
        case drovane::InitPollEnd::StillBusy:
            if (askOkCancel(drovane::kIdsInitStillBusy) == platqt::IDOK) {
                continue;
            }
            (void)askOkCancel(drovane::kIdsInitGivenUp);
            // Giving up returns SRVPRD_OK without a read, so the set keeps the values it had. The
            // answer to the last message makes no difference.
            return SRVPRD_OK;
        // The dialog ended before the series reached a verdict, which counts as a cancel.
        case drovane::InitPollEnd::Running:
        case drovane::InitPollEnd::Stopped:
            break;
        }
        return SRVPRD_ERR_CANCEL;
    }
}
