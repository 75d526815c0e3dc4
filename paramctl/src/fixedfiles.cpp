/*
 * Turns a numeric file id into a full path, for callers inside the library and, through
 * srvPrd_FullPath_Get, for outside ones. The id first decides the folder, then whether the answer
 * is the folder alone, a newly created temporary file or a name from the fixed table. Only the
 * temporary ids touch the disk; a fixed path is returned without a check that the file exists.
 */
#include "fixedfiles.h"

#include "kestrom/result.h"
#include "kestrom/services.h"
#include "module.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace kestrom {

namespace {

struct FixedFile {
    int id;
    std::string_view name;
};

// Files in Kestrom's own folder are marked by their ids in kLibraryFolderIds.
constexpr FixedFile kFiles[] = {
    {0, "KORV.SET"},       {11, "TMP_VEL.SDP"},   {12, "TMP_ROR.SDP"},   {13, "TMP_LIN.SDP"},
    {20, "SDP_DSP.TBL"},   {21, "FNC_HN2.CSV"},   {22, "SDP_ROR.TBL"},   {23, "SDP_LIN.TBL"},
    {31, "TMP_VEL.SYP"},   {32, "TMP_ROR.SYP"},   {33, "TMP_LIN.SYP"},   {40, "SYP_DSP.TBL"},
    {41, "SYP_VEL.TBL"},   {42, "SYP_ROR.TBL"},   {43, "SYP_LIN.TBL"},   {45, "SCP_VEL.TBL"},
    {46, "SCP_ROR.TBL"},   {47, "SCP_LIN.TBL"},   {50, "PLD_TMP.TBL"},   {70, "Kestrom.DLL"},
    {80, "SDP_MAE.DAT"},   {81, "SYP_MAE.DAT"},   {82, "PLD_MAE.DAT"},   {96, "PRDCOM1.IL"},
    {97, "PRDCOM2.IL"},    {98, "PRDCOM3.IL"},    {99, "PRDCOM4.IL"},    {103, "BREXO_TR.IL"},
    {104, "ONC_COMM.IL"},  {121, "FP_GROUP.INI"}, {122, "SDP_GROR.TBL"}, {123, "SDP_GLIN.TBL"},
    {141, "SYP_GVEL.TBL"}, {142, "SYP_GROR.TBL"}, {143, "SYP_GLIN.TBL"}, {1000, "VANTREX.TXT"},
    {1001, "VANTREX.ONC"}, {1002, "@PRDACS.TMP"}, {1003, "LUMEQA.DBG"},  {1004, "MON_DBG.TXT"},
    {1010, "PRDLOG.VEL"},  {1011, "PRDLOG.ROR"},  {1012, "PRDLOG.LIN"},  {1013, "PRDLOG.DL0"},
    {1014, "PRDLOG.DL1"},  {1015, "PRDLOG.DL2"},  {1016, "PRDLOG.DL3"},  {1017, "PRDLOG.DL4"},
    {1018, "PRDLOG.DL5"},  {1019, "PRDLOG.TBD"},  {1020, "PRDLOG.APR"},  {1021, "PRDLOG.APW"},
    {1030, "VANTREX.TIM"},
};

// An id listed here is looked up in libraryFolder(); all others, the temporary ids and kFolderOnly
// included, use programFolder(). A file that moves between the folders needs its id added or
// removed here.
constexpr int kLibraryFolderIds[] = {0, 103};
constexpr int kFolderOnly = 3000;

struct TemporaryFile {
    int id;
    std::string_view prefix;
    std::string_view extension;
};

constexpr TemporaryFile kTemporaryFiles[] = {
    {90, "SdpTemp", ".fpc"},
    {91, "SypTemp", ".syp"},
    {92, "PldTemp", ".pld"},
};

// The folder as text with one trailing separator.
std::string folderText(int fileId) {
    const bool own = std::find(std::begin(kLibraryFolderIds), std::end(kLibraryFolderIds), fileId) !=
                     std::end(kLibraryFolderIds);
    std::string folder = (own ? libraryFolder() : programFolder()).string();
    // The empty test comes first because back() on an empty string is undefined.
    if (folder.empty() || folder.back() != '/') {
        folder.push_back('/');
    }
    return folder;
}

// A new file named folder + prefix + six unique characters + extension, created empty (mkstemps), so
// that no other process can take the same name between this call and the caller's write.
std::optional<std::string> createTemporary(const std::string& folder, const TemporaryFile& t,
                                           std::size_t maxBytes) {
    std::string pattern = folder + std::string(t.prefix) + "XXXXXX" + std::string(t.extension);
    // The length is checked before the file is created, so a path that is too long leaves no stray
    // file behind. With the folder "/opt/app/", id 90 needs 9 + 7 + 6 + 4 = 26 bytes.
    if (pattern.size() > maxBytes) {
        return std::nullopt;
    }
    // mkstemps writes the unique characters into its argument, so it needs a writable buffer with
    // a terminator. The extension's length tells it where the six X end.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemps(name.data(), static_cast<int>(t.extension.size()));
    if (fd < 0) {
        return std::nullopt;
    }
    ::close(fd);
    // The file stays on disk after the close, so each call for a temporary id adds another one.
    return std::string(name.data());
}

} // namespace

std::optional<std::string> fixedFilePath(int fileId, std::size_t maxBytes) {
    const std::string folder = folderText(fileId);
    if (fileId == kFolderOnly) {
        return folder.size() <= maxBytes ? std::optional(folder) : std::nullopt;
    }
    for (const auto& t : kTemporaryFiles) {
        if (t.id == fileId) {
            return createTemporary(folder, t, maxBytes);
        }
    }
    for (const auto& f : kFiles) {
        if (f.id == fileId) {
            std::string path = folder + std::string(f.name);
            return path.size() <= maxBytes ? std::optional(std::move(path)) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace kestrom

KESTROM_API short srvPrd_FullPath_Get(int fileId, char* out) {
    if (out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    // The limit leaves one byte for the terminator, so the copy of size() + 1 bytes below fits an
    // out buffer of SRVPRD_PATH_SIZE bytes. On failure out is left untouched.
    const auto path = kestrom::fixedFilePath(fileId, SRVPRD_PATH_SIZE - 1);
    if (!path) {
        return SRVPRD_ERR_GENERAL;
    }
    std::memcpy(out, path->c_str(), path->size() + 1);
    return SRVPRD_OK;
}
