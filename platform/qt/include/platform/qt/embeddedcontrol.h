// A control that a host window embeds: the host creates it through the component layer, gives it a
// window among its own widgets, places it, and may draw it into any painter (printing, images).
#pragma once

#include "platform/component/guid.h"
#include "platform/component/hresult.h"

#include <QPainter>
#include <QRect>
#include <QWidget>
#include <vector>

namespace plat::qt {

// The host's side of an embedded control.
class ControlSite {
public:
    virtual ~ControlSite() = default;

    // The control asks to be placed at rect (parent coordinates). True when the host placed it there; the
    // host then tells the control through EmbeddedControl::setObjectRects.
    [[nodiscard]] virtual bool onPosRectChange(const QRect& rect) = 0;
};

class EmbeddedControl {
public:
    static constexpr plat::com::Guid iid = plat::com::makeGuid("{FEBB4788-7799-4DE4-BD40-0F777E2AD817}");

    virtual ~EmbeddedControl() = default;

    // Creates the control's window as a child of parent at rect (parent coordinates) and shows it. The
    // parent owns the window as Qt parents do; the control deletes it when the control goes first. A
    // control has one window: a second call returns nullptr. site may be null (the control then cannot
    // ask to be moved).
    [[nodiscard]] virtual QWidget* createWindow(QWidget* parent, const QRect& rect, ControlSite* site) = 0;
    // The window, or nullptr before createWindow and after the window was deleted.
    [[nodiscard]] virtual QWidget* window() const = 0;

    // The host placed the control at pos (parent coordinates); clip is the part of it that shows.
    [[nodiscard]] virtual plat::com::HResult setObjectRects(const QRect& pos, const QRect& clip) = 0;

    // Draws the control into painter within bounds: its window, an image, a printer or a picture.
    virtual void draw(QPainter& painter, const QRect& bounds) = 0;

    // The class identifiers of the control's property pages.
    [[nodiscard]] virtual std::vector<plat::com::Guid> propertyPages() const = 0;
    // The "Properties" verb: the control's property pages in a modal frame over parent.
    virtual void showProperties(QWidget* parent) = 0;
};

// A property page object, as a page class's factory creates it.
class PropertyPage {
public:
    static constexpr plat::com::Guid iid = plat::com::makeGuid("{3F1B321F-1538-4257-9E88-51071AD7CF49}");

    virtual ~PropertyPage() = default;

    // The page's widget as a child of parent.
    [[nodiscard]] virtual QWidget* createPage(QWidget* parent) = 0;
    // The text of the page's tab.
    [[nodiscard]] virtual QString caption() const = 0;
};

} // namespace plat::qt
