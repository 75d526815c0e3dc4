/*
 * Holds the component registry as a list of sections that is loaded whole, edited in memory and
 * written back whole. A change starts with read, goes through replace and remove, which note the
 * affected names in touched_, and ends with write, which leaves the disk alone when nothing was
 * noted. The path override and the write fault are process-wide and share one mutex.
 */
#include "registryfile.h"

#include "platform/atomicfile.h"
#include "platform/component/registry.h"
#include "platform/lineio.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>
#include <mutex>

namespace plat::com {

namespace {

std::mutex stateMutex;
std::filesystem::path fileOverride;               // guarded by stateMutex
std::function<bool(std::string_view)> writeFault; // guarded by stateMutex

bool refused(const std::vector<std::string>& sections) {
    std::function<bool(std::string_view)> fault;
    {
        // The fault is copied under the lock and called after it is freed, so a fault that itself
        // calls setRegistryWriteFault does not deadlock on the mutex.
        const std::lock_guard lock(stateMutex);
        fault = writeFault;
    }
    return fault &&
           std::any_of(sections.begin(), sections.end(), [&fault](const std::string& s) { return fault(s); });
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) noexcept {
    return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

} // namespace

std::filesystem::path registryFile() {
    {
        const std::lock_guard lock(stateMutex);
        // An empty path means no override, so setting one brings back the default location.
        if (!fileOverride.empty()) {
            return fileOverride;
        }
    }
    return userConfigFolder() / "drovane" / "components.ini";
}

void setRegistryFileOverride(const std::filesystem::path& file) {
    const std::lock_guard lock(stateMutex);
    fileOverride = file;
}

void setRegistryWriteFault(std::function<bool(std::string_view section)> fault) {
    const std::lock_guard lock(stateMutex);
    writeFault = std::move(fault);
}

std::optional<std::string> RegistryFile::Section::get(std::string_view key) const {
    const auto it =
        std::find_if(values.begin(), values.end(), [key](const auto& v) { return iequals(v.first, key); });
    return it != values.end() ? std::optional<std::string>(it->second) : std::nullopt;
}

// Needs no entry in touched_: only replace hands out a section that can be changed, and it has
// noted the name already.
void RegistryFile::Section::set(std::string_view key, std::string value) {
    const auto it =
        std::find_if(values.begin(), values.end(), [key](const auto& v) { return iequals(v.first, key); });
    if (it != values.end()) {
        it->second = std::move(value);
    } else {
        values.emplace_back(std::string(key), std::move(value));
    }
}

RegistryFile RegistryFile::read(const std::filesystem::path& file) {
    RegistryFile registry;
    registry.file_ = file;
    for (auto& name : profileSectionNames(file)) {
        registry.sections_.push_back(Section{name, profileReadSection(file, name)});
    }
    return registry;
}

const RegistryFile::Section* RegistryFile::find(std::string_view name) const noexcept {
    const auto it = std::find_if(sections_.begin(), sections_.end(),
                                 [name](const Section& s) { return iequals(s.name, name); });
    return it != sections_.end() ? &*it : nullptr;
}

std::vector<const RegistryFile::Section*> RegistryFile::findPrefix(std::string_view prefix) const {
    std::vector<const Section*> found;
    for (const auto& s : sections_) {
        if (startsWithNoCase(s.name, prefix)) {
            found.push_back(&s);
        }
    }
    return found;
}

// The section moves to the end of the file. The reference points into sections_, so fill it before
// the next replace or remove, which may move the elements.
RegistryFile::Section& RegistryFile::replace(std::string_view name) {
    remove(name);
    touched_.emplace_back(name);
    return sections_.emplace_back(Section{std::string(name), {}});
}

void RegistryFile::remove(std::string_view name) {
    const auto removed = std::erase_if(sections_, [name](const Section& s) { return iequals(s.name, name); });
    // Removing a name that is absent notes nothing, so a following write still has no work.
    if (removed != 0) {
        touched_.emplace_back(name);
    }
}

bool RegistryFile::write() const {
    if (touched_.empty()) {
        return true;
    }
    // Asked before the folder or file is touched, so a refusal leaves the disk as it was.
    if (refused(touched_)) {
        return false;
    }
    LineWriter out;
    for (const auto& s : sections_) {
        out.line("[" + s.name + "]");
        for (const auto& [key, value] : s.values) {
            out.line(key + "=" + value);
        }
        out.line("");
    }
    std::error_code ec;
    // The error code is not examined; the result comes from writeFileAtomic alone.
    std::filesystem::create_directories(file_.parent_path(), ec);
    return writeFileAtomic(file_, out.text());
}

} // namespace plat::com
