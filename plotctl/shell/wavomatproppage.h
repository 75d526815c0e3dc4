// CWavomatPropPage: the control's property page. It has no controls: every setting is made by the host.
#pragma once

#include <QString>
#include <QWidget>

namespace wavomat {

class CWavomatPropPage final : public QWidget {
public:
    explicit CWavomatPropPage(QWidget* parent);

    [[nodiscard]] static QString caption();
};

} // namespace wavomat
