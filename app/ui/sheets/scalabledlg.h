// CUieScalableDlg: a dialog whose subclass moves or stretches its controls when it is resized. Every
// resize records the size before and after it; once the dialog has child windows, OnScale follows, where
// the subclass calls MoveCtrl for each control with its anchor flags (anchor.h). A control moves by the
// change of that one resize, so every resize must reach OnScale.
//
// The dialog serves as a panel inside another window: Enter, Escape and the close box do not end it
// (accept and reject do nothing); a subclass that must end it calls done().
#pragma once

#include <cstdint>
#include <QDialog>
#include <QRect>
#include <QSize>

class CUieScalableDlg : public QDialog {
    Q_OBJECT

public:
    // The caption is the template's dialog text.
    CUieScalableDlg(std::uint16_t templateId, QWidget* parent);
    CUieScalableDlg(const CUieScalableDlg&) = delete;
    CUieScalableDlg& operator=(const CUieScalableDlg&) = delete;
    ~CUieScalableDlg() override;

    [[nodiscard]] std::uint16_t templateId() const noexcept { return templateId_; }

    // Moves the child control with the control id, or the window, by the last size change as flags say.
    // Nothing happens for a control that does not exist.
    void MoveCtrl(int id, unsigned flags);
    void MoveWnd(QWidget* window, unsigned flags);

    void accept() override;
    void reject() override;

    QSize m_sizePrev{0, 0};
    QSize m_sizeNow{0, 0};
    QRect m_rcWindow;

protected:
    // The subclass's place to move its controls; the base does nothing.
    virtual void OnScale();
    void resizeEvent(QResizeEvent* event) override;

private:
    std::uint16_t templateId_;
};
