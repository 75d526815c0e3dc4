/*
 * Edits a working copy of one line style and writes it back on OK. The constructor copies the
 * record into color, style and width, and the first exec runs OnInitDialog, which fills the lists
 * and selects the entries. The change handlers keep the width list at 1 and disabled for styles
 * other than solid. OnOK reads the lists again and fills the record, which must therefore outlive
 * the dialog.
 */
#include "trace/settings/tracelinecolordlg.h"

#include "ids/resourceids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "ui/controls/colorbutton.h"
#include "ui/controls/comboboxen.h"
#include "ui/controls/linesample.h"

#include <algorithm>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

using namespace drovane;

namespace {

constexpr int kSolid = 0;
// Styles are 0 to 4 and equal the index in the style list.
constexpr int kLastStyle = 4;
// Widths 1 to 6 stand at indexes 0 to 5 of the width list.
constexpr int kMostWidth = 6;
constexpr int kColorButtonWidth = 48;

// Items are added in resource order, which must match the style codes and the widths, as later
// code works with the index alone.
void fillItems(CComboBoxEn& list, std::uint16_t control) {
    for (const std::string& item : platqt::loadDialogItems(kIddTraceLineStyle, control)) {
        list.addItem(QString::fromStdString(item));
    }
}

} // namespace

CTraceLineColorDlg::CTraceLineColorDlg(QWidget* parent, TraceLineStyle* lineStyle)
    : QDialog(parent), colorButton(platqt::withControlId(new CColorButton(this), kIdcLineColor)),
      styleList(platqt::withControlId(new CComboBoxEn(this), kIdcLineStyleList)),
      widthList(platqt::withControlId(new CComboBoxEn(this), kIdcLineWidthList)), record(lineStyle),
      widthLabel_(platqt::withControlId(new QLabel(this), kIdcLineWidthLabel)) {
    // Without a record the defaults of the members stay: colour 0, style 0, width 1.
    if (record != nullptr) {
        color = static_cast<platqt::ColorRef>(record->nColor);
        style = record->nKind;
        width = record->nThickness;
    }
    colorButton->setMinimumWidth(kColorButtonWidth);
    auto* layout = new QGridLayout(this);
    layout->addWidget(
        platqt::withControlId(new QLabel(platqt::dialogText(kIddTraceLineStyle, kIdcLineColorLabel), this),
                              kIdcLineColorLabel),
        0, 0);
    layout->addWidget(colorButton, 0, 1);
    layout->addWidget(
        platqt::withControlId(new QLabel(platqt::dialogText(kIddTraceLineStyle, kIdcLineStyleLabel), this),
                              kIdcLineStyleLabel),
        1, 0);
    layout->addWidget(styleList, 1, 1);
    layout->addWidget(widthLabel_, 2, 0);
    layout->addWidget(widthList, 2, 1);
    layout->addWidget(platqt::okCancelButtons(this, kIddTraceLineStyle), 3, 0, 1, 2);
    connect(colorButton, &QPushButton::clicked, this, &CTraceLineColorDlg::OnColor);
    // Qt emits activated for a choice by the user, even when the same item is picked again.
    connect(styleList, &QComboBox::activated, this, &CTraceLineColorDlg::OnStyleChange);
    connect(widthList, &QComboBox::activated, this, &CTraceLineColorDlg::OnWidthChange);
}

bool CTraceLineColorDlg::OnInitDialog() {
    // Marks the set-up as done, so a second exec does not add the list items twice.
    initialised_ = true;
    setWindowTitle(platqt::dialogText(kIddTraceLineStyle, 0));
    widthLabel_->setText(platqt::dialogText(kIddTraceLineStyle, kIdcLineWidthLabel));
    fillItems(*styleList, kIdcLineStyleList);
    fillItems(*widthList, kIdcLineWidthList);
    colorButton->m_crColor = color;
    colorButton->update();
    // A style this dialog does not offer is shown, and kept, as solid.
    if (style < kSolid || style > kLastStyle) {
        style = kSolid;
    }
    styleList->SetDrawMode(kComboStyleSamples);
    styleList->SetLineColor(0);
    styleList->SetCurSel(style);
    widthList->SetDrawMode(kComboWidthSamples);
    widthList->SetLineStyle(kSolid);
    widthList->SetLineColor(0);
    if (style == kSolid) {
        // A stored width of 9 becomes 6 and selects index 5; 0 becomes 1 and selects index 0.
        width = std::clamp(width, 1, kMostWidth);
        widthList->SetCurSel(width - 1);
        enableWidths(true);
    } else {
        width = 1;
        widthList->SetCurSel(0);
        enableWidths(false);
    }
    return true;
}

int CTraceLineColorDlg::exec() {
    if (!initialised_) {
        OnInitDialog();
    }
    return QDialog::exec();
}

void CTraceLineColorDlg::OnColor() {
    QColorDialog dialog(platqt::fromColorRef(color), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Cancelling the colour dialog leaves color and the button unchanged.
    if (dialog.exec() == QDialog::Accepted) {
        color = platqt::toColorRef(dialog.selectedColor());
        colorButton->m_crColor = color;
        colorButton->update();
    }
}

void CTraceLineColorDlg::OnStyleChange() {
    // An empty selection gives a negative index and counts as solid.
    style = std::max(styleList->GetCurSel(), kSolid);
    if (style != kSolid) {
        widthList->SetCurSel(0);
    }
    enableWidths(style == kSolid);
}

void CTraceLineColorDlg::OnWidthChange() {
    // Second guard of the rule that only solid lines have a width: another choice is put back to
    // 1.
    if (widthList->GetCurSel() > 0 && style != kSolid) {
        widthList->SetCurSel(0);
    }
}

// The dialog's accept leads here, so the closing call has to name QDialog::accept; a plain accept
// would call OnOK again without end.
void CTraceLineColorDlg::OnOK() {
    style = std::max(styleList->GetCurSel(), kSolid);
    if (record != nullptr) {
        record->nColor = static_cast<std::int32_t>(color);
        record->nKind = style;
        // Index 2 gives width 3. The list is read because the handlers do not update the width
        // member.
        record->nThickness = std::max(widthList->GetCurSel(), 0) + 1;
    }
    QDialog::accept();
}

void CTraceLineColorDlg::enableWidths(bool enable) {
    widthList->setEnabled(enable);
    widthLabel_->setEnabled(enable);
}
