/*
 * Binds the plot model to a window, a host site and the connected event handlers. Requests by
 * interface id are answered either by the model or by this object. Painting and placement calls
 * from the host pass through here to the model, and the model's own requests for repaints,
 * placement, cursors and colours come back through the private PlotHost overrides. The object
 * works without a window: repaint requests then do nothing and placement requests are granted.
 */
#include "controlobject.h"

#include "platform/component/registry.h"
#include "plotpainter.h"
#include "systemcolors.h"
#include "wavomat/identity.h"
#include "wavomataboutbox.h"
#include "wavomatproppage.h"
#include "wavomatwindow.h"

#include <algorithm>
#include <limits>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

namespace wavomat {

namespace {

// Cursors belong to the application's user-interface thread.
bool onInterfaceThread() {
    // Without an application object there is no interface thread, and the answer is false.
    return QCoreApplication::instance() != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

// The class factory makes the object before any container holds it: it starts with its extent.
ControlObject::ControlObject() : model_(*this, InitialPlacement{}) {}

ControlObject::~ControlObject() {
    // The window reaches back into this object; it must not outlive it, whoever its parent is.
    delete window_.data();
}

std::shared_ptr<plat::com::Unknown> ControlObject::create() {
    return std::make_shared<ControlObject>();
}

bool ControlObject::updateRegistry(bool doRegister) {
    if (!doRegister) {
        // Removing the registration takes the two ids alone; the full entry is filled in only for
        // registering.
        return plat::com::unregisterClass(kControlClassId, kControlProgId);
    }
    plat::com::ClassRegistration entry;
    entry.classId = kControlClassId;
    entry.progId = kControlProgId;
    entry.typeName = kControlTypeName;
    entry.library = CWavomatApp::libraryPath();
    entry.threadingModel = kThreadingModel;
    entry.control = true;
    entry.miscStatus = kMiscStatus;
    entry.toolboxBitmap = kToolboxBitmap;
    entry.typeLib = kTypeLibId;
    entry.typeLibMajor = kTypeLibMajor;
    entry.typeLibMinor = kTypeLibMinor;
    return plat::com::registerClass(entry);
}

// Each pointer is cast to the interface asked for before it becomes void*, because the bases of an
// object with several lie at different addresses. The caller must cast it back to exactly that
// type. Dispatch and persistence come from model_, events and embedding from this object; an
// unknown id gives null.
void* ControlObject::queryInterface(const plat::com::Guid& id) noexcept {
    if (id == plat::com::Dispatch::iid || id == kDispatchIid) {
        return static_cast<plat::com::Dispatch*>(&model_);
    }
    if (id == plat::com::PersistState::iid) {
        return static_cast<plat::com::PersistState*>(&model_);
    }
    if (id == plat::com::EventSource::iid || id == kEventsIid) {
        return static_cast<plat::com::EventSource*>(this);
    }
    if (id == plat::qt::EmbeddedControl::iid) {
        return static_cast<plat::qt::EmbeddedControl*>(this);
    }
    return nullptr;
}

std::uint32_t ControlObject::advise(plat::com::EventHandler handler) {
    return events_.advise(std::move(handler));
}

void ControlObject::unadvise(std::uint32_t cookie) {
    events_.unadvise(cookie);
}

void ControlObject::fire(plat::com::DispId event, std::span<const plat::com::Variant> args) const {
    events_.fire(event, args);
}

QWidget* ControlObject::createWindow(QWidget* parent, const QRect& rect, plat::qt::ControlSite* site) {
    model_.checkThread();
    // One window at a time: a second call returns null and leaves the existing window and site_
    // alone. window_ is a QPointer, so it turns null when the parent destroys the window, and a
    // new one can then be created.
    if (window_ != nullptr) {
        return nullptr;
    }
    site_ = site;
    window_ = new WavomatWindow(*this, parent); // owned by parent, deleted by this object if it goes first
    // The model learns its rectangle before the window is shown. The result can be dropped because
    // setObjectRects returns nothing but S_OK.
    static_cast<void>(setObjectRects(rect, rect));
    window_->show();
    return window_;
}

QWidget* ControlObject::window() const {
    return window_;
}

plat::com::HResult ControlObject::setObjectRects(const QRect& pos, const QRect& /*clip*/) {
    // The model is told even when there is no window; the clip rectangle is not used.
    model_.OnSetObjectRects(pos.x(), pos.y(), pos.width(), pos.height());
    if (window_ != nullptr) {
        window_->setGeometry(pos);
    }
    return plat::com::S_OK;
}

void ControlObject::draw(QPainter& painter, const QRect& bounds) {
    model_.checkThread();
    // A named object, so that it lives until the painting below has returned.
    const HostWaitCursor wait(*this, model_.props().get<Prop::TraceBsy>() != 0);
    PlotPainter(model_, painter, bounds).paint();
}

void ControlObject::paintWindow(QPainter& painter, const QRect& rect, const QRect& dirty,
                                qreal devicePixelRatio) {
    model_.checkThread();
    const HostWaitCursor wait(*this, model_.props().get<Prop::TraceBsy>() != 0);
    picture_.paint(model_, painter, rect, dirty, devicePixelRatio);
}

std::vector<plat::com::Guid> ControlObject::propertyPages() const {
    return {kPropPageClassId};
}

void ControlObject::showProperties(QWidget* parent) {
    model_.checkThread();
    QDialog frame(parent);
    // The length is passed along because a string view need not end in a null character.
    frame.setWindowTitle(
        QString::fromUtf8(kControlTypeName.data(), static_cast<qsizetype>(kControlTypeName.size())));
    auto* tabs = new QTabWidget(&frame);
    auto* page = new CWavomatPropPage(tabs);
    tabs->addTab(page, page->caption());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &frame);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &frame, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &frame, &QDialog::reject);
    auto* layout = new QVBoxLayout(&frame);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // exec blocks until the dialog is closed. The tabs, page and buttons are children of frame and
    // go with it when it leaves scope.
    frame.exec();
}

void ControlObject::invalidate() {
    if (window_ != nullptr) {
        // update only queues a repaint for the event loop, so several requests in a row can end in
        // one paint.
        window_->update();
    }
}

void ControlObject::invalidateRect(const RectXY& part) {
    if (window_ == nullptr) {
        return;
    }
    // Right and bottom lie outside the part; a part turned inside out is empty.
    const auto extent = [](std::int32_t from, std::int32_t to) {
        // The difference is taken in 64 bits so that far-apart edges cannot overflow: from 10 to
        // 25 gives 15, from 25 to 10 gives -15, which becomes 0.
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{to} - from, 0, std::numeric_limits<int>::max()));
    };
    window_->update(QRect(part.left, part.top, extent(part.left, part.right), extent(part.top, part.bottom)));
}

bool ControlObject::requestPlacement(const ObjectRect& rect) {
    // With no host or no window there is nobody to ask, so the model may take the rectangle;
    // otherwise the host's answer decides.
    if (site_ == nullptr || window_ == nullptr) {
        return true;
    }
    return site_->onPosRectChange(QRect(rect.left, rect.top, rect.width, rect.height));
}

void ControlObject::setClassCursor(bool wait) {
    WavomatWindow::setClassCursor(wait);
}

void ControlObject::beginWaitCursor() {
    if (onInterfaceThread()) {
        // Qt keeps override cursors on a stack, so each call needs its endWaitCursor. Both make
        // the same thread check, so a pair on another thread does nothing at all.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void ControlObject::endWaitCursor() {
    if (onInterfaceThread()) {
        QGuiApplication::restoreOverrideCursor();
    }
}

std::optional<std::uint32_t> ControlObject::systemColor(std::uint32_t index) const {
    return paletteSystemColor(index);
}

void ControlObject::showAboutBox() {
    WavomatAboutBox box(window_);
    box.exec();
}

} // namespace wavomat
