// The Win32 types, constants and calls: on Windows they are the system's own.
#pragma once

#include <windows.h>
