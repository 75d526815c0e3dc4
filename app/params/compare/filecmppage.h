// CUieFileCmpPage: the file tab of the tabbed compare page. The user names a parameter file, typed or
// browsed for, and compares the page's parameter set with it through the page, which takes the steps of
// the compare dialog. Enter does nothing; Escape hands the focus back to the parent. User-interface
// thread only.
#pragma once

#include "ui/sheets/dataexchange.h"
#include "ui/sheets/scalabledlg.h"

#include <string>

class CUieCmpPage;
class QLabel;
class QLineEdit;
class QPushButton;

class CUieFileCmpPage : public CUieScalableDlg, public drovane::DataExchangeWindow {
public:
    CUieFileCmpPage(CUieCmpPage& page, QWidget* parent = nullptr);
    CUieFileCmpPage(const CUieFileCmpPage&) = delete;
    CUieFileCmpPage& operator=(const CUieFileCmpPage&) = delete;
    ~CUieFileCmpPage() override;

    // Browse: a chosen .FPC file goes into the path box.
    void OnBrowse();
    // Compare: the set against the file of the path box; when nothing was compared (after its message)
    // the compare button takes the focus.
    void OnCompare();
    void reject() override;

    std::string m_strPath;

protected:
    void OnScale() override;
    void DoDataExchange(drovane::DataExchange& dx) override;

private:
    CUieCmpPage& page_;
    QLabel* text_;
    QLineEdit* path_;
    QPushButton* browse_;
    QPushButton* compare_;
};
