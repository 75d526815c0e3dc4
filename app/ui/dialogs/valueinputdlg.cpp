/*
 * Keeps one number, m_dValue, in step with the text of an edit. Typing goes through OnValueEdit to
 * UpdateValue(true), which parses the text; the arrows go through OnDeltapos, which steps the
 * value within the limits and writes it back with UpdateValue(false). Typed values meet the limits
 * only in accept. The first exec copies the value and the texts into the controls, so the caller
 * sets them before it.
 */
#include "ui/dialogs/valueinputdlg.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "platform/text.h"
#include "ui/controls/numspinrules.h"
#include "ui/dialogs/sparedialogrules.h"

#include <algorithm>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace drovane;

namespace {

constexpr int kSpinReach = 32767;

} // namespace

CUieValueInputDlg::CUieValueInputDlg(QWidget* parent)
    : QDialog(parent), m_strCaption(platqt::loadString(kIdsValueCaption)),
      m_strLabel(platqt::loadString(kIdsValueLabel)),
      m_spin(platqt::withControlId(new platqt::UpDown(this), kIdcValueInputSpin)),
      edit_(platqt::withControlId(new QLineEdit(this), kIdcValueInputEdit)),
      label_(platqt::withControlId(new QLabel(platqt::dialogText(kIddValueInput, kIdcValueInputLabel), this),
                                   kIdcValueInputLabel)),
      unit_(platqt::withControlId(new QLabel(platqt::dialogText(kIddValueInput, kIdcValueInputUnit), this),
                                  kIdcValueInputUnit)) {
    setWindowTitle(platqt::dialogText(kIddValueInput, 0));
    m_spin->setBuddy(edit_);
    m_spin->setDeltaHandler([this](int, int count) { return OnDeltapos(count); });
    connect(edit_, &QLineEdit::textChanged, this, [this] { OnValueEdit(); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(label_, 0, 0, 1, 3);
    layout->addWidget(edit_, 1, 0);
    layout->addWidget(m_spin, 1, 1);
    layout->addWidget(unit_, 1, 2);
    layout->addWidget(platqt::okCancelButtons(this, kIddValueInput), 2, 0, 1, 3);
}

QString CUieValueInputDlg::formatted(double value) const {
    // A format of another shape than one floating-point value is not used: it could read what was never
    // passed.
    return QString::fromStdString(
        spinFormatExplicit(m_strFormat, value).value_or(spinFormatValue(value, -1)));
}

bool CUieValueInputDlg::OnInitDialog() {
    initialised_ = true;
    UpdateValue(false);
    // The position of the arrows is not the value: steps arrive through the delta handler, and the
    // limits are m_dMin and m_dMax.
    m_spin->setRange(-kSpinReach, kSpinReach);
    m_spin->setPos(0);
    // Taken after the edit was filled, because filling it can round m_dValue.
    m_dInitValue = m_dValue;
    // An empty text leaves the control as the constructor made it from the dialog's resource.
    // m_strUnit starts empty, so the unit stays the resource's unless the caller sets one.
    if (!m_strLabel.empty()) {
        label_->setText(QString::fromStdString(m_strLabel));
    }
    if (!m_strUnit.empty()) {
        unit_->setText(QString::fromStdString(m_strUnit));
    }
    if (!m_strCaption.empty()) {
        setWindowTitle(QString::fromStdString(m_strCaption));
    }
    return true;
}

int CUieValueInputDlg::exec() {
    if (!initialised_) {
        OnInitDialog();
    }
    return QDialog::exec();
}

void CUieValueInputDlg::UpdateValue(bool save) {
    if (save) {
        m_strEdit = edit_->text().toStdString();
        // A half-typed text that does not parse leaves the last number in m_dValue, while
        // m_strEdit still takes the text.
        if (const auto value = plat::parseDouble(m_strEdit)) {
            m_dValue = *value;
        }
    } else {
        // A changed text fires textChanged, which parses it back into m_dValue, so the value takes
        // on the rounding of the format: with "%6.2lf", 123.456 becomes 123.46.
        edit_->setText(formatted(m_dValue));
    }
}

// m_dValue follows the typing before OK and without the limits, and Cancel does not put it back;
// m_dInitValue still holds the starting value.
void CUieValueInputDlg::OnValueEdit() {
    UpdateValue(true);
}

bool CUieValueInputDlg::OnDeltapos(int count) {
    // Without this test the step would start from an older number than the text the user sees.
    if (!plat::parseDouble(edit_->text().toStdString())) {
        return true; // no number to step
    }
    // With the default step and limits, a count of -1 from 0.01 gives 0, which is held at 0.01.
    // The lower limit is applied last and wins if the two are crossed.
    m_dValue = std::max(std::min(m_dValue + count * m_dStep, m_dMax), m_dMin);
    UpdateValue(false);
    return false;
}

void CUieValueInputDlg::accept() {
    // The check below reads m_strEdit and not m_dValue, which would still hold the last good
    // number when the text is none.
    UpdateValue(true);
    const auto value = acceptedValue(m_strEdit, m_dMin, m_dMax);
    if (!value) {
        (void)platqt::frameworkMessageBox(platqt::loadString(kIdsValueOutOfRange), platqt::MB_OK);
        return;
    }
    m_dValue = *value;
    QDialog::accept();
}
