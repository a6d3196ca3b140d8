/*
 * Reads a window's text; a null handle gives an empty string.
 */
#include "sim/hostapp/window_text.h"

std::string WindowText(HWND hWnd) {
    int nLength = hWnd ? GetWindowTextLengthA(hWnd) : 0;
    if (nLength <= 0) return std::string();
    // One extra byte for the terminating null, cut off below.
    std::string str(static_cast<size_t>(nLength) + 1, '\0');
    int nGot = GetWindowTextA(hWnd, str.data(), nLength + 1);
    str.resize(nGot > 0 ? static_cast<size_t>(nGot) : 0);
    return str;
}
