// Line-oriented file I/O: readers accept CR LF and LF, writers end every line with CR LF.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The end of every line the suite writes.
inline constexpr std::string_view kLineEnd = "\r\n";

// Reads a whole file into memory; nullopt when it cannot be opened or read.
[[nodiscard]] std::optional<std::string> readFileBytes(const std::filesystem::path& path);

// Reads the first bytes of a regular file into dst, as many as the file has up to dst.size(), and returns
// their number; the rest of dst is left as it was. nullopt when the file cannot be opened (a folder cannot)
// or a read fails.
[[nodiscard]] std::optional<std::size_t> readFileInto(const std::filesystem::path& path,
                                                      std::span<std::byte> dst);

// Walks the lines of a text held in memory. A line ends at LF; one CR before the LF is dropped.
// A last line without an ending is still a line; an empty text has no lines.
class LineReader {
public:
    explicit LineReader(std::string_view text) noexcept : rest_(text) {}

    // The next line without its ending, or nullopt at the end of the text.
    [[nodiscard]] std::optional<std::string_view> next() noexcept;

    // Offset of the next unread byte in the text.
    [[nodiscard]] std::size_t offset() const noexcept { return consumed_; }
    [[nodiscard]] bool atEnd() const noexcept { return rest_.empty(); }

private:
    std::string_view rest_;
    std::size_t consumed_ = 0;
};

// All lines of a text, as LineReader sees them.
[[nodiscard]] std::vector<std::string_view> splitLines(std::string_view text);

// Collects text whose lines end with CR LF.
class LineWriter {
public:
    void line(std::string_view s) {
        text_.append(s);
        text_.append(kLineEnd);
    }
    void append(std::string_view s) { text_.append(s); }
    [[nodiscard]] const std::string& text() const noexcept { return text_; }
    [[nodiscard]] std::string take() noexcept { return std::move(text_); }

private:
    std::string text_;
};

} // namespace plat
