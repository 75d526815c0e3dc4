/*
 * Runs a tabbed sheet with a row of command buttons and a connection list below its tabs. Row
 * controls are placed one after another, each from the m_nRowRight the one before it left, so the
 * order of the Add calls sets the order on the row. The list mirrors a connection table kept in a
 * file; m_ConnSet, m_nComboSel and m_nConnectionNo hold the accepted choice, to which the list can
 * return when a change is turned down. Changes of connection and of tab both depend on the state
 * of the tuning page.
 */
#include "ui/sheets/sheet.h"

#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/propertypage.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resources.h"
#include "platform/qt/view.h"
#include "platform/qt/waitcursor.h"
#include "ui/controls/connectionlist.h"
#include "ui/sheets/sheetenvironment.h"
#include "ui/sheets/sheetlayout.h"
#include "ui/sheets/sheetpages.h"

#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace drovane;

constexpr int kSheetFontPoints = 9;
constexpr int kTuningPageIndex = 1;
// Model kinds whose drives have no auto-tuning.
constexpr int kKindWithoutTuning1 = 0;
constexpr int kKindWithoutTuning2 = 6;
// The model kind of a drive that could not be read.
constexpr int kKindUnknown = -1;

QRect toRect(const Edges& e) {
    return {e.left, e.top, e.right - e.left, e.bottom - e.top};
}

// Adds the width to the left edge because QRect::right() is one less: left 10 and width 20 give 30
// here, where right() gives 29. toRect turns the result back into the same rectangle.
Edges toEdges(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void showFrameworkMessage(std::uint32_t id) {
    (void)platqt::frameworkMessageBox(platqt::loadString(id), platqt::MB_OK);
}

// Gives null for a null page as well as for a page of another kind, so one test covers both.
SheetTuningPage* tuningPage(platqt::PropertyPage* page) {
    return dynamic_cast<SheetTuningPage*>(page);
}

// kKindUnknown passes this test, being neither of the two kinds, so OnNotify checks for it
// separately.
bool canTune(int modelKind) {
    return modelKind != kKindWithoutTuning1 && modelKind != kKindWithoutTuning2;
}

} // namespace

// Clamped because AddButton and ArrangeControls use the count to bound their index into
// m_pButtons.
CUieSheet::CUieSheet(int buttonSlots) : m_nButtonSlots(std::clamp(buttonSlots, 0, kMaxButtons)) {}

CUieSheet::~CUieSheet() = default;

bool CUieSheet::OnCreate() {
    m_pFont = std::make_unique<QFont>(platqt::stringText(kIdsSheetFontFace));
    m_pFont->setPointSize(kSheetFontPoints);
    setFont(*m_pFont);
    m_nComboSel = 0;
    m_nConnectionNo = 0;
    return true;
}

void CUieSheet::MakeRoom() {
    // Each call grows the sheet again by kCommandRowRoom, so a second one would leave twice the
    // room.
    if (GetTabControl() != nullptr) {
        resize(width(), height() + kCommandRowRoom);
    }
}

void CUieSheet::fixCommandRow() {
    // Both at 0 means the row has no position yet. Once it has one, later calls must leave
    // m_nRowRight alone, since the controls added so far have moved it on.
    if (m_nRowTop == 0 && m_nRowRight == 0) {
        const CommandRow row = commandRowBelow(toEdges(GetTabControl()->geometry()));
        m_nRowRight = row.right;
        m_nRowTop = row.top;
    }
}

void CUieSheet::AddButton(stSheetCtrl& record, int slot) {
    // A slot that is already taken is left alone: neither its button nor the record changes.
    if (GetTabControl() == nullptr || slot < 0 || slot >= m_nButtonSlots ||
        m_pButtons[static_cast<std::size_t>(slot)] != nullptr) {
        return;
    }
    fixCommandRow();
    const QString text = QString::fromStdString(record.text);
    const RowPlacement placed =
        placeRowButton({m_nRowRight, m_nRowTop}, QFontMetrics(font()).horizontalAdvance(text));
    auto* button = new QPushButton(text, this);
    platqt::setControlId(button, record.id);
    button->setGeometry(toRect(placed.rect));
    // Inside a dialog an auto-default button can be pressed by Enter.
    button->setAutoDefault(false);
    // Copied so that the click handler does not refer to the caller's record, which may be gone by
    // then.
    const int id = record.id;
    connect(button, &QPushButton::clicked, this, [this, id] { routeCommand(id); });
    button->show();
    m_pButtons[static_cast<std::size_t>(slot)] = button;
    record.window = button;
    m_nRowRight = placed.nextRight;
}

