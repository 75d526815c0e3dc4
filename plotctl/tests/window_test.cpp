// The control's window and drawing entry under the offscreen platform: the Space key, the mouse events,
// placement, the class cursor, drawing into images, pictures and printers, the About box and the page.
#include "controlobject.h"
#include "platform/component/dispatch.h"
#include "platform/component/eventsource.h"
#include "testsupport/tempfolder.h"
#include "wavomat/identity.h"
#include "wavomataboutbox.h"
#include "wavomatproppage.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPicture>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace wavomat;
using plat::com::Variant;

// Each test gets its own control, already holding a window inside a shown parent, so tests start
// from the same state and can change properties freely.
class Window : public ::testing::Test {
protected:
    Window() {
        parent_.resize(800, 600);
        // Shown before the control's window is created, because a child is visible only while its
        // parent is, and Qt puts off the move and resize events of hidden widgets until they are
        // shown.
        parent_.show();
        // The placement test reads this rectangle back through the properties (left 10, height
        // 200), so the numbers must change together.
        window_ = control_->createWindow(&parent_, QRect(10, 20, 300, 200), nullptr);
    }

    CWavomatCtrl& model() { return control_->model(); }

    // sendEvent delivers synchronously, so the event can live on the stack and the key's effect is
    // complete on return.
    void sendSpace(bool autoRepeat) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
        QCoreApplication::sendEvent(window_, &press);
    }
    // Gives one entry per graph slot, in slot order. The Space test compares this with eight
    // entries where graph n sits at index n - 1, so it relies on both the number and the order of
    // the slots.
    std::vector<std::int32_t> marks() {
        std::vector<std::int32_t> m;
        for (const auto& slot : model().graphSlots()) {
            m.push_back(slot.Marked);
        }
        return m;
    }

    // Members are destroyed in reverse order, so the control goes while the parent is still alive.
    // The raw window pointer owns nothing and is valid only as long as the control keeps its
    // window.
    QWidget parent_;
    std::shared_ptr<ControlObject> control_ = std::make_shared<ControlObject>();
    QWidget* window_ = nullptr;
};

// The mark fields hold graph numbers, starting at 1, while current and currentAfter are zero-based
// positions within order. With order {2, 1, 3}, position 0 means graph 2.
struct SpaceCase {
    const char* what;
    std::int32_t dispForm;
    std::int32_t indexCtl;
    bool autoRepeat;
    std::vector<std::int32_t> order; // graph numbers
    std::int32_t current;
    std::int32_t markedBefore; // graph carrying the mark, 0 none
    std::int32_t markedAfter;
    std::int32_t currentAfter;
};

