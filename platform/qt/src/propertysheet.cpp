/*
 * Shows a set of pages behind a row of tabs, either inside a parent widget through Create() or in
 * a modal dialog through DoModal(). A switch of pages ends in activate(), which asks the new page
 * before it hides the old one; SetActivePage() and userChangedTab() first ask the page being left.
 * The page list, the tabs and active_ share one numbering, so they have to change together. Tab
 * changes made by code block the bar's signals, which leaves userChangedTab() to the user's own
 * changes.
 */
#include "platform/qt/propertysheet.h"

#include "platform/qt/controlid.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mainwindow.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/propertypage.h"
#include "platform/qt/resources.h"

#include <algorithm>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QVBoxLayout>

namespace platqt {

namespace {

// Tabs of the height the sheet's layout assumes, whatever the style would make them.
class SheetTabBar : public QTabBar {
public:
    explicit SheetTabBar(QWidget* parent) : QTabBar(parent) {
        setDrawBase(false);
        setExpanding(false);
    }

protected:
    // The width stays the style's choice. The height must equal the constant that pageArea() and
    // the frame also use, or pages would overlap the tabs.
    [[nodiscard]] QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        size.setHeight(PropertySheet::kTabStripHeight);
        return size;
    }
};

// The tabs along the top and the frame of the page area below them.
class SheetTabControl : public QWidget {
public:
    explicit SheetTabControl(QWidget* parent) : QWidget(parent), tabs_(new SheetTabBar(this)) {}

    [[nodiscard]] QTabBar* tabs() const noexcept { return tabs_; }

protected:
    void resizeEvent(QResizeEvent* /*event*/) override {
        tabs_->setGeometry(0, 0, width(), PropertySheet::kTabStripHeight);
    }
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        // The frame begins one pixel above the bottom of the strip, so the tabs sit on its top
        // line.
        frame.rect = rect().adjusted(0, PropertySheet::kTabStripHeight - 1, 0, 0);
        frame.shape = QTabBar::RoundedNorth;
        frame.tabBarSize = tabs_->sizeHint();
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    }

private:
    QTabBar* tabs_;
};

} // namespace

// The dialog around a modal sheet: its OK and Cancel reach the sheet's pages before it closes.
class ModalSheetDialog : public QDialog {
public:
    ModalSheetDialog(PropertySheet& sheet, QWidget* owner) : QDialog(owner), sheet_(sheet) {}

    // A page that refuses to be left keeps the dialog open.
    void accept() override {
        if (sheet_.endWithOk()) {
            QDialog::accept();
        }
    }
    // Escape and the window's close button also end here in a QDialog, so the pages hear of those
    // as a cancel too.
    void reject() override {
        sheet_.endWithCancel();
        QDialog::reject();
    }

private:
    PropertySheet& sheet_;
};

PropertySheet::PropertySheet(std::uint32_t captionId) : captionId_(captionId) {}

PropertySheet::~PropertySheet() {
    // The pages belong to whoever made them: they must not go down with the sheet's children.
    for (const QPointer<PropertyPage>& page : pages_) {
        // A page deleted before the sheet has left a null pointer in the list.
        if (page) {
            page->hide();
            page->setParent(nullptr);
            page->setSheet(nullptr);
        }
    }
}

std::string PropertySheet::caption() const {
    return captionId_ != 0 ? loadString(captionId_) : std::string();
}

void PropertySheet::AddPage(PropertyPage* page) {
    // A page already in the sheet is ignored, so no page gets two tabs.
    if (page == nullptr || GetPageIndex(page) >= 0) {
        return;
    }
    page->hide();
    page->setParent(this);
    page->setSheet(this);
    pages_.emplace_back(page);
    if (tabBar_ != nullptr) {
        // A bar makes its first tab current by itself and would signal that as if the user had
        // clicked.
        const QSignalBlocker quiet(tabBar_);
        tabBar_->addTab(QString::fromStdString(page->GetCaption()));
        // No page is active when the sheet was emptied or its pages refused; the new page then
        // gets its chance.
        if (active_ < 0) {
            (void)activate(GetPageCount() - 1);
        }
    }
}

// A page that is not in the sheet gives -1, which the overload below ignores.
void PropertySheet::RemovePage(PropertyPage* page) {
    RemovePage(GetPageIndex(page));
}

void PropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount()) {
        return;
    }
    // Copied, because erase() moves the later entries down over this one.
    const QPointer<PropertyPage> page = pages_[static_cast<std::size_t>(index)];
    pages_.erase(pages_.begin() + index);
    if (tabBar_ != nullptr) {
        // Removing the current tab makes the bar choose another; the choice is made below instead.
        const QSignalBlocker quiet(tabBar_);
        tabBar_->removeTab(index);
    }
    if (page) {
        page->hide();
        page->setParent(nullptr);
        page->setSheet(nullptr);
    }
    // The removed page is not asked through OnKillActive(). Removing a page before the active one
    // only shifts the number: with page 3 active, removing page 1 leaves active_ at 2.
    if (index == active_) {
        active_ = -1;
        if (isCreated() && !pages_.empty()) {
            (void)activate(0);
        }
    } else if (index < active_) {
        --active_;
    }
}

// Null means either an index out of range or a page that was deleted while still listed.
PropertyPage* PropertySheet::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount()) {
        return nullptr;
    }
    return pages_[static_cast<std::size_t>(index)].data();
}

int PropertySheet::GetPageIndex(const PropertyPage* page) const {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    // The test for null is needed because the entry of a deleted page compares equal to a null
    // pointer.
    return page != nullptr && it != pages_.end() ? static_cast<int>(it - pages_.begin()) : -1;
}

// In the sheet's own coordinates, where the pages live as its children. Empty until the tabs
// exist.
QRect PropertySheet::pageArea() const {
    if (tabControl_ == nullptr) {
        return {};
    }
    return tabControl_->geometry().adjusted(kPageInset, kTabStripHeight, -kPageInset, -kPageInset);
}

bool PropertySheet::SetActivePage(int index) {
    if (GetPage(index) == nullptr || !isCreated()) {
        return false;
    }
    // The active page is not asked again when it is chosen once more.
    if (index == active_) {
        return true;
    }
    if (PropertyPage* current = GetActivePage(); current != nullptr && !current->OnKillActive()) {
        return false;
    }
    return activate(index);
}

bool PropertySheet::Create(QWidget* parent) {
    if (isCreated() || pages_.empty()) {
        return false;
    }
    // The parent is set before OnCreate() so that an override can already reach it; a refusal
    // undoes it.
    setParent(parent);
    if (!OnCreate()) {
        setParent(nullptr);
        return false;
    }
    buildTabControl();
    {
        const QSignalBlocker quiet(tabBar_);
        for (const QPointer<PropertyPage>& page : pages_) {
            // A deleted page still gets an empty tab, which keeps tab numbers equal to page
            // numbers.
            tabBar_->addTab(page ? QString::fromStdString(page->GetCaption()) : QString());
        }
    }
    // The first page that agrees becomes active. If all refuse, the sheet is still created, with
    // active_ at -1.
    for (int i = 0; i < GetPageCount() && active_ < 0; ++i) {
        (void)activate(i);
    }
    // Measured only now, since the tabs' width counts and a page adds its size hint only once it
    // is created.
    const QSize size = sizeForPages();
    resize(size);
    tabControl_->setGeometry(kSheetMargin, kSheetMargin, size.width() - 2 * kSheetMargin,
                             size.height() - 2 * kSheetMargin);
    // activate() placed the page before the tab control had its final size, so it is placed again.
    if (PropertyPage* page = GetActivePage()) {
        page->setGeometry(pageArea());
    }
    return true;
}

void PropertySheet::buildTabControl() {
    auto* control = new SheetTabControl(this);
    tabControl_ = control;
    tabBar_ = control->tabs();
    tabBar_->installEventFilter(this);
    setFocusProxy(tabBar_);
    // Connected before any tab is added, which is why Create() and AddPage() block the bar's
    // signals.
    connect(tabBar_, &QTabBar::currentChanged, this, &PropertySheet::userChangedTab);
    control->show();
}

// Takes the largest width and the largest height separately: pages of 200x100 and 150x180 need
// 200x180.
QSize PropertySheet::sizeForPages() const {
    QSize page;
    for (const QPointer<PropertyPage>& p : pages_) {
        if (p) {
            page = page.expandedTo(p->templateSize());
            if (p->isCreated()) {
                page = page.expandedTo(p->sizeHint());
            }
        }
    }
    const int tabsWidth = tabBar_ != nullptr ? tabBar_->sizeHint().width() : 0;
    const int width = std::max(page.width() + 2 * kPageInset, tabsWidth) + 2 * kSheetMargin;
    // Only one inset counts here because the page starts right below the tab strip, as in
    // pageArea().
    const int height = page.height() + kTabStripHeight + kPageInset + 2 * kSheetMargin;
    return {width, height};
}

