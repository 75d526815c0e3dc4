#include "files/file_copy.h"

#include "kestrom/files.h"
#include "kestrom/result.h"
#include "platform/atomicfile.h"
#include "platform/lineio.h"

#include <cstring>
#include <system_error>

namespace kestrom::files {

namespace {

// True when both names lead to one file, whatever their spelling (links, "./", case on a folder that
// ignores it).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

} // namespace

short copyTextFile(const std::filesystem::path& src, const std::filesystem::path& dst) {
    if (sameFile(src, dst)) {
        return SRVPRD_ERR_SAME_FILE;
    }
    const auto bytes = plat::readFileBytes(src);
    if (!bytes) {
        return SRVPRD_ERR_FILE;
    }
    plat::AtomicFile file;
    if (!file.open(dst)) {
        return SRVPRD_ERR_FILE;
    }
    std::string out;
    out.reserve(bytes->size() + bytes->size() / 32);
    plat::LineReader reader(*bytes);
    while (const auto line = reader.next()) {
        out += *line;
        // A last line without a line end stays without one.
        if (!reader.atEnd() || bytes->back() == '\n') {
            out += "\r\n";
        }
    }
    if (!file.write(out) || !file.commit()) {
        return SRVPRD_ERR_WRITE;
    }
    return 0;
}

} // namespace kestrom::files

KESTROM_API short srvPrd_File_Copy(const char* src, const char* dst) {
    if (src == nullptr || dst == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    return kestrom::files::copyTextFile(src, dst);
}
