/*
 * Checks the functions that recognise a parameter file, find the table for a model kind and copy a
 * text file. Recognition uses the extension and, for most kinds, the first line of the content,
 * which names the series, the station and the table. The outputs are filled beforehand, so the
 * cases also settle which of them a refusal writes and which it leaves alone. All files are made
 * in temporary folders.
 */
#include "kestrom/files.h"
#include "kestrom/result.h"
#include "testsupport/tempfolder.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Gives four leading fields, twenty words of 0000 and the table name as field 25. The blank before
// the station is not part of it: " 005" has to be read as "005".
std::string firstLine(const std::string& series, const std::string& station, const std::string& table) {
    std::string line = "INVERTER," + series + ", " + station + ",2024-01-02";
    for (int i = 0; i < 20; ++i) {
        line += ",0000";
    }
    return line + "," + table + "\r\nNo., Value\r\n";
}

struct CheckCase {
    const char* name;
    std::optional<std::string> content; // nullopt: the file does not exist
    // When false, the table output is passed as null, which the check has to accept.
    bool wantTable;
    short result;
    int kind;
    int modelKind;
    const char* station;   // expected; null when it is not written
    // The folder is always the program's own, whatever path the file itself gives for the table.
    const char* tableName; // expected name in the program folder; null when it is not written
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class FileCheck : public ::testing::TestWithParam<CheckCase> {
protected:
    testsupport::ProgramFolder folder;
};

TEST_P(FileCheck, GivesKindModelKindStationAndTable) {
    const CheckCase& c = GetParam();
    if (c.content) {
        folder.write(c.name, *c.content);
    }
    const std::string path = (folder / c.name).string();
    // Even refused files expect model kind 0 and a kind other than 99, so both outputs have to be
    // written on failure too.
    int kind = 99;
    int modelKind = 99;
    char station[SRVPRD_STATION_SIZE];
    char table[SRVPRD_PATH_SIZE];
    std::strcpy(station, "untouched");
    std::strcpy(table, "untouched");
    EXPECT_EQ(srvPrd_File_Chk(path.c_str(), &kind, &modelKind, station, c.wantTable ? table : nullptr),
              c.result);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(modelKind, c.modelKind);
    EXPECT_STREQ(station, c.station != nullptr ? c.station : "untouched");
    const std::string expectedTable =
        c.tableName != nullptr ? (folder.path() / c.tableName).string() : std::string("untouched");
    EXPECT_EQ(std::string(table), expectedTable);
}

const std::string kFpc = firstLine("K4300", "005", "K4300.fpb");

// The extension decides the kind in upper or lower case, and an unknown one gives -1. A .SET file
// is accepted without being opened, so S.SET passes although it does not exist. An unknown series
// is refused for XYZ, but OTHER passes with model kind 0. From "../../etc/K4100.fpb" only the file
// name is kept. With no table name, N.PLD falls back to K4500.fpb, while N2.FPC gets the bare
// program folder with a trailing separator. A station of 40 characters is cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileCheck,
    ::testing::Values(
        CheckCase{"A.FPC", kFpc, true, 0, SRVPRD_FILE_FPC, 1, "005", "K4300.fpb"},
        CheckCase{"lower.fpc", kFpc, false, 0, SRVPRD_FILE_FPC, 1, "005", nullptr},
        CheckCase{"B.TXT", kFpc, true, SRVPRD_ERR_KIND, -1, 0, nullptr, nullptr},
        CheckCase{"S.SET", std::nullopt, true, 0, SRVPRD_FILE_SET, 0, nullptr, nullptr},
        CheckCase{"M.FPC", std::nullopt, true, SRVPRD_ERR_FILE, SRVPRD_FILE_FPC, 0, nullptr, nullptr},
        CheckCase{"E.FPC", std::string(), true, SRVPRD_ERR_KIND, SRVPRD_FILE_FPC, 0, nullptr, nullptr},
        CheckCase{"H.SYP", "HELLO,K4100, 1\r\n", true, SRVPRD_ERR_KIND, SRVPRD_FILE_SYP, 0, nullptr, nullptr},
        CheckCase{"U.FPC", firstLine("XYZ", "7", "X.fpb"), false, SRVPRD_ERR_KIND, 0, 0, nullptr, nullptr},
        CheckCase{"U2.FPC", firstLine("OTHER", "7", "X.fpb"), true, 0, 0, 0, "7", "X.fpb"},
        CheckCase{"N.PLD", firstLine("K4100", "-", ""), true, 0, SRVPRD_FILE_PLD, 0, "-", "K4500.fpb"},
        CheckCase{"N2.FPC", firstLine("K4300", "-", ""), true, 0, 0, 1, "-", ""},
        CheckCase{"Z.FPC", firstLine("K6300", "1", "K6300.fpb"), true, 0, 0, 21, "1", "K6300.fpb"},
        CheckCase{"K.SYP", firstLine("K6200", "2", "K6300.fpb"), true, 0, 1, 6, "2", "K6300.fpb"},
        CheckCase{"P.SCP", firstLine("K4500", "12", "K4500.fpb"), true, 0, SRVPRD_FILE_SCP, 3, "12",
                  "K4500.fpb"},
        CheckCase{"T.FPC", firstLine("K4100", "1", "../../etc/K4100.fpb"), true, 0, 0, 0, "1", "K4100.fpb"},
        CheckCase{"C.CON", "INVERTER,K4200, 3\r\n", true, 0, SRVPRD_FILE_CON, 0, nullptr, nullptr},
        CheckCase{"V.CSV", "Code,Name\r\n", true, SRVPRD_ERR_KIND, SRVPRD_FILE_CSV, 0, nullptr, nullptr},
        CheckCase{"Long.FPC", firstLine("K4100", std::string(40, 's'), "K4100.fpb"), true, 0, 0, 0,
                  "sssssssssssssssssss", "K4100.fpb"}));

