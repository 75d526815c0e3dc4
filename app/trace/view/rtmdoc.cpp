/*
 * Decides when the trace in the shared context may be saved, loaded, exported or closed, and turns
 * each outcome into a message and a result. Save and Save As first pass maySave and then hand a
 * path to DoSave; OnSaveDocument picks the CSV export or the trace file by the extension of that
 * path. Whether a path is set steers Save, so samplesReplaced clears it once the samples no longer
 * belong to the file. A running session blocks saving and closing alike.
 */
#include "trace/view/rtmdoc.h"

#include "ids/stringids.h"
#include "messages/messages.h"
#include "platform/atomicfile.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/filedialog.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "settings/filenames.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"
#include "trace/acquisition/tracesession.h"
#include "trace/files/tracecsv.h"
#include "trace/files/tracefilestore.h"
#include "trace/scope/scopecommon.h"

#include <algorithm>
#include <filesystem>
#include <QMetaObject>

using drovane::TraceLoadResult;
using drovane::TraceStoreResult;

namespace {

constexpr std::int16_t kSavedOther = 0;
constexpr std::int16_t kSavedWvf = 1;
constexpr std::int16_t kSavedCsv = 3;

std::string fillText(std::uint32_t id, std::string_view placeholder,
                     std::initializer_list<std::string_view> values) {
    return plat::fillPlaceholders(platqt::loadString(id), placeholder, values);
}

// The format of a save follows an extension written all in capitals or all in small letters; one in
// mixed case ("x.Wvf") is another extension, told as such and saved as a trace file.
bool extensionInOneCase(std::string_view path, std::string_view ext) {
    // Only the small-letter form is derived here, so ext has to be passed in capitals.
    return path.ends_with(ext) || path.ends_with(plat::toLowerAscii(ext));
}

} // namespace

CRtmDoc::CRtmDoc()
    : trace_(drovane::traceContext()), traceTitle_(platqt::loadString(drovane::kIdsTraceTitle)) {
    // Read once per document; every later load passes this value to loadTraceFile as its limit.
    nAreaBytes = drovane::CScopeCommon().ReadMaxByteSize();
}

CRtmDoc::~CRtmDoc() = default;

bool CRtmDoc::traceBusy() const noexcept {
    // A context without a session counts as idle, so a trace can be saved or its window closed
    // then.
    return trace_.session != nullptr && trace_.session->busy();
}

bool CRtmDoc::OnCommand(unsigned id) {
    if (id == platqt::kIdFileSave) {
        OnFileSave();
        return true;
    }
    if (id == platqt::kIdFileSaveAs) {
        OnFileSaveAs();
        return true;
    }
    return false;
}

bool CRtmDoc::maySave() const {
    if (traceBusy()) {
        drovane::ShowMessageId(drovane::kIdsTraceSaveRunning);
        return false;
    }
    if (trace_.wvfHeader.sampleCount == 0) {
        platqt::frameworkMessageBox(platqt::loadString(drovane::kIdsTraceNothingToSave), platqt::MB_OK);
        return false;
    }
    return true;
}

bool CRtmDoc::OnFileSave() {
    if (!maySave()) {
        return false;
    }
    // After samplesReplaced the path is empty, so a plain Save turns into Save As here and passes
    // maySave a second time.
    return GetPathName().empty() ? OnFileSaveAs() : DoSave(GetPathName());
}

bool CRtmDoc::OnFileSaveAs() {
    if (!maySave()) {
        return false;
    }
    platqt::FileDialogRequest request;
    request.save = true;
    request.initialName = proposedName();
    if (const platqt::DocTemplate* owner = GetDocTemplate(); owner != nullptr) {
        request.filter = owner->fileFilter();
    }
    request.defaultExt = std::string(drovane::docext::kTrace.substr(1));
    request.owner = platqt::defaultMessageOwner();
    const auto chosen = platqt::showFileDialog(request);
    // A dismissed dialog and an empty name both give false, which SaveModified passes on so that
    // the window stays open.
    return chosen && !chosen->empty() && DoSave(*chosen);
}

