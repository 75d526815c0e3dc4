// The registry file in memory for one change: sections of key=value lines, read whole and written back
// whole in one atomic replacement.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat::com {

class RegistryFile {
public:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;

        [[nodiscard]] std::optional<std::string> get(std::string_view key) const;
        void set(std::string_view key, std::string value);
    };

    // The file as it stands; a missing file is an empty registry.
    [[nodiscard]] static RegistryFile read(const std::filesystem::path& file);

    // Section names compare without regard to ASCII case.
    [[nodiscard]] const Section* find(std::string_view name) const noexcept;
    // Every section whose name starts with prefix (ASCII case ignored), in file order.
    [[nodiscard]] std::vector<const Section*> findPrefix(std::string_view prefix) const;
    // An empty section of that name, replacing one that was there.
    Section& replace(std::string_view name);
    void remove(std::string_view name);

    // Writes the file when a section changed; false when the write fails or the test fault refuses.
    [[nodiscard]] bool write() const;

private:
    std::filesystem::path file_;
    std::vector<Section> sections_;
    std::vector<std::string> touched_;
};

} // namespace plat::com
