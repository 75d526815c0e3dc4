/*
 * Gives a property page the resize handling of the scalable dialog: a resize updates the stored
 * sizes, then OnScale may move the controls by their difference.
 */
#include "ui/sheets/scalablepage.h"

#include "platform/qt/controlid.h"
#include "ui/sheets/scalable.h"

#include <QResizeEvent>

CUieScalablePage::CUieScalablePage(std::uint16_t templateId, std::uint32_t captionId)
    : platqt::PropertyPage(templateId, captionId) {}

CUieScalablePage::~CUieScalablePage() = default;

void CUieScalablePage::MoveCtrl(int id, unsigned flags) {
    MoveWnd(platqt::findControl<QWidget>(this, id), flags);
}

void CUieScalablePage::MoveWnd(QWidget* window, unsigned flags) {
    drovane::scalable::moveControl(window, m_sizePrev, m_sizeNow, flags);
}

void CUieScalablePage::OnScale() {}

void CUieScalablePage::resizeEvent(QResizeEvent* event) {
    platqt::PropertyPage::resizeEvent(event);
    // The starting size of 0 by 0 counts as no size yet, so the first resize moves nothing.
    if (drovane::scalable::recordResize(*this, event->size(), {m_sizePrev, m_sizeNow, m_rcWindow})) {
        OnScale();
    }
}
