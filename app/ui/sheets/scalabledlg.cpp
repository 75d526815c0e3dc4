/*
 * Connects Qt's resize events to the anchor arithmetic: resizeEvent has the old and new size
 * stored, then lets OnScale run, whose MoveCtrl calls read those same two members.
 */
#include "ui/sheets/scalabledlg.h"

#include "platform/qt/controlid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resources.h"
#include "ui/sheets/scalable.h"

#include <QResizeEvent>

CUieScalableDlg::CUieScalableDlg(std::uint16_t templateId, QWidget* parent)
    : QDialog(parent), templateId_(templateId) {
    setWindowTitle(platqt::dialogText(templateId, 0));
}

CUieScalableDlg::~CUieScalableDlg() = default;

void CUieScalableDlg::MoveCtrl(int id, unsigned flags) {
    // A null result needs no test, as moveControl returns at once for it.
    MoveWnd(platqt::findControl<QWidget>(this, id), flags);
}

void CUieScalableDlg::MoveWnd(QWidget* window, unsigned flags) {
    drovane::scalable::moveControl(window, m_sizePrev, m_sizeNow, flags);
}

void CUieScalableDlg::accept() {}

void CUieScalableDlg::reject() {}

void CUieScalableDlg::OnScale() {}

void CUieScalableDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The record holds references, so the members are already updated when OnScale runs.
    if (drovane::scalable::recordResize(*this, event->size(), {m_sizePrev, m_sizeNow, m_rcWindow})) {
        OnScale();
    }
}
