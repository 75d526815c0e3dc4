/*
 * Presents one parameter document as a sheet of pages and routes commands to the document, the
 * pages or the main frame. The pages come from a replaceable table of factories shared by all
 * views: Create fills fixed slots from it, and the other methods find a page again by slot and by
 * the interface it implements. A slot may be empty, so each use of a page tests for null first.
 * Value changes arrive from the document as hints and go on to the function-code page. The state
 * of the tuning pages decides whether drive commands and closing are held back.
 */
#include "params/document/prmeditview.h"

#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "ids/commandids.h"
#include "ids/stringids.h"
#include "messages/messages.h"
#include "params/autotuning/drivechecks.h"
#include "params/chart/prmfinddlg.h"
#include "params/document/funcreadsel.h"
#include "params/document/prmeditdoc.h"
#include "params/document/prmviewdialogs.h"
#include "params/document/prmviewpages.h"
#include "platform/qt/commandui.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/propertypage.h"
#include "settings/filenames.h"
#include "ui/sheets/sheet.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <QCoreApplication>
#include <QFocusEvent>
#include <utility>

namespace {

constexpr int kTuningPageIndex = 1;
constexpr int kKindWithSecondTuningPage = 4;

drovane::PrmViewPages& pageTable() {
    // A function-local static is built on first use, so the table can be set from any start-up
    // code regardless of the order in which other globals are initialised.
    static drovane::PrmViewPages pages;
    return pages;
}

drovane::PrmViewDialogs& dialogTable() {
    static drovane::PrmViewDialogs dialogs;
    return dialogs;
}

} // namespace

namespace drovane {

PrmViewPages setPrmViewPages(PrmViewPages pages) {
    // Handing back the former table lets a caller restore it later. Views that already exist keep
    // their pages, because Create reads the factories only once, while the compare entry is looked
    // up at each use.
    return std::exchange(pageTable(), std::move(pages));
}

const PrmViewPages& prmViewPages() {
    return pageTable();
}

PrmViewDialogs setPrmViewDialogs(PrmViewDialogs dialogs) {
    return std::exchange(dialogTable(), std::move(dialogs));
}

const PrmViewDialogs& prmViewDialogs() {
    return dialogTable();
}

} // namespace drovane

CPrmEditView::CPrmEditView()
    : m_pRowTable(std::make_unique<CmpResultTable>()), m_nInvType(theApp.GetSelectedModel()),
      m_findDlg(std::make_unique<CPrmFindDlg>(this)), m_readSelDlg(std::make_unique<CFuncReadSel>(this)) {
    // The count spans the slots up to the last one, 4 + 1 = 5, and includes slots that stay empty.
    m_nPageCount = kPropertySlot + 1;
}

// Defined here because the header only forward-declares the dialog classes, and unique_ptr needs
// the complete types to delete them.
CPrmEditView::~CPrmEditView() = default;

bool CPrmEditView::Create() {
    const drovane::PrmViewPages& pages = drovane::prmViewPages();
    // Returns a reference to the slot's pointer, so that assigning to it hands the new page to the
    // view.
    auto slot = [this](int i) -> std::unique_ptr<platqt::PropertyPage>& {
        return m_pPages[static_cast<std::size_t>(i)];
    };
    if (pages.chart) {
        slot(kChartSlot) = pages.chart(*this);
    }
    // The model was noted when the view was constructed; a later change of the selected model does
    // not alter which tuning pages this view has.
    if (drovane::hasTuningPages(m_nInvType) && pages.tuning) {
        slot(kFirstTuningSlot) = pages.tuning(*this, 0, drovane::kIdsTuningPage1);
        if (m_nInvType == kKindWithSecondTuningPage) {
            slot(kSecondTuningSlot) = pages.tuning(*this, 1, drovane::kIdsTuningPage2);
        }
    }
    if (pages.property) {
        slot(kPropertySlot) = pages.property(*this);
    }
    const bool anyPage =
        std::any_of(m_pPages.begin(), m_pPages.end(), [](const auto& p) { return p != nullptr; });
    // Without a page there is no sheet to make; the window shows its document all the same.
    return !anyPage || CUieSheetView::Create();
}

void CPrmEditView::OnInitialUpdate() {
    CUieSheetView::OnInitialUpdate();
    // Brings the document's model number up to the application's current selection before the
    // window is used.
    if (CPrmEditDoc* doc = GetPrmDocument()) {
        (void)doc->UpdateInvType();
    }
}

