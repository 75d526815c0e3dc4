/*
 * Compiles resource source text, writes the built library to a temporary folder, opens that file
 * and checks what the lookups return, so each test covers the whole path from text to reader. The
 * first tests use sources without mistakes and expect an empty error list. The parameterised test
 * at the end takes sources with one mistake each and checks the reported line as well as the
 * survival of an unrelated good entry.
 */
#include "platform/resourcelibrary.h"
#include "resourcesource.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Compiles source and opens the result as a library would be opened.
struct Compiled {
    std::vector<res::SourceError> errors;
    // Declared before lib because members are destroyed in reverse order: the library object goes
    // first, then the folder that holds its file.
    testsupport::TempFolder dir;
    plat::ResourceLibrary lib;
};

// Returns void and fills c by reference because ASSERT_TRUE needs a void function. The library is
// built and opened even when errors were reported, which lets the error cases look up their good
// entry afterwards.
void compile(std::string_view source, Compiled& c) {
    plat::ResourceLibraryBuilder builder;
    c.errors = res::compileResourceSource(source, builder);
    ASSERT_TRUE(c.lib.open(c.dir.write("res.DLL", builder.build())));
}

TEST(ResourceSource, TextsWithQuotesEscapesAndBlanks) {
    Compiled c;
    // Starts with a UTF-8 byte order mark and mixes CRLF and LF line ends; none of these bytes may
    // show up in a text. Blanks around an unquoted text are dropped, while quotes keep them.
    compile("\xEF\xBB\xBF# comment\r\n"
            "\r\n"
            "[string]\r\n"
            "  1 =  plain text  \r\n"
            "2=\"  kept blanks  \"\n"
            "3 = \"line\\r\\n\"\n"
            "4 = tab\\there \\\"q\\\" back\\\\slash\n"
            "5 =\n"
            "6 = a = b # not a comment\n"
            "7 = 中文，全角\n"
            "  # indented comment\n"
            "4294967295 = last\n",
            c);
    EXPECT_TRUE(c.errors.empty());
    EXPECT_EQ(c.lib.string(1), "plain text");
    EXPECT_EQ(c.lib.string(2), "  kept blanks  ");
    EXPECT_EQ(c.lib.string(3), "line\r\n");
    EXPECT_EQ(c.lib.string(4), "tab\there \"q\" back\\slash");
    // The optional shows that entry 5 exists with an empty text, which is different from having no
    // entry.
    EXPECT_EQ(c.lib.find(plat::ResourceLibrary::Kind::String, 5), std::optional<std::string_view>(""));
    // Only the first equals sign separates id and text, and # starts a comment only at the
    // beginning of a line.
    EXPECT_EQ(c.lib.string(6), "a = b # not a comment");
    EXPECT_EQ(c.lib.string(7), "中文，全角");
    // The largest id that fits in 32 bits; one more is the "id too large" case below.
    EXPECT_EQ(c.lib.string(4294967295u), "last");
    // Ids 1 to 7 and 4294967295 make eight; comments and blank lines add no entry.
    EXPECT_EQ(c.lib.size(), 8u);
}

TEST(ResourceSource, DocumentStringsDialogTextsAndPictures) {
    using Kind = plat::ResourceLibrary::Kind;
    Compiled c;
    compile("[docstring]\n"
            "10130 = \\nParameter\\nParameter file\\nParameter files (*.FPC)\\n.FPC\n"
            "[dialog 10243]\n"
            "0 = New\n"
            "11002 = Description\n"
            "[dialog\t100]\n"
            "0 = About\n"
            "[bitmap]\n"
            "302 = splash.png\n"
            "[icon]\n"
            "302 = doc.png\n"
            "[string]\n"
            "302 = text\n",
            c);
    EXPECT_TRUE(c.errors.empty());
    // The escaped line feeds split the text into five fields: an empty one, "Parameter",
    // "Parameter file", "Parameter files (*.FPC)" and ".FPC". The leading line feed matters, since
    // without it every field would move up by one.
    EXPECT_EQ(c.lib.docString(10130, plat::ResourceLibrary::DocStringField::FilterExt), ".FPC");
    EXPECT_EQ(c.lib.dialogText(10243, 0), "New");
    EXPECT_EQ(c.lib.dialogText(10243, 11002), "Description");
    // Control 0 appears in both dialogs without clashing, and a tab separates the word dialog from
    // its id as well as a space does.
    EXPECT_EQ(c.lib.dialogText(100, 0), "About");
    // Bitmap, icon and string all use id 302 here: an id has to be unique only within its kind.
    EXPECT_EQ(c.lib.find(Kind::Bitmap, 302), std::optional<std::string_view>("splash.png"));
    EXPECT_EQ(c.lib.find(Kind::Icon, 302), std::optional<std::string_view>("doc.png"));
    EXPECT_EQ(c.lib.string(302), "text");
}

