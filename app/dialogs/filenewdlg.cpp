#include "dialogs/filenewdlg.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resources.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <utility>

namespace {

using namespace drovane;

constexpr int kIconSize = 32;
constexpr int kGridWidth = 120;
constexpr int kGridHeight = 72;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

CUieFileNewDlg::CUieFileNewDlg(FileNewOffer offer, QWidget* parent)
    : QDialog(parent), m_listView(new QListWidget(this)), m_tab(new QTabBar(this)),
      m_description(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      m_offer(std::move(offer)) {
    setWindowTitle(text(platqt::loadDialogText(kIddFileNew, 0)));
    platqt::setControlId(m_listView, kIdcFileNewList);
    platqt::setControlId(m_tab, kIdcFileNewTypes);
    platqt::setControlId(m_description, kIdcFileNewDescription);
    QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = m_buttons->button(QDialogButtonBox::Cancel);
    platqt::setControlId(ok, kIdcOk);
    platqt::setControlId(cancel, kIdcCancel);
    ok->setText(text(platqt::loadDialogText(kIddFileNew, kIdcOk)));
    cancel->setText(text(platqt::loadDialogText(kIddFileNew, kIdcCancel)));

    m_listView->setViewMode(QListView::IconMode);
    m_listView->setIconSize(QSize(kIconSize, kIconSize));
    m_listView->setGridSize(QSize(kGridWidth, kGridHeight));
    m_listView->setMovement(QListView::Static);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setWordWrap(true);
    m_description->setWordWrap(true);
    m_tab->setExpanding(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tab);
    layout->addWidget(m_listView, 1);
    layout->addWidget(m_description);
    layout->addWidget(m_buttons);

    connect(m_listView, &QListWidget::currentItemChanged, this, &CUieFileNewDlg::onCurrentItemChanged);
    connect(m_listView, &QListWidget::itemDoubleClicked, this, &CUieFileNewDlg::onItemDoubleClicked);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CUieFileNewDlg::~CUieFileNewDlg() = default;

bool CUieFileNewDlg::OnInitDialog() {
    m_table = FileNewTable::read();
    m_nTabs = static_cast<int>(m_offer.types.size());
    const QSignalBlocker block(m_tab);
    for (const FileNewType& type : m_offer.types) {
        m_tab->addTab(text(type.name));
    }
    if (m_offer.types.empty()) {
        platqt::frameworkMessageBox(platqt::loadString(kIdsNoInverterType),
                                    platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
        return false;
    }
    m_nType = m_offer.types.front().index;
    connect(m_tab, &QTabBar::currentChanged, this, &CUieFileNewDlg::onTabChanged, Qt::UniqueConnection);
    fillList();
    return true;
}

int CUieFileNewDlg::exec() {
    return OnInitDialog() ? QDialog::exec() : QDialog::Rejected;
}

void CUieFileNewDlg::fillList() {
    m_nFunction = -1;
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    const QSignalBlocker block(m_listView);
    m_listView->clear();
    if (m_nType < 0) {
        return;
    }
    m_nModelKind = ModelKindOfInverterType(m_nType);
    for (const FileNewItem& entry : FileNewItems(m_table, m_nType, m_offer.templates)) {
        auto* item = new QListWidgetItem(platqt::loadIcon(FileNewIcon(entry.function)), text(entry.name));
        item->setData(Qt::UserRole, entry.function);
        m_listView->addItem(item);
    }
    m_listView->setCurrentItem(nullptr);
}

void CUieFileNewDlg::onCurrentItemChanged(QListWidgetItem* item) {
    if (item == nullptr) {
        return;
    }
    m_nFunction = item->data(Qt::UserRole).toInt();
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(true);
    m_description->setText(text(platqt::loadString(kIdsFileNewBefore)) + item->text() +
                           text(platqt::loadString(kIdsFileNewAfter)));
}

void CUieFileNewDlg::onItemDoubleClicked() {
    if (m_buttons->button(QDialogButtonBox::Ok)->isEnabled()) {
        accept();
    }
}

void CUieFileNewDlg::onTabChanged(int tab) {
    m_nType = tab >= 0 && tab < m_nTabs ? m_offer.types[static_cast<std::size_t>(tab)].index : -1;
    m_description->clear();
    fillList();
}
