/*
 * Keeps one parameter set and hands its base block to Kestrom for loading, saving and drive
 * transfers. m_pItemList owns the group table while the header's pGroupList merely points at it,
 * so operations that replace or hide the table must set the pointer again. A transfer works
 * through a shared job on a worker, and the set may be touched again only after that worker has
 * ended.
 */
#include "params/document/prmdataset.h"

#include "framework/appglobals.h"
#include "framework/vantrexapp.h"
#include "ids/stringids.h"
#include "Kestrom.h"
#include "params/chart/prmrecord.h"
#include "params/document/prmsetlogic.h"
#include "params/document/prmtransfer.h"
#include "platform/paths.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/waitcursor.h"
#include "platform/qt/workerregistry.h"
#include "platform/text.h"
#include "settings/settings.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

constexpr std::size_t kWorkEntrySize = 3500;
constexpr std::size_t kCommentChars = 999;

} // namespace

// std::make_unique cannot reach the private constructor, hence the plain new.
std::unique_ptr<CPrmDataSet> CPrmDataSet::Create(int kind) {
    return std::unique_ptr<CPrmDataSet>(new CPrmDataSet(kind));
}

// The base is value-initialised first, so fields not filled below start from zero or their own
// defaults.
CPrmDataSet::CPrmDataSet(int kind) : SPrdPara_Data{}, m_nInvType(kind) {
    nSetKind = kind;
    const std::string filler = platqt::loadString(drovane::kIdsEmptyField);
    plat::copyBounded(szStation, filler);
    plat::copyBounded(szDateTime, filler);
    plat::copyBounded(szComment, filler);
    for (SPrdFnc_Data& rec : stFunc) {
        drovane::ClearRecord(rec, filler);
    }
}

CPrmDataSet::~CPrmDataSet() = default;

// Frees the previous table, so a pointer obtained earlier from GetItemList is no longer valid
// after this call. The new entries start value-initialised.
void CPrmDataSet::replaceItemList() {
    m_pItemList = std::make_unique<SPrdGrp_Data[]>(kItemListSize);
    pGroupList = m_pItemList.get();
}

long CPrmDataSet::ReadOptionMask(int type) {
    const std::string key = "ItemList" + plat::formatInt(type);
    // Type 3, for example, looks up the key ItemList3 under [OptionList].
    return drovane::parseOptionMask(drovane::ReadModelIniString("OptionList", key, type));
}

// invType selects only the option mask: the load uses the application's selected model, and
// m_nInvType stays as it was. The options go into the fresh table before the load is called.
int CPrmDataSet::InitNew(int invType) {
    replaceItemList();
    nGroupCount = 0;
    drovane::applyOptionMask(*this, ReadOptionMask(invType));
    const int r = srvPrd_Para_ComRd(nullptr, nullptr, theApp.GetSelectedModel(), 1, set());
    // The stamp is set whatever the load returned.
    plat::copyBounded(szDateTime, drovane::dateTimeStamp(std::time(nullptr)));
    return r;
}

int CPrmDataSet::OpenFile(const std::string& path) {
    pWorkArea = theApp.GetWorkArea();
    replaceItemList();
    char file[SRVPRD_PATH_SIZE] = {};
    plat::copyBounded(file, path);
    const int r = srvPrd_Para_ComRd(file, nullptr, theApp.GetSelectedModel(), 1, set());
    // Runs after a failed load too, because the table was replaced before the call.
    drovane::markCustomListEnd(std::span<SPrdGrp_Data>(m_pItemList.get(), kItemListSize));
    return r;
}

int CPrmDataSet::SaveFile(const std::string& path) {
    if (m_pItemList) {
        // Makes sure that the save sees the table this set owns, whatever the header pointed to
        // before.
        pGroupList = m_pItemList.get();
    }
    // Clears a cancel request left by an earlier operation before Kestrom works on the set.
    kestrom::cancelWord(*this).store(0);
    srvPrd_Para_setMaruMflg(set());
    char file[SRVPRD_PATH_SIZE] = {};
    plat::copyBounded(file, path);
    return srvPrd_Para_ComWt(file, nullptr, m_nInvType, SRVPRD_WRITE_ALL, set(), 0, 0, 1, 1);
}