void CPrmEditView::OnActivateView(bool activate, platqt::View* activateView, platqt::View* deactivateView) {
    // The column choice waits until the window is activated with the function-code page in front.
    // It is skipped once m_bColumnsApplied is non-zero; this method reads that flag but does not
    // set it.
    if (activate && m_bColumnsApplied == 0 && GetActiveIndex() == kChartSlot) {
        if (drovane::PrmChartPage* chart = chartPage()) {
            chart->ApplyColumnChoice();
        }
    }
    CUieSheetView::OnActivateView(activate, activateView, deactivateView);
    // Activation puts the focus on the sheet's tabs, never on the view itself, so the target's rule
    // would otherwise wait for a click on the bare view.
    if (activate) {
        applyConnectTarget();
    }
}

void CPrmEditView::OnUpdate(platqt::View* /*sender*/, long hint, QObject* /*hintObject*/) {
    if (hint < CPrmEditDoc::kHintValueChanged) {
        return;
    }
    if (drovane::PrmChartPage* chart = chartPage()) {
        // Undoes the offset added by SetValue in the document: hint 1025 means code 25. Hints
        // below 1000 carry no code and were dropped above.
        chart->OnCodeChanged(static_cast<int>(hint - CPrmEditDoc::kHintValueChanged), 0);
    }
}

void CPrmEditView::focusInEvent(QFocusEvent* event) {
    CUieSheetView::focusInEvent(event);
    applyConnectTarget();
}

void CPrmEditView::applyConnectTarget() {
    // Runs on activation and again whenever the view gets the focus, so a changed connection
    // target takes effect when the user returns to the window. The write button is set whichever
    // page is in front, the tuning controls only while their page is the active one.
    const bool enable = theApp.m_nConnectTarget != drovane::kSingleRowTarget;
    if (drovane::PrmChartPage* chart = chartPage()) {
        chart->EnableWriteButton(enable);
    }
    if (GetActiveIndex() == kTuningPageIndex) {
        if (drovane::PrmTuningPage* tuning = tuningExtras(0)) {
            tuning->EnableControls(enable);
        }
    }
}

int CPrmEditView::GetPrintHeaderLines() const {
    return kPrintHeaderLines;
}

CPrmEditDoc* CPrmEditView::GetPrmDocument() const {
    return dynamic_cast<CPrmEditDoc*>(GetDocument());
}

CPrmDataSet* CPrmEditView::GetDataSet() const {
    const CPrmEditDoc* doc = GetPrmDocument();
    return doc != nullptr ? doc->GetDataSet() : nullptr;
}

drovane::PrmChartPage* CPrmEditView::chartPage() const {
    // A dynamic_cast of a null pointer gives null, so an empty slot and a page without this
    // interface look the same to callers.
    return dynamic_cast<drovane::PrmChartPage*>(m_pPages[kChartSlot].get());
}

drovane::SheetTuningPage* CPrmEditView::tuningPage(int index) const {
    // Index 0 means the first tuning slot and any other index the second.
    const int slot = index == 0 ? kFirstTuningSlot : kSecondTuningSlot;
    return dynamic_cast<drovane::SheetTuningPage*>(m_pPages[static_cast<std::size_t>(slot)].get());
}

drovane::PrmTuningPage* CPrmEditView::tuningExtras(int index) const {
    return dynamic_cast<drovane::PrmTuningPage*>(tuningPage(index));
}

bool CPrmEditView::IsTuningBusy() const {
    if (!drovane::hasTuningPages(m_nInvType)) {
        return false;
    }
    const drovane::SheetTuningPage* tuning = tuningPage(0);
    if (tuning == nullptr) {
        return false;
    }
    const int state = tuning->GetTuningState();
    // Polling counts as busy even in the idle or finished state, because the page is then still
    // talking to the drive. The document asks this through TuningState before it lets the window
    // close.
    return tuning->IsPolling() ||
           (state != drovane::SheetTuningPage::kIdle && state != drovane::SheetTuningPage::kFinished);
}

bool CPrmEditView::refusedAsBusy(drovane::PrmDriveCommand command) const {
    const CPrmDataSet* set = GetDataSet();
    if (set == nullptr) {
        return false;
    }
    // An absent page becomes nullopt instead of some state number, so the check can tell it from a
    // page that is idle.
    auto stateOf = [](const drovane::SheetTuningPage* page) -> std::optional<int> {
        return page != nullptr ? std::optional<int>(page->GetTuningState()) : std::nullopt;
    };
    if (!drovane::driveCommandBlocked(command, set->nModelKind, theApp.m_nConnectTarget,
                                      stateOf(tuningPage(0)), stateOf(tuningPage(1)))) {
        return false;
    }
    // The user is told here, so a caller that gets true has only to return.
    drovane::ShowMessageId(drovane::kIdsTuningRunning);
    return true;
}

