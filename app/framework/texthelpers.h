// Small text helpers of the framework.
#pragma once

#include <string>

namespace drovane {

// Takes the first line off text: line := everything before the first line feed (without a carriage
// return right before it), text := everything after it; returns the line feed's position. Without a line
// feed, line is emptied, text stays as it is and the result is -1.
int SplitFirstLine(std::string& text, std::string& line);

// The clipboard's text, empty when it holds none. User-interface thread only.
[[nodiscard]] std::string GetClipboardText();

} // namespace drovane
