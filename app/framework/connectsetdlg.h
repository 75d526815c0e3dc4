// CConnectSetDlg: the connection list. A grid of the 32 rows of the connection file (row number, state,
// name, station) in which rows are edited, cleared and probed; OK saves the file. The drives are probed
// on a worker behind the progress dialog, on a copy of the table that the dialog takes over when the
// probe ends well.
#pragma once

#include "kestrom/connectedset.h"

#include <QDialog>

namespace platqt {
class Grid;
}

class CConnectSetDlg : public QDialog {
    Q_OBJECT

public:
    // RefreshGrid's flags.
    static constexpr int kFillAll = 1;
    static constexpr int kFillState = 2;
    // StoreGrid's results.
    static constexpr int kStoreRefused = 1;
    static constexpr int kStoreDuplicate = 4;

    explicit CConnectSetDlg(QWidget* parent = nullptr);
    CConnectSetDlg(const CConnectSetDlg&) = delete;
    CConnectSetDlg& operator=(const CConnectSetDlg&) = delete;
    ~CConnectSetDlg() override;

    // Reads the file and fills the grid; false when the user chose not to edit while a trace is open.
    bool OnInitDialog();
    // OnInitDialog, then the dialog modally.
    int exec() override;
    void accept() override;

    void RefreshGrid(int flags);
    // The grid's rows into the table: 0 when every row was taken.
    int StoreGrid(int mode);
    void EditRow();
    void OnDeleteRow();
    void OnReadState();

    [[nodiscard]] platqt::Grid& grid() const { return *m_Grid; }

private:
    enum class Probe { Ended, Failed, Cancelled };
    // readData's result for a connection file whose rows could be read only in part.
    static constexpr int kReadInPart = -3;

    // Probes the drives of the table on a worker behind the progress dialog.
    Probe probeDrives();
    // Writes the file; after a read that failed part-way asks whether to write the rows shown afresh.
    bool saveTable();

    platqt::Grid* m_Grid;
    CConnectedSetData m_ConnSet;
    int m_nOldStation = 0;
    int readResult_ = 0;
    bool initialised_ = false;
};