bool CPrmEditView::OnCommand(unsigned id) {
    using namespace drovane;
    switch (id) {
    case kIdWriteChanged:
        OnWriteChanged();
        return true;
    case kIdWriteAll:
        OnWriteAll();
        return true;
    case kIdWriteDiffering:
        OnWriteDiffering();
        return true;
    case kIdReadDrive:
        OnReadDrive();
        return true;
    case kIdInitializeDrive:
        OnInitializeDrive();
        return true;
    case kIdFindCode:
        OnFind();
        return true;
    case kIdCompare:
        OnCompare();
        return true;
    case platqt::kIdFileSave:
        OnFileSave();
        return true;
    case platqt::kIdFileSaveAs:
        OnFileSaveAs();
        return true;
    case kIdSetDefault:
        OnGridCommand();
        return true;
    case kIdCommSettings:
        OnFrameCommand();
        return true;
    default:
        // Commands not listed above go to the sheet view, whose answer tells the caller whether
        // they were handled.
        return CUieSheetView::OnCommand(id);
    }
}

void CPrmEditView::OnUpdateCommand(unsigned id, platqt::CommandUi& ui) {
    if (id == drovane::kIdSetDefault) {
        // Enabled whichever page is in front; OnGridCommand then ignores the command unless the
        // function-code page is active.
        ui.enabled = true;
        return;
    }
    CUieSheetView::OnUpdateCommand(id, ui);
}

void CPrmEditView::OnGridCommand() {
    platqt::PropertyPage* chart = m_pPages[kChartSlot].get();
    if (chart != nullptr && GetActiveIndex() == kChartSlot) {
        // The event is handled later from the event loop, after this command has returned. Qt's
        // queue takes ownership of it, so it must come from new and must not be deleted here.
        QCoreApplication::postEvent(chart,
                                    new platqt::CommandEvent(drovane::PrmChartPage::kSetDefaultCommand));
    }
}

void CPrmEditView::OnFrameCommand() {
    if (drovane::hasTuningPages(m_nInvType)) {
        // The communication settings are not opened while the first tuning page runs, as that page
        // is using the connection.
        if (const drovane::SheetTuningPage* tuning = tuningPage(0);
            tuning != nullptr && drovane::tuningRuns(tuning->GetTuningState())) {
            drovane::ShowMessageId(drovane::kIdsTuningRunning);
            return;
        }
    }
    if (CMainFrame* frame = theApp.mainFrameWindow()) {
        frame->postCommand(drovane::kIdCommSettingsButton);
    }
}

void CPrmEditView::OnFind() {
    std::optional<drovane::PrmFindRequest> request;
    // A find entry in the dialog table takes the place of the built-in dialog. Either way, request
    // stays empty when the user gives up, and no search is made.
    if (const auto& run = drovane::prmViewDialogs().find) {
        request = run(*this);
    } else if (m_findDlg->exec() == platqt::IDOK) {
        // The options are filled by position, so their order must match the struct. The first one
        // is inverted: m_nMatch 0 gives true, any other choice false.
        request = drovane::PrmFindRequest{
            m_findDlg->m_strFind,
            {m_findDlg->m_nMatch == 0, m_findDlg->m_bCaseSensitive != 0, m_findDlg->m_bWidthSensitive != 0}};
    }
    if (!request) {
        return;
    }
    if (drovane::PrmChartPage* chart = chartPage()) {
        chart->Find(request->text, request->options);
    }
}

void CPrmEditView::OnCompare() {
    if (const auto& compare = drovane::prmViewPages().compare) {
        compare(*this);
    }
}

void CPrmEditView::OnFileSave() {
    platqt::Document* doc = GetDocument();
    if (doc == nullptr) {
        return;
    }
    // An empty path marks a document that has no file yet, so the user has to name one first.
    if (doc->GetPathName().empty()) {
        OnFileSaveAs();
        return;
    }
    (void)doc->DoSave(doc->GetPathName(), true);
}

void CPrmEditView::OnFileSaveAs() {
    CPrmEditDoc* doc = GetPrmDocument();
    if (doc == nullptr) {
        return;
    }
    // Taken as copies, because the calls below change the document's own path and title while
    // these must keep the old ones.
    const std::string previousPath = doc->GetPathName();
    const std::string previousTitle = doc->GetTitle();
    if (previousPath.empty()) {
        // Without a data folder the title goes alone, so that the dialog does not open at the root.
        doc->SetSavedPathName((std::filesystem::path(theApp.GetDataFolder()) / previousTitle).string());
    }
    const std::string chosen = theApp.DoSaveFileDialog(*doc, doc->GetPathName());
    if (!chosen.empty()) {
        (void)doc->DoSave(chosen, true);
        return;
    }
    // Reached only when no file was chosen. The lent path must not remain, since OnFileSave would
    // take a non-empty path for a real file and save there without asking.
    doc->SetSavedPathName(previousPath);
    // The path of a new document was only lent to the dialog: it keeps its title.
    doc->SetTitle(previousTitle);
}
