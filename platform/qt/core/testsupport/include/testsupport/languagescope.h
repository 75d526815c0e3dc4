// Test helper: makes a language library the program's library for the life of the scope.
#pragma once

#include "platform/qt/resourcetext.h"
#include "platform/resourcelibrary.h"
#include "platform/resourcelibrarybuilder.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

namespace testsupport {

class LanguageScope {
public:
    // A shipped library of the build's program folder: "ENG" or "CHS".
    explicit LanguageScope(std::string_view language) {
        use(testsupport::builtProgramFolder() / ("res" + std::string(language) + ".DLL"));
    }
    // A library of these strings, built into a temporary file.
    explicit LanguageScope(std::initializer_list<std::pair<std::uint32_t, std::string_view>> strings) {
        plat::ResourceLibraryBuilder builder;
        for (const auto& [id, text] : strings) {
            EXPECT_TRUE(builder.addString(id, text));
        }
        use(folder_.write("test.DLL", builder.build()));
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
    ~LanguageScope() { platqt::setResourceLibrary(nullptr); }

private:
    void use(const std::filesystem::path& file) {
        auto library = std::make_shared<plat::ResourceLibrary>();
        EXPECT_TRUE(library->open(file)) << file;
        platqt::setResourceLibrary(std::move(library));
    }

    testsupport::TempFolder folder_;
};

} // namespace testsupport
