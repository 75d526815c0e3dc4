/*
 * Runs a modal prompt for two whole numbers. The constructor builds the controls; the first exec
 * calls OnInitDialog, which copies m_nFirst, m_nSecond and the wording into them, so the caller
 * sets those members beforehand. The arrows change only the text of the edits. accept reads the
 * text back into the members and closes the dialog only when gearRatioAccepted agrees.
 */
#include "ui/dialogs/gearratiodlg.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "ui/dialogs/sparedialogrules.h"

#include <algorithm>
#include <limits>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace drovane;

namespace {

constexpr int kPulseRatioKind = 2;

// A typed number as the dialog stores it; what is no whole number of the unsigned range reads as 0, which
// OK refuses.
unsigned typedRatio(const QLineEdit& edit) {
    // The range is tested before the cast: with a 32-bit unsigned, 4294967297 would otherwise wrap
    // to 1 and pass as a valid ratio.
    const auto value = plat::parseInteger(edit.text().toStdString());
    return value && *value >= 0 && *value <= std::numeric_limits<unsigned>::max()
               ? static_cast<unsigned>(*value)
               : 0U;
}

void step(QLineEdit& edit, int count) {
    const auto value = plat::parseInteger(edit.text().toStdString());
    // A text that is no number steps from 1: a count of 1 gives 2, and a count of -1 gives 0,
    // which is held at 1.
    const long long from = value.value_or(static_cast<long long>(kLeastRatio));
    // The clamp also pulls back a typed number outside the range: 20000 with a count of -1 becomes
    // 9999.
    edit.setText(QString::fromStdString(
        plat::formatInt(std::clamp<long long>(from + count, kLeastRatio, kMostRatio))));
}

} // namespace

CUieGearRatioDlg::CUieGearRatioDlg(int kind, QWidget* parent)
    : QDialog(parent), m_spinFirst(platqt::withControlId(new platqt::UpDown(this), kIdcGearRatioFirstSpin)),
      m_spinSecond(platqt::withControlId(new platqt::UpDown(this), kIdcGearRatioSecondSpin)), m_nKind(kind),
      first_(platqt::withControlId(new QLineEdit(this), kIdcGearRatioFirst)),
      second_(platqt::withControlId(new QLineEdit(this), kIdcGearRatioSecond)),
      label_(platqt::withControlId(new QLabel(this), kIdcGearRatioLabel)) {
    for (auto [spin, edit] : {std::pair{m_spinFirst, first_}, std::pair{m_spinSecond, second_}}) {
        spin->setBuddy(edit);
        // The pointer is copied into the handler, because the loop variables are gone by the time
        // an arrow is pressed.
        spin->setDeltaHandler([edit = edit](int, int count) {
            step(*edit, count);
            return true; // the text holds the number
        });
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(label_, 0, 0, 1, 4);
    layout->addWidget(first_, 1, 0);
    layout->addWidget(m_spinFirst, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral(":"), this), 1, 2);
    layout->addWidget(second_, 1, 3);
    layout->addWidget(m_spinSecond, 1, 4);
    layout->addWidget(platqt::okCancelButtons(this, kIddGearRatio), 2, 0, 1, 5);
}

bool CUieGearRatioDlg::OnInitDialog() {
    initialised_ = true;
    m_spinFirst->setRange(static_cast<int>(kLeastRatio), static_cast<int>(kMostRatio));
    m_spinSecond->setRange(static_cast<int>(kLeastRatio), static_cast<int>(kMostRatio));
    first_->setText(QString::fromStdString(plat::formatInt(m_nFirst)));
    second_->setText(QString::fromStdString(plat::formatInt(m_nSecond)));
    // The kind changes only this wording, which replaces %s in the title and the label; the range
    // and the check on OK are the same for both.
    const std::string what = platqt::loadString(m_nKind == kPulseRatioKind ? kIdsPulseRatio : kIdsGearRatio);
    const auto filled = [&what](std::uint16_t control) {
        return QString::fromStdString(
            plat::fillPlaceholders(platqt::loadDialogText(kIddGearRatio, control), "%s", {what}));
    };
    // Control 0 stands for the dialog's own title.
    setWindowTitle(filled(0));
    label_->setText(filled(kIdcGearRatioLabel));
    return true;
}

int CUieGearRatioDlg::exec() {
    // Initialisation runs once, also when the caller has already called OnInitDialog. A later exec
    // shows the texts as they were left, and new values in the members no longer reach the edits.
    if (!initialised_) {
        OnInitDialog();
    }
    return QDialog::exec();
}

void CUieGearRatioDlg::accept() {
    // The members are overwritten before the check, so after a refused OK they hold the refused
    // numbers, and a Cancel that follows does not restore the old ones. Read them only when exec
    // returned Accepted.
    m_nFirst = typedRatio(*first_);
    m_nSecond = typedRatio(*second_);
    if (!gearRatioAccepted(m_nFirst, m_nSecond)) {
        (void)platqt::frameworkMessageBox(platqt::loadString(kIdsValueOutOfRange), platqt::MB_OK);
        return;
    }
    QDialog::accept();
}