TEST(FileCheckArguments, NeedThePathAndBothOutputs) {
    int kind = 0;
    int modelKind = 0;
    EXPECT_EQ(srvPrd_File_Chk(nullptr, &kind, &modelKind, nullptr, nullptr), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_File_Chk("A.SET", nullptr, &modelKind, nullptr, nullptr), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_File_Chk("A.SET", &kind, nullptr, nullptr, nullptr), SRVPRD_ERR_GENERAL);
    kind = 5;
    // An extension with no name before it is not a file of that kind, and the 5 has to be replaced
    // by -1.
    EXPECT_EQ(srvPrd_File_Chk(".FPC", &kind, &modelKind, nullptr, nullptr), SRVPRD_ERR_KIND);
    EXPECT_EQ(kind, -1);
    // With 304 characters the path is refused, although a .SET file would otherwise pass without
    // being read.
    const std::string tooLong = std::string(300, 'a') + ".SET";
    EXPECT_EQ(srvPrd_File_Chk(tooLong.c_str(), &kind, &modelKind, nullptr, nullptr), SRVPRD_ERR_KIND);
}

// Kind 21 has no table here although the file check can return it, so the two functions do not
// cover the same kinds. A refusal leaves the output untouched.
TEST(FileSearch, NamesTheTableOfEachModelKind) {
    testsupport::ProgramFolder folder;
    struct Case {
        int modelKind;
        short result;
        const char* name;
    } const cases[] = {
        {0, 0, "K4100.fpb"},
        {1, 0, "K4300.fpb"},
        {2, 0, "K4200.fpb"},
        {3, 0, "K4500.fpb"},
        {4, 0, "K4400.fpb"},
        {5, 0, "K6100.fpb"},
        {6, 0, "K6300.fpb"},
        {21, SRVPRD_ERR_KIND, nullptr},
        {-1, SRVPRD_ERR_KIND, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelKind);
        char out[SRVPRD_PATH_SIZE] = "untouched";
        EXPECT_EQ(srvPrd_File_Search(0, c.modelKind, 0, out), c.result);
        EXPECT_EQ(std::string(out), c.name != nullptr ? (folder.path() / c.name).string() : "untouched");
    }
    EXPECT_EQ(srvPrd_File_Search(0, 0, 0, nullptr), SRVPRD_ERR_GENERAL);
}

// A bare line feed becomes CR LF, an existing CR LF is not doubled, and a last line without an
// ending stays without one. An existing target is replaced in full.
TEST(FileCopy, CopiesLinesWithCrLf) {
    testsupport::TempFolder folder;
    folder.write("a.txt", "one\ntwo\r\nthree");
    folder.write("b.txt", "old");
    EXPECT_EQ(srvPrd_File_Copy((folder / "a.txt").c_str(), (folder / "b.txt").c_str()), 0);
    EXPECT_EQ(folder.read("b.txt"), "one\r\ntwo\r\nthree");
    EXPECT_EQ(srvPrd_File_Copy((folder / "a.txt").c_str(), (folder / "new.txt").c_str()), 0);
    EXPECT_EQ(folder.read("new.txt"), "one\r\ntwo\r\nthree");
}

TEST(FileCopy, RefusesToCopyAFileOntoItselfHoweverItIsNamed) {
    testsupport::TempFolder folder;
    folder.write("a.txt", "one\ntwo\n");
    // The folder has to exist for the path through "sub/.." to resolve.
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_symlink(folder / "a.txt", folder / "link.txt");
    // A hard link has a path of its own that resolves to nothing else, so comparing paths is not
    // enough; the files themselves have to be compared.
    std::filesystem::create_hard_link(folder / "a.txt", folder / "hard.txt");
    const std::string a = (folder / "a.txt").string();
    for (const std::string& other : {a, (folder / "sub" / ".." / "a.txt").string(),
                                     (folder / "link.txt").string(), (folder / "hard.txt").string()}) {
        SCOPED_TRACE(other);
        // Both directions are tried, since opening the target for writing could empty the source
        // before it is read.
        EXPECT_EQ(srvPrd_File_Copy(a.c_str(), other.c_str()), SRVPRD_ERR_SAME_FILE);
        EXPECT_EQ(srvPrd_File_Copy(other.c_str(), a.c_str()), SRVPRD_ERR_SAME_FILE);
    }
    // A copy that had run would have left CR LF endings here.
    EXPECT_EQ(folder.read("a.txt"), "one\ntwo\n");
}

TEST(FileCopy, FailsWithoutSourceOrTarget) {
    testsupport::TempFolder folder;
    folder.write("a.txt", "x");
    EXPECT_EQ(srvPrd_File_Copy((folder / "none.txt").c_str(), (folder / "b.txt").c_str()), SRVPRD_ERR_FILE);
    // The missing folder "no" is not created for the target; the copy fails instead.
    EXPECT_EQ(srvPrd_File_Copy((folder / "a.txt").c_str(), (folder / "no/b.txt").c_str()), SRVPRD_ERR_FILE);
    EXPECT_EQ(srvPrd_File_Copy(nullptr, "b"), SRVPRD_ERR_GENERAL);
    // A missing source must not leave an empty target behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "b.txt"));
}

} // namespace
