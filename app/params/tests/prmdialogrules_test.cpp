/*
 * Checks the rules behind the parameter dialogs without creating a window: plain values go in, and
 * a command, a state or a text comes out. The write rules map a radio's control id to a command
 * and to the initial state of the controls. The read rules build the source line and the reload
 * box, and the find rule limits the search text.
 */
#include "params/document/prmdialogrules.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace drovane;

TEST(WriteScopeRules, RadioChoosesTheWriteCommand) {
    // Ids 2597 to 2599 form the radio group; every other id here gives 0, meaning no command.
    const std::pair<int, unsigned> cases[] = {
        {2597, kWriteChangedCommand},
        {2598, kWriteDifferingCommand},
        {2599, kWriteAllCommand},
        {2600, 0u},
        {0, 0u},
        {2632, 0u},
    };
    for (const auto& [radio, command] : cases) {
        EXPECT_EQ(writeCommandOf(radio), command) << radio;
    }
}

TEST(WriteScopeRules, ControlsStartFromTheMembersUnlessRestricted) {
    struct Case {
        const char* what;
        int radio;
        int reread;
        bool restricted;
        WriteScopeState state;
    };
    // A state holds the radio to select, the re-read box, and three flags that turn false under
    // restriction. Any non-zero re-read value counts as checked, as the 5 shows. An id outside the
    // group selects nothing, and restriction overrides both inputs with 2599 and no re-read.
    const Case cases[] = {
        {"changed, no re-read", 2597, 0, false, {2597, false, true, true, true}},
        {"differing with re-read", 2598, 1, false, {2598, true, true, true, true}},
        {"all", 2599, 5, false, {2599, true, true, true, true}},
        {"no radio of the group", 2632, 0, false, {0, false, true, true, true}},
        {"restricted: all codes, no re-read", 2597, 1, true, {2599, false, false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeScopeState(c.radio, c.reread, c.restricted), c.state) << c.what;
    }
}

TEST(ReadScopeRules, SourceLineAndReloadBox) {
    struct Case {
        std::string_view format;
        std::string_view source;
        std::string text;
    };
    // The source name is put into lower case to fit inside a sentence, and only the first
    // placeholder is replaced.
    const Case texts[] = {
        {"Read from the %s now.", "Copy Adapter", "Read from the copy adapter now."},
        {"从%s读取", "变频器", "从变频器读取"},
        {"No placeholder", "Inverter", "No placeholder"},
        {"%s and %s", "INV", "inv and %s"},
    };
    for (const Case& c : texts) {
        EXPECT_EQ(readSourceText(c.format, c.source), c.text) << c.format;
    }

    struct Box {
        int reload;
        int target;
        ReloadBoxState state;
    };
    // The first flag is the check mark, the second whether the box can be used. Target 2 clears
    // both, whatever reload says.
    const Box boxes[] = {
        {1, 0, {true, true}},
        {0, 1, {false, true}},
        {1, 2, {false, false}},
        {0, 2, {false, false}},
    };
    for (const Box& b : boxes) {
        EXPECT_EQ(reloadBoxState(b.reload, b.target), b.state) << b.reload << " target " << b.target;
    }
}

TEST(FindRules, TextIsCutAt255CharactersNotInsideOne) {
    const std::string ascii(300, 'a');
    // Each of these characters takes three bytes in UTF-8, so the text has 300 characters but 900
    // bytes, and the cut keeps 765 bytes.
    const std::string chinese = [] {
        std::string s;
        for (int i = 0; i < 300; ++i) {
            s += "码";
        }
        return s;
    }();
    struct Case {
        const char* what;
        std::string text;
        std::string cut;
    };
    // The limit counts characters, not bytes. In the last case 254 letters and one Chinese
    // character make 255 characters in 257 bytes, so only the b goes; cutting at byte 255 would
    // split the character.
    const Case cases[] = {
        {"empty", "", ""},
        {"short", "F07 accel", "F07 accel"},
        {"exactly 255", ascii.substr(0, 255), ascii.substr(0, 255)},
        {"256 ASCII", ascii.substr(0, 256), ascii.substr(0, 255)},
        {"300 three-byte characters", chinese, chinese.substr(0, 3 * 255)},
        {"a three-byte character at the cut", ascii.substr(0, 254) + "码b", ascii.substr(0, 254) + "码"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cutFindText(c.text), c.cut) << c.what;
    }
}

} // namespace
