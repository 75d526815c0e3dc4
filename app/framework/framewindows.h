// The windows that the main frame opens but that other parts of the program provide: the communication
// settings, the connection list, the parameter chooser, the function-code information window and the
// custom-parameter tool. The program installs a maker for each window it has at start-up; the frame's
// command of a window without a maker does nothing. Tests install their own. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace drovane {

// The link settings the communication settings dialog hands back on OK.
struct CommSettingsChoice {
    int comPort = 0;  // port number minus 1
    int baudRate = 0; // index 0..4
    int stationField = 0;
    int timeOut = 0; // milliseconds
};

// What the parameter chooser hands back on OK.
struct ParameterChoice {
    enum class Action { New, Open, ReadDrive };
    Action action = Action::ReadDrive;
    int modelKind = 0;
    std::string tablePath;       // the table (or template) file chosen
    int allGroups = 0;           // reading: every group
    std::vector<int> groupFlags; // reading: one flag per group of the table, in order
};

// The function-code information window: a tool window of the frame that keeps its placement.
class ParaInfoWindow {
public:
    virtual ~ParaInfoWindow() = default;
    [[nodiscard]] virtual QWidget* widget() = 0;
    // Restores (save false) or saves (save true) the window's placement.
    virtual void StorePlacement(bool save) = 0;
};

struct FrameWindows {
    // Runs the communication settings modally over the parent; the settings on OK, else none.
    std::function<std::optional<CommSettingsChoice>(QWidget* parent)> commSettings;
    // Runs the connection list modally over the parent.
    std::function<void(QWidget* parent)> connectionList;
    // Runs the parameter chooser, its read-from-drive choice preset; the choice on OK, else none.
    std::function<std::optional<ParameterChoice>(QWidget* parent)> parameterChooser;
    // Creates the information window with the parent; nullptr when it cannot be created.
    std::function<std::unique_ptr<ParaInfoWindow>(QWidget* parent)> paraInfoWindow;
    // Creates the custom-parameter tool, a modeless window without parent.
    std::function<std::unique_ptr<QWidget>()> customParaTool;
};

// The makers installed; every one empty until installed.
[[nodiscard]] FrameWindows& frameWindows();
// Installs makers (all empty: removes them).
void setFrameWindows(FrameWindows windows);

} // namespace drovane
