/*
 * Edits one connection row through two text boxes whose contents are mirrored in member strings.
 * Every text change, whether typed, stepped or set by SetData, reaches those strings through the
 * textChanged handlers, and GetData, the stepping and the range check read the strings, not the
 * boxes. The caller fills the dialog with SetData, runs it and then fetches the values with
 * GetData.
 */
#include "framework/setinvinfdlg.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "messages/messages.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "platform/text.h"
#include "platform/textfill.h"

#include <algorithm>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace drovane;

} // namespace

CSetInvInfDlg::CSetInvInfDlg(QWidget* parent)
    : QDialog(parent), m_Spin(platqt::withControlId(new platqt::UpDown(this), kIdcConnectionRowSpin)),
      rowLabel_(platqt::withControlId(new QLabel(this), kIdcConnectionRowLabel)),
      nameEdit_(platqt::withControlId(new QLineEdit(this), kIdcConnectionRowName)),
      stationEdit_(platqt::withControlId(new QLineEdit(this), kIdcConnectionRowStation)) {
    setWindowTitle(platqt::dialogText(kIddConnectionRow, 0));
    nameEdit_->setMaxLength(kNameChars);
    stationEdit_->setMaxLength(kStationChars);
    m_Spin->setRange(kMinStation, kMaxStation);
    m_Spin->setBuddy(stationEdit_);
    m_Spin->setDeltaHandler([this](int, int delta) { return OnSpinDelta(delta); });
    // textChanged also fires when setText changes the text in code, unlike textEdited, so stepped
    // values arrive here too.
    connect(stationEdit_, &QLineEdit::textChanged, this, [this] { OnStationChange(); });
    connect(nameEdit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_strName = text.toStdString(); });

    auto* buttons = platqt::okCancelButtons(this, kIddConnectionRow);

    auto* layout = new QGridLayout(this);
    layout->addWidget(rowLabel_, 0, 0, 1, 3);
    layout->addWidget(platqt::withControlId(
                          new QLabel(platqt::dialogText(kIddConnectionRow, kIdcConnectionRowNameLabel), this),
                          kIdcConnectionRowNameLabel),
                      1, 0);
    layout->addWidget(nameEdit_, 1, 1, 1, 2);
    layout->addWidget(
        platqt::withControlId(
            new QLabel(platqt::dialogText(kIddConnectionRow, kIdcConnectionRowStationLabel), this),
            kIdcConnectionRowStationLabel),
        2, 0);
    layout->addWidget(stationEdit_, 2, 1);
    layout->addWidget(m_Spin, 2, 2, Qt::AlignLeft);
    layout->addWidget(buttons, 3, 0, 1, 3);
}

void CSetInvInfDlg::SetData(int row, const std::string& name, int station) {
    m_strRowLabel = plat::fillPlaceholders(platqt::loadDialogText(kIddConnectionRow, kIdcConnectionRowLabel),
                                           "%d", {plat::formatInt(row)});
    m_strName = name;
    // The strings are set directly as well, because setText sends no signal when the text stays
    // the same. A name over 64 characters is cut by the box, and the handler then stores the cut
    // form.
    m_strStation = plat::formatInt(station);
    rowLabel_->setText(QString::fromStdString(m_strRowLabel));
    nameEdit_->setText(QString::fromStdString(m_strName));
    stationEdit_->setText(QString::fromStdString(m_strStation));
}

void CSetInvInfDlg::GetData(std::string& name, int& station) const {
    name = m_strName;
    // The station is within range only after OK. After Cancel the strings still hold the user's
    // edits, so the caller has to look at the dialog's result first.
    station = plat::parseLeadingInt(m_strStation);
}

void CSetInvInfDlg::OnStationChange() {
    m_strStation = stationEdit_->text().toStdString();
}

bool CSetInvInfDlg::OnSpinDelta(int delta) {
    // The sum is clamped, so 250 stepped by 10 stops at 255 and 1 stepped by -1 stays at 1.
    const int station = std::clamp(plat::parseLeadingInt(m_strStation) + delta, kMinStation, kMaxStation);
    // Setting the text is enough, since OnStationChange then updates m_strStation.
    stationEdit_->setText(QString::fromStdString(plat::formatInt(station)));
    return true;
}

void CSetInvInfDlg::accept() {
    const int station = plat::parseLeadingInt(m_strStation);
    // The length limit still lets "0" or "999" be typed, so the range is tested here. Returning
    // without QDialog::accept keeps the dialog open, with the text selected for retyping.
    if (station < kMinStation || station > kMaxStation) {
        ShowMessageStyled(platqt::loadString(kIdsStationRange), platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
        stationEdit_->setFocus();
        stationEdit_->selectAll();
        return;
    }
    QDialog::accept();
}