void CUieSheet::AddConnectionCombo(stSheetCtrl& record) {
    if (GetTabControl() == nullptr || m_pConnCombo != nullptr) {
        return;
    }
    fixCommandRow();
    const RowPlacement placed = placeConnectionCombo({m_nRowRight, m_nRowTop});
    m_pConnCombo = new QComboBox(this);
    platqt::setControlId(m_pConnCombo, record.id);
    // The rectangle holds the dropped-down list; the box itself is one row high.
    QRect box = toRect(placed.rect);
    box.setHeight(kRowControlHeight);
    m_pConnCombo->setGeometry(box);
    // The number of whole rows that fit into the drop height once the box's own row is taken off.
    m_pConnCombo->setMaxVisibleItems((kConnectionComboDropHeight - kRowControlHeight) / kRowControlHeight);
    m_pConnCombo->installEventFilter(this);
    // activated is sent only for the user's own choice, but also when the same item is picked
    // again, which OnConnectionSelChange sorts out first.
    connect(m_pConnCombo, &QComboBox::activated, this, &CUieSheet::OnConnectionSelChange);
    m_pConnCombo->show();
    record.window = m_pConnCombo;
    m_nRowRight = placed.nextRight;

    const std::uint32_t labelId =
        sheetConnectTarget() == kSingleRowTarget ? kIdsSingleConnectionLabel : kIdsConnectionLabel;
    m_pConnLabel = new QLabel(platqt::stringText(labelId), this);
    platqt::setControlId(m_pConnLabel, kConnectionLabelId);
    const QSize text = QFontMetrics(font()).size(Qt::TextSingleLine, m_pConnLabel->text());
    m_pConnLabel->setGeometry(
        toRect(placeConnectionLabel({m_nRowRight, m_nRowTop}, text.width(), text.height())));
    m_pConnLabel->show();
}

void CUieSheet::FillConnectionCombo() {
    if (m_pConnCombo == nullptr) {
        return;
    }
    const int target = sheetConnectTarget();
    (void)readConnectionFile(m_ConnSet, target); // a table that cannot be read lists nothing
    const ConnectionList list = listConnections(m_ConnSet, connectionFileFor(target).rows);
    {
        // clear and addItem move the current index; the blocker keeps these passing changes from
        // going out as signals.
        const QSignalBlocker quiet(m_pConnCombo);
        m_pConnCombo->clear();
        for (const ConnectionEntry& entry : list.entries) {
            m_pConnCombo->addItem(QString::fromStdString(entry.text));
        }
    }
    selectComboItem(list.selectedIndex);
    // The place in the list and the row in the table are separate numbers; changeConnection gets
    // the row back from the item's text.
    m_nComboSel = list.selectedIndex;
    m_nConnectionNo = list.selectedRow;
    (void)m_ConnSet.setConnectionNo(list.selectedRow);
}

void CUieSheet::selectComboItem(int index) {
    const QSignalBlocker quiet(m_pConnCombo);
    m_pConnCombo->setCurrentIndex(index);
}

void CUieSheet::OnConnectionSelChange(int index) {
    if (index == m_nComboSel) {
        return;
    }
    // Asked before the file is read. The list already shows the new item at this point, so a
    // refusal has to put the old one back.
    if (SheetTuningPage* tuning = tuningPage(GetActivePage());
        tuning != nullptr && tuning->GetTuningState() != SheetTuningPage::kIdle) {
        showFrameworkMessage(kIdsTuningRunning);
        selectComboItem(m_nComboSel);
        return;
    }
    switch (changeConnection(index)) {
    case ConnectionChange::Unreadable:
        selectComboItem(m_nComboSel);
        return;
    case ConnectionChange::Vanished:
        // changeConnection has refilled the list and set its selection, so m_nComboSel is already
        // up to date.
        return;
    case ConnectionChange::Busy:
        showFrameworkMessage(kIdsDriveBusy);
        selectComboItem(m_nComboSel);
        break;
    case ConnectionChange::Done:
        break;
    }
    if (SheetTuningPage* tuning = tuningPage(GetActivePage())) {
        tuning->OnConnectionChanged();
    }
}

// Works on a local table and copies it to m_ConnSet only at the end, so Unreadable and Busy leave
// the sheet's members as they were.
CUieSheet::ConnectionChange CUieSheet::changeConnection(int index) {
    const platqt::WaitCursor wait;
    const std::optional<int> row = rowOfEntry(m_pConnCombo->itemText(index).toStdString());
    // The file is read afresh, so that rows another window set meanwhile are written back as they are.
    const int target = sheetConnectTarget();
    CConnectedSetData table;
    stConnectedSet info{};
    // The order matters: row is dereferenced only once it is known to hold a value, and
    // getInformation needs the table that was just read.
    if (!row || readConnectionFile(table, target) != 0 || table.getInformation(*row, &info) != 0) {
        return ConnectionChange::Unreadable;
    }
    // The connection being left is the one that must not be processing, not the one chosen;
    // station 0 skips the test.
    const int previousStation = stationOfRow(table, m_nConnectionNo);
    if (previousStation != 0 && table.IsProcessing(previousStation) != 0) {
        return ConnectionChange::Busy;
    }
    // Compared before setConnectionNo is called, while the table still has the number from the
    // file. Choosing the row the file already names writes nothing.
    const bool changed = table.getConnectionNo() != *row;
    if (table.setConnectionNo(*row) != 0) {
        FillConnectionCombo(); // the row has lost its drive meanwhile: show the file as it is now
        return ConnectionChange::Vanished;
    }
    if (changed) {
        (void)writeConnectionFile(table, target);
    }
    m_ConnSet = table;
    m_nComboSel = index;
    m_nConnectionNo = *row;
    return ConnectionChange::Done;
}

