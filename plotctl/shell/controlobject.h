// The component object the control's class factory creates: the plot model with its window. It offers
// the model's dispatch and persistence, the mouse events, and the embedding a host window needs.
#pragma once

#include "platform/component/eventsource.h"
#include "platform/component/unknown.h"
#include "platform/qt/embeddedcontrol.h"
#include "plothost.h"
#include "wavomatapp.h"
#include "wavomatctrl.h"
#include "windowpicture.h"

#include <memory>
#include <QPointer>

namespace wavomat {

class WavomatWindow;

class ControlObject final : public plat::com::Unknown,
                            public plat::com::EventSource,
                            public plat::qt::EmbeddedControl,
                            private PlotHost {
public:
    ControlObject();
    ~ControlObject() override;
    ControlObject(const ControlObject&) = delete;
    ControlObject& operator=(const ControlObject&) = delete;

    [[nodiscard]] static std::shared_ptr<plat::com::Unknown> create();
    [[nodiscard]] static bool updateRegistry(bool doRegister);

    [[nodiscard]] void* queryInterface(const plat::com::Guid& id) noexcept override;

    [[nodiscard]] std::uint32_t advise(plat::com::EventHandler handler) override;
    void unadvise(std::uint32_t cookie) override;

    [[nodiscard]] QWidget* createWindow(QWidget* parent, const QRect& rect,
                                        plat::qt::ControlSite* site) override;
    [[nodiscard]] QWidget* window() const override;
    [[nodiscard]] plat::com::HResult setObjectRects(const QRect& pos, const QRect& clip) override;
    // With TraceBsy set, the application shows the wait cursor while the plot is painted. draw paints the
    // whole plot into any target; paintWindow is the window's own paint, erased first and drawn from the
    // picture it keeps below the cursors.
    void draw(QPainter& painter, const QRect& bounds) override;
    // rect: the window; dirty: the part of it the paint is for.
    void paintWindow(QPainter& painter, const QRect& rect, const QRect& dirty, qreal devicePixelRatio);
    [[nodiscard]] const WindowPicture& windowPicture() const noexcept { return picture_; }
    [[nodiscard]] std::vector<plat::com::Guid> propertyPages() const override;
    void showProperties(QWidget* parent) override;

    [[nodiscard]] CWavomatCtrl& model() noexcept { return model_; }
    // Fires one of the control's events to every connected handler.
    void fire(plat::com::DispId event, std::span<const plat::com::Variant> args) const;

private:
    void invalidate() override;
    void invalidateRect(const RectXY& part) override;
    [[nodiscard]] bool requestPlacement(const ObjectRect& rect) override;
    void setClassCursor(bool wait) override;
    void showAboutBox() override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    [[nodiscard]] std::optional<std::uint32_t> systemColor(std::uint32_t index) const override;

    ModuleLock moduleLock_;
    CWavomatCtrl model_;
    plat::com::EventConnections events_;
    WindowPicture picture_;
    QPointer<WavomatWindow> window_;
    plat::qt::ControlSite* site_ = nullptr; // the host's; it outlives the window
};

} // namespace wavomat
