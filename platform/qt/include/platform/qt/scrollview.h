// A view whose content may be larger than its window. The view says how large its content is (the total
// size) and how far a click on a scroll bar's trough (page) or arrow (line) moves it; scroll bars appear
// where the window is too small, and scrolling moves the view's child widgets and its drawing alike.
// User-interface thread only.
#pragma once

#include "platform/qt/view.h"

#include <QPoint>
#include <QSize>

class QScrollBar;

namespace platqt {

// How a window was sized (OnSize).
inline constexpr unsigned SIZE_RESTORED = 0;
inline constexpr unsigned SIZE_MINIMIZED = 1;
inline constexpr unsigned SIZE_MAXIMIZED = 2;
inline constexpr unsigned SIZE_MAXSHOW = 3;
inline constexpr unsigned SIZE_MAXHIDE = 4;

class ScrollView : public View {
    Q_OBJECT

public:
    explicit ScrollView(QWidget* parent = nullptr);
    ScrollView(const ScrollView&) = delete;
    ScrollView& operator=(const ScrollView&) = delete;
    ~ScrollView() override;

    // The content's size, page and line in logical units of mapMode (mapping modes of devicecontext.h).
    // An empty page is a tenth of the total, an empty line a tenth of the page.
    void SetScrollSizes(int mapMode, QSize total, QSize page = {}, QSize line = {});
    [[nodiscard]] int scrollMapMode() const noexcept { return mapMode_; }
    // The sizes in pixels.
    [[nodiscard]] QSize GetTotalSize() const noexcept { return total_; }
    [[nodiscard]] QSize pageSize() const noexcept { return page_; }
    [[nodiscard]] QSize lineSize() const noexcept { return line_; }

    // The content's point shown at the window's top-left corner, in pixels.
    [[nodiscard]] QPoint GetScrollPosition() const noexcept { return position_; }
    void ScrollToPosition(QPoint position);

    // The window less the scroll bars it shows.
    [[nodiscard]] QSize clientSize() const;
    [[nodiscard]] bool hasHorizontalBar() const;
    [[nodiscard]] bool hasVerticalBar() const;

protected:
    // The client area is now cx by cy pixels; type is one of the SIZE_ values. The base does nothing.
    virtual void OnSize(unsigned type, int cx, int cy);

    // The screen: the view's drawing moved by the scroll position.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateBars();
    void moveContent(QPoint position);

    int mapMode_ = 1; // MM_TEXT
    QSize total_;
    QSize page_;
    QSize line_;
    QPoint position_;
    QScrollBar* horizontal_; // children
    QScrollBar* vertical_;
};

} // namespace platqt