// The bar has already moved to the new tab when this runs, while active_ still names the old page.
// A refusal by either page therefore has to move the tab back.
void PropertySheet::userChangedTab(int index) {
    const int previous = active_;
    PropertyPage* current = GetActivePage();
    if (current != nullptr && !current->OnKillActive()) {
        selectTab(previous);
        return;
    }
    if (!activate(index)) {
        // The old page had already agreed to be left, so it is told that it is active again.
        if (PropertyPage* back = GetPage(previous)) {
            (void)back->OnSetActive();
        }
        selectTab(previous);
        return;
    }
    OnNotify({TabNotify::Code::SelChange, index, 0});
}

// A refusal by the new page returns before active_ or the visible page changes, so the caller
// finds the old state intact.
bool PropertySheet::activate(int index) {
    PropertyPage* page = GetPage(index);
    if (page == nullptr) {
        return false;
    }
    page->ensureCreated();
    if (!page->OnSetActive()) {
        return false;
    }
    PropertyPage* old = GetActivePage();
    active_ = index;
    if (old != nullptr && old != page) {
        old->hide();
    }
    page->setGeometry(pageArea());
    page->show();
    page->raise();
    selectTab(index);
    return true;
}

void PropertySheet::selectTab(int index) {
    // An index of -1, when no page was active, leaves the bar alone.
    if (tabBar_ != nullptr && index >= 0 && tabBar_->currentIndex() != index) {
        const QSignalBlocker quiet(tabBar_);
        tabBar_->setCurrentIndex(index);
    }
}

bool PropertySheet::OnCreate() {
    return true;
}

void PropertySheet::OnNotify(const TabNotify& notify) {
    // Space on the tabs moves the keyboard focus into the active page.
    if (notify.code == TabNotify::Code::KeyDown && notify.key == Qt::Key_Space) {
        if (PropertyPage* page = GetActivePage(); page != nullptr && page->isCreated()) {
            page->setFocus(Qt::TabFocusReason);
        }
    }
}

bool PropertySheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabBar_ && event->type() == QEvent::KeyPress) {
        // The key is only reported, not consumed, so the bar still handles its arrow keys.
        OnNotify({TabNotify::Code::KeyDown, active_, static_cast<QKeyEvent*>(event)->key()});
    }
    return QWidget::eventFilter(watched, event);
}

int PropertySheet::DoModal(QWidget* owner) {
    ModalSheetDialog dialog(*this, owner != nullptr ? owner : mainWindow());
    dialog.setWindowTitle(QString::fromStdString(caption()));
    // A sheet that ran before is already created and just moves into the new dialog. One that
    // cannot be created counts as cancelled.
    if (!isCreated() && !Create(&dialog)) {
        return IDCANCEL;
    }
    setParent(&dialog);
    // Keeps the dialog's layout from making the sheet smaller than the size computed for its
    // pages.
    setMinimumSize(size());

    auto* ok = new QPushButton(QString::fromStdString(loadString(kIdsSheetOk)), &dialog);
    auto* cancel = new QPushButton(QString::fromStdString(loadString(kIdsSheetCancel)), &dialog);
    setControlId(ok, IDOK);
    setControlId(cancel, IDCANCEL);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    // The dialog takes exactly the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(0, 0, 0, kSheetMargin);
    buttons->setContentsMargins(0, 0, kSheetMargin, 0);
    layout->addWidget(this);
    layout->addLayout(buttons);

    okButton_ = ok;
    // Changing the parent hides a widget, so the sheet has to be shown explicitly.
    show();
    const int result = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    // The button dies with the dialog at the end of this method.
    okButton_ = nullptr;
    // The sheet outlives its dialog: its owner reads the pages afterwards and may run it again.
    layout->removeWidget(this);
    hide();
    // Without this the dialog, a local variable, would delete the sheet as its child.
    setParent(nullptr);
    return result;
}

// Only the active page can refuse. After that each created page gets OnOK(), while pages that were
// never created are passed over.
bool PropertySheet::endWithOk() {
    if (PropertyPage* page = GetActivePage(); page != nullptr && !page->OnKillActive()) {
        return false;
    }
    for (const QPointer<PropertyPage>& page : pages_) {
        if (page && page->isCreated()) {
            page->OnOK();
        }
    }
    return true;
}

void PropertySheet::endWithCancel() {
    for (const QPointer<PropertyPage>& page : pages_) {
        if (page && page->isCreated()) {
            page->OnCancel();
        }
    }
}

} // namespace platqt
