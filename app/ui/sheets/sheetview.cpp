/*
 * Drives a view that owns both the pages and the sheet showing them. Create hands the filled page
 * slots to a new sheet; the initial update then builds the command row, sizes the scroll range and
 * the frame, and sets m_bLaidOut. Until that flag is set, OnSize leaves the sheet alone;
 * afterwards a resize to a shown state passes the clamped view size to arrangeSheet. Printing
 * counts its pages from the list found in the job's user data.
 */
#include "ui/sheets/sheetview.h"

#include "ids/stringids.h"
#include "platform/paths.h"
#include "platform/qt/childframe.h"
#include "platform/qt/devicecontext.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/document.h"
#include "platform/qt/filedialog.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/printinfo.h"
#include "platform/qt/propertypage.h"
#include "platform/qt/resources.h"
#include "ui/print/printpages.h"
#include "ui/sheets/sheet.h"
#include "ui/sheets/sheetenvironment.h"
#include "ui/sheets/sheetpages.h"

#include <algorithm>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QTabBar>

namespace {

using platqt::PropertyPage;

constexpr int kCloseButtonSlot = 5;
// The scroll sizes leave out the frame of a dialog window.
constexpr int kDialogFrame = 3;
// A maximised frame's normal position: this far from the corner and up to kOffsetSpread more.
constexpr int kOffsetBase = 15;
constexpr int kOffsetSpread = 25;

// The remainder of a negative number is negative in C++: -7 % 25 is -7, which becomes 18 and gives
// 33. Results run from 15 to 39.
int randomOffset() {
    const int r = drovane::sheetRandom() % kOffsetSpread;
    return kOffsetBase + (r < 0 ? r + kOffsetSpread : r);
}

} // namespace

CUieSheetView::CUieSheetView() = default;

CUieSheetView::~CUieSheetView() {
    // Left to the compiler, the sheet would go first, being declared after the pages; this order
    // ends the pages while the sheet still exists.
    for (int i = 0; i < m_nPageCount; ++i) {
        m_pPages[static_cast<std::size_t>(i)].reset();
    }
    m_pSheet.reset();
}

bool CUieSheetView::Create() {
    // The sheet stays in a local until its window is made, so after a failure m_pSheet is still
    // null and the methods that test it do nothing.
    auto sheet = std::make_unique<CUieSheet>(kButtonSlots);
    for (int i = 0; i < m_nPageCount; ++i) {
        if (PropertyPage* page = m_pPages[static_cast<std::size_t>(i)].get()) {
            sheet->AddPage(page);
        }
    }
    if (!sheet->Create(this)) {
        return false;
    }
    m_pSheet = std::move(sheet);
    m_pSheet->show();
    show();
    return true;
}

void CUieSheetView::OnInitialUpdate() {
    platqt::ScrollView::OnInitialUpdate();
    LayoutSheet();
    if (PropertyPage* first = m_pPages[0].get()) {
        // Posted, not sent: the page gets the command once the event loop runs, after the layout
        // above is done. Qt owns the event from here.
        QCoreApplication::postEvent(first, new platqt::CommandEvent(kFirstPageCommand));
    }
}

void CUieSheetView::LayoutSheet() {
    if (!m_pSheet) {
        return;
    }
    m_pSheet->hide();
    // The room comes first because the command row lies below the tab control; the button precedes
    // the combo because the row fills from the right.
    m_pSheet->MakeRoom();
    stSheetCtrl close{platqt::loadString(drovane::kIdsSheetClose), static_cast<int>(platqt::kIdFileClose)};
    m_pSheet->AddButton(close, kCloseButtonSlot);
    stSheetCtrl combo{std::string(), CUieSheet::kConnectionComboId};
    m_pSheet->AddConnectionCombo(combo);
    m_pSheet->FillConnectionCombo();

    const QSize size = m_pSheet->size();
    m_pSheet->move(-GetScrollPosition());
    SetScrollSizes(platqt::MM_TEXT, size - QSize(2 * kDialogFrame, 2 * kDialogFrame));
    placeFrame(size);
    // Set after placeFrame, whose geometry changes may reach OnSize: on the first layout the flag
    // is still 0 then, and the sheet keeps its own size.
    m_bLaidOut = 1;
    // A frame maximised before the sheet was laid out gave the view its size too early, and maximising it
    // again at the same size tells the view nothing: the sheet takes that size now. The scroll sizes stay
    // the sheet's own, so that the frame restored later shows no scroll bars.
    if (const platqt::ChildFrame* frame = GetParentFrame(); frame != nullptr && frame->isMaximized()) {
        const QSize client = clientSize();
        arrangeSheet(std::max(client.width(), kMinLayoutWidth), std::max(client.height(), kMinLayoutHeight));
    }
    m_pSheet->show();
    m_pSheet->update();
}

void CUieSheetView::placeFrame(QSize viewSize) {
    platqt::ChildFrame* frame = GetParentFrame();
    if (frame == nullptr) {
        return;
    }
    // The view has no border of its own; the frame adds its title bar and edges.
    const QSize frameSize = viewSize.grownBy(frame->contentsMargins());
    const bool maximized = frame->isMaximized();
    frame->setUpdatesEnabled(false);
    if (maximized) {
        // Geometry set while this state is cleared becomes the frame's normal rectangle, the one
        // it returns to when restored later.
        frame->setWindowState(frame->windowState() & ~Qt::WindowMaximized);
    }
    QPoint topLeft = frame->pos();
    if (maximized) {
        // Two statements fix the order of the two random draws, which the arguments of one call
        // would not.
        const int left = randomOffset();
        topLeft = QPoint(left, randomOffset());
    }
    frame->setGeometry(QRect(topLeft, frameSize));
    if (maximized) {
        frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
    }
    frame->setUpdatesEnabled(true);
}

