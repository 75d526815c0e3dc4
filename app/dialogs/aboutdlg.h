// CAboutDlg: the About box: the program's version in its own font and colour, and two links, to the
// web page and to an e-mail to the makers, opened by the desktop.
#pragma once

#include <cstdint>
#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kVersion = "V1.0.7.0206_beta";
    static constexpr const char* kWebPage = "https://www.example.com/drovane";
    static constexpr const char* kMailTo = "mailto:drovane@example.com";

    explicit CAboutDlg(QWidget* parent = nullptr);
    CAboutDlg(const CAboutDlg&) = delete;
    CAboutDlg& operator=(const CAboutDlg&) = delete;
    ~CAboutDlg() override;

private:
    [[nodiscard]] QLabel* makeLink(std::uint16_t controlId, const char* url);
};
