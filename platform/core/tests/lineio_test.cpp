#include "platform/lineio.h"

#include <gtest/gtest.h>

namespace {

TEST(LineIo, ReaderTakesMixedEndingsAndALastLineWithoutEnding) {
    const std::vector<std::string_view> expected{"one", "two", "", "three\r", "four"};
    EXPECT_EQ(plat::splitLines("one\r\ntwo\n\r\nthree\r\r\nfour"), expected);
    EXPECT_TRUE(plat::splitLines("").empty());
    EXPECT_EQ(plat::splitLines("\n"), std::vector<std::string_view>{""});
}

TEST(LineIo, ReaderReportsOffsets) {
    plat::LineReader reader("ab\r\ncd");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.offset(), 4u);
    EXPECT_EQ(reader.next(), "cd");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.next());
}

TEST(LineIo, WriterEndsLinesWithCrLf) {
    plat::LineWriter writer;
    writer.line("a");
    writer.append("b");
    writer.line("");
    EXPECT_EQ(writer.text(), "a\r\nb\r\n");
}

} // namespace
