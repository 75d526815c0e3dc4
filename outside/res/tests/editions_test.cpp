// The two shipped editions of the language library, as the build made them: both open, hold the same
// ids with the same placeholders, and hold every text the parameter library asks for.
#include "platform/menulayout.h"
#include "platform/resourcelibrary.h"
#include "platform/text.h"
#include "testsupport/tempfolder.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = plat::ResourceLibrary::Kind;

class Editions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(eng.open(testsupport::builtProgramFolder() / "resENG.DLL"));
        ASSERT_TRUE(chs.open(testsupport::builtProgramFolder() / "resCHS.DLL"));
    }
    plat::ResourceLibrary eng;
    plat::ResourceLibrary chs;
};

// The '%' sequences of a text in order ("%s", "%d", "%%", ...), and whether it ends with a line end.
struct Shape {
    std::vector<std::string> placeholders;
    bool lineEnd = false;
    bool operator==(const Shape&) const = default;
};

Shape shapeOf(std::string_view text) {
    Shape s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            s.placeholders.emplace_back(text.substr(i, 2));
            ++i;
        }
    }
    s.lineEnd = text.ends_with("\r\n");
    return s;
}

TEST_F(Editions, HoldTheSameIdsWithTheSameShape) {
    for (const Kind kind : {Kind::String, Kind::DocString, Kind::DialogText, Kind::Bitmap, Kind::Icon}) {
        const auto engIds = eng.ids(kind);
        const auto chsIds = chs.ids(kind);
        EXPECT_EQ(engIds, chsIds) << "an id exists in one edition only";
        for (const std::uint32_t id : engIds) {
            const auto e = eng.find(kind, id).value_or("");
            const auto c = chs.find(kind, id).value_or("");
            EXPECT_TRUE(shapeOf(e) == shapeOf(c))
                << "id " << id << ": \"" << e << "\" against \"" << c << '"';
            // A list control's items, a document string's fields: one a line, as many in both.
            EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), std::count(c.begin(), c.end(), '\n'))
                << "id " << id;
            EXPECT_TRUE(plat::isValidUtf8(e) && plat::isValidUtf8(c)) << "id " << id;
        }
    }
}

// The menus and toolbars of both editions build and carry the same commands in the same places; their
// toolbar bitmaps hold an image for every button.
TEST_F(Editions, MenusAndToolbarsCarryTheSameCommands) {
    for (const Kind kind : {Kind::Menu, Kind::Toolbar}) {
        ASSERT_EQ(eng.ids(kind), chs.ids(kind));
        ASSERT_FALSE(eng.ids(kind).empty());
    }
    auto commands = [](const plat::ResourceLibrary& lib, std::uint32_t id) {
        const auto menu = plat::parseMenuLayout(lib.find(Kind::Menu, id).value_or(""));
        EXPECT_TRUE(std::holds_alternative<std::vector<plat::MenuLine>>(menu));
        std::vector<std::pair<int, std::uint32_t>> shape; // kind and id of every line
        if (const auto* lines = std::get_if<std::vector<plat::MenuLine>>(&menu)) {
            for (const plat::MenuLine& line : *lines) {
                shape.emplace_back(static_cast<int>(line.kind), line.id);
                EXPECT_FALSE(line.kind == plat::MenuLine::Kind::Item && lib.string(line.id).empty())
                    << "command " << line.id << " has no prompt";
            }
        }
        return shape;
    };
    for (const std::uint32_t id : eng.ids(Kind::Menu)) {
        EXPECT_EQ(commands(eng, id), commands(chs, id)) << "menu " << id;
    }
    for (const std::uint32_t id : eng.ids(Kind::Toolbar)) {
        EXPECT_EQ(eng.find(Kind::Toolbar, id), chs.find(Kind::Toolbar, id)) << "toolbar " << id;
        const auto layout = plat::parseToolbarLayout(eng.find(Kind::Toolbar, id).value_or(""));
        ASSERT_TRUE(std::holds_alternative<plat::ToolbarLayout>(layout));
        for (const std::uint32_t button : std::get<plat::ToolbarLayout>(layout).buttons) {
            EXPECT_TRUE(button == 0 || !eng.string(button).empty()) << "button " << button << " has no tip";
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(
            eng.pictureFile(Kind::Bitmap, std::get<plat::ToolbarLayout>(layout).bitmap)));
    }
}

