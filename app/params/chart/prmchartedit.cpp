/*
 * Builds the controls of the function-code page, fits them to the window and routes keys and
 * notifications. The control pointers stay null until OnInitDialog has run makeControls, so
 * methods that may be called earlier test them first. makeControls and OnScale both finish the
 * layout in arrangeButtonBand, which decides how many button rows there are and leaves the height
 * above them to the tree and the grid. m_nCurrentCode is the state the rest shares: it is a grid
 * row and also the index into m_rowMap, whose record fills the boxes.
 */
#include "params/chart/prmchartedit.h"

#include "ids/resourceids.h"
#include "params/document/fncwrtsel.h"
#include "params/document/prmeditdoc.h"
#include "params/document/prmeditview.h"
#include "params/info/prminfowindow.h"
#include "platform/qt/childframe.h"
#include "platform/qt/controlid.h"
#include "platform/qt/grid.h"
#include "platform/qt/notifyevent.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "platform/text.h"
#include "ui/controls/editbox.h"
#include "ui/sheets/anchor.h"

#include <array>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

using namespace drovane;

namespace {

constexpr QSize kTemplateSize{900, 560};
constexpr int kMargin = 4;
constexpr int kTreeWidth = 210;
// Two button rows take 4 of margin, 26, a gap of 6 and 26, together 62, which leaves 10 below
// them. arrangeButtonBand adds 32 for each further row.
constexpr int kBottomBand = 72;
constexpr int kButtonWidth = 100;
// The upper row shares its width with the boxes: narrower, it stays whole in a window of the main
// window's first size (800 x 600).
constexpr int kUpperButtonWidth = 80;
constexpr int kCodeBoxWidth = 70;
constexpr int kDefaultBoxWidth = 100;
constexpr int kValueBoxWidth = 120;
constexpr int kSpinWidth = 18;
constexpr int kButtonHeight = 26;
constexpr int kRowGap = 6;
// Value-box notifications the page consumes: Enter and Escape from the box, and 217 without a control.
constexpr int kNotifyEnter = 210;
constexpr int kNotifyCommit = 217;
constexpr int kNotifyEscape = 218;

// The buttons by row, left to right.
constexpr std::array<std::uint16_t, 5> kUpperButtons = {kIdcChartSetDefault, kIdcChartEdit, kIdcChartColumns,
                                                        kIdcChartGroups, kIdcChartInfo};
constexpr std::array<std::uint16_t, 6> kLowerButtons = {kIdcChartRead, kIdcChartWrite,   kIdcChartInitialize,
                                                        kIdcChartFind, kIdcChartCompare, kIdcChartPrint};
// The controls of the bottom band follow the bottom edge.
constexpr std::array<std::uint16_t, 15> kBottomControls = {
    kIdcChartRead,       kIdcChartWrite,    kIdcChartCodeBox, kIdcChartFind,       kIdcChartCompare,
    kIdcChartDefaultBox, kIdcChartValueBox, kIdcChartSpin,    kIdcChartSetDefault, kIdcChartEdit,
    kIdcChartInitialize, kIdcChartPrint,    kIdcChartInfo,    kIdcChartGroups,     kIdcChartColumns};

// What a button's text needs: the text and the style's margins and frame around it.
int chartButtonTextWidth(const QPushButton& button) {
    const QStyle* style = button.style();
    return button.fontMetrics().horizontalAdvance(button.text()) +
           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
}

} // namespace

// The row map has its full size from the start with no record in it, so recordOfRow answers
// nullptr for a row not filled yet instead of reading past the end.
CPrmChartEditPage::CPrmChartEditPage(CPrmEditView* view)
    : CUieScalablePage(kIddChartPage), m_pView(view), m_rowMap(kRowMapSize, nullptr) {
    setTemplateSize(kTemplateSize);
}

// The information window is not the page's own, so it is hidden here and not deleted.
CPrmChartEditPage::~CPrmChartEditPage() {
    if (PrmInfoWindow* info = prmInfoWindow(); info != nullptr && info->isWindowVisible()) {
        info->hideWindow();
    }
}

CSdpChartEditPage::CSdpChartEditPage(CPrmEditView* view) : CPrmChartEditPage(view) {
    m_nMode = 1;
}

CSypChartEditPage::CSypChartEditPage(CPrmEditView* view) : CPrmChartEditPage(view) {
    m_nMode = 4;
}

