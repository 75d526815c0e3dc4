// The program put together around its framework: the document types of its document modules and the
// link's simulated drive (station 256), which takes the parameter sets the program hands it.
#pragma once

class CVantrexApp;

namespace drovane {

// Hands app the document types and the link's extras; before InitInstance.
void wireProgram(CVantrexApp& app);

} // namespace drovane
