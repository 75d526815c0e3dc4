/*
 * Checks the functions that turn a result code into a text from the language library, falling back
 * to a label and the number when the library has no string for it. ResultTexts supplies a library
 * whose strings spell their own ids, which makes the chosen id visible in the output. The later
 * tests use the shipped libraries to show that the language stays fixed for a run; one of them
 * starts the test program a second time, because the language is already taken when Kestrom is
 * loaded.
 */
#include "kestrom/result.h"
#include "kestrom/services.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/resourcelibrarybuilder.h"
#include "testsupport/tempfolder.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// POSIX leaves it to the program to declare this; it is copied below to build the child's
// environment.
extern char** environ;

namespace {

// A library whose texts name their own ids, so that a test sees which id a code asked for.
class ResultTexts : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResourceLibraryBuilder b;
        for (const std::uint32_t id :
             {23000u, 23014u, 24005u, 45509u, 18903u, 18910u, 28039u, 24507u, 24500u}) {
            ASSERT_TRUE(b.addString(id, "s" + std::to_string(id)));
        }
        // The two fallback labels: negative codes use the decimal one, positive codes the
        // hexadecimal one.
        ASSERT_TRUE(b.addString(27008, "HexLabel"));
        ASSERT_TRUE(b.addString(27009, "DecLabel"));
        folder.write("resENG.DLL", b.build());
        folder.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
    }
    testsupport::ProgramFolder folder;
};

enum class Fn { ErrString, ErrStringGet, Trace };

struct TextCase {
    Fn fn;
    int code;
    // Reaches only srvPrd_ErrStringGet; the other two functions take no status.
    unsigned short status;
    short result;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << "fn " << static_cast<int>(c.fn) << " code " << c.code;
}

short call(Fn fn, int code, unsigned short status, int size, char* buf) {
    switch (fn) {
    case Fn::ErrString:
        return srvPrd_ErrString_Get(code, size, buf);
    case Fn::ErrStringGet:
        return srvPrd_ErrStringGet(code, status, size, buf);
    case Fn::Trace:
        return srvPrd_ErrString_Get_Trc(code, size, buf);
    }
    // Reached only for a value outside the enum. No case expects 99, so such a call fails its
    // test.
    return 99;
}

class ResultTextCases : public ResultTexts, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ResultTextCases, AskTheirStringOrFallBackToTheLabel) {
    const TextCase& c = GetParam();
    char buf[64] = "garbage";
    EXPECT_EQ(call(c.fn, c.code, c.status, sizeof buf, buf), c.result);
    EXPECT_STREQ(buf, c.text);
}

// Most ids are a base plus the code's size: -14 gives 23014, 5 gives 24005, and the trace form
// turns both -7 and 7 into 24507. Without a string the label is used, with at least four hex
// digits. INT_MIN is included because its positive counterpart does not fit an int. For
// srvPrd_ErrStringGet a nonzero code wins over the status; with code 0, status 0x6000 has 3 in its
// top three bits and gives 18903. A status that selects nothing returns -1 and empties the buffer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultTextCases,
    ::testing::Values(TextCase{Fn::ErrString, -14, 0, 0, "s23014"},
                      TextCase{Fn::ErrString, 0, 0, 0, "s23000"}, TextCase{Fn::ErrString, 5, 0, 0, "s24005"},
                      TextCase{Fn::ErrString, SRVPRD_ERR_PREWRITE, 0, 0, "s45509"},
                      TextCase{Fn::ErrString, -15, 0, 0, "DecLabel = -15"},
                      TextCase{Fn::ErrString, 7, 0, 0, "HexLabel = 0x0007"},
                      TextCase{Fn::ErrString, 43027, 0, 0, "HexLabel = 0xA813"},
                      TextCase{Fn::ErrString, INT_MIN, 0, 0, "DecLabel = -2147483648"},
                      TextCase{Fn::ErrString, INT_MAX, 0, 0, "HexLabel = 0x7FFFFFFF"},
                      TextCase{Fn::ErrStringGet, -14, 0x6000, 0, "s23014"},
                      TextCase{Fn::ErrStringGet, 0, 0x6000, 0, "s18903"},
                      TextCase{Fn::ErrStringGet, 0, 0x6004, 0, "s18903"},
                      TextCase{Fn::ErrStringGet, 0, 0x0004, 0, "s18910"},
                      TextCase{Fn::ErrStringGet, 0, 0x1000, -1, ""},
                      TextCase{Fn::ErrStringGet, 0, 0x0001, -1, ""},
                      TextCase{Fn::ErrStringGet, 0, 0xE000, 0, ""}, // 18907 is not in this library
                      TextCase{Fn::Trace, -1, 0, 0, "s28039"}, TextCase{Fn::Trace, -7, 0, 0, "s24507"},
                      TextCase{Fn::Trace, 7, 0, 0, "s24507"}, TextCase{Fn::Trace, -8, 0, 0, "DecLabel = -8"},
                      TextCase{Fn::Trace, INT_MIN, 0, 0, "DecLabel = -2147483648"}));

TEST_F(ResultTexts, NullOrEmptyBufferIsRefused) {
    char buf[4] = "abc";
    for (const Fn fn : {Fn::ErrString, Fn::ErrStringGet, Fn::Trace}) {
        EXPECT_EQ(call(fn, -14, 0, 10, nullptr), -1);
        EXPECT_EQ(call(fn, -14, 0, 0, buf), -1);
        EXPECT_EQ(call(fn, -14, 0, -5, buf), -1);
        // Unlike a status without a text, a refused size leaves the buffer as it was.
        EXPECT_STREQ(buf, "abc");
    }
}