// A page without a size yet is laid out as 900 x 560: the band starts at 488, the upper row at 492
// and the lower one at 524. The grid begins at 218, after the tree and two margins.
void CPrmChartEditPage::makeControls() {
    const QSize size = this->size().isEmpty() ? kTemplateSize : this->size();
    const int w = size.width();
    const int h = size.height();
    const int bandTop = h - kBottomBand;

    m_tree = platqt::withControlId(new QTreeWidget(this), kIdcChartTree);
    m_tree->setHeaderHidden(true);
    m_tree->setGeometry(kMargin, kMargin, kTreeWidth, bandTop - 2 * kMargin);
    m_grid = platqt::withControlId(new platqt::Grid(this), kIdcChartGrid);
    const int gridLeft = 2 * kMargin + kTreeWidth;
    m_grid->setGeometry(gridLeft, kMargin, w - gridLeft - kMargin, bandTop - 2 * kMargin);

    const int upperTop = bandTop + kMargin;
    const int lowerTop = upperTop + kButtonHeight + kRowGap;
    int x = kMargin;
    // x is captured by reference, so each call goes on where the previous control ended; setting x
    // back to the margin starts the next row.
    auto place = [&x](QWidget* control, int top, int width) {
        control->setGeometry(x, top, width, kButtonHeight);
        x += width + kMargin;
    };
    m_codeBox = platqt::withControlId(new QLineEdit(this), kIdcChartCodeBox);
    m_defaultBox = platqt::withControlId(new QLineEdit(this), kIdcChartDefaultBox);
    m_valueBox = platqt::withControlId(new CUieEditBox(this), kIdcChartValueBox);
    m_spin = platqt::withControlId(new platqt::UpDown(this), kIdcChartSpin);
    for (QLineEdit* box : {m_codeBox, m_defaultBox}) {
        box->setReadOnly(true);
    }
    place(m_codeBox, upperTop, kCodeBoxWidth);
    place(m_defaultBox, upperTop, kDefaultBoxWidth);
    place(m_valueBox, upperTop, kValueBoxWidth);
    place(m_spin, upperTop, kSpinWidth);
    // The order of creation matters: arrangeButtonBand tells the rows apart by position in
    // m_buttons, so the upper buttons must all be made before the lower ones.
    auto button = [this](std::uint16_t id) {
        auto* b = platqt::withControlId(new QPushButton(platqt::dialogText(kIddChartPage, id), this), id);
        m_buttons.push_back(b);
        connect(b, &QPushButton::clicked, this, [this, id] { (void)OnCommand(id); });
        return b;
    };
    for (const std::uint16_t id : kUpperButtons) {
        place(button(id), upperTop, kUpperButtonWidth);
    }
    x = kMargin;
    for (const std::uint16_t id : kLowerButtons) {
        place(button(id), lowerTop, kButtonWidth);
    }
    arrangeButtonBand(size);
    wireControls();
}

// Runs once, from makeControls. A second run would connect the signals again and each click would
// be handled twice.
void CPrmChartEditPage::wireControls() {
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OnTreeSelect(item); });
    connect(m_grid, &platqt::Grid::mouseDown, this, &CPrmChartEditPage::OnGridMouseDown);
    connect(m_grid, &platqt::Grid::rowColChange, this, &CPrmChartEditPage::OnGridRowColChange);
    connect(m_grid, &platqt::Grid::dblClick, this, &CPrmChartEditPage::OnGridDblClick);
    m_grid->setWheelHandler([this](int delta) { onWheel(delta); });
    wireValueBox();
}

bool CPrmChartEditPage::OnInitDialog() {
    (void)CUieScalablePage::OnInitDialog();
    makeControls();
    // The default button of the page's dialog is 11084, which no control of the page has: Enter presses
    // nothing.
    for (QPushButton* b : m_buttons) {
        b->setAutoDefault(false);
    }
    m_bInitialized = 1;
    return false;
}

// Escape means two things here. With the focus in the value box it only posts a notification back
// to the page, which event answers by reloading the value; anywhere else it closes the whole
// frame.
void CPrmChartEditPage::OnCancel() {
    if (m_valueBox != nullptr && m_valueBox->hasFocus()) {
        platqt::postNotify(this, kNotifyEscape, kIdcChartValueBox);
        return;
    }
    if (m_pView != nullptr) {
        if (platqt::ChildFrame* frame = m_pView->GetParentFrame()) {
            // Queued: closing the frame deletes the page, which is still handling the key.
            QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
        }
    }
}

