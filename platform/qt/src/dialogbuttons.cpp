/*
 * Builds a dialog's OK and Cancel button box. Both buttons get a fixed control id and a caption
 * looked up by dialog id and that same control id, and the box's accepted and rejected signals end
 * the dialog through accept and reject.
 */
#include "platform/qt/dialogbuttons.h"

#include "platform/qt/controlid.h"
#include "platform/qt/resourcetext.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace platqt {

QDialogButtonBox* okCancelButtons(QDialog* dialog, std::uint16_t dialogId) {
    constexpr int kIdOk = 1;
    constexpr int kIdCancel = 2;
    // The dialog is the parent, so it deletes the box and callers must not.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    for (const auto& [which, id] :
         {std::pair(QDialogButtonBox::Ok, kIdOk), std::pair(QDialogButtonBox::Cancel, kIdCancel)}) {
        QPushButton* button = buttons->button(which);
        setControlId(button, id);
        button->setText(QString::fromStdString(loadDialogText(dialogId, static_cast<std::uint16_t>(id))));
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace platqt
