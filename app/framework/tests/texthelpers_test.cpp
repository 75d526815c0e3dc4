/*
 * Checks the line splitter against a table of texts and the clipboard reader against the
 * application's clipboard, which needs a QGuiApplication to exist first. Each table row begins
 * with "old" in line, so a result left unwritten shows.
 */
#include "framework/texthelpers.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>
#include <string>

namespace {

TEST(TextHelpers, SplitFirstLine) {
    struct Case {
        std::string text;
        int result;
        std::string line;
        std::string rest;
    };
    // The position counts the carriage return too: in "first\r\n" the feed sits at 6.
    const Case cases[] = {
        {"first\r\nsecond\r\n", 6, "first", "second\r\n"},
        {"first\nsecond", 5, "first", "second"},
        {"\nafter", 0, "", "after"},
        {"\r\n", 1, "", ""},
        {"a\rb\nc", 3, "a\rb", "c"}, // only a carriage return right before the feed goes
        {"no line feed\r", -1, "", "no line feed\r"},
        {"", -1, "", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        std::string line = "old";
        EXPECT_EQ(drovane::SplitFirstLine(text, line), c.result) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(TextHelpers, ClipboardText) {
    // The non-ASCII bytes check that UTF-8 survives the trip through QString.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("F01\t50.00 \xE4\xB8\xAD"));
    EXPECT_EQ(drovane::GetClipboardText(), "F01\t50.00 \xE4\xB8\xAD");
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(drovane::GetClipboardText(), "");
}

} // namespace
