// CConnChangeToolBar: a toolbar whose second item is a drop-down list of the connection file's rows with a
// station (disabled rows too), selecting the drive the program talks to. Choosing another row checks that
// no trace or alarm history holds the link and that the drive chosen so far is not busy, selects the row
// in the file and tells whoever listens by connectionChanged (old station, new station).
#pragma once

#include "kestrom/connectedset.h"

#include <QToolBar>

class QComboBox;

class CConnChangeToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit CConnChangeToolBar(QWidget* parent = nullptr);

    // Puts the list into the toolbar and fills it; false when it has one already.
    bool CreateCombo();
    // The length of the longest entry, -1 without entries.
    int FillList();
    // Fills the list again when the connection file changed since it was read.
    void Refresh();
    void OnSelEndOk();

    [[nodiscard]] QComboBox* list() const noexcept { return m_cbList; }
    [[nodiscard]] int listPosition() const noexcept { return m_nListPos; }

signals:
    void connectionChanged(int oldStation, int newStation);

private:
    void showListPosition();

    CConnectedSetData m_ConnSet;
    QComboBox* m_cbList = nullptr;
    int m_nListPos = -1;
};
