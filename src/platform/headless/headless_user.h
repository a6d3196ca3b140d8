// The parts of the headless window system that only the simulated host and
// tests use: watching and answering message boxes, and (with the window
// classes) inspecting the window tree.
#pragma once

#include <string>
#include <vector>

#include "win_api.h"

struct PovMessageBoxRecord {
    HWND owner;
    std::string text;     // CP950 bytes, as the plug-in passed them
    std::string caption;
    UINT type;
};

// Called for every message box instead of showing it; returns the button the
// "user" pressed. Without a hook a box is recorded and answered IDOK at once.
typedef int (*PovMessageBoxHook)(const PovMessageBoxRecord& box, void* context);

POV_USER_API void PovHeadlessSetMessageBoxHook(PovMessageBoxHook hook, void* context);
// Every message box shown since the last clear, in order.
POV_USER_API std::vector<PovMessageBoxRecord> PovHeadlessMessageBoxes();
POV_USER_API void PovHeadlessClearMessageBoxes();