// Both callbacks capture the job by value, so it stays alive as long as either of them exists,
// even if the sink has given the worker up.
int CPrmDataSet::runTransfer(const std::shared_ptr<drovane::SPrmTransferJob>& job,
                             drovane::TransferDirection direction, drovane::TransferProgressSink& progress) {
    const bool toDrive = direction == drovane::TransferDirection::ToDrive;
    // A worker told to stop before it ran the procedure drops it: the guard then ends the job. Only the
    // procedure holds it, or the wait below would never end for a dropped one.
    progress.runTransfer(
        direction,
        [job, toDrive, guard = std::make_shared<drovane::TransferEndGuard>(job)](std::stop_token) {
            static_cast<void>(toDrive ? drovane::WriteThreadProc(*job) : drovane::ReadThreadProc(*job));
        },
        [job](int kind) { return drovane::TransferProgress(kind, *job); });
    if (!job->ended.load()) {
        // The sink gave the worker up; the cancel word stops it at its next exchange, and nothing may
        // touch the set before it has let go of it.
        const platqt::WaitCursor wait;
        job->waitEnded();
    }
    // Read only after the job has ended, when the worker can no longer change the result.
    return job->nResult.load();
}

int CPrmDataSet::ReadFromDrive(int row, int reload, drovane::TransferProgressSink& progress) {
    // Refused before the set is changed in any way.
    if (platqt::givenUpWorkersRunning()) {
        return SRVPRD_ERR_LOCKED;
    }
    auto job = std::make_shared<drovane::SPrmTransferJob>();
    job->setRow(row);
    pWorkArea = theApp.GetWorkArea();
    kestrom::progressDone(*this).store(0);
    const bool keepLists = m_pItemList != nullptr;
    if (keepLists) {
        // The table load would fill the table from the group file: the user's lists stay out of its reach.
        pGroupList = nullptr;
    } else {
        replaceItemList();
    }
    job->nInvType = m_nInvType;
    job->pSet = set();
    job->bReload = reload;
    const int r = runTransfer(job, drovane::TransferDirection::FromDrive, progress);
    // Brings back the lists hidden above, or the new table, on success and failure alike. It must
    // follow runTransfer, because the worker uses the set until then.
    pGroupList = m_pItemList.get();
    return r;
}

int CPrmDataSet::WriteToDrive(int row, int mode, int writeY97, int reread,
                              drovane::TransferProgressSink& progress) {
    if (platqt::givenUpWorkersRunning()) {
        return SRVPRD_ERR_LOCKED;
    }
    auto job = std::make_shared<drovane::SPrmTransferJob>();
    job->setRow(row);
    // The progress and cancel words are reset before the worker starts, as both threads share them
    // from then on.
    kestrom::progressTotal(*this).store(99);
    kestrom::progressDone(*this).store(0);
    kestrom::cancelWord(*this).store(0);
    job->nMode = mode;
    job->nInvType = m_nInvType;
    job->pSet = set();
    job->bWriteY97 = writeY97;
    job->bReread = reread;
    // The job takes the target as it is at the start of the write.
    job->nConnectTarget = theApp.m_nConnectTarget;
    return runTransfer(job, drovane::TransferDirection::ToDrive, progress);
}

void CPrmDataSet::CopyFrom(const SPrdPara_Data* src) {
    // Copying a set onto itself would make source and destination overlap, so it ends here, as a
    // null source does.
    if (src == nullptr || src == set()) {
        return;
    }
    srvPrd_Parameter_Copy(src, set());
    // A source without a table leaves the lists already held by this set in place.
    if (src->pGroupList != nullptr) {
        if (!m_pItemList) {
            m_pItemList = std::make_unique<SPrdGrp_Data[]>(kItemListSize);
        }
        // Reads kItemListSize entries, so a source table must be at least that long.
        std::copy_n(src->pGroupList, kItemListSize, m_pItemList.get());
    }
    // Never the source's table: it goes with its owner.
    pGroupList = m_pItemList.get();
}

// Numbers start at 1 while the array starts at 0: 1 gives stFunc[0], 1500 gives stFunc[1499], and
// 0 or 1501 gives null.
SPrdFnc_Data* CPrmDataSet::GetRecord(int i) noexcept {
    return i >= 1 && i <= SRVPRD_MAX_FUNC ? &stFunc[i - 1] : nullptr;
}

