// CComboBoxEn: a combo box whose items are drawn by its owner's rules: as text only, or as line samples
// (item i as a line of width i + 1 in the stored style, or of width 1 in style i; linesample.h). Samples
// are drawn in the line colour (default black), a selected item's in white on the highlight colour.
// SetCurSel remembers the index: set before the items are there, it selects the item once it is added.
#pragma once

#include "platform/qt/colorref.h"

#include <QComboBox>

class QPainter;

class CComboBoxEn : public QComboBox {
    Q_OBJECT

public:
    explicit CComboBoxEn(QWidget* parent = nullptr);

    // The height MeasureItem answers for every item (0: the style's own).
    void SetItemHeight(int height);
    void SetDrawMode(int mode);
    void SetLineStyle(int style); // for width samples
    void SetLineColor(platqt::ColorRef color);
    // Selects item index (-1 none) and remembers it; index, or -1 when it names no item yet.
    int SetCurSel(int index);
    [[nodiscard]] int GetCurSel() const;
    // True when item index exists and carries no data (or data 0).
    [[nodiscard]] bool itemDataIsZero(int index) const;

    // Draws item id into rect: its text on the window colour (highlight when selected), the sample line,
    // and the focus frame.
    void DrawItem(QPainter& painter, const QRect& rect, int id, bool selected, bool focus) const;
    [[nodiscard]] int MeasureItem() const noexcept { return itemHeight_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyRemembered();

    int itemHeight_ = 0;
    int lineStyle_ = 0;
    int drawMode_ = 0;
    platqt::ColorRef lineColor_ = 0;
    int curSel_ = -1;
};
