#include "fuzz/harness.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace fuzz {

namespace {

std::unique_ptr<testsupport::ProgramFolder> programFolder;

} // namespace

const testsupport::ProgramFolder& folder() {
    return *programFolder;
}

void check(bool ok, std::string_view what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
        std::abort();
    }
}

void readEveryByte(std::string_view bytes) noexcept {
    volatile char sink = 0;
    for (const char c : bytes) {
        sink = static_cast<char>(sink ^ c);
    }
}

void saveSeed(const std::filesystem::path& seeds, std::string_view name, std::string_view bytes) {
    std::ofstream out(seeds / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write the seed " + std::string(name));
    }
}

} // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every input writes files; a target started by hand keeps them in memory as scripts/fuzz.sh does.
    if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0) {
        ::setenv("TMPDIR", "/dev/shm", 0);
    }
    fuzz::programFolder = std::make_unique<testsupport::ProgramFolder>();
    if (fuzz::kTarget.prepare != nullptr) {
        fuzz::kTarget.prepare(*fuzz::programFolder);
    }
    if (const char* seeds = std::getenv("DROVANE_FUZZ_SEEDS"); seeds != nullptr) {
        if (fuzz::kTarget.writeSeeds != nullptr) {
            fuzz::kTarget.writeSeeds(seeds);
        }
        fuzz::programFolder.reset();
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::kTarget.run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
