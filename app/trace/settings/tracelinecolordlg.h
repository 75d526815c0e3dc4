// CTraceLineColorDlg: edits one line style (colour, pen style, width) of the caller's record, a trace
// line or a grid line. Only a solid line has a width of its own: for the other pen styles the width list
// stays at 1 and is disabled. OK writes the record; Cancel, or a dialog without a record, writes nothing.
// User-interface thread only.
#pragma once

#include "platform/qt/colorref.h"
#include "trace/scope/scopetypes.h"

#include <cstdint>
#include <QDialog>

class CColorButton;
class CComboBoxEn;
class QLabel;

class CTraceLineColorDlg : public QDialog {
public:
    CTraceLineColorDlg(QWidget* parent, drovane::TraceLineStyle* record);

    bool OnInitDialog();
    int exec() override;
    void accept() override { OnOK(); }
    void OnOK();

    // The colour button: a colour dialog from the colour shown.
    void OnColor();
    void OnStyleChange();
    void OnWidthChange();

    CColorButton* colorButton;
    CComboBoxEn* styleList;
    CComboBoxEn* widthList;
    std::int32_t style = 0;
    platqt::ColorRef color = 0;
    std::int32_t width = 1;
    drovane::TraceLineStyle* record;

private:
    void enableWidths(bool enable);

    QLabel* widthLabel_;
    bool initialised_ = false;
};