TEST_F(ResultTexts, OutputIsCutToTheGivenSize) {
    char buf[16];
    std::fill(std::begin(buf), std::end(buf), '#');
    // The size includes the terminating null, so 4 leaves room for "s23". The '#' behind it shows
    // that nothing is written past the size.
    EXPECT_EQ(srvPrd_ErrString_Get(-14, 4, buf), 0);
    EXPECT_STREQ(buf, "s23");
    EXPECT_EQ(buf[4], '#');
    EXPECT_EQ(srvPrd_ErrString_Get(-15, 6, buf), 0);
    EXPECT_STREQ(buf, "DecLa");
    EXPECT_EQ(buf[6], '#');
    EXPECT_EQ(srvPrd_ErrString_Get_Trc(-8, 1, buf), 0);
    EXPECT_STREQ(buf, "");
}

// With no library the labels are missing too, so only " = " and the number remain.
TEST(ResultTextsWithoutLibrary, GiveTheBareLabelForm) {
    testsupport::ProgramFolder folder;
    char buf[32];
    EXPECT_EQ(srvPrd_ErrString_Get(-14, sizeof buf, buf), 0);
    EXPECT_STREQ(buf, " = -14");
    EXPECT_EQ(srvPrd_ErrString_Get(5, sizeof buf, buf), 0);
    EXPECT_STREQ(buf, " = 0x0005");
    EXPECT_EQ(srvPrd_ErrString_Get_Trc(-3, sizeof buf, buf), 0);
    EXPECT_STREQ(buf, " = -3");
}

// The shipped libraries, in the language the settings named at the first text: a switch of the setting
// waits for the next start, as the program's own language does. A Chinese text is cut on a character.
TEST(ResultTextsShipped, KeepTheLanguageOfTheRun) {
    struct Case {
        const char* setting;
        const char* switchedTo;
        const char* text;
    };
    const Case cases[] = {{"ENG", "CHS", "The link to the inverter cannot be opened."},
                          {"CHS", "ENG", "无法建立与变频器的通信连接。"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // A new ProgramFolder counts as a new run: the second round expects Chinese in the same
        // process in which the first one stayed English.
        testsupport::ProgramFolder folder;
        folder.copyShipped("resENG.DLL");
        folder.copyShipped("resCHS.DLL");
        char buf[128];
        folder.write("TevraINV.ini", std::string("[Language]\r\nLanguage=") + c.setting + "\r\n");
        ASSERT_EQ(srvPrd_ErrString_Get(SRVPRD_ERR_LINK_OPEN, sizeof buf, buf), 0);
        EXPECT_STREQ(buf, c.text);
        folder.write("TevraINV.ini", std::string("[Language]\r\nLanguage=") + c.switchedTo + "\r\n");
        ASSERT_EQ(srvPrd_ErrString_Get(SRVPRD_ERR_LINK_OPEN, sizeof buf, buf), 0);
        EXPECT_STREQ(buf, c.text);
    }
    testsupport::ProgramFolder folder;
    folder.copyShipped("resCHS.DLL");
    folder.write("TevraINV.ini", "[Language]\r\nLanguage=CHS\r\n");
    char buf[128];
    // Seven bytes are free for text and each of these characters takes three in UTF-8, so two fit
    // and the third is dropped whole.
    ASSERT_EQ(srvPrd_ErrString_Get(SRVPRD_ERR_LINK_OPEN, 8, buf), 0);
    EXPECT_STREQ(buf, "无法");
    ASSERT_EQ(srvPrd_ErrString_Get(-9999, sizeof buf, buf), 0);
    EXPECT_STREQ(buf, "错误代码 = -9999");
}

// The language is taken as Kestrom is loaded, before the program that loads it runs: a switch before
// Kestrom's first text changes nothing. The test runs itself again with Kestrom's folder set from the
// start; that run switches the setting and asks for a text.
TEST(ResultTextsShipped, TakeTheLanguageKestromWasLoadedWith) {
    // Marks the second run. Without this variable the test takes the parent's path and starts the
    // child.
    constexpr const char* kChildRun = "KESTROM_LOADED_LANGUAGE_RUN";
    if (std::getenv(kChildRun) != nullptr) {
        const std::filesystem::path folder = plat::programFolder();
        ASSERT_TRUE(plat::writeFileAtomic(folder / "TevraINV.ini", "[Language]\r\nLanguage=CHS\r\n"));
        char buf[128];
        ASSERT_EQ(srvPrd_ErrString_Get(SRVPRD_ERR_LINK_OPEN, sizeof buf, buf), 0);
        EXPECT_STREQ(buf, "The link to the inverter cannot be opened.");
        return;
    }
    testsupport::TempFolder folder;
    folder.copyShipped("resENG.DLL");
    folder.copyShipped("resCHS.DLL");
    // The files must be complete before the child starts, since it reads the setting while
    // loading.
    folder.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    environment.push_back("DROVANE_PROGRAM_DIR=" + folder.path().string());
    environment.push_back(std::string(kChildRun) + "=1");
    // On Linux this link names the running executable, so the child is the same test program
    // wherever it was built.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Has to follow a rename of this test; otherwise the child would not run the branch above.
    std::string filter = "--gtest_filter=ResultTextsShipped.TakeTheLanguageKestromWasLoadedWith";
    std::vector<char*> argv{self.data(), filter.data(), nullptr};
    // The pointers are collected only now that environment is complete, because another push_back
    // could move the strings they point into.
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    pid_t child = -1;
    ASSERT_EQ(::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit status exists only if the child ended by itself and not through a signal.
    ASSERT_TRUE(WIFEXITED(status));
    // GoogleTest exits with a nonzero status when a test fails, which is how the child's checks
    // reach this run.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the run in the language Kestrom was loaded with failed";
}

} // namespace