void CRtmDoc::OnSaveTrace() {
    // Checked now for an immediate answer, and again by maySave when the queued call runs, since a
    // trace may have started in between. With this as the context object, Qt drops the call if the
    // document is destroyed first.
    if (traceBusy()) {
        drovane::ShowMessageId(drovane::kIdsTraceSaveRunning);
        return;
    }
    // The button asks for a name every time: a capture or a loaded file is never overwritten unasked.
    QMetaObject::invokeMethod(
        this, [this] { OnCommand(platqt::kIdFileSaveAs); }, Qt::QueuedConnection);
}

std::string CRtmDoc::titleOrUntitled() const {
    return GetTitle().empty() ? platqt::loadString(drovane::kIdsTraceUntitled) : GetTitle();
}

// An untitled trace is proposed as the data folder plus the title, without an extension;
// OnFileSaveAs gives that to the dialog separately as defaultExt.
std::string CRtmDoc::proposedName() const {
    if (!GetPathName().empty()) {
        return GetPathName();
    }
    const std::string folder =
        drovane::ReadAppIniString(drovane::inikey::kDataFolder, drovane::inikey::kDataFolderPath);
    return (std::filesystem::path(folder) / titleOrUntitled()).string();
}

void CRtmDoc::SetPathName(const std::string& path, bool addToRecentList) {
    if (!path.empty()) {
        Document::SetPathName(path, addToRecentList);
        return;
    }
    const std::string folder =
        drovane::ReadAppIniString(drovane::inikey::kDataFolder, drovane::inikey::kDataFolderPath);
    const std::string title =
        traceTitle_.empty() ? platqt::loadString(drovane::kIdsTraceUntitled) : traceTitle_;
    Document::SetPathName((std::filesystem::path(folder) / title).string(), addToRecentList);
}

void CRtmDoc::samplesReplaced() {
    if (!GetPathName().empty()) {
        // SetPathName with an empty string would not do here: it puts the data folder and trace
        // title in place of the path, and Save would then no longer ask for a name.
        clearPathName();
    }
}

bool CRtmDoc::OnNewDocument() {
    return Document::OnNewDocument();
}

bool CRtmDoc::OnOpenDocument(const std::string& path) {
    const drovane::TraceLoad load = drovane::loadTraceFile(
        trace_, path, nAreaBytes, platqt::loadString(drovane::kIdsTraceTimeStampFormat));
    // Only Loaded clears the modified flag. Unreadable and Damaged share the message after the
    // switch, which names the file.
    switch (load.result) {
    case TraceLoadResult::Loaded:
        SetModifiedFlag(false);
        return true;
    case TraceLoadResult::TooMany: {
        const std::string file = plat::formatInt(load.fileSamples);
        const std::string room = plat::formatInt(load.roomSamples);
        // Both placeholders are "%d" and are filled in list order: the samples in the file first,
        // then the room for them.
        drovane::ShowMessageText(fillText(drovane::kIdsTraceLoadTooMany, "%d", {file, room}));
        return false;
    }
    case TraceLoadResult::NoSampleArea:
        drovane::ShowMessageId(drovane::kIdsTraceNoSampleArea);
        return false;
    case TraceLoadResult::NoStatusArea:
        drovane::ShowMessageId(drovane::kIdsTraceNoStatusArea);
        return false;
    case TraceLoadResult::Unreadable:
    case TraceLoadResult::Damaged:
        break;
    }
    drovane::ShowMessageText(fillText(drovane::kIdsTraceLoadDamaged, "%s", {path}));
    return false;
}

