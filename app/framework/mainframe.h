// CMainFrame: the program's main window, a multi-document frame. Here as far as start-up needs it: its
// creation with the program's title, the table path that File New hands to a new parameter document,
// and showing it; its menu, toolbar, status bar, commands and connection polling come with it later.
#pragma once

#include "platform/qt/mdiframe.h"

#include <cstdint>

class CMainFrame : public platqt::MdiFrame {
    Q_OBJECT

public:
    CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;
    ~CMainFrame() override;

    // Builds the frame from its resources (the title by resourceId). False when it cannot be built.
    bool LoadFrame(std::uint32_t resourceId);

    // Shows the frame in its placement; maximized asks for a maximized window.
    void RestoreWindowPlacement(bool maximized);

    // The table (or template) path chosen last, handed to the next new parameter document.
    char m_szTablePath[260] = {};
};
