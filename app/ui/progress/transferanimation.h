// TransferAnimation: the animation of the progress dialog, drawn rather than played from a file: a PC and
// a drive with the data running from one to the other.
#pragma once

#include "ui/progress/progressprotocol.h"

#include <QTimer>
#include <QWidget>

namespace drovane {

class TransferAnimation : public QWidget {
    Q_OBJECT

public:
    explicit TransferAnimation(QWidget* parent = nullptr);

    // Starts the animation of direction from its first frame.
    void play(TransferDirection direction);
    // Keeps the frame shown now.
    void stop();

    [[nodiscard]] TransferDirection direction() const noexcept { return direction_; }
    [[nodiscard]] bool playing() const { return timer_.isActive(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPc(QPainter& painter, const QRect& box) const;
    void paintDrive(QPainter& painter, const QRect& box) const;

    QTimer timer_;
    int frame_ = 0;
    TransferDirection direction_ = TransferDirection::None;
};

} // namespace drovane
