/*
 * Keeps a CSV path as folder and name and owns the stdio stream opened for it. The constructors
 * clean the parts, join them and open the result. The setters change only the stored texts, so a
 * stream already open stays until Open or Close is called.
 */
#include "ui/dialogs/csvfilesave.h"

#include "platform/qt/messagebox.h"
#include "ui/dialogs/csvfilerules.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace drovane {

namespace {

constexpr std::size_t kMaxErrorBytes = 255;

void showFileError(int error) {
    const std::string text = cutUtf8(std::generic_category().message(error), kMaxErrorBytes);
    platqt::frameworkMessageBox(text, platqt::MB_OK);
}

} // namespace

CCsvFileSave::CCsvFileSave(std::string_view folder, std::string_view name) {
    SetFolder(folder);
    SetFileName(name);
    // The cleaned folder is empty or ends with '/', so the join needs no separator.
    m_strPath = m_strFolder + m_strName;
    Open(m_strPath);
}

CCsvFileSave::CCsvFileSave(std::string_view path) {
    SetPath(path);
    Open(m_strPath);
}

// The path is not rebuilt here: path() keeps the earlier join until SetFolderAndName or SetPath
// runs.
void CCsvFileSave::SetFileName(std::string_view name) {
    m_strName = csvCleanName(name);
}

void CCsvFileSave::SetFolder(std::string_view folder) {
    m_strFolder = csvCleanFolder(folder);
}

void CCsvFileSave::SetFolderAndName(std::string_view folder, std::string_view name) {
    if (!folder.empty() && !name.empty()) {
        SetFolder(folder);
        SetFileName(name);
    }
    m_strPath = m_strFolder + m_strName;
}

void CCsvFileSave::SetPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // The folder keeps its slash, so its size is where the name starts: "logs/a.csv" splits into
    // "logs/" and "a.csv". Without a slash the whole path is the name.
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
    SetFolder(folder);
    SetFileName(path.substr(folder.size()));
    m_strPath = m_strFolder + m_strName;
}

int CCsvFileSave::Open(std::string_view path) {
    // The old stream is closed before any check, so a refused path leaves nothing open either.
    m_pFile.reset();
    // open() needs a terminated string, which a string_view does not promise.
    const std::string target(path);
    if (target.empty() || csvPathHasBadCharacter(target) || target.back() == '/') {
        showFileError(EINVAL);
        return 0;
    }
    const int fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        showFileError(errno);
        return 0;
    }
    // "r+" matches O_RDWR and starts at the first byte, so writing replaces old contents from the
    // beginning and a longer old tail remains.
    std::FILE* file = ::fdopen(fd, "r+");
    if (file == nullptr) {
        // errno is saved first, because close may change it. The descriptor still belongs to this
        // function when fdopen fails.
        const int error = errno;
        ::close(fd);
        showFileError(error);
        return 0;
    }
    m_pFile.reset(file);
    // The file opened must be the one the path names, however the path was spelt.
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(target, ec);
    if (ec || !std::filesystem::is_regular_file(real, ec)) {
        m_pFile.reset();
        showFileError(EINVAL);
        return 0;
    }
    return 1;
}

} // namespace drovane
