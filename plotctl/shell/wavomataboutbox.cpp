/*
 * Draws the control's icon and builds the About box around it, with the icon, two lines of text
 * and the button in three grid columns. The font is set first because the minimum size at the end
 * is converted from dialog units with it.
 */
#include "wavomataboutbox.h"

#include "dialogunits.h"
#include "plotfont.h"

#include <cmath>
#include <numbers>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace wavomat {

namespace {
constexpr int kAboutWidthUnits = 260;
constexpr int kAboutHeightUnits = 52;
} // namespace

QPixmap wavomatIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
    // Three lines each way cut the square into quarters: at size 32 they lie at 8, 16 and 24.
    for (int i = 1; i < 4; ++i) {
        p.drawLine(i * size / 4, 0, i * size / 4, size);
        p.drawLine(0, i * size / 4, size, i * size / 4);
    }
    QPainterPath trace;
    for (int x = 0; x <= size; ++x) {
        // One sine period over the width. The minus makes it rise first, as y grows downwards: at
        // size 32, x = 8 gives 16 - 10.67 = 5.33.
        const double y = size / 2.0 - size / 3.0 * std::sin(2 * std::numbers::pi * x / size);
        x == 0 ? trace.moveTo(x, y) : trace.lineTo(x, y);
    }
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2));
    p.drawPath(trace);
    p.setPen(Qt::black);
    // A rectangle's outline runs along x + width and y + height, so size - 1 keeps the right and
    // bottom edges inside the pixmap.
    p.drawRect(0, 0, size - 1, size - 1);
    return pixmap;
}

WavomatAboutBox::WavomatAboutBox(QWidget* parent) : QDialog(parent) {
    setFont(plotFont("宋体", kDialogFontTenths));
    setWindowTitle(QStringLiteral("关于Wavomat控件"));

    auto* icon = new QLabel(this);
    icon->setPixmap(wavomatIcon(32));
    auto* name = new QLabel(QStringLiteral("Wavomat控件, 版本 1.0"), this);
    auto* line = new QLabel(QStringLiteral("显示、测量变频器的跟踪波形"), this);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(line, 1, 1);
    layout->addWidget(buttons, 0, 2, 2, 1, Qt::AlignTop);
    layout->setColumnStretch(1, 1);

    setMinimumSize(dialogUnitsToPixels({kAboutWidthUnits, kAboutHeightUnits}, font()));
}

} // namespace wavomat
