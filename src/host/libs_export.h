// Import and export of the four platform libraries' calls.
#pragma once

#if defined(_WIN32)
#define POV_DLL_EXPORT __declspec(dllexport)
#define POV_DLL_IMPORT __declspec(dllimport)
#else
#define POV_DLL_EXPORT __attribute__((visibility("default")))
#define POV_DLL_IMPORT
#endif
