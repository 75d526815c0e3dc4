/*
 * Builds library images in memory, writes them to a temporary folder and opens them to check what
 * can be looked up. Entries are keyed by kind and id together, and the typed lookups for document
 * strings, dialog texts and pictures are tested on entries of their own. sampleImage supplies the
 * valid image that the lookup and move tests read and that the damage cases alter before opening.
 * A library that is closed, missing or refused answers with empty results.
 */
#include "platform/resourcelibrary.h"
#include "platform/resourcelibrarybuilder.h"
#include "testsupport/tempfolder.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using Kind = plat::ResourceLibrary::Kind;

// A kind that no code uses yet: it shows that each kind keeps its own ids.
constexpr auto kOtherKind = static_cast<Kind>(7);

// The string ids are added out of order and include both ends of the 32-bit range. Id 23014 is
// used under two kinds, and id 500 holds an empty text. The checks are EXPECT and not ASSERT,
// because ASSERT can only be used in a function that returns void.
std::string sampleImage() {
    plat::ResourceLibraryBuilder b;
    EXPECT_TRUE(b.addString(65000, "CHS"));
    EXPECT_TRUE(b.addString(23014, "无法建立通信连接。"));
    EXPECT_TRUE(b.addString(27000, "No., Value\r\n"));
    EXPECT_TRUE(b.addString(0, "zero"));
    EXPECT_TRUE(b.addString(UINT32_MAX, "last"));
    EXPECT_TRUE(b.addString(500, ""));
    // The length is given because the second byte is zero: built from the bare literal, the string
    // would end after one byte.
    EXPECT_TRUE(b.add(kOtherKind, 23014, std::string("\x01\x00\x02", 3)));
    return b.build();
}

TEST(ResourceLibrary, FindsEveryEntryByKindAndId) {
    testsupport::TempFolder dir;
    plat::ResourceLibrary lib;
    ASSERT_TRUE(lib.open(dir.write("resCHS.DLL", sampleImage())));
    EXPECT_EQ(lib.size(), 7u);
    EXPECT_EQ(lib.string(65000), "CHS");
    EXPECT_EQ(lib.string(23014), "无法建立通信连接。");
    EXPECT_EQ(lib.string(27000), "No., Value\r\n");
    EXPECT_EQ(lib.string(0), "zero");
    EXPECT_EQ(lib.string(UINT32_MAX), "last");
    // string() gives "" both for an empty entry and for a missing one. find() tells them apart: an
    // empty view here, nullopt for 23015.
    EXPECT_EQ(lib.find(Kind::String, 500), std::optional<std::string_view>(""));
    EXPECT_EQ(lib.find(kOtherKind, 23014),
              std::optional<std::string_view>(std::string_view("\x01\x00\x02", 3)));
    EXPECT_EQ(lib.string(23015), "");
    EXPECT_EQ(lib.find(Kind::String, 23015), std::nullopt);
    EXPECT_EQ(lib.find(kOtherKind, 65000), std::nullopt);
    // The ids come back in ascending order, although 65000 was added first.
    EXPECT_EQ(lib.ids(Kind::String), (std::vector<std::uint32_t>{0, 500, 23014, 27000, 65000, UINT32_MAX}));
    EXPECT_EQ(lib.ids(kOtherKind), std::vector<std::uint32_t>{23014});
}

