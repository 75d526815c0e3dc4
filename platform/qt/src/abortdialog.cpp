/*
 * A modeless dialog of one line of text and a Cancel button, with its strings read from a resource
 * library. Cancel, Escape and the window's close button all end in reject(), which hides the
 * dialog and runs the owner's handler.
 */
#include "platform/qt/abortdialog.h"

#include "platform/qt/controlid.h"
#include "platform/qt/resources.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <utility>

namespace platqt {

AbortDialog::AbortDialog(QWidget* owner, std::shared_ptr<const plat::ResourceLibrary> library,
                         std::function<void()> onCommand)
    : QDialog(owner), onCommand_(std::move(onCommand)) {
    // With no library passed in, resourceLibrary() supplies one; if that is null too, the texts
    // are empty and the button keeps Qt's own label.
    if (!library) {
        library = resourceLibrary();
    }
    const auto text = [&library](std::uint16_t control) {
        return library ? QString::fromUtf8(library->dialogText(kIddAbort, control)) : QString();
    };
    setWindowTitle(text(0));
    setModal(false);

    auto* line = new QLabel(text(kIdcAbortText), this);
    setControlId(line, kIdcAbortText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    setControlId(cancel_, kIdcAbortCancel);
    if (const QString cancelText = text(kIdcAbortCancel); !cancelText.isEmpty()) {
        cancel_->setText(cancelText);
    }
    connect(buttons, &QDialogButtonBox::rejected, this, &AbortDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(line);
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
}

AbortDialog::~AbortDialog() = default;

void AbortDialog::reject() {
    hide();
    if (onCommand_) {
        // The handler may destroy the dialog: nothing of it is touched after the call.
        const auto handler = onCommand_;
        // The local copy keeps the function alive if onCommand_ is destroyed along with the dialog
        // during the call.
        handler();
    }
}

} // namespace platqt
