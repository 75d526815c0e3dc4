// CUieScalablePage: a property page whose subclass moves or stretches its controls when it is resized,
// as CUieScalableDlg does. Before the page has made its widgets a resize only records the sizes.
#pragma once

#include "platform/qt/propertypage.h"

#include <cstdint>
#include <QRect>
#include <QSize>

class CUieScalablePage : public platqt::PropertyPage {
    Q_OBJECT

public:
    CUieScalablePage(std::uint16_t templateId, std::uint32_t captionId = 0);
    CUieScalablePage(const CUieScalablePage&) = delete;
    CUieScalablePage& operator=(const CUieScalablePage&) = delete;
    ~CUieScalablePage() override;

    void MoveCtrl(int id, unsigned flags);
    void MoveWnd(QWidget* window, unsigned flags);

    QSize m_sizePrev{0, 0};
    QSize m_sizeNow{0, 0};
    QRect m_rcWindow;

protected:
    virtual void OnScale();
    void resizeEvent(QResizeEvent* event) override;
};
