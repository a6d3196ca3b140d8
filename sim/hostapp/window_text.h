// The text of a window (a control's, a box's), as its ANSI bytes.
#pragma once

#include <windows.h>

#include <string>

std::string WindowText(HWND hWnd);
