// A property sheet: pages shown one at a time under a row of tabs, either as a child window of another
// window (Create) or as a modal dialog with OK and Cancel (DoModal).
//
// The tab control is a widget of its own: the tabs along its top and a frame around the page area; the
// active page lies over that area. When the user picks another tab the active page is asked first
// (OnKillActive; false keeps it), the new page makes its widgets on its first showing (OnInitDialog) and
// is told it is active (OnSetActive); then the sheet hears of the change (OnNotify). Qt lets no one
// refuse a tab change before it happens, so an owner that refuses one sends the sheet back with
// SetActivePage, which tells the pages but notifies nobody.
//
// The sheet shows its pages but does not own them: they are its child widgets while they belong to it,
// and it lets them go when it is destroyed. User-interface thread only.
#pragma once

#include <cstdint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

class QPushButton;
class QTabBar;

namespace platqt {

class PropertyPage;

class PropertySheet : public QWidget {
    Q_OBJECT

public:
    // The height of the row of tabs, and how far the page area lies inside the tab control's frame.
    static constexpr int kTabStripHeight = 21;
    static constexpr int kPageInset = 4;
    // The space around the tab control when the sheet sizes itself.
    static constexpr int kSheetMargin = 7;

    // captionId: the string shown as the title of a modal sheet; 0 none.
    explicit PropertySheet(std::uint32_t captionId = 0);
    PropertySheet(const PropertySheet&) = delete;
    PropertySheet& operator=(const PropertySheet&) = delete;
    ~PropertySheet() override;

    // Appends page (a tab when the sheet exists). A page already in the sheet is not added again.
    void AddPage(PropertyPage* page);
    // Takes the page out of the sheet; when it was active, the first page left becomes active.
    void RemovePage(int index);
    void RemovePage(PropertyPage* page);

    [[nodiscard]] int GetPageCount() const noexcept { return static_cast<int>(pages_.size()); }
    // The page at index, or nullptr.
    [[nodiscard]] PropertyPage* GetPage(int index) const;
    // The index of page, or -1.
    [[nodiscard]] int GetPageIndex(const PropertyPage* page) const;
    [[nodiscard]] int GetActiveIndex() const noexcept { return active_; }
    [[nodiscard]] PropertyPage* GetActivePage() const { return GetPage(active_); }
    // Makes the page at index active, as a tab change does but without OnNotify. False when there is no
    // such page, the active page keeps itself (OnKillActive) or the new one refuses (OnSetActive).
    bool SetActivePage(int index);

    // The tab control, and its row of tabs; nullptr until the sheet is made.
    [[nodiscard]] QWidget* GetTabControl() const noexcept { return tabControl_; }
    [[nodiscard]] QTabBar* tabBar() const noexcept { return tabBar_; }
    // The area of the active page for the tab control where it stands now, in the sheet's coordinates.
    [[nodiscard]] QRect pageArea() const;

    // Makes the sheet a child window of parent with its first page active, sized to hold its largest
    // page. False, and the sheet not made, when it has no page or OnCreate refuses.
    bool Create(QWidget* parent);
    [[nodiscard]] bool isCreated() const noexcept { return tabControl_ != nullptr; }

    // Runs the sheet as a modal dialog over owner (nullptr: the program's main window) and returns IDOK
    // or IDCANCEL. OK asks the active page first (OnKillActive; false keeps the dialog open), then calls
    // OnOK of every page that was shown; Cancel, Escape and the close box call their OnCancel. IDCANCEL
    // at once when the sheet cannot be made.
    int DoModal(QWidget* owner = nullptr);
    // The OK button while the sheet runs modal (control id IDOK), else nullptr.
    [[nodiscard]] QPushButton* okButton() const noexcept { return okButton_; }

    // The caption (UTF-8); empty without a caption id.
    [[nodiscard]] std::string caption() const;

protected:
    struct TabNotify {
        enum class Code { SelChange, KeyDown };
        Code code = Code::SelChange;
        int index = -1; // the active tab: after a SelChange the new one
        int key = 0;    // Qt::Key of a KeyDown
    };

    // The sheet has been made a child of its parent; it has no tabs and no page shown yet. False fails
    // Create. The base does nothing.
    virtual bool OnCreate();
    // The user changed the tab (the change is done), or pressed a key on the tabs. The base gives the
    // active page the keyboard focus for Space.
    virtual void OnNotify(const TabNotify& notify);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ModalSheetDialog;

    void buildTabControl();
    void userChangedTab(int index);
    bool activate(int index);
    void selectTab(int index);
    [[nodiscard]] QSize sizeForPages() const;
    bool endWithOk();
    void endWithCancel();

    std::uint32_t captionId_;
    std::vector<QPointer<PropertyPage>> pages_;
    int active_ = -1;
    QWidget* tabControl_ = nullptr; // a child widget
    QTabBar* tabBar_ = nullptr;     // a child of the tab control
    QPushButton* okButton_ = nullptr;
};

} // namespace platqt
