// The control's About box.
#pragma once

#include <QDialog>

namespace wavomat {

class WavomatAboutBox final : public QDialog {
public:
    explicit WavomatAboutBox(QWidget* parent);
};

// The control's icon: a trace on a grid.
[[nodiscard]] QPixmap wavomatIcon(int size);

} // namespace wavomat
