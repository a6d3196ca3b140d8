// Texts of the plug-in are in its ANSI code page (950); the terminal, the JSON
// lines and the SVG speak UTF-8. One converter, with a backend per system.
#pragma once

#include <string>

namespace replay {

// CP950 bytes to UTF-8. Bytes that do not form a character become U+FFFD, so
// the output is always valid UTF-8.
std::string AnsiToUtf8(const std::string& strAnsi);

}  // namespace replay
