/*
 * Lets the user pick an inverter type on a tab and a document type in a list, and keeps the choice
 * for the caller to read after exec. exec runs OnInitDialog first, which reads the table, makes
 * the tabs and fills the list; a change of tab fills the list again. Each filling drops the chosen
 * function and disables OK, and selecting an item sets both again, so an accepted dialog has a
 * function.
 */
#include "dialogs/filenewdlg.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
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

} // namespace

// The offer's templates function is called at each filling of the list, so whatever it refers to
// must live as long as the dialog is in use.
CUieFileNewDlg::CUieFileNewDlg(FileNewOffer offer, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)), tabBar_(new QTabBar(this)),
      description_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      offer_(std::move(offer)) {
    setWindowTitle(platqt::dialogText(kIddFileNew, 0));
    platqt::setControlId(list_, kIdcFileNewList);
    platqt::setControlId(tabBar_, kIdcFileNewTypes);
    platqt::setControlId(description_, kIdcFileNewDescription);
    QPushButton* ok = buttons_->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons_->button(QDialogButtonBox::Cancel);
    platqt::setControlId(ok, kIdcOk);
    platqt::setControlId(cancel, kIdcCancel);
    ok->setText(platqt::dialogText(kIddFileNew, kIdcOk));
    cancel->setText(platqt::dialogText(kIddFileNew, kIdcCancel));

    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(kIconSize, kIconSize));
    list_->setGridSize(QSize(kGridWidth, kGridHeight));
    // Items cannot be dragged about, and Adjust lays them out anew when the dialog is resized.
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setWordWrap(true);
    description_->setWordWrap(true);
    tabBar_->setExpanding(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabBar_);
    layout->addWidget(list_, 1);
    layout->addWidget(description_);
    layout->addWidget(buttons_);

    connect(list_, &QListWidget::currentItemChanged, this, &CUieFileNewDlg::onCurrentItemChanged);
    connect(list_, &QListWidget::itemDoubleClicked, this, &CUieFileNewDlg::onItemDoubleClicked);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CUieFileNewDlg::~CUieFileNewDlg() = default;

bool CUieFileNewDlg::OnInitDialog() {
    table_ = FileNewTable::read();
    tabCount_ = static_cast<int>(offer_.types.size());
    // The first tab added becomes current by itself. Signals stay blocked until the method
    // returns, so the list is filled by the direct call below.
    const QSignalBlocker block(tabBar_);
    for (const FileNewType& type : offer_.types) {
        tabBar_->addTab(platqt::toQString(type.name));
    }
    if (offer_.types.empty()) {
        platqt::frameworkMessageBox(platqt::loadString(kIdsNoInverterType),
                                    platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
        return false;
    }
    // The empty case has returned above, so front() is valid; it matches the tab that is current.
    type_ = offer_.types.front().index;
    // UniqueConnection keeps a repeated call from connecting the slot twice.
    connect(tabBar_, &QTabBar::currentChanged, this, &CUieFileNewDlg::onTabChanged, Qt::UniqueConnection);
    fillList();
    return true;
}

int CUieFileNewDlg::exec() {
    return OnInitDialog() ? QDialog::exec() : QDialog::Rejected;
}

void CUieFileNewDlg::fillList() {
    function_ = -1;
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    // Clearing the list can change its current item; unblocked, that could reach
    // onCurrentItemChanged in the middle of the refill.
    const QSignalBlocker block(list_);
    list_->clear();
    // Without a type the list stays empty, and modelKind_ keeps its former value.
    if (type_ < 0) {
        return;
    }
    modelKind_ = modelKindOfInverterType(type_);
    for (const FileNewItem& entry : fileNewItems(table_, type_, offer_.templates)) {
        auto* item =
            new QListWidgetItem(platqt::loadIcon(fileNewIcon(entry.function)), platqt::toQString(entry.name));
        // The function number is stored because list positions differ from it: with functions 0
        // and 2 offered, function 2 stands at position 1.
        item->setData(Qt::UserRole, entry.function);
        list_->addItem(item);
    }
    // Nothing is preselected, so OK waits for a choice by the user.
    list_->setCurrentItem(nullptr);
}

void CUieFileNewDlg::onCurrentItemChanged(QListWidgetItem* item) {
    // A cleared selection changes nothing here; fillList is what resets the choice.
    if (item == nullptr) {
        return;
    }
    function_ = item->data(Qt::UserRole).toInt();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(true);
    description_->setText(platqt::stringText(kIdsFileNewBefore) + item->text() +
                          platqt::stringText(kIdsFileNewAfter));
}

void CUieFileNewDlg::onItemDoubleClicked() {
    // A double click does not pass through the OK button, so its state is checked here.
    if (buttons_->button(QDialogButtonBox::Ok)->isEnabled()) {
        accept();
    }
}

void CUieFileNewDlg::onTabChanged(int tab) {
    // A tab's position is not the type's index: with types 0 and 3 enabled, tab 1 gives type 3.
    type_ = tab >= 0 && tab < tabCount_ ? offer_.types[static_cast<std::size_t>(tab)].index : -1;
    // The old description names an item of the list about to be replaced.
    description_->clear();
    fillList();
}
