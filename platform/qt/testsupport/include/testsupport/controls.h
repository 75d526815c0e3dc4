// Test helpers: a dialog's control by its id, and a window that records the notifications its controls
// post or send to it.
#pragma once

#include "platform/qt/controlid.h"
#include "platform/qt/notifyevent.h"

#include <cstdint>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// The child of parent of type T with the control id; throws when there is none, so that a test stops
// there instead of dereferencing nothing.
template <typename T>
T& control(const QWidget& parent, int id) {
    T* found = platqt::findControl<T>(&parent, id);
    if (found == nullptr) {
        throw std::runtime_error("no control " + std::to_string(id));
    }
    return *found;
}

class NotifiedWindow : public QWidget {
public:
    struct Notice {
        int code;
        std::uint32_t param;
        friend bool operator==(const Notice&, const Notice&) = default;
    };
    std::vector<Notice> notices;

protected:
    bool event(QEvent* e) override {
        if (e->type() == platqt::NotifyEvent::eventType()) {
            const auto* n = static_cast<platqt::NotifyEvent*>(e);
            notices.push_back({n->code(), n->param()});
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace testsupport
