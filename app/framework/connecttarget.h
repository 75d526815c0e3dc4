// CConnectTarget: picks the connection target, the drives of the connection list (radio 2631) or the one
// drive of the single-row connection file (radio 2632). While a document that uses a drive is open the
// target cannot change: the dialog says so and OK stays disabled. A changed target is committed as the
// communication settings commit it; OK without a change keeps the target as it was.
#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

class CConnectTarget : public QDialog {
    Q_OBJECT

public:
    explicit CConnectTarget(QWidget* parent = nullptr);

    bool OnInitDialog();
    int exec() override;
    void accept() override;

private:
    QRadioButton* line_;
    QRadioButton* single_;
    QPushButton* ok_;
    bool shownSingle_ = false;
    bool initialised_ = false;
};
