// The message boxes that are up on this thread (the plug-in's, and the
// host's own prompts): found, read and answered as a person would, by
// pressing one of their buttons.
#pragma once

#include <windows.h>

#include <string>

struct ShownBox {
    HWND m_hBox = nullptr;
    std::string m_strText;     // code page 950, as shown
    std::string m_strCaption;  // the title
};

// The top-most message box of this thread that is showing; false when none.
bool FindShownBox(ShownBox& box);
// Presses button nButton (IDOK, IDYES, IDNO, ...); false when the box has no such button.
bool PressBoxButton(HWND hBox, int nButton);
// Ends every box of this thread with the button that refuses (Cancel, No or
// OK, whichever it has): a script that stops must not leave a box up.
void DismissShownBoxes();
