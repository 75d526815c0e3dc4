// CColorStatic: a static text in colours of its own (background default the 3-D face colour, text black),
// or, in line mode, a line sample: the menu colour behind one horizontal line across the middle, 4 pixels
// in from either side, drawn with the line's colour, style (platqt::gdiPen) and width. Each setter
// redraws at once.
#pragma once

#include "platform/qt/colorref.h"

#include <QLabel>

class CColorStatic : public QLabel {
    Q_OBJECT

public:
    explicit CColorStatic(QWidget* parent = nullptr);

    void SetBkColor(platqt::ColorRef color);
    void SetTextColor(platqt::ColorRef color);
    void SetLineMode(int mode); // 0 text
    void SetLineColor(platqt::ColorRef color);
    void SetLineStyle(int style);
    void SetLineWidth(int width);

    [[nodiscard]] int lineMode() const noexcept { return lineMode_; }
    [[nodiscard]] platqt::ColorRef bkColor() const noexcept { return bkColor_; }
    [[nodiscard]] platqt::ColorRef textColor() const noexcept { return textColor_; }
    [[nodiscard]] platqt::ColorRef lineColor() const noexcept { return lineColor_; }
    [[nodiscard]] int lineStyle() const noexcept { return lineStyle_; }
    [[nodiscard]] int lineWidth() const noexcept { return lineWidth_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColors();

    int lineMode_ = 0;
    platqt::ColorRef bkColor_;
    platqt::ColorRef textColor_ = 0;
    platqt::ColorRef lineColor_ = 0;
    int lineStyle_ = 0;
    int lineWidth_ = 1;
};
