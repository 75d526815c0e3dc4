/*
 * Gives views their default behaviour: they leave their document when destroyed, find the child
 * frame around them, and answer an update by repainting.
 */
#include "platform/qt/view.h"

#include "platform/qt/childframe.h"
#include "platform/qt/document.h"

namespace platqt {

View::View(QWidget* parent) : QWidget(parent) {}

View::~View() {
    if (document_ != nullptr) {
        document_->RemoveView(this); // the last view leaving closes the document
    }
}

ChildFrame* View::GetParentFrame() const {
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<ChildFrame*>(w)) {
            return frame;
        }
    }
    return nullptr;
}

bool View::Create() {
    return true;
}

void View::OnActivateView(bool /*activate*/, View* /*activateView*/, View* /*deactivateView*/) {}

// The first update has no sender and no hint, so an override of OnUpdate() must accept null
// pointers.
void View::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void View::OnUpdate(View* /*sender*/, long /*hint*/, QObject* /*hintObject*/) {
    update();
}

} // namespace platqt
