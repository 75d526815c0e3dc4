// Escape closes only the window it was pressed in: a print preview or the comparison window closes, and
// the parameter window behind it stays open and goes on taking commands. Without a window manager the
// window system hands the key to the window under the pointer, and its release to whichever window has
// the focus once the preview has gone; both are done here as it does.
#include "chartpagefixture.h"
#include "ids/resourceids.h"
#include "params/compare/cmpexecdlg.h"
#include "params/compare/prmcompdlg.h"
#include "platform/qt/childframe.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/printdialog.h"
#include "testsupport/controls.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/eventpump.h"
#include "testsupport/menuclicks.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>

namespace {

class EscapeTest : public apptest::ChartPageTest {
protected:
    // The real preview: the one Escape closes.
    EscapeTest() : previousPreview_(platqt::setPrintPreviewHandler({})) {}
    ~EscapeTest() override { platqt::setPrintPreviewHandler(std::move(previousPreview_)); }

    void SetUp() override {
        ChartPageTest::SetUp();
        page_ = openPage();
        ASSERT_NE(page_, nullptr);
        // A changed set: closing the window would ask what to do with it.
        ASSERT_EQ(doc_->SetValue(1, doc_->GetRecord(1)->dMax, nullptr), 0);
        frame().show();
        activate(frame());
        focusValueBox();
    }

    static platqt::MdiFrame& frame() { return *theApp.mainFrameWindow(); }

    static void activate(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(testsupport::pumpUntil([&window] { return window.isActiveWindow(); }));
    }

    [[nodiscard]] QLineEdit* valueBox() const {
        return &testsupport::control<QLineEdit>(*page_, drovane::kIdcChartValueBox);
    }
    void focusValueBox() const { valueBox()->setFocus(); }

    // What the user's Escape does to a window: its press and release where the window system delivers
    // them.
    static void press(QWidget& target) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&target, &key);
    }
    static void release(QWidget& target) {
        QKeyEvent key(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&target, &key);
    }
    static QWidget& focusIn(QWidget& window) {
        QWidget* focus = window.focusWidget();
        return focus != nullptr ? *focus : window;
    }

    // The parameter window is still open, asked nothing, and carries out a menu command: the preview.
    void expectOpenAndAnswering() {
        testsupport::pump(std::chrono::milliseconds(50));
        EXPECT_EQ(modal_.count(), shownBefore_) << "no question about closing the window";
        ASSERT_EQ(templateOf(".FPC")->documents().size(), 1u);
        EXPECT_EQ(templateOf(".FPC")->documents().front(), doc_);
        const auto preview = frame().commandActions(platqt::kIdFilePrintPreview);
        ASSERT_FALSE(preview.empty());
        frame().UpdateCommandUi();
        ASSERT_TRUE(preview.front()->isEnabled());
        const std::size_t before = modal_.count();
        modal_.answer({});
        preview.front()->trigger();
        testsupport::runChosenCommands(frame());
        ASSERT_EQ(modal_.count(), before + 1);
        EXPECT_EQ(modal_.dialogs().back().className, "QPrintPreviewDialog");
        shownBefore_ = modal_.count();
    }

    platqt::PrintPreviewHandler previousPreview_;
    CPrmChartEditPage* page_ = nullptr;
    testsupport::DialogAnswerer modal_;
    std::size_t shownBefore_ = 0;
};

TEST_F(EscapeTest, EscapeInAPreviewClosesThePreviewAlone) {
    // Typed, not yet taken: an Escape of the value box would drop it.
    const QString typed = QStringLiteral("123");
    valueBox()->setText(typed);
    modal_.answer([](QDialog& preview) { press(focusIn(preview)); });
    ASSERT_TRUE(frame().OnCommand(platqt::kIdFilePrintPreview));
    ASSERT_EQ(modal_.count(), 1u);
    EXPECT_EQ(modal_.dialogs().front().className, "QPrintPreviewDialog");
    shownBefore_ = modal_.count();
    // The release reaches the parameter window, whose value box has the focus again.
    activate(frame());
    release(focusIn(frame()));
    expectOpenAndAnswering();
    EXPECT_EQ(valueBox()->text(), typed);
}

TEST_F(EscapeTest, EscapeWhileTheComparisonIsActiveClosesOnlyTheComparison) {
    auto other = CPrmDataSet::Create(kModelKind);
    other->CopyFrom(doc_->GetDataSet());
    other->GetRecord(2)->dValue = other->GetRecord(2)->dMax;
    const std::string path = (data_.path() / "other.FPC").string();
    ASSERT_EQ(other->SaveFile(path), 0);
    drovane::CompareLauncher launcher(kModelKind, *view_);
    ASSERT_TRUE(launcher.CompareWithFile(path));
    const QPointer<CUieCmpExecDlg> comparison = launcher.GetExecDlg();
    ASSERT_NE(comparison, nullptr);
    ASSERT_TRUE(comparison->isVisible());
    activate(*comparison);

    // The key goes to the parameter window under the pointer while the comparison is the active one.
    press(focusIn(frame()));
    release(focusIn(frame()));
    expectOpenAndAnswering();
    EXPECT_TRUE(comparison->isVisible()) << "not its key";

    activate(*comparison);
    press(focusIn(*comparison));
    release(focusIn(*comparison));
    EXPECT_TRUE(
        testsupport::pumpUntil([&comparison] { return comparison.isNull() || !comparison->isVisible(); }));
    expectOpenAndAnswering();
}

} // namespace
