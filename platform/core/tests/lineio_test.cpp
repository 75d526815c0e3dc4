/*
 * Checks how text is split into lines and written back with CRLF endings, and how a file is read
 * into a buffer of fixed size.
 */
#include "platform/lineio.h"
#include "testsupport/tempfolder.h"

#include <array>
#include <gtest/gtest.h>

namespace {

TEST(LineIo, ReaderTakesMixedEndingsAndALastLineWithoutEnding) {
    // One "\r" at most belongs to an ending, so "three\r\r\n" keeps the other.
    const std::vector<std::string_view> expected{"one", "two", "", "three\r", "four"};
    EXPECT_EQ(plat::splitLines("one\r\ntwo\n\r\nthree\r\r\nfour"), expected);
    EXPECT_TRUE(plat::splitLines("").empty());
    EXPECT_EQ(plat::splitLines("\n"), std::vector<std::string_view>{""});
}

TEST(LineIo, ReaderReportsOffsets) {
    plat::LineReader reader("ab\r\ncd");
    ASSERT_TRUE(reader.next());
    // Two characters and two ending bytes: the offset is where the next line starts.
    EXPECT_EQ(reader.offset(), 4u);
    EXPECT_EQ(reader.next(), "cd");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.next());
}

TEST(LineIo, WriterEndsLinesWithCrLf) {
    plat::LineWriter writer;
    writer.line("a");
    writer.append("b");
    // append left the line open, so this empty line only closes it.
    writer.line("");
    EXPECT_EQ(writer.text(), "a\r\nb\r\n");
}

} // namespace

namespace {

TEST(FileBytes, ReadIntoTakesThePrefixThatFits) {
    const testsupport::TempFolder folder;
    const auto file = folder.write("samples.bin", "abcdef");
    struct Case {
        std::size_t room;
        std::optional<std::size_t> got;
        std::string_view after; // dst afterwards, '.' where it was left as it was
    };
    // A short buffer gets a prefix and a long one keeps its tail. No room at all still succeeds
    // with 0, unlike the nullopt of a file that cannot be read.
    const Case cases[] = {{4, 4, "abcd"}, {6, 6, "abcdef"}, {9, 6, "abcdef..."}, {0, 0, ""}};
    for (const auto& c : cases) {
        std::string dst(c.room, '.');
        EXPECT_EQ(plat::readFileInto(file, std::as_writable_bytes(std::span(dst))), c.got) << c.room;
        EXPECT_EQ(dst, c.after) << c.room;
    }
    std::array<std::byte, 4> dst{};
    EXPECT_EQ(plat::readFileInto(folder / "missing.bin", dst), std::nullopt);
    EXPECT_EQ(plat::readFileInto(folder.path(), dst), std::nullopt); // a folder is no file
    EXPECT_EQ(plat::readFileBytes(file), "abcdef");
}

} // namespace
