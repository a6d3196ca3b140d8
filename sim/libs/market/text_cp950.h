// UTF-8 text of the data files to the ANSI code page 950 of the plug-in's texts.
#pragma once

#include <string>

// False when the text is not valid UTF-8 or holds a character CP950 lacks.
bool Utf8ToCp950(const std::string& strUtf8, std::string& strOut);
