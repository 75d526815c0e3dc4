// The program put together around its framework: the document types of its document modules, the
// link's simulated drive (station 256), which takes the parameter sets the program hands it, and what the
// sheet windows take from the application (the connection target, the menu colour).
#pragma once

class CVantrexApp;

namespace drovane {

// Hands app the document types and the link's extras, and the sheet windows app's values; before
// InitInstance.
void wireProgram(CVantrexApp& app);

} // namespace drovane
