// CPrmItemList: the check list of the function-code page's optional columns (prmcolumnmask.h). It opens
// with the stored choice and stores the new one on OK; the page then asks IsColumnShown for each column.
// User-interface thread only.
#pragma once

#include "params/chart/prmcolumnmask.h"

#include <QDialog>
#include <string>
#include <vector>

class CPrmDataSet;
class QListWidget;

class CPrmItemList : public QDialog {
    Q_OBJECT

public:
    CPrmItemList(QWidget* parent, CPrmDataSet* dataSet);
    CPrmItemList(const CPrmItemList&) = delete;
    CPrmItemList& operator=(const CPrmItemList&) = delete;
    ~CPrmItemList() override;

    // The items, checked by the stored mask. Returns true.
    bool OnInitDialog();
    // OnInitDialog, then the dialog modally: IDOK with the mask stored, or IDCANCEL.
    int exec() override;
    // The mask of the checked items into [FuncList] ItemList; when the file refuses it, a message and
    // IDCANCEL, as nothing changed.
    void accept() override;
    void OnOK() { accept(); }

    // Whether grid column is shown when the items start at column first (the stored mask).
    [[nodiscard]] bool IsColumnShown(int first, int column) const;

    CPrmDataSet* m_pDataSet;
    std::vector<std::string> m_strItems;
    unsigned long m_nCheckMask = drovane::kEveryColumn;
    int m_nItemCount = 0;

private:
    QListWidget* list_;
};