int CPrmDataSet::SetValue(int i, double value) {
    return srvPrd_Para_Dat_Chg(set(), i, value);
}

void CPrmDataSet::SetTablePath(const std::string& path) {
    plat::copyBounded(szLoadTablePath, path);
}

std::string CPrmDataSet::GetFileComment() const {
    char comment[SRVPRD_COMMENT_SIZE] = {};
    // A failed read looks the same to the caller as an empty comment.
    if (srvPrd_Para_FileCmt_Rd(set(), comment) != SRVPRD_OK) {
        return {};
    }
    return std::string(plat::bufferText(comment));
}

int CPrmDataSet::SetFileComment(const std::string& text) {
    // Room for 999 characters and the terminating zero.
    char comment[kCommentChars + 1] = {};
    plat::copyBounded(comment, text);
    return srvPrd_Para_FileCmt_Wt(set(), comment);
}

bool CPrmDataSet::IsAnyChanged() const noexcept {
    return drovane::IsAnyChanged(*this);
}

std::string CPrmDataSet::GetRangeText(int i) const {
    return drovane::rangeTextOf(*this, i);
}

std::string CPrmDataSet::GetCodeErrorText(int i) const {
    return drovane::codeErrorTextOf(*this, i);
}

int CPrmDataSet::ResetAllToDefaults() {
    // Goes through the codes in use, not all 1500 records. The single results are not collected,
    // so the return value is 0 in every case.
    for (int i = 1; i <= kestrom::funcCount(*this); ++i) {
        srvPrd_Para_Dat_Init(set(), i);
    }
    return 0;
}

int CPrmDataSet::SetFileName(const std::string& name) {
    char file[SRVPRD_PATH_SIZE] = {};
    plat::copyBounded(file, name);
    return srvPrd_Para_FileName_Chg(set(), file);
}

// Entries lie 3500 bytes apart, so entry 3 starts at byte 2 * 3500 = 7000. The memory is not owned
// by the set, and without a work area the result is null.
void* CPrmDataSet::GetWorkEntry(int i) const noexcept {
    if (pWorkArea == nullptr || i < 1 || i > SRVPRD_MAX_FUNC) {
        return nullptr;
    }
    return static_cast<unsigned char*>(pWorkArea) + static_cast<std::size_t>(i - 1) * kWorkEntrySize;
}

int CPrmDataSet::FindCategoryCode(int category) const {
    int index = 0;
    // Success with an index of 0 or less also counts as not found, since codes are numbered from
    // 1.
    if (srvPrd_Para_Skubun_No_Rd(set(), category, 0, &index) != SRVPRD_OK || index <= 0) {
        return -1;
    }
    return index;
}

std::string CPrmDataSet::FormatValue(const SPrdFnc_Data& rec, int kind, double n03, int u97, double u98) {
    return drovane::FormatValue(rec, kind, n03, u97, u98);
}

std::string CPrmDataSet::GetValueFormat(const SPrdFnc_Data& rec, double value, double n03, int u97,
                                        double u98) {
    return drovane::GetValueFormat(rec, value, n03, u97, u98);
}

bool CPrmDataSet::IsHexCode(const SPrdFnc_Data& rec) noexcept {
    return drovane::IsHexCode(rec);
}

int CPrmDataSet::FormatCompareLine(const SPrdFnc_Data& a, const SPrdFnc_Data& b, std::string& line1,
                                   std::string& line2, double n03A, double n03B) {
    return drovane::FormatCompareLine(a, b, line1, line2, n03A, n03B);
}

bool CPrmDataSet::IsVisible(const SPrdFnc_Data& rec) noexcept {
    return drovane::IsVisible(rec);
}

double CPrmDataSet::StepValue(const SPrdFnc_Data& rec, int n) noexcept {
    return drovane::StepValue(rec, n);
}

platqt::ColorRef CPrmDataSet::GetCellColor(const SPrdFnc_Data& rec) noexcept {
    constexpr std::size_t kNormal = 0;
    constexpr std::size_t kModified = 2;
    return g_crCellColor[rec.bChanged != 0 ? kModified : kNormal];
}

void CPrmDataSet::ClearRecord(SPrdFnc_Data& rec) {
    drovane::ClearRecord(rec, platqt::loadString(drovane::kIdsEmptyField));
}
