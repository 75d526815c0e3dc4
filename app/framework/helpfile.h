// The help command: the help file named by string 65003 in the program folder, handed to the desktop to
// open. A missing file, a folder in its place or a file the desktop cannot open shows string 65004.
#pragma once

namespace drovane {

void openHelpFile();

} // namespace drovane
