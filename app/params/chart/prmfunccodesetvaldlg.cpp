/*
 * Edits the value of one function code as text in a modal dialog. exec fills the members and
 * controls from the record; a spin step rewrites them from the text in the edit, and accept checks
 * that text before it closes the dialog with IDOK. Parsing, stepping and formatting are left to
 * the value rules, which get the record and the scaling values copied from the data set. The
 * caller collects the outcome with GetResult.
 */
#include "params/chart/prmfunccodesetvaldlg.h"

#include "drive/funccodenumber.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "messages/messages.h"
#include "params/chart/prmvaluebeep.h"
#include "params/chart/prmvaluerules.h"
#include "params/document/prmdataset.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "platform/text.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace drovane;

CPrmFuncCodeSetValDlg::CPrmFuncCodeSetValDlg(QWidget* parent, CPrmDataSet* dataSet, SPrdFnc_Data* record,
                                             CPrmEditDoc* doc)
    : QDialog(parent), m_pDataSet(dataSet), m_pRecord(record), m_pDoc(doc),
      number_(platqt::withControlId(new QLabel(this), kIdcValueNumber)),
      edit_(platqt::withControlId(new QLineEdit(this), kIdcValueText)),
      spin_(platqt::withControlId(new platqt::UpDown(this), kIdcValueSpin)) {
    setWindowTitle(platqt::dialogText(kIddValueEdit, 0));
    spin_->setBuddy(edit_);
    // The handler passes the step on with its sign unchanged and drops the spin's own position.
    spin_->setDeltaHandler([this](int, int delta) {
        OnDeltaPosSpin(delta);
        return true; // the position stays: the text is the value
    });
    auto* grid = new QGridLayout;
    grid->addWidget(platqt::dialogControl<QLabel>(this, kIddValueEdit, kIdcValueNumberLabel), 0, 0);
    grid->addWidget(number_, 0, 1);
    grid->addWidget(platqt::dialogControl<QLabel>(this, kIddValueEdit, kIdcValueTextLabel), 1, 0);
    auto* valueRow = new QHBoxLayout;
    valueRow->setSpacing(0);
    valueRow->addWidget(edit_, 1);
    valueRow->addWidget(spin_);
    grid->addLayout(valueRow, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(platqt::okCancelButtons(this, kIddValueEdit));
    setMinimumWidth(300);
}

CPrmFuncCodeSetValDlg::~CPrmFuncCodeSetValDlg() = default;

void CPrmFuncCodeSetValDlg::copyScale() {
    // Without a data set the members take the values of a default ValueScale. FormatValue and the
    // spin step both copy the scale anew, so a change in the set is picked up at the next use.
    const ValueScale scale = m_pDataSet != nullptr ? valueScaleOf(*m_pDataSet) : ValueScale{};
    m_dN03 = scale.n03;
    m_nInitSet = scale.u97;
    m_dU98 = scale.u98;
}

void CPrmFuncCodeSetValDlg::updateControls() {
    number_->setText(QString::fromStdString(m_strNumber));
    edit_->setText(QString::fromStdString(m_strValue));
}

bool CPrmFuncCodeSetValDlg::OnInitDialog() {
    // Without a record the controls simply show the members as they stand.
    if (m_pRecord != nullptr) {
        m_dValue = m_pRecord->dValue;
        m_strValue = FormatValue(m_dValue);
        m_strNumber = FuncCodeToNumber(plat::bufferText(m_pRecord->szName));
    }
    updateControls();
    edit_->selectAll();
    edit_->setFocus();
    return true;
}

int CPrmFuncCodeSetValDlg::exec() {
    OnInitDialog();
    // Closing the dialog in any way other than through a successful accept gives IDCANCEL.
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

bool CPrmFuncCodeSetValDlg::ParseValue(const std::string& text, double* value) const {
    // Without a record nothing is parsed and the result is false; value may be null when only the
    // check is wanted.
    const std::optional<double> parsed =
        m_pRecord != nullptr ? parseValueText(*m_pRecord, text) : std::nullopt;
    if (value != nullptr) {
        *value = parsed.value_or(0.0);
    }
    return parsed.has_value();
}

std::string CPrmFuncCodeSetValDlg::FormatValue(double value) {
    copyScale();
    if (m_pRecord == nullptr) {
        return {};
    }
    return formatValueText(*m_pRecord, value, {m_dN03, m_nInitSet, m_dU98});
}

void CPrmFuncCodeSetValDlg::OnDeltaPosSpin(int delta) {
    if (m_pRecord == nullptr) {
        return;
    }
    copyScale();
    // The step starts from the text in the edit, not from m_dValue, so a value typed but not yet
    // accepted is the one that is stepped.
    const SpinOutcome out =
        spinValue(*m_pRecord, edit_->text().toStdString(), delta, {m_dN03, m_nInitSet, m_dU98});
    if (out.beep) {
        valueBeep();
    }
    // The beep and the change are reported separately. Without a change the typed text is left
    // alone; with one, the members are written at once, so they can differ from the record even if
    // the dialog is then cancelled.
    if (out.changed) {
        m_dValue = out.value;
        m_strValue = out.text;
        updateControls();
    }
}

void CPrmFuncCodeSetValDlg::accept() {
    const std::string text = edit_->text().toStdString();
    const std::optional<double> value =
        m_pRecord != nullptr ? acceptValueText(*m_pRecord, text) : std::nullopt;
    // A refused text, or a missing record, returns before done: the dialog stays open and the
    // members keep their earlier values. The text is selected so that typing replaces it.
    if (!value) {
        ShowMessageStyled(platqt::loadString(kIdsValueRefused), platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    // m_dValue takes the accepted number, while m_strValue keeps the text as typed, not
    // reformatted.
    m_dValue = *value;
    // "[P]" goes back as the number it stands for.
    m_strValue = plat::trim(text) == "[P]" ? "-1" : text;
    done(platqt::IDOK);
}

// Either pointer may be null when the caller needs only the other result.
void CPrmFuncCodeSetValDlg::GetResult(std::string* text, double* value) const {
    if (text != nullptr) {
        *text = m_strValue;
    }
    if (value != nullptr) {
        *value = m_dValue;
    }
}
