/*
 * Shows the connection table as a list and turns a pick into a change of the selected row.
 * CreateCombo must run first: until then the refresh and the fill do nothing useful. The table
 * member holds the state last shown and the list position its selected entry, and a pick is
 * accepted only by moving both together. A refused pick leaves them alone and the list is set back
 * to the old position. The row number travels inside the entry's text, from which it is read back.
 */
#include "framework/connchangetoolbar.h"

#include "framework/connectiondocs.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/waitcursor.h"
#include "platform/text.h"
#include "settings/filenames.h"
#include "ui/controls/connectionlist.h"

#include <QAbstractItemView>
#include <QComboBox>

using namespace drovane;

namespace {

constexpr int kListWidth = 300;
constexpr int kDropHeight = 500;
constexpr int kDropWidthWithoutEntries = 500;
constexpr int kListPlace = 1; // the toolbar's second item

void showMessage(std::uint32_t id) {
    (void)platqt::frameworkMessageBox(platqt::loadString(id), platqt::MB_OK);
}

} // namespace

CConnChangeToolBar::CConnChangeToolBar(QWidget* parent) : QToolBar(parent) {
    setWindowTitle(platqt::stringText(kIdsConnChangeTitle));
}

bool CConnChangeToolBar::CreateCombo() {
    if (m_cbList != nullptr) {
        return false;
    }
    (void)m_ConnSet.readData(nullptr); // a file that cannot be read lists nothing
    m_cbList = platqt::withControlId(new QComboBox(this), kIdcConnChangeList);
    m_cbList->setFixedWidth(kListWidth);
    const int itemHeight = m_cbList->fontMetrics().height();
    // Height in pixels turned into a count of entries: with a font height of 16, 500 / 16 - 1
    // gives 30. The inner max avoids a division by zero, the outer one keeps at least one entry
    // visible.
    m_cbList->setMaxVisibleItems(std::max(1, kDropHeight / std::max(itemHeight, 1) - 1));
    const QList<QAction*> items = actions();
    // With fewer than two items there is nothing to insert before, and a null action appends the
    // list at the end.
    insertWidget(items.size() > kListPlace ? items.at(kListPlace) : nullptr, m_cbList);
    // The activated signal comes only from the user's choice, so setting the index in code does
    // not start a change of drive.
    connect(m_cbList, &QComboBox::activated, this, [this] { OnSelEndOk(); });
    if (FillList() <= 0) {
        m_cbList->view()->setMinimumWidth(kDropWidthWithoutEntries);
    }
    return true;
}

int CConnChangeToolBar::FillList() {
    m_nListPos = -1;
    if (m_cbList == nullptr) {
        return -1; // the list is made by CreateCombo; a refresh may come before it
    }
    const QSignalBlocker quiet(m_cbList);
    m_cbList->clear();
    int longest = -1;
    int dropWidth = 0;
    const QFontMetrics metrics(m_cbList->view()->font());
    const int selected = m_ConnSet.getConnectionNo();
    for (int row = 1; row <= SRVPRD_CONNECTION_ROWS; ++row) {
        stConnectedSet info{};
        if (m_ConnSet.getInformation(row, &info) != 0 || info.nStation == 0) {
            // Skipped rows make list positions differ from row numbers: with stations in rows 1, 3
            // and 7, a selected row 3 sits at position 1.
            continue;
        }
        const QString entry =
            QString::fromStdString(connectionEntryText(row, info.nStation, plat::bufferText(info.szName)));
        if (entry.size() > longest) {
            longest = static_cast<int>(entry.size());
            dropWidth = metrics.horizontalAdvance(entry);
        }
        m_cbList->addItem(entry);
        if (row == selected) {
            m_nListPos = m_cbList->count() - 1;
        }
    }
    if (dropWidth > 0) {
        m_cbList->view()->setMinimumWidth(dropWidth + m_cbList->view()->frameWidth() * 2);
    }
    // Adding entries to an empty list makes the first one current, so the position is set
    // explicitly, to -1 when the selected row is not listed.
    showListPosition();
    return longest;
}

void CConnChangeToolBar::Refresh() {
    if (m_cbList == nullptr || m_ConnSet.IsChange() == 0) {
        return;
    }
    (void)m_ConnSet.readData(nullptr);
    FillList();
}

void CConnChangeToolBar::OnSelEndOk() {
    const platqt::WaitCursor wait;
    const int selection = m_cbList->currentIndex();
    const std::optional<int> row = rowOfEntry(m_cbList->itemText(selection).toStdString());
    // The file is read afresh, so that what another window set meanwhile is written back as it is.
    CConnectedSetData table;
    stConnectedSet info{};
    if (row && selection != m_nListPos && table.readData(nullptr) == 0 &&
        table.getInformation(*row, &info) == 0) {
        const std::optional<int> previousRow =
            m_nListPos >= 0 ? rowOfEntry(m_cbList->itemText(m_nListPos).toStdString()) : std::nullopt;
        // Station 0 stands for no previous drive, and the busy check below is then skipped.
        const int previousStation = previousRow ? stationOfRow(table, *previousRow) : 0;
        if (isDocumentOpen({docext::kTrace, docext::kHim})) {
            showMessage(kIdsConnectionChangeTrace);
        } else if (previousStation != 0 && table.IsProcessing(previousStation) != 0) {
            // The comparison is made before setConnectionNo alters the table; a row the file
            // already has selected needs no write.
            showMessage(kIdsDriveBusy);
        } else if (const bool changed = table.getConnectionNo() != *row; table.setConnectionNo(*row) == 0) {
            if (changed) {
                (void)table.writeData(nullptr);
            }
            m_ConnSet = table;
            m_nListPos = selection;
            // Sent last, so that a listener asking for the list position already gets the new one.
            emit connectionChanged(previousStation, info.nStation);
        } else {
            m_ConnSet = table; // the row lost its drive meanwhile: show the file as it is now
            FillList();
            return;
        }
    }
    // The list has already moved to the user's pick; after a refusal or a failed read this puts it
    // back.
    showListPosition();
}

void CConnChangeToolBar::showListPosition() {
    const QSignalBlocker quiet(m_cbList);
    m_cbList->setCurrentIndex(m_nListPos);
}
