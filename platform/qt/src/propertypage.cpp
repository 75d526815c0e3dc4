#include "platform/qt/propertypage.h"

#include "platform/qt/mdiframe.h"
#include "platform/qt/resources.h"

#include <QCoreApplication>
#include <QResizeEvent>

namespace platqt {

PropertyPage::PropertyPage(std::uint16_t templateId, std::uint32_t captionId)
    : templateId_(templateId), captionId_(captionId) {}

PropertyPage::~PropertyPage() = default;

std::string PropertyPage::GetCaption() const {
    if (captionId_ != 0) {
        return loadString(captionId_);
    }
    return loadDialogText(templateId_, 0);
}

bool PropertyPage::OnInitDialog() {
    return true;
}

bool PropertyPage::OnSetActive() {
    return true;
}

bool PropertyPage::OnKillActive() {
    return true;
}

void PropertyPage::OnOK() {}

void PropertyPage::OnCancel() {}

bool PropertyPage::OnCommand(unsigned /*id*/) {
    return false;
}

void PropertyPage::ensureCreated() {
    if (created_) {
        return;
    }
    created_ = true;
    // The page is made at its template's size, which its widgets are laid out for, and hears of that
    // size before it has them, hidden or not.
    const QSize before = size();
    resize(templateSize_);
    QResizeEvent made(templateSize_, before);
    QCoreApplication::sendEvent(this, &made);
    setAttribute(Qt::WA_PendingResizeEvent, false);
    (void)OnInitDialog();
}

bool PropertyPage::event(QEvent* event) {
    if (event->type() == CommandEvent::eventType()) {
        OnCommand(static_cast<CommandEvent*>(event)->id());
        return true;
    }
    return QWidget::event(event);
}

} // namespace platqt
