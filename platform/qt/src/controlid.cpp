/*
 * Keeps a control's number in a dynamic property of its widget; a widget without one reads as 0.
 */
#include "platform/qt/controlid.h"

#include <QVariant>

namespace platqt {

namespace {

constexpr const char* kProperty = "platqtControlId";

} // namespace

void setControlId(QWidget* widget, int id) {
    widget->setProperty(kProperty, id);
}

int controlId(const QWidget* widget) {
    return widget->property(kProperty).toInt();
}

} // namespace platqt
