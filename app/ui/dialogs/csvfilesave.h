// CCsvFileSave: a CSV file chosen by folder and name or by full path, opened once read-write (created when
// missing, never emptied). A file error is shown to the user with the system's text; constructors never
// throw, a failure leaves no file open.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace drovane {

class CCsvFileSave {
public:
    CCsvFileSave() = default;
    CCsvFileSave(std::string_view folder, std::string_view name);
    explicit CCsvFileSave(std::string_view path);
    CCsvFileSave(const CCsvFileSave&) = delete;
    CCsvFileSave& operator=(const CCsvFileSave&) = delete;
    virtual ~CCsvFileSave() = default;

    void SetFileName(std::string_view name);
    void SetFolder(std::string_view folder);
    // Only when both are non-empty are they stored; the path is rebuilt either way.
    void SetFolderAndName(std::string_view folder, std::string_view name);
    void SetPath(std::string_view path);

    // Closes an open file and opens path; 1 when a file is open, else 0 after the error was shown.
    int Open(std::string_view path);
    void Close() noexcept { m_pFile.reset(); }

    [[nodiscard]] std::FILE* file() const noexcept { return m_pFile.get(); }
    [[nodiscard]] const std::string& path() const noexcept { return m_strPath; }
    [[nodiscard]] const std::string& folder() const noexcept { return m_strFolder; }
    [[nodiscard]] const std::string& name() const noexcept { return m_strName; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const noexcept { std::fclose(f); }
    };

    std::unique_ptr<std::FILE, FileCloser> m_pFile;
    std::string m_strPath;   // folder + name
    std::string m_strFolder; // ends with '/'
    std::string m_strName;
};

} // namespace drovane