TEST(ResourceLibrary, DocumentStringFieldsDialogTextsAndPictureFiles) {
    using Field = plat::ResourceLibrary::DocStringField;
    testsupport::TempFolder dir;
    plat::ResourceLibraryBuilder b;
    // Fields are parted by newlines, so the leading newline makes WindowTitle empty and DocName
    // the next field.
    ASSERT_TRUE(b.add(Kind::DocString, 10130,
                      "\nParameter\nParameter file\nParameter files (*.FPC)\n.FPC\nId\nName"));
    // The fields are "", "Trace", "", "" and ".WVF". The empty ones keep their places, so
    // FilterExt is still the fifth field, and RegFileTypeId, the sixth, is absent and reads as "".
    ASSERT_TRUE(b.add(Kind::DocString, 10135, "\nTrace\n\n\n.WVF"));
    ASSERT_TRUE(b.add(Kind::DialogText, plat::ResourceLibrary::dialogTextId(10243, 0), "New"));
    ASSERT_TRUE(b.add(Kind::DialogText, plat::ResourceLibrary::dialogTextId(10243, 11002), "Choose"));
    ASSERT_TRUE(b.add(Kind::Bitmap, 302, "splash.png"));
    // The builder accepts this name; it is pictureFile that answers with an empty path because the
    // name leads out of the library's folder.
    ASSERT_TRUE(b.add(Kind::Icon, 302, "../outside.png"));
    plat::ResourceLibrary lib;
    ASSERT_TRUE(lib.open(dir.write("res.DLL", b.build())));

    EXPECT_EQ(lib.docString(10130, Field::WindowTitle), "");
    EXPECT_EQ(lib.docString(10130, Field::DocName), "Parameter");
    EXPECT_EQ(lib.docString(10130, Field::FilterExt), ".FPC");
    EXPECT_EQ(lib.docString(10130, Field::RegFileTypeName), "Name");
    EXPECT_EQ(lib.docString(10135, Field::FilterExt), ".WVF");
    EXPECT_EQ(lib.docString(10135, Field::RegFileTypeId), ""); // fewer fields than asked for
    EXPECT_EQ(lib.docString(10136, Field::DocName), "");
    EXPECT_EQ(lib.dialogText(10243, 0), "New");
    EXPECT_EQ(lib.dialogText(10243, 11002), "Choose");
    EXPECT_EQ(lib.dialogText(10243, 1), "");
    // The two numbers are not interchangeable: the text stored for 10243 and 11002 is not found
    // with them swapped.
    EXPECT_EQ(lib.dialogText(11002, 10243), "");
    EXPECT_EQ(lib.pictureFile(Kind::Bitmap, 302), std::filesystem::absolute(dir.path()) / "splash.png");
    EXPECT_EQ(lib.pictureFile(Kind::Icon, 302), std::filesystem::path()); // only files beside the library
    EXPECT_EQ(lib.pictureFile(Kind::Icon, 10130), std::filesystem::path());
    EXPECT_EQ(lib.pictureFile(Kind::String, 302), std::filesystem::path());
    EXPECT_EQ(lib.folder(), std::filesystem::absolute(dir.path()));
    lib.close();
    EXPECT_TRUE(lib.folder().empty());
}

TEST(ResourceLibrary, BuilderRefusesASecondEntryWithTheSameKey) {
    plat::ResourceLibraryBuilder b;
    EXPECT_TRUE(b.addString(1, "a"));
    EXPECT_FALSE(b.addString(1, "b"));
    // The same id under another kind is a different key and is accepted.
    EXPECT_TRUE(b.add(kOtherKind, 1, "c"));
}

TEST(ResourceLibrary, EmptyLibraryOpensAndAnswersNothing) {
    testsupport::TempFolder dir;
    plat::ResourceLibrary lib;
    ASSERT_TRUE(lib.open(dir.write("empty.DLL", plat::ResourceLibraryBuilder().build())));
    EXPECT_EQ(lib.size(), 0u);
    EXPECT_EQ(lib.string(1), "");
}

TEST(ResourceLibrary, ClosedOrMissingLibraryAnswersEmpty) {
    testsupport::TempFolder dir;
    plat::ResourceLibrary lib;
    EXPECT_FALSE(lib.isOpen());
    EXPECT_EQ(lib.string(65000), "");
    EXPECT_FALSE(lib.open(dir / "missing.DLL"));
    // A path that exists but is a folder must fail to open too, not pass as an empty library.
    EXPECT_FALSE(lib.open(dir.path()));
    EXPECT_EQ(lib.string(65000), "");
}