TEST(ResourceSource, MenusAndToolbarsKeepTheirLinesInOrder) {
    Compiled c;
    compile("[menu 10128]\n"
            "popup &File\n"
            "  # a comment inside the menu\n"
            "  item 57600 &New\\tCtrl+N\n"
            "end\n"
            "[toolbar 10128]\n"
            "bitmap 489\n"
            "button 57600\n"
            "[string]\n"
            "1 = after\n",
            c);
    EXPECT_TRUE(c.errors.empty());
    // Menu lines are stored as text, one line feed after each, without their indentation and
    // comments. The \t stays a backslash and a t here, whereas a string entry would turn it into a
    // tab.
    EXPECT_EQ(c.lib.find(plat::ResourceLibrary::Kind::Menu, 10128),
              "popup &File\nitem 57600 &New\\tCtrl+N\nend\n");
    EXPECT_EQ(c.lib.find(plat::ResourceLibrary::Kind::Toolbar, 10128), "bitmap 489\nbutton 57600\n");
    EXPECT_EQ(c.lib.string(1), "after");
}

struct ErrorCase {
    const char* name;
    const char* source;
    std::size_t line;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name when a
// test fails, instead of the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class SourceErrors : public ::testing::TestWithParam<ErrorCase> {};

// Each wrong line is reported with its number and left out; the good lines still compile.
TEST_P(SourceErrors, AreReportedByLine) {
    const ErrorCase& p = GetParam();
    Compiled c;
    compile(p.source, c);
    // Must be fatal, as the next lines read errors[0]. Exactly one error also means that the lines
    // under a rejected section header are not reported again.
    ASSERT_EQ(c.errors.size(), 1u);
    EXPECT_EQ(c.errors[0].line, p.line) << c.errors[0].message;
    EXPECT_FALSE(c.errors[0].message.empty());
    EXPECT_EQ(c.lib.string(1), "good");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceErrors,
    ::testing::Values(ErrorCase{"entry before any section", "2 = x\n[string]\n1 = good\n", 1},
                      ErrorCase{"unknown section", "[string]\n1 = good\n[menus]\n2 = x\n", 3},
                      ErrorCase{"unclosed section", "[string]\n1 = good\n[string\n", 3},
                      ErrorCase{"no equals sign", "[string]\n1 = good\n2 text\n", 3},
                      ErrorCase{"id not a number", "[string]\n1 = good\nx2 = text\n", 3},
                      ErrorCase{"negative id", "[string]\n1 = good\n-2 = text\n", 3},
                      ErrorCase{"id too large", "[string]\n1 = good\n4294967296 = text\n", 3},
                      ErrorCase{"duplicate id", "[string]\n1 = good\n1 = again\n", 3},
                      ErrorCase{"unknown escape", "[string]\n1 = good\n2 = a\\qb\n", 3},
                      ErrorCase{"trailing backslash", "[string]\n1 = good\n2 = ab\\\n", 3},
                      ErrorCase{"invalid UTF-8", "[string]\n1 = good\n2 = \xC3(\n", 3},
                      ErrorCase{"dialog without id", "[string]\n1 = good\n[dialog]\n0 = x\n", 3},
                      ErrorCase{"dialog id too large", "[string]\n1 = good\n[dialog 65536]\n0 = x\n", 3},
                      ErrorCase{"dialog name run together", "[string]\n1 = good\n[dialog10]\n0 = x\n", 3},
                      ErrorCase{"control id too large", "[string]\n1 = good\n[dialog 1]\n65536 = x\n", 4},
                      ErrorCase{"duplicate control", "[string]\n1 = good\n[dialog 1]\n2 = x\n2 = y\n", 5},
                      ErrorCase{"picture in a folder", "[string]\n1 = good\n[bitmap]\n3 = ../x.png\n", 4},
                      ErrorCase{"picture without name", "[string]\n1 = good\n[icon]\n3 =\n", 4},
                      ErrorCase{"menu without id", "[string]\n1 = good\n[menu]\npopup A\nend\n", 3},
                      ErrorCase{"bad menu line", "[string]\n1 = good\n[menu 5]\npopup A\nitem x B\nend\n", 5},
                      ErrorCase{"unclosed popup", "[menu 5]\npopup A\n[string]\n1 = good\n", 1},
                      ErrorCase{"duplicate menu",
                                "[menu 5]\npopup A\nend\n[menu 5]\npopup B\nend\n[string]\n1 = good\n", 4},
                      ErrorCase{"toolbar without bitmap", "[toolbar 5]\nbutton 1\n[string]\n1 = good\n", 1}));

} // namespace
