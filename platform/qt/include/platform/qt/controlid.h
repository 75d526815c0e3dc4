// Control ids: the child windows of the system's dialogs are known by numeric id (their texts come from
// the language library by that id), so each widget that plays such a control carries its id.
#pragma once

#include "platform/qt/qtext.h"

#include <cstdint>
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QWidget>
#include <type_traits>

namespace platqt {

// Gives widget the control id.
void setControlId(QWidget* widget, int id);

// widget with the control id, for building a dialog in one expression.
template <typename T>
T* withControlId(T* widget, int id) {
    setControlId(widget, id);
    return widget;
}

// A new control of type T in parent with the control id and, for a label, a button or a group box, its
// text from the language library's template of dialog.
template <typename T>
T* dialogControl(QWidget* parent, std::uint16_t dialog, std::uint16_t id) {
    T* widget = withControlId(new T(parent), id);
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_base_of_v<QLabel, T>) {
        widget->setText(dialogText(dialog, id));
    } else if constexpr (std::is_base_of_v<QGroupBox, T>) {
        widget->setTitle(dialogText(dialog, id));
    }
    return widget;
}

// The control id of widget, or 0 when it has none.
[[nodiscard]] int controlId(const QWidget* widget);

// The first child of parent (at any depth) of type T with the control id, or nullptr.
template <typename T = QWidget>
[[nodiscard]] T* findControl(const QWidget* parent, int id) {
    for (T* child : parent->findChildren<T*>()) {
        if (controlId(child) == id) {
            return child;
        }
    }
    return nullptr;
}

} // namespace platqt