bool CRtmDoc::OnSaveDocument(const std::string& path) {
    // "a.csv" and "a.CSV" export, but "a.Csv" matches neither test: it gets the notice about the
    // extension and is then written as a trace file under that very name.
    if (extensionInOneCase(path, drovane::docext::kCsv)) {
        nSaveKind = kSavedCsv;
        return ExportCsv(path) == 1;
    }
    if (extensionInOneCase(path, drovane::docext::kTrace)) {
        nSaveKind = kSavedWvf;
    } else {
        nSaveKind = kSavedOther;
        platqt::frameworkMessageBox(platqt::loadString(drovane::kIdsTraceOtherExtension), platqt::MB_OK);
    }
    return storeWvf(path);
}

bool CRtmDoc::storeWvf(const std::string& path) {
    nFullCount = drovane::traceFullCount(trace_);
    // Passed as a callback, so storeTraceFile decides whether and when the question is put; only
    // OK lets it go on.
    const auto confirm = [] {
        return platqt::frameworkMessageBox(platqt::loadString(drovane::kIdsTraceWindowOnlyAsk),
                                           platqt::MB_OKCANCEL) == platqt::IDOK;
    };
    switch (drovane::storeTraceFile(trace_, path, confirm)) {
    case TraceStoreResult::Stored:
        return true;
    case TraceStoreResult::NothingToStore:
        platqt::frameworkMessageBox(platqt::loadString(drovane::kIdsTraceNothingToSave), platqt::MB_OK);
        return false;
    case TraceStoreResult::Cancelled:
        // No message here: the user has just declined and needs no telling.
        return false;
    case TraceStoreResult::WriteFailed:
        break;
    }
    drovane::ShowMessageText(fillText(drovane::kIdsTraceSaveFailed, "%s", {path}));
    return false;
}

int CRtmDoc::ExportCsv(const std::string& path) {
    drovane::TraceCsvSamples samples;
    const TraceArea& area = trace_.areas.a;
    for (std::size_t c = 0; c < samples.analog.size(); ++c) {
        samples.analog[c] = area.channels[c];
    }
    for (std::size_t j = 0; j < samples.digital.size(); ++j) {
        samples.digital[j] = trace_.areas.b.bits[j];
    }
    // The smallest of the three bounds the rows, so the export stays within the buffers even if
    // the counts disagree: a full count of 5000 with a capacity of 4000 gives 4000.
    samples.count = std::min({drovane::traceFullCount(trace_), area.count, area.capacity});
    const std::string text = drovane::buildTraceCsv(trace_.wvfHeader, samples, platqt::loadString);
    if (!plat::writeFileAtomic(path, text)) {
        drovane::ShowMessageId(drovane::kIdsTraceCsvNotOpened);
        return 0;
    }
    return 1;
}

bool CRtmDoc::CanCloseFrame(platqt::ChildFrame* frame) {
    // The session still works on the areas and settings while it runs, so this comes before the
    // base class is asked.
    if (traceBusy()) {
        drovane::ShowMessageId(drovane::kIdsTraceBusyClose);
        return false;
    }
    return Document::CanCloseFrame(frame);
}

bool CRtmDoc::SaveModified() {
    if (traceBusy()) {
        drovane::ShowMessageId(drovane::kIdsTraceBusyClose);
        return false;
    }
    // A header without samples has nothing to save (settings applied over a capture, a start that
    // captured nothing): asking would only end in "nothing to save" with the window still open.
    SetModifiedFlag(trace_.bTraceModified != 0 && trace_.wvfHeader.sampleCount != 0);
    // The flag was just recomputed from the trace context, so a value set elsewhere does not
    // survive to this test.
    if (!IsModified()) {
        return true;
    }
    const std::string title = titleOrUntitled();
    switch (platqt::frameworkMessageBox(fillText(drovane::kIdsTraceAskToSave, "%s", {title}),
                                        platqt::MB_YESNOCANCEL)) {
    case platqt::IDYES:
        // Yes closes only if the file was written: a cancelled dialog or a failed write gives
        // false and keeps the trace.
        return OnFileSaveAs();
    case platqt::IDNO:
        return true;
    default:
        // Cancel, and any answer other than Yes or No, keeps the window open.
        return false;
    }
}
