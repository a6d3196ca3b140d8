// The host's own window: the parent of the rule's settings panel and the
// owner of the plug-in's message boxes. Hidden.
#pragma once

#include "win_api.h"

HWND CreateHostWindow();
void DestroyHostWindow(HWND hWnd);
