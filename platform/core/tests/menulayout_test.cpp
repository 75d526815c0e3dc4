/*
 * Checks two readers of line-based layouts, one for menus and one for toolbars. Both return a
 * variant with either the parsed layout or a LayoutError, so the tests ask which one it holds
 * before looking inside. A menu comes back as a flat list in source order, where End entries close
 * the popups.
 */
#include "platform/menulayout.h"

#include <gtest/gtest.h>

namespace {

using plat::LayoutError;
using plat::MenuLine;

TEST(MenuLayout, ReadsPopupsItemsSeparatorsAndShortcuts) {
    // Mixes indentation, extra spaces, both line endings and a blank line. The doubled backslash
    // puts a backslash and a "t" into the source, not a tab, and that pair parts the text from the
    // shortcut.
    const auto parsed = plat::parseMenuLayout("popup &File\n"
                                              "  item 57600   &New\\tCtrl+N\n"
                                              "  separator\n"
                                              "  popup &Recent\n"
                                              "    item 57616 File 1\n"
                                              "  end\n"
                                              "end\n"
                                              "\n"
                                              "popup &Help\r\n"
                                              "item 57664 &About Drovane...\r\n"
                                              "end\r\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<MenuLine>>(parsed));
    const auto& lines = std::get<std::vector<MenuLine>>(parsed);
    // Eleven source lines give ten entries, since the blank one yields none.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0].kind, MenuLine::Kind::Popup);
    EXPECT_EQ(lines[0].text, "&File");
    EXPECT_EQ(lines[1].kind, MenuLine::Kind::Item);
    EXPECT_EQ(lines[1].id, 57600u);
    EXPECT_EQ(lines[1].text, "&New");
    EXPECT_EQ(lines[1].shortcut, "Ctrl+N");
    EXPECT_EQ(lines[2].kind, MenuLine::Kind::Separator);
    EXPECT_EQ(lines[4].text, "File 1");
    EXPECT_TRUE(lines[4].shortcut.empty());
    EXPECT_EQ(lines[5].kind, MenuLine::Kind::End);
    EXPECT_EQ(lines[8].text, "&About Drovane...");
}

TEST(MenuLayout, RefusesBrokenMenusNamingTheLine) {
    struct Case {
        const char* source;
        // Counted from zero.
        std::size_t line;
    };
    // Items and separators are refused outside a popup, as are an id of 0 and an item without
    // text. A popup that is never closed is reported one past the last line: two lines, 0 and 1,
    // give 2.
    const Case cases[] = {
        {"item 1 Top level\n", 0},
        {"popup File\nend\nseparator\n", 2},
        {"popup File\nitem 0 Zero\nend\n", 1},
        {"popup File\nitem 12x New\nend\n", 1},
        {"popup File\nitem 12\nend\n", 1},
        {"popup\n", 0},
        {"popup File\nitem 1 New\n", 2},
        {"end\n", 0},
        {"popup File\nmenuitem 1 New\nend\n", 1},
    };
    for (const Case& c : cases) {
        const auto parsed = plat::parseMenuLayout(c.source);
        ASSERT_TRUE(std::holds_alternative<LayoutError>(parsed)) << c.source;
        EXPECT_EQ(std::get<LayoutError>(parsed).line, c.line) << c.source;
    }
}

TEST(ToolbarLayout, ReadsTheBitmapAndTheButtonsWithSeparators) {
    const auto parsed = plat::parseToolbarLayout("bitmap 489\nbutton 57600\nseparator\n  button   57601  \n");
    ASSERT_TRUE(std::holds_alternative<plat::ToolbarLayout>(parsed));
    const auto& layout = std::get<plat::ToolbarLayout>(parsed);
    EXPECT_EQ(layout.bitmap, 489u);
    // A separator takes a place in the button list as 0.
    EXPECT_EQ(layout.buttons, (std::vector<std::uint32_t>{57600, 0, 57601}));
}

TEST(ToolbarLayout, RefusesWhatItCannotBuild) {
    // The bitmap has to come exactly once and before the buttons, so even an empty source is
    // refused.
    for (const char* source : {"button 1\n", "bitmap 2\nbitmap 3\n", "button 1\nbitmap 2\n",
                               "bitmap 2\nbutton\n", "bitmap 2\nbutton 1 2\n", "bitmap 2\nknob 1\n", ""}) {
        EXPECT_TRUE(std::holds_alternative<LayoutError>(plat::parseToolbarLayout(source))) << source;
    }
}

} // namespace