TEST_F(Window, SpaceKeyMovesTheMarkAlongTheDisplayOrder) {
    // In the first row the mark leaves graph 2 at position 0 for graph 1 at position 1. In the
    // second it leaves graph 3 at position 2 and wraps to graph 2 at position 0. The remaining
    // rows expect mark and position to stay as they were.
    const std::vector<SpaceCase> cases = {
        {"next graph", 0, 1, false, {2, 1, 3}, 0, 2, 1, 1},
        {"last wraps to first", 0, 1, false, {2, 1, 3}, 2, 3, 2, 0},
        {"one graph keeps it", 0, 1, false, {4}, 0, 4, 4, 0},
        {"grid layout", 1, 1, false, {2, 1, 3}, 0, 2, 2, 0},
        {"order off", 0, 0, false, {2, 1, 3}, 0, 2, 2, 0},
        {"key held down", 0, 1, true, {2, 1, 3}, 0, 2, 2, 0},
        {"no graph", 0, 1, false, {}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto& layout = model().layout();
        // The cases share one control, so the order is cleared first; otherwise a shorter list
        // would keep entries from the longer one before it.
        layout.GraphOrder = {};
        std::copy(c.order.begin(), c.order.end(), layout.GraphOrder.begin());
        layout.orderCount = static_cast<std::int32_t>(c.order.size());
        layout.orderCurrent = c.current;
        for (auto& slot : model().graphSlots()) {
            slot.Marked = slot.Number == c.markedBefore ? 1 : 0;
        }
        model().props().set<Prop::DispForm>(c.dispForm);
        model().props().set<Prop::IndexCtl>(c.indexCtl);

        sendSpace(c.autoRepeat);

        std::vector<std::int32_t> expected(8, 0);
        // Zero means that no graph is marked, so the expectation stays all zeros; subtracting 1
        // from it would give an index far outside the vector.
        if (c.markedAfter != 0) {
            expected[static_cast<std::size_t>(c.markedAfter - 1)] = 1;
        }
        EXPECT_EQ(marks(), expected) << c.what;
        EXPECT_EQ(layout.orderCurrent, c.currentAfter) << c.what;
    }
}

// Six events are sent and six are heard: the double click yields two, a -605 and then a -601
// without arguments, and the last move arrives after unadvise and yields none.
TEST_F(Window, MouseFiresTheFourStockEvents) {
    const auto events =
        plat::com::queryInterface<plat::com::EventSource>(std::shared_ptr<plat::com::Unknown>(control_));
    ASSERT_TRUE(events);
    std::vector<std::vector<std::int32_t>> heard;
    const auto cookie = events->advise([&](plat::com::DispId id, std::span<const Variant> args) {
        // An entry is the event number followed by its arguments: button, modifiers, x, y. The
        // shifted left press at (12, 34) becomes {-605, 1, 1, 12, 34}.
        std::vector<std::int32_t> e{id};
        for (const auto& a : args) {
            e.push_back(a.asInt32());
        }
        heard.push_back(e);
    });
    const auto send = [this](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers) {
        QMouseEvent e(type, at, window_->mapToGlobal(at), button, buttons, modifiers);
        QCoreApplication::sendEvent(window_, &e);
    };
    send(QEvent::MouseButtonPress, {12, 34}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    // A move has no button of its own, so the expected 1 comes from the set of held buttons. For
    // the release below it is the reverse: nothing is held any more and the 1 comes from the
    // button that changed.
    send(QEvent::MouseMove, {13, 35}, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    send(QEvent::MouseButtonRelease, {14, 36}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    send(QEvent::MouseButtonPress, {1, 2}, Qt::RightButton, Qt::RightButton, Qt::AltModifier);
    send(QEvent::MouseButtonDblClick, {5, 6}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The handler refers to the local vector, which dies before the fixture's control does, so the
    // connection must end inside the test.
    events->unadvise(cookie);
    send(QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);

    const std::vector<std::vector<std::int32_t>> expected = {
        {-605, 1, 1, 12, 34}, {-606, 1, 2, 13, 35}, {-607, 1, 0, 14, 36},
        {-605, 2, 4, 1, 2},   {-605, 1, 0, 5, 6},   {-601},
    };
    EXPECT_EQ(heard, expected);
}

TEST_F(Window, PlacementReachesThePropertiesWithoutMarkingModified) {
    EXPECT_EQ(model().props().get<Prop::Hidari>(), 10);
    EXPECT_EQ(model().props().get<Prop::Takasa>(), 200);
    std::string ignored;
    // The saved text is not looked at. Saving comes before the moves so that the isDirty check
    // further down concerns placement alone.
    ASSERT_EQ(model().save(ignored, true), plat::com::S_OK);

    ASSERT_EQ(control_->setObjectRects(QRect(30, 40, 500, 250), QRect(30, 40, 500, 250)), plat::com::S_OK);
    EXPECT_EQ(window_->geometry(), QRect(30, 40, 500, 250));
    EXPECT_EQ(model().props().get<Prop::Hidari>(), 30);
    EXPECT_EQ(model().props().get<Prop::Ue>(), 40);
    EXPECT_EQ(model().props().get<Prop::Haba>(), 500);
    EXPECT_EQ(model().props().get<Prop::Takasa>(), 250);

    window_->setGeometry(1, 2, 640, 480); // moved by its parent's own means
    EXPECT_EQ(model().props().get<Prop::Hidari>(), 1);
    EXPECT_EQ(model().props().get<Prop::Haba>(), 640);
    EXPECT_FALSE(model().isDirty());
    EXPECT_EQ(control_->createWindow(&parent_, QRect(), nullptr), nullptr); // one window per control
}

TEST(ControlObjectPlacement, MadeWithoutAContainerItTakesItsExtent) {
    ControlObject fresh;
    EXPECT_EQ(fresh.model().props().get<Prop::Haba>(), InitialPlacement::kDefaultExtentWidth);
    EXPECT_EQ(fresh.model().props().get<Prop::Takasa>(), InitialPlacement::kDefaultExtentHeight);
}

TEST_F(Window, MouseCursolSetsTheCursorOfEveryControlWindow) {
    ControlObject other;
    QWidget* otherWindow = other.createWindow(&parent_, QRect(0, 0, 10, 10), nullptr);
    // The property is written by number through the dispatch interface of one control, yet the
    // windows of both controls must follow.
    auto& dispatch = static_cast<plat::com::Dispatch&>(model());
    ASSERT_EQ(dispatch.putProperty(24, Variant(1)), plat::com::S_OK);
    EXPECT_EQ(window_->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(otherWindow->cursor().shape(), Qt::WaitCursor);
    ASSERT_EQ(dispatch.putProperty(24, Variant(0)), plat::com::S_OK);
    EXPECT_EQ(window_->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(otherWindow->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Window, DrawsIntoAnyPainterWithinItsBounds) {
    model().props().set<Prop::TraceBsy>(1);
    QImage image(100, 80, QImage::Format_RGB32);
    // Red makes untouched pixels recognisable. The rectangle starts at 10 and is 50 by 40, so its
    // last pixel is (59, 49) and (60, 50) is the first one outside.
    image.fill(Qt::red);
    {
        QPainter painter(&image);
        control_->draw(painter, QRect(10, 10, 50, 40));
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // the wait cursor was taken back
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(59, 49), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(60, 50), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));

    QPicture picture;
    {
        QPainter painter(&picture);
        control_->draw(painter, QRect(0, 0, 20, 20));
    }
    EXPECT_EQ(picture.boundingRect(), QRect(0, 0, 20, 20));

    // Declared before the printer, so the folder is removed only after the printer has been
    // destroyed.
    testsupport::TempFolder dir;
    const auto file = dir / "plot.pdf";
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    {
        // The inner scope ends the painter, which finishes the PDF, before the file size is read.
        QPainter painter(&printer);
        control_->draw(painter, painter.viewport());
    }
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

TEST_F(Window, TheWindowPaintsFromItsPictureBelowTheCursors) {
    model().GrpLayout();
    window_->grab();
    // The window may have painted before the grab, so the count is only a baseline: a cursor
    // update must leave it alone, and a new layout must add exactly one.
    const int renders = control_->windowPicture().renders();
    EXPECT_GE(renders, 1);
    model().props().set<Prop::CursolXdat>(100);
    model().GrpCursorUpdate();
    window_->grab();
    EXPECT_EQ(control_->windowPicture().renders(), renders);
    model().GrpLayout();
    window_->grab();
    EXPECT_EQ(control_->windowPicture().renders(), renders + 1);
}

TEST_F(Window, SystemColoursComeFromTheApplicationsPalette) {
    // The palette belongs to the whole application, so it is put back at the end. The checks
    // between are EXPECT, which lets a failing test still reach that line.
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    QGuiApplication::setPalette(palette);
    // The result carries red in the lowest byte, so the colour (1, 2, 3) reads as 0x030201.
    EXPECT_EQ(model().translateColor(0x80000005u), 0x030201u);
    EXPECT_EQ(model().translateColor(0x80000001u), 0x808000u); // no role: the classic desktop colour
    EXPECT_EQ(model().translateColor(0x80000040u), 0u);
    QGuiApplication::setPalette(saved);
}

TEST_F(Window, ControlTakesItsWindowWithItButLeavesTheParent) {
    // QPointer turns null when its widget is deleted, which makes the deletion observable; window_
    // itself dangles after the reset and must not be used.
    QPointer<QWidget> window = window_;
    control_.reset();
    EXPECT_TRUE(window.isNull());

    auto control = std::make_shared<ControlObject>();
    // Made on the heap so that it can be deleted before the control. Deleting it also deletes the
    // child window, and the control must then report null instead of a stale pointer.
    auto* parent = new QWidget;
    ASSERT_NE(control->createWindow(parent, QRect(0, 0, 10, 10), nullptr), nullptr);
    delete parent; // the parent goes first
    EXPECT_EQ(control->window(), nullptr);
}

TEST(Dialogs, AboutBoxAndPropertyPage) {
    WavomatAboutBox about(nullptr);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于Wavomat控件"));
    QStringList texts;
    for (const auto* label : about.findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Wavomat控件, 版本 1.0")));
    const auto buttons = about.findChildren<QPushButton*>();
    // ASSERT stops the test here, since the next line indexes the first button.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("确定"));
    EXPECT_TRUE(about.font().families().contains(QStringLiteral("宋体")));

    CWavomatPropPage page(nullptr);
    EXPECT_EQ(CWavomatPropPage::caption(), QStringLiteral("General"));
    EXPECT_TRUE(page.children().isEmpty());
    EXPECT_GT(page.width(), page.height());

    ControlObject control;
    EXPECT_EQ(control.propertyPages(), std::vector<plat::com::Guid>{kPropPageClassId});
    // Queued before showProperties because that call blocks in its own event loop. The timer fires
    // inside that loop and closes the dialog; without it the test would never return.
    QTimer::singleShot(0, [] {
        if (auto* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    control.showProperties(nullptr); // returns once the frame closes
}

} // namespace
