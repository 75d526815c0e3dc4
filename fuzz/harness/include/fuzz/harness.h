// What every fuzz target shares: libFuzzer hands each input to the target's run() inside a program folder
// of the target's own, and a failed check ends the run as a crash, so that libFuzzer keeps the input.
//
// A target is one source file that defines fuzz::kTarget. Started with DROVANE_FUZZ_SEEDS=<folder> in the
// environment, a target program writes its own seeds (files the suite writes) there and ends.
#pragma once

#include "testsupport/tempfolder.h"

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>

namespace fuzz {

struct Target {
    // Once, before the first input: puts what the reader needs beside the input into the program folder.
    void (*prepare)(const testsupport::ProgramFolder& folder) = nullptr;
    // One input.
    void (*run)(std::string_view input) = nullptr;
    // Writes the target's seeds of the suite's own making into the folder seeds.
    void (*writeSeeds)(const std::filesystem::path& seeds) = nullptr;
};

extern const Target kTarget;

// The program folder (and Kestrom's folder) the target runs in.
[[nodiscard]] const testsupport::ProgramFolder& folder();

// Ends the run as a crash, naming what did not hold, unless ok.
void check(bool ok, std::string_view what);

// True when the text of a fixed buffer ends inside it: the buffer holds its terminating NUL.
[[nodiscard]] inline bool endsInside(std::span<const char> buffer) noexcept {
    return std::memchr(buffer.data(), 0, buffer.size()) != nullptr;
}

// The input as bytes.
[[nodiscard]] inline std::span<const std::uint8_t> bytesOf(std::string_view input) noexcept {
    return {reinterpret_cast<const std::uint8_t*>(input.data()), input.size()};
}

// Reads every byte of a view, so that AddressSanitizer sees one that lies outside its buffer.
void readEveryByte(std::string_view bytes) noexcept;

// Writes one seed file.
void saveSeed(const std::filesystem::path& seeds, std::string_view name, std::string_view bytes);

} // namespace fuzz