// The program finds its document templates by the filter extension of their document strings, so those
// must read the same in both editions; every picture a library names lies beside it.
TEST_F(Editions, FindTheDocumentTypesByTheSameExtensionsAndHaveTheirPictures) {
    using Field = plat::ResourceLibrary::DocStringField;
    const std::pair<std::uint32_t, std::string_view> types[] = {
        {10130, ".FPC"}, {10135, ".WVF"}, {10136, ".MN2"}, {10137, ".TRI"}, {10138, ".MUL"}};
    for (const auto& [id, ext] : types) {
        EXPECT_EQ(eng.docString(id, Field::FilterExt), ext) << id;
        EXPECT_EQ(chs.docString(id, Field::FilterExt), ext) << id;
        EXPECT_FALSE(eng.docString(id, Field::FileNewName).empty()) << id;
        EXPECT_FALSE(chs.docString(id, Field::FileNewName).empty()) << id;
    }
    for (const auto* lib : {&eng, &chs}) {
        for (const Kind kind : {Kind::Bitmap, Kind::Icon}) {
            for (const std::uint32_t id : lib->ids(kind)) {
                const auto file = lib->pictureFile(kind, id);
                EXPECT_TRUE(std::filesystem::is_regular_file(file)) << id << ": " << file;
            }
        }
    }
}

TEST_F(Editions, CarryTheirLanguageTagAndTheProgramName) {
    EXPECT_EQ(eng.string(65000), "ENG");
    EXPECT_EQ(chs.string(65000), "CHS");
    EXPECT_EQ(eng.string(57344), "Drovane");
    EXPECT_EQ(chs.string(57344), "Drovane");
}

// Every text the parameter library looks up, with the byte limit of the buffer it is read into
// (0: no limit of its own).
struct IdRange {
    std::uint32_t first;
    std::uint32_t last;
    std::size_t maxBytes;
};

constexpr IdRange kRequired[] = {
    // result texts 23000 + |code| for the codes the library returns
    {23000, 23003, 0},
    {23005, 23008, 0},
    {23014, 23015, 0},
    {23018, 23018, 0},
    {23024, 23024, 0},
    {23026, 23026, 0},
    {23031, 23031, 0},
    {23040, 23041, 0},
    {23043, 23043, 0},
    {23063, 23064, 0},
    {23071, 23079, 0},
    {45509, 45509, 0},
    // inverter status word, trace codes
    {18901, 18907, 0},
    {18910, 18910, 0},
    {24001, 24012, 0},
    {24501, 24510, 0},
    {28039, 28039, 0},
    // voltage classes
    {23700, 23714, 19},
    // labels, file and list texts
    {27008, 27009, 99},
    {27000, 27001, 0},
    {27005, 27006, 48},
    {27017, 27018, 0},
    {27031, 27031, 79},
    {27036, 27036, 0},
    {27051, 27051, 0},
    {27056, 27057, 0},
    {27061, 27061, 0},
    {57344, 57344, 0},
    {65000, 65000, 0},
};

TEST_F(Editions, HoldEveryTextOfTheParameterLibraryWithinItsBuffer) {
    for (const auto& r : kRequired) {
        for (std::uint32_t id = r.first; id <= r.last; ++id) {
            for (const auto* lib : {&eng, &chs}) {
                const auto text = lib->find(Kind::String, id);
                ASSERT_TRUE(text.has_value()) << "missing id " << id;
                EXPECT_FALSE(text->empty()) << "empty id " << id;
                if (r.maxBytes != 0) {
                    EXPECT_LE(text->size(), r.maxBytes) << "id " << id << " would be cut: " << *text;
                }
            }
        }
    }
}

