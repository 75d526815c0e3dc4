// A line edit with the copied panel shows the picture of one the style draws directly: over its window's
// background, in every state a read-out box takes, at more than one size, and again after its text and
// state change.
#include "platform/qt/cachedpanelstyle.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace {

struct Pair {
    Pair() {
        window.setAutoFillBackground(true);
        window.resize(300, 40);
        platqt::useCachedPanel(*cached);
        cached->move(150, 5);
        plain->move(5, 5);
    }
    // Both boxes as the window draws them, the copied one beside the plain one.
    [[nodiscard]] bool look(QImage* plainOut = nullptr) {
        const QImage all = window.grab().toImage();
        const QImage left = all.copy(plain->geometry());
        const QImage right = all.copy(cached->geometry());
        if (plainOut != nullptr) {
            *plainOut = left;
        }
        return left == right;
    }
    QWidget window;
    QLineEdit* plain = new QLineEdit(&window);
    QLineEdit* cached = new QLineEdit(&window);
};

TEST(CachedPanel, DrawsAsTheStyleDoesInEveryState) {
    struct Case {
        const char* name;
        QSize size;
        QString text;
        bool readOnly;
        bool enabled;
        bool frame;
    };
    const Case cases[] = {
        {"read-only number", {48, 22}, QStringLiteral("1234.56"), true, true, true},
        {"empty", {48, 22}, QString(), true, true, true},
        {"wide, editable", {120, 22}, QStringLiteral("-2000"), false, true, true},
        {"disabled", {48, 22}, QStringLiteral("over"), true, false, true},
        {"no frame", {48, 22}, QStringLiteral("-"), true, true, false},
        {"tall", {60, 40}, QStringLiteral("7"), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair;
        for (QLineEdit* box : {pair.plain, pair.cached}) {
            box->setFixedSize(c.size);
            box->setText(c.text);
            box->setReadOnly(c.readOnly);
            box->setEnabled(c.enabled);
            box->setFrame(c.frame);
        }
        QImage plain;
        EXPECT_TRUE(pair.look(&plain));
        EXPECT_FALSE(plain.isNull());
        // A new text and a new state draw from a copy of their own.
        for (QLineEdit* box : {pair.plain, pair.cached}) {
            box->setText(c.text + QStringLiteral("9"));
            box->setEnabled(!c.enabled);
        }
        EXPECT_TRUE(pair.look());
    }
}

TEST(CachedPanel, FollowsANewPalette) {
    Pair pair;
    EXPECT_TRUE(pair.look());
    QPalette palette = pair.plain->palette();
    palette.setColor(QPalette::Base, Qt::yellow);
    palette.setColor(QPalette::Window, Qt::darkBlue);
    for (QLineEdit* box : {pair.plain, pair.cached}) {
        box->setPalette(palette);
    }
    QImage plain;
    EXPECT_TRUE(pair.look(&plain));
    EXPECT_EQ(plain.pixelColor(plain.width() / 2, plain.height() / 2), QColor(Qt::yellow));
}

} // namespace
