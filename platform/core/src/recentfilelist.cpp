/*
 * Keeps a list of distinct paths, newest first and at most size_ long, and stores it in one
 * section of a profile file. load replaces the entries in memory, while add and remove change only
 * memory, so a change reaches the file when save is called.
 */
#include "platform/recentfilelist.h"

#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>
#include <utility>

namespace plat {

// A size of 0 is raised to 1, so the path that add puts in front survives its trim.
RecentFileList::RecentFileList(std::filesystem::path file, std::string section, std::size_t size)
    : file_(std::move(file)), section_(std::move(section)), size_(std::max<std::size_t>(size, 1)) {}

std::string RecentFileList::keyOf(std::size_t index) const {
    return "File" + formatInt(static_cast<long long>(index + 1));
}

void RecentFileList::load() {
    entries_.clear();
    for (std::size_t i = 0; i < size_; ++i) {
        std::string path = profileReadString(file_, section_, keyOf(i), "");
        // Gaps and repeats close up: File1 = a, File2 empty and File3 = b load as a, b.
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end()) {
            entries_.push_back(std::move(path));
        }
    }
}

bool RecentFileList::save() const {
    bool ok = true;
    for (std::size_t i = 0; i < size_; ++i) {
        if (i < entries_.size()) {
            // The write stands before && ok, so one failure does not stop the later keys from
            // being written.
            ok = profileWriteString(file_, section_, keyOf(i), entries_[i]) && ok;
        } else {
            // Keys past the end are deleted, otherwise load would bring removed entries back.
            ok = profileDelete(file_, section_, keyOf(i)) && ok;
        }
    }
    return ok;
}

void RecentFileList::add(std::string_view path) {
    if (path.empty()) {
        return;
    }
    const auto old = std::find(entries_.begin(), entries_.end(), path);
    if (old != entries_.end()) {
        entries_.erase(old);
    }
    entries_.insert(entries_.begin(), std::string(path));
    if (entries_.size() > size_) {
        entries_.resize(size_);
    }
}

void RecentFileList::remove(std::size_t index) {
    if (index < entries_.size()) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

} // namespace plat