// Texts that the code fills or writes as whole lines.
TEST_F(Editions, KeepThePlaceholdersTheCodeFills) {
    const struct {
        std::uint32_t id;
        Shape shape;
    } cases[] = {
        {27000, {{}, true}},      {27001, {{}, true}},      {27018, {{"%s", "%s", "%s", "%s"}, false}},
        {27056, {{"%d"}, false}}, {27057, {{"%d"}, false}}, {27061, {{"%d"}, false}},
        {27008, {{}, false}},     {27009, {{}, false}},     {27017, {{}, false}},
        {27031, {{}, false}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(shapeOf(eng.string(c.id)) == c.shape) << "id " << c.id << ": " << eng.string(c.id);
        EXPECT_TRUE(shapeOf(chs.string(c.id)) == c.shape) << "id " << c.id << ": " << chs.string(c.id);
    }
}

// Every string and dialog text that the framework's windows, dialogs and controls name, with the
// placeholders they fill: one table, grouped by what shows the texts. Each issue that names a new id adds
// it here.
TEST_F(Editions, HoldEveryTextTheFrameworkNames) {
    using Placeholders = std::vector<std::string>;
    const Placeholders none;
    const Placeholders number{"%d"};
    const Placeholders text{"%s"};
    // Strings by what shows them.
    const std::vector<std::uint32_t> strings[] = {
        // The title, the language tag, the help file and the message functions.
        {10128, 57344, 65000, 65003, 65004, 14182, 14183, 23040},
        // Start and the file commands.
        {14185, 14939, 14940, 14941, 14942, 14945, 14946, 15432, 15433, 15445, 23065},
        // The progress dialog.
        {15437, 15438, 15439, 15498},
        // The main frame and its connection polling.
        {10810, 10817, 10853, 11800, 14161, 14270, 14412, 14413, 14420, 14421, 14422, 14423, 14424, 14425,
         14430, 14452},
        // The sheet windows and their connection combo.
        {10807, 10844, 14468, 15443, 15488, 28042},
        // The communication settings, the connection list and a connection row.
        {10800, 10801, 10804, 10806, 10808, 10809, 10815, 10819, 14128, 14210, 27501},
        // The connection toolbar; the CSV file, password, gear-ratio and value dialogs.
        {10431, 10818, 14701, 14702, 15380, 15434, 15435, 15436, 15483, 15484},
    };
    // The strings that the code fills with a row or a number; every other one it shows as it stands.
    const auto filledString = [&](std::uint32_t id) -> const Placeholders& {
        constexpr std::uint32_t kNumbered[] = {10815, 10817, 14182, 14183, 14413, 14425, 14452};
        return std::ranges::find(kNumbered, id) != std::end(kNumbered) ? number : none;
    };
    const struct {
        std::uint16_t dialog;
        std::vector<std::uint16_t> controls; // 0: the caption
    } dialogs[] = {
        {10100, {0, 1, 11087, 2880, 2881}}, // About
        {10158, {0}},                       // the splash
        {10243, {0, 1, 2}},                 // File New
        {10248, {0, 2, 11010}},             // the progress dialog
        {10111,
         {0, 1, 2, 2631, 2632, 2763, 11002, 11003, 11004, 11011, 11922, 12101, 12102, 12103, 12104, 12105,
          12106}},                            // the communication settings
        {323, {0, 1, 2, 2383, 2398, 2593}},   // the connection list
        {325, {0, 1, 2, 2392, 12111, 12112}}, // a connection row
        {389, {0, 1, 2, 2631, 2632}},         // the connection target
        {413, {0, 1, 2, 2664}},               // the CSV file
        {10223, {0, 1, 2, 11010}},            // the gear ratio
        {10224, {0, 1, 2, 11010, 11369}},     // the value
        {10277, {0, 1, 2, 11010}},            // the password
    };
    // The dialog texts that the code fills; every other one it shows as it stands.
    const auto filled = [&](std::uint16_t dialog, std::uint16_t control) -> const Placeholders& {
        if (dialog == 10223 && (control == 0 || control == 11010)) {
            return text;
        }
        return dialog == 325 && control == 2392 ? number : none;
    };
    for (const plat::ResourceLibrary* lib : {&eng, &chs}) {
        for (const auto& group : strings) {
            for (const std::uint32_t id : group) {
                const auto found = lib->find(Kind::String, id);
                ASSERT_TRUE(found.has_value()) << "string " << id;
                EXPECT_EQ(shapeOf(*found).placeholders, filledString(id)) << "string " << id;
            }
        }
        for (const auto& d : dialogs) {
            for (const std::uint16_t control : d.controls) {
                const auto found =
                    lib->find(Kind::DialogText, plat::ResourceLibrary::dialogTextId(d.dialog, control));
                ASSERT_TRUE(found.has_value()) << "dialog " << d.dialog << " control " << control;
                EXPECT_EQ(shapeOf(*found).placeholders, filled(d.dialog, control))
                    << "dialog " << d.dialog << " control " << control;
            }
        }
        EXPECT_TRUE(lib->find(Kind::Bitmap, 10164).has_value()) << "the main window's background tile";
    }
}

} // namespace