TEST(ResourceLibrary, MovedLibraryKeepsItsViewsAndReopenReplaces) {
    testsupport::TempFolder dir;
    plat::ResourceLibrary first;
    ASSERT_TRUE(first.open(dir.write("a.DLL", sampleImage())));
    // This view points into the library's data and is read again after the move, so moving must
    // hand over the same memory and not copy it elsewhere. It must not be used once second opens
    // another file.
    const std::string_view text = first.string(65000);
    plat::ResourceLibrary second(std::move(first));
    EXPECT_FALSE(first.isOpen()); // a moved-from library is closed
    EXPECT_EQ(text, "CHS");
    EXPECT_EQ(second.string(65000), "CHS");

    plat::ResourceLibraryBuilder b;
    ASSERT_TRUE(b.addString(65000, "ENG"));
    ASSERT_TRUE(second.open(dir.write("b.DLL", b.build())));
    EXPECT_EQ(second.string(65000), "ENG");
    // Id 0 was in a.DLL only. Opening b.DLL replaces the old entries and does not add to them.
    EXPECT_EQ(second.string(0), "");
}

// Damaged files: each case changes a valid image. Damage to the header, the index or the data area as a
// whole is refused at open; a damaged entry reads as missing. Nothing reads past the file.
struct Damage {
    const char* name;
    // Changes the image in place and may shorten it. The test gives it a fresh sampleImage, so
    // cases do not affect one another.
    std::function<void(std::string&)> apply;
    bool opens; // true: the library opens and the damaged entry (string 0) reads as missing
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Overwrites four bytes with v, lowest byte first, so put32(s, 12, 8) stores 08 00 00 00. The
// caller must make sure that at + 4 does not pass the end of s. Writing at 32 + 8 = 40 changes
// only the offset field of the first index entry, as the next entry starts at 48.
void put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

class DamagedLibrary : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedLibrary, IsRefusedOrReadsAsMissing) {
    std::string image = sampleImage();
    GetParam().apply(image);
    testsupport::TempFolder dir;
    plat::ResourceLibrary lib;
    ASSERT_EQ(lib.open(dir.write("bad.DLL", image)), GetParam().opens);
    // String 0 must be missing in both outcomes: either the library did not open, or its index
    // entry is the damaged one. The length case stores 0xFFFFFFFF, where an offset plus length
    // summed in 32 bits could wrap round and seem to fit.
    EXPECT_EQ(lib.string(0), "");
    EXPECT_EQ(lib.find(Kind::String, 0), std::nullopt);
    if (GetParam().opens) {
        EXPECT_EQ(lib.string(65000), "CHS") << "the other entries stay readable";
    }
}

// Offsets: header 32 bytes; index entries of 16 bytes from 32 (kind 0, id 4, offset 8, length 12); the
// first entry is string 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedLibrary,
    ::testing::Values(
        Damage{"empty file", [](std::string& s) { s.clear(); }, false},
        Damage{"header cut short", [](std::string& s) { s.resize(20); }, false},
        Damage{"other magic", [](std::string& s) { s[0] = 'X'; }, false},
        Damage{"other version", [](std::string& s) { s[4] = 2; }, false},
        Damage{"index past the end", [](std::string& s) { put32(s, 8, 0x10000000); }, false},
        Damage{"index inside the header", [](std::string& s) { put32(s, 12, 8); }, false},
        Damage{"data past the end", [](std::string& s) { put32(s, 20, 0x7FFFFFFF); }, false},
        Damage{"file cut in the data", [](std::string& s) { s.resize(s.size() - 3); }, false},
        Damage{"entry offset past the data", [](std::string& s) { put32(s, 32 + 8, 0x00FFFFFF); }, true},
        Damage{"entry length past the data", [](std::string& s) { put32(s, 32 + 12, 0xFFFFFFFF); }, true}));

} // namespace