bool CPrmChartEditPage::OnSetActive() {
    if (!CUieScalablePage::OnSetActive()) {
        return false;
    }
    // The record may have changed while another page was in front, so the edit value is taken from
    // it again. Code 0 means no current code and is left out.
    if (m_nCurrentCode >= 1 && m_nCurrentCode <= SRVPRD_MAX_FUNC) {
        if (const SPrdFnc_Data* rec = recordOfRow(m_nCurrentCode)) {
            m_dEditValue = rec->dValue;
        }
    }
    // treeItem can return nullptr, so without the test of currentItem a tree with nothing selected
    // could pass for one showing the comparison. The current code is dropped after the refill
    // because the boxes were just emptied.
    if (m_bGridReady != 0 && m_tree != nullptr && m_tree->currentItem() != nullptr &&
        m_tree->currentItem() == treeItem(m_nCompareSlot)) {
        FillGrid(chart::kFilterCompare, 0, 0);
        clearBoxes();
        m_nCurrentCode = 0;
    }
    return true;
}

bool CPrmChartEditPage::OnKillActive() {
    return CUieScalablePage::OnKillActive();
}

// Does nothing before makeControls has created the code box. The anchors are applied first and
// arrangeButtonBand last, since it replaces the vertical places they give; in the other order the
// computed rows would be shifted again.
void CPrmChartEditPage::OnScale() {
    if (platqt::findControl<QWidget>(this, kIdcChartCodeBox) == nullptr) {
        return;
    }
    MoveCtrl(kIdcChartTree, anchor::kStretchY);
    for (const std::uint16_t id : kBottomControls) {
        MoveCtrl(id, anchor::kFollowBottom);
    }
    MoveCtrl(kIdcChartGrid, anchor::kStretchY | anchor::kStretchX);
    arrangeButtonBand(size());
}

// With the boxes as makeControls places them, the upper row starts at 328 and its last button ends
// at 744. A page 800 wide holds that. At 740 the last button moves behind the lower row, where it
// ends at 708 and two rows still suffice. At 700 it fits neither, a third row would be needed, and
// the widths are taken from the texts instead.
void CPrmChartEditPage::arrangeButtonBand(QSize page) {
    if (m_buttons.size() != kUpperButtons.size() + kLowerButtons.size() || m_spin == nullptr) {
        return;
    }
    const int right = page.width() - kMargin;
    // QRect::right() is the last pixel inside the rectangle, hence the 1 before the margin.
    const int firstLeft = m_spin->geometry().right() + 1 + kMargin;
    // Each row from its left end: a button that would pass the right edge goes, with the buttons after
    // it, to the end of the row below; a row keeps at least one button.
    const auto flow = [&](bool byText) {
        std::vector<std::vector<ButtonPlace>> rows(2);
        for (std::size_t i = 0; i < m_buttons.size(); ++i) {
            const bool upper = i < kUpperButtons.size();
            const int width =
                byText ? chartButtonTextWidth(*m_buttons[i]) : (upper ? kUpperButtonWidth : kButtonWidth);
            rows[upper ? 0 : 1].push_back({m_buttons[i], width});
        }
        // The size is read again on each pass, so rows appended below are flowed too.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            int x = r == 0 ? firstLeft : kMargin;
            for (std::size_t i = 0; i < rows[r].size(); ++i) {
                // Row 0 may lose even its first button, because the boxes already fill its left
                // part. In the other rows the first button stays however wide it is; otherwise it
                // would be pushed into a new row without end.
                if (x + rows[r][i].width > right && (r == 0 || i > 0)) {
                    if (r + 1 == rows.size()) {
                        rows.emplace_back();
                    }
                    // This reference is taken after emplace_back, which can move the rows in
                    // memory and leave an earlier reference dangling.
                    std::vector<ButtonPlace>& row = rows[r];
                    rows[r + 1].insert(rows[r + 1].end(), row.begin() + static_cast<std::ptrdiff_t>(i),
                                       row.end());
                    row.erase(row.begin() + static_cast<std::ptrdiff_t>(i), row.end());
                    break;
                }
                x += rows[r][i].width + kMargin;
            }
        }
        return rows;
    };
    // The template's widths while two rows hold them; else each button as wide as its text, in as many
    // rows as that takes, the grid giving up the height of the rows added.
    std::vector<std::vector<ButtonPlace>> rows = flow(false);
    if (rows.size() > 2) {
        rows = flow(true);
    }
    const int rowStep = kButtonHeight + kRowGap;
    // A third row lifts the band by 32: on a page 560 high it starts at 456 instead of 488.
    const int bandTop = page.height() - kBottomBand - static_cast<int>(rows.size() - 2) * rowStep;
    for (QWidget* side : {static_cast<QWidget*>(m_tree), static_cast<QWidget*>(m_grid)}) {
        QRect placed = side->geometry();
        // Only the bottom edge moves, so the tree and the grid keep their top, left and width. The
        // 1 is there because QRect's bottom is the last pixel inside.
        placed.setBottom(bandTop - kMargin - 1);
        side->setGeometry(placed);
    }
    const int firstTop = bandTop + kMargin;
    for (QWidget* box : {static_cast<QWidget*>(m_codeBox), static_cast<QWidget*>(m_defaultBox),
                         static_cast<QWidget*>(m_valueBox), static_cast<QWidget*>(m_spin)}) {
        box->move(box->x(), firstTop);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The starting points must equal those in flow, or buttons that were counted as fitting
        // would pass the right edge.
        int x = r == 0 ? firstLeft : kMargin;
        for (const ButtonPlace& place : rows[r]) {
            place.button->setGeometry(x, firstTop + static_cast<int>(r) * rowStep, place.width,
                                      kButtonHeight);
            x += place.width + kMargin;
        }
    }
}

