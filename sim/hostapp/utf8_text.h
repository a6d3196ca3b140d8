// Script files are UTF-8; the plug-in's texts, and so the controls that show
// them, are in code page 950. (The other way is replay::AnsiToUtf8.)
#pragma once

#include <string>

// UTF-8 to code page 950; characters it cannot hold become '?'.
std::string Utf8ToAnsi(const std::string& strUtf8);