void CUieSheetView::OnSize(unsigned type, int cx, int cy) {
    // Clamped before the base class sees the size: a view of 200 by 100 is laid out as 300 by 150
    // and scrolls to reach the rest.
    cx = std::max(cx, kMinLayoutWidth);
    cy = std::max(cy, kMinLayoutHeight);
    platqt::ScrollView::OnSize(type, cx, cy);
    const bool shown =
        type == platqt::SIZE_RESTORED || type == platqt::SIZE_MAXIMIZED || type == platqt::SIZE_MAXSHOW;
    // Minimising changes nothing here, nor does a size that arrives before the first layout.
    if (!shown || m_bLaidOut == 0 || !m_pSheet || !m_pSheet->isCreated()) {
        return;
    }
    QWidget* frame = GetParentFrame();
    if (frame != nullptr) {
        frame->setUpdatesEnabled(false);
    }
    SetScrollSizes(platqt::MM_TEXT, QSize(cx, cy));
    arrangeSheet(cx, cy);
    if (frame != nullptr) {
        frame->setUpdatesEnabled(true);
        frame->update();
    }
}

void CUieSheetView::arrangeSheet(int cx, int cy) {
    // A child widget does not follow the scroll position by itself: with the view scrolled down by
    // 40, the sheet's top has to stand at -40.
    m_pSheet->setGeometry(QRect(-GetScrollPosition(), QSize(cx - 1, cy - 1)));
    m_pSheet->ArrangeControls(cx, cy);
}

void CUieSheetView::OnDraw(platqt::DeviceContext& dc) {
    dc.SetMapMode(platqt::MM_TEXT);
    dc.FillSolidRect(QRect(GetScrollPosition(), size()), drovane::sheetBackgroundColor());
}

void CUieSheetView::OnActivateView(bool activate, platqt::View* activateView, platqt::View* deactivateView) {
    platqt::ScrollView::OnActivateView(activate, activateView, deactivateView);
    if (activate && m_pSheet && m_pSheet->tabBar() != nullptr) {
        m_pSheet->tabBar()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void CUieSheetView::focusInEvent(QFocusEvent* event) {
    platqt::ScrollView::focusInEvent(event);
    if (m_pSheet && m_pSheet->isCreated()) {
        m_pSheet->setFocus(event->reason());
    }
}

bool CUieSheetView::OnPreparePrinting(platqt::PrintInfo& info) {
    // The preview shows the pages two by two; it is set up before the pages are counted.
    info.previewPages = 2;
    return DoPreparePrinting(info);
}

void CUieSheetView::OnBeginPrinting(platqt::DeviceContext& dc, platqt::PrintInfo& info) {
    // This form of any_cast gives null, not an exception, when the user data is empty or holds
    // another type. The match is exact: a pointer stored as a derived class is not found.
    const auto* const* held = std::any_cast<const drovane::SheetPrintList*>(&info.userData);
    const drovane::SheetPrintList* list = held != nullptr ? *held : nullptr;
    if (list == nullptr || !list->paged()) {
        const int perPage = drovane::linesPerPage(dc.GetDeviceCaps(platqt::VERTSIZE));
        // Without a list the count is made for 0 lines; a paged list keeps the maxPage it set.
        info.maxPage =
            drovane::printPageCount(list != nullptr ? list->lineCount() : 0, GetPrintHeaderLines(), perPage);
    }
    platqt::ScrollView::OnBeginPrinting(dc, info);
}

void CUieSheetView::OnEndPrinting(platqt::DeviceContext& /*dc*/, platqt::PrintInfo& /*info*/) {}

int CUieSheetView::GetPrintHeaderLines() const {
    return kHeaderLines;
}

int CUieSheetView::GetActiveIndex() const {
    return m_pSheet ? m_pSheet->GetActiveIndex() : -1;
}

int CUieSheetView::GetSelectedConnectionNo() const {
    return m_pSheet ? m_pSheet->GetConnectionNo() : 0;
}

int CUieSheetView::GetConnectionKNo() const {
    return m_pSheet ? m_pSheet->GetConnectionKNo() : 0;
}

void CUieSheetView::AddPage(PropertyPage* page) {
    if (m_pSheet) {
        m_pSheet->AddPage(page);
    }
}

void CUieSheetView::RemovePage(int index) {
    if (m_pSheet) {
        m_pSheet->RemovePage(index);
    }
}

void CUieSheetView::RemoveAllPages() {
    // Takes index 0 once per filled slot, because the pages behind move up as one goes. m_pPages
    // still owns them, so they can be added again.
    for (int i = 0; i < m_nPageCount; ++i) {
        if (m_pPages[static_cast<std::size_t>(i)]) {
            RemovePage(0);
        }
    }
}

void CUieSheetView::AddAllPages() {
    for (int i = 0; i < m_nPageCount; ++i) {
        AddPage(m_pPages[static_cast<std::size_t>(i)].get());
    }
}

std::string CUieSheetView::PromptFileName() {
    platqt::FileDialogRequest request;
    request.initialFolder = plat::programFolder().string();
    if (const platqt::Document* document = GetDocument();
        document != nullptr && document->GetDocTemplate() != nullptr) {
        request.filter = document->GetDocTemplate()->fileFilter();
    }
    request.owner = window();
    return platqt::showFileDialog(request).value_or(std::string());
}
