// CPrmInfoDlg: the program's one function-code information window, a tool window of the main frame. It
// shows the display number and title of one code of a parameter set and below it the code's setting
// range or help text, word-wrapped, scrolled a 12-pixel line at a time by its bar, the keys and the
// wheel. The chart page and the compare window tell it what to show through the program-wide instance;
// a set that goes away is forgotten. Its placement is kept in [ParaInfoWnd] of TevraINV.ini.
// User-interface thread only.
#pragma once

#include "framework/framewindows.h"
#include "params/info/prminfowindow.h"

#include <cstdint>
#include <optional>
#include <QDialog>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

class CPrmDataSet;
struct SPrdFnc_Data;
class QScrollBar;

class CPrmInfoDlg : public QDialog, public drovane::ParaInfoWindow, public drovane::PrmInfoWindow {
    Q_OBJECT

public:
    explicit CPrmInfoDlg(QWidget* parent);
    CPrmInfoDlg(const CPrmInfoDlg&) = delete;
    CPrmInfoDlg& operator=(const CPrmInfoDlg&) = delete;
    ~CPrmInfoDlg() override;

    // The window while it exists, else nullptr.
    [[nodiscard]] static CPrmInfoDlg* GetInstance() noexcept;
    // Forgets set when it is the one shown (its document is going away).
    static void ForgetSet(const CPrmDataSet* set) noexcept;

    // Shows code index (1-based) of set; a null set keeps the shown one, a negative index the shown
    // code. An index outside the set is kept but paints nothing.
    void ShowCode(int index, CPrmDataSet* set) override;
    void showWindow() override { show(); }
    void hideWindow() override { hide(); }
    [[nodiscard]] bool isWindowVisible() const override { return isVisible(); }
    void StorePlacement(bool save) override;
    // True when the shown set is the set of the main window's active parameter document.
    [[nodiscard]] bool MirrorActiveDocument() const;
    [[nodiscard]] QWidget* widget() override { return this; }

    // The two texts painted for the shown code: number and title, and the range or help text; none
    // when nothing can be painted.
    [[nodiscard]] std::vector<std::string> shownLines() const;
    [[nodiscard]] int shownCode() const noexcept { return m_nShownCode; }
    [[nodiscard]] CPrmDataSet* shownSet() const noexcept { return m_pShownSet; }
    [[nodiscard]] int pageLines() const noexcept { return m_nPageLines; }
    [[nodiscard]] QScrollBar* scrollBar() const noexcept { return bar_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    // The record shown, or null when none can be painted.
    [[nodiscard]] const SPrdFnc_Data* shownRecord() const;
    [[nodiscard]] QRect textArea() const;
    // The keys the window scrolls by; false for any other key.
    bool scrollByKey(int key);
    void scrollTo(int pos);
    // Gives the window the frame size it was restored to, once the window manager has framed it.
    void fitPendingFrameSize();

    int m_nReserved = 0;
    CPrmDataSet* m_pShownSet = nullptr;
    int m_nShownCode = 0;
    int m_nPageLines = 0;
    QScrollBar* bar_;
    int lastPaintedCode_ = -1;
    QRect lastTextArea_;
    std::optional<QSize> pendingFrameSize_;
};