// Notifications carry the control id in the low 16 bits of the parameter. Those for Enter and
// commit end here without any action, and other events go on to the base class.
bool CPrmChartEditPage::event(QEvent* event) {
    if (event->type() == platqt::NotifyEvent::eventType()) {
        const auto* notify = static_cast<const platqt::NotifyEvent*>(event);
        const bool fromValueBox = (notify->param() & 0xFFFFu) == kIdcChartValueBox;
        if (fromValueBox && notify->code() == kNotifyEscape) {
            // Escape drops what was typed.
            LoadEditValue();
            return true;
        }
        if ((fromValueBox && notify->code() == kNotifyEnter) ||
            (notify->param() == 0 && notify->code() == kNotifyCommit)) {
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Only an Escape pressed while this window is the active one is the page's: without a window
        // manager the key goes to the window under the pointer, also while a preview or a comparison is
        // the window the user works in, and closing that one must not start closing this.
        if (isActiveWindow()) {
            OnCancel();
        }
        // The key counts as handled even when the window is not active, so the base class does not
        // see Escape and cannot act on it.
        return true;
    }
    return CUieScalablePage::event(event);
}

// Looked up through the view at first use and then kept. A null result is not kept, so a later
// call tries again; a document given by setDocument takes precedence over the view's.
CPrmEditDoc* CPrmChartEditPage::document() const {
    if (m_pDoc == nullptr && m_pView != nullptr) {
        m_pDoc = m_pView->GetPrmDocument();
    }
    return m_pDoc;
}

// Kept after the first successful lookup. setDocument clears it, so that the next call asks the
// new document.
CPrmDataSet* CPrmChartEditPage::dataSet() const {
    if (m_pDataSet == nullptr) {
        if (const CPrmEditDoc* doc = document()) {
            m_pDataSet = doc->GetDataSet();
        }
    }
    return m_pDataSet;
}

// Returns nullptr both for a row outside the map and for one without a record, so callers test the
// result and not the row.
SPrdFnc_Data* CPrmChartEditPage::recordOfRow(int row) const {
    return row >= 0 && row < static_cast<int>(m_rowMap.size()) ? m_rowMap[static_cast<std::size_t>(row)]
                                                               : nullptr;
}

// The default text comes from the row's stored texts, not from the record, so the box shows what
// the grid's default column was given.
void CPrmChartEditPage::showCodeBoxes(int row) {
    if (m_codeBox == nullptr) {
        return;
    }
    const SPrdFnc_Data* rec = recordOfRow(row);
    if (rec == nullptr) {
        clearBoxes();
        return;
    }
    m_codeBox->setText(QString::fromUtf8(plat::bufferText(rec->szName)));
    m_defaultBox->setText(QString::fromStdString(rowTexts(row)[chart::kDefaultColumn]));
}

void CPrmChartEditPage::showCurrentCode() {
    showCodeBoxes(m_nCurrentCode);
    (void)LoadEditValue();
}

// makeControls creates the code box before the default box, so testing the later one covers both.
void CPrmChartEditPage::clearBoxes() {
    if (m_defaultBox != nullptr) {
        m_defaultBox->clear();
        m_codeBox->clear();
    }
}

// On a page without a view the command is dropped silently.
void CPrmChartEditPage::sendToView(unsigned command) {
    if (m_pView != nullptr) {
        (void)m_pView->OnCommand(command);
    }
}

void CPrmChartEditPage::showCodeInfo(int index) {
    if (PrmInfoWindow* info = prmInfoWindow()) {
        info->ShowCode(index, dataSet());
    }
}

// The code is stored before the grid moves, so a handler that the move sets off already finds the
// new one. The row is not checked here; recordOfRow copes with one out of range.
void CPrmChartEditPage::SetCurrentRow(int row) {
    m_nCurrentCode = row;
    if (m_grid != nullptr) {
        m_grid->setRow(row);
    }
}
