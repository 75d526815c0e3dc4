// CStaticCounter: a seven-segment numeric display of eight positions (counterlayout.h says where each
// figure goes). Unlit segments are shown dimmed unless switched off. The metrics come from the height of
// the first paint and stay. It paints into any painter (a printer's too), without flicker on the screen.
#pragma once

#include "platform/qt/colorref.h"
#include "ui/controls/counterlayout.h"

#include <cstdint>
#include <QWidget>
#include <string>

class QPainter;

class CStaticCounter : public QWidget {
    Q_OBJECT

public:
    // The colour value of the setters that stands for the system's colour.
    static constexpr platqt::ColorRef kSystemDefault = 0xFFFFFFFFu;

    explicit CStaticCounter(QWidget* parent = nullptr);

    void SetValue(double value); // "%.2lf"
    void SetText(std::string text);
    void SetSegmentColor(platqt::ColorRef color); // kSystemDefault: the button text colour
    void SetBkColor(platqt::ColorRef color);      // kSystemDefault: the 3-D face colour
    void SetShowUnlit(std::uint8_t flag);         // no redraw

    [[nodiscard]] const std::string& text() const noexcept { return text_; }

    // Paints the display into client of painter.
    void paint(QPainter& painter, const QRect& client);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string text_ = "0";
    std::uint8_t showUnlit_ = 1;
    bool metricsComputed_ = false;
    drovane::CounterMetrics metrics_;
    platqt::ColorRef bkColor_ = 0;
    platqt::ColorRef segmentColor_ = platqt::makeColorRef(0, 255, 0);
};
