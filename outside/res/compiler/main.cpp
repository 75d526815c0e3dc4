// rescompile SOURCE OUTPUT: compiles a language library's text source into the library file.
// Reports every error as "SOURCE:LINE: message" and leaves OUTPUT untouched when there is one.
#include "platform/atomicfile.h"
#include "platform/lineio.h"
#include "resourcesource.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: rescompile SOURCE OUTPUT\n";
        return 2;
    }
    const auto source = plat::readFileBytes(argv[1]);
    if (!source) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    plat::ResourceLibraryBuilder builder;
    const auto errors = res::compileResourceSource(*source, builder);
    for (const auto& e : errors) {
        std::cerr << argv[1] << ':' << e.line << ": " << e.message << '\n';
    }
    if (!errors.empty()) {
        return 1;
    }
    std::error_code ec;
    if (!plat::writeFileAtomic(argv[2], builder.build(), &ec)) {
        std::cerr << argv[2] << ": cannot be written: " << ec.message() << '\n';
        return 1;
    }
    return 0;
}
