// The generated CP950 string table of the headless build.
#pragma once

struct PovStringEntry {
    unsigned int nID;
    int nLength;
    const char* pBytes;
};
extern const PovStringEntry g_povStringTable[];  // sorted by number
extern const int g_povStringTableCount;