void CUieSheet::OnConnectionSetFocus() {
    const platqt::WaitCursor wait;
    FillConnectionCombo();
}

bool CUieSheet::eventFilter(QObject* watched, QEvent* event) {
    // The list dropping down and closing again moves no focus of the user's.
    if (watched == m_pConnCombo && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        OnConnectionSetFocus();
    }
    return platqt::PropertySheet::eventFilter(watched, event);
}

void CUieSheet::routeCommand(int id) {
    // The sheet carries out no command of its own: its buttons are its view's.
    if (auto* view = qobject_cast<platqt::View*>(parentWidget())) {
        view->OnCommand(static_cast<unsigned>(id));
    }
}

bool CUieSheet::tuningRefusesTabChange() {
    SheetTuningPage* tuning = tuningPage(GetPage(kTuningPageIndex));
    // lastPage_ still names the page being left, because OnNotify updates it only after a refusal
    // has been ruled out.
    if (lastPage_ != kTuningPageIndex || tuning == nullptr) {
        return false;
    }
    if (!canTune(m_ConnSet.getInvInf(m_ConnSet.getConnectionKNo()))) {
        return false;
    }
    const int state = tuning->GetTuningState();
    // Idle and finished both allow the change, but polling refuses it even in those states.
    return (state != SheetTuningPage::kIdle && state != SheetTuningPage::kFinished) || tuning->IsPolling();
}

void CUieSheet::OnNotify(const TabNotify& notify) {
    if (notify.code == TabNotify::Code::SelChange) {
        bool guarded = false;
        bool refused = false;
        {
            // Lives only to the end of this block, so it is destroyed before the message box
            // opens.
            const platqt::WaitCursor wait;
            const int station = m_ConnSet.getConnectionKNo();
            // With station 0 the kind stays unknown and guarded false: the tab change is not
            // refused, and lastPage_ keeps its value.
            const int kind = station != 0 ? m_ConnSet.getInvInf(station) : kKindUnknown;
            guarded = kind != kKindUnknown && canTune(kind);
            refused = guarded && tuningRefusesTabChange();
        }
        if (refused) {
            showFrameworkMessage(kIdsTuningRunning);
            (void)SetActivePage(kTuningPageIndex);
            // Returns before the base class is told of the refused change.
            return;
        }
        if (guarded) {
            lastPage_ = notify.index;
        }
        if (notify.index == 0) {
            if (auto* chart = dynamic_cast<SheetChartPage*>(GetPage(0))) {
                chart->RefreshView();
            }
        }
    }
    platqt::PropertySheet::OnNotify(notify);
}

void CUieSheet::ArrangeControls(int cx, int cy) {
    // Only the button in the last slot is arranged: with three slots that is index 2. It may be
    // null when that slot was never filled.
    QPushButton* button =
        m_nButtonSlots > 0 ? m_pButtons[static_cast<std::size_t>(m_nButtonSlots - 1)] : nullptr;
    const auto widthOf = [](const QWidget* w) {
        return w != nullptr ? std::optional<int>(w->width()) : std::nullopt;
    };
    const SheetArrangement layout =
        arrangeSheet(cx, cy, widthOf(button), widthOf(m_pConnCombo), widthOf(m_pConnLabel));
    // The pointers are not tested again here, so arrangeSheet must give a rectangle only for a
    // control whose width it received.
    if (layout.button) {
        button->setGeometry(toRect(*layout.button));
    }
    if (layout.combo) {
        m_pConnCombo->setGeometry(toRect(*layout.combo));
    }
    if (layout.label) {
        m_pConnLabel->setGeometry(toRect(*layout.label));
    }
    if (QWidget* tabs = GetTabControl()) {
        tabs->setGeometry(toRect(layout.tabControl));
    }
    // Only the active page is sized here, and only once it has been created; the others keep their
    // geometry.
    if (platqt::PropertyPage* page = GetActivePage(); page != nullptr && page->isCreated()) {
        page->setGeometry(toRect(layout.page));
    }
}
