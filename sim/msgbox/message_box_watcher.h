// Watches the message boxes shown on this thread, records each one and
// answers it at once with a chosen button, so a test that makes the plug-in
// show a modal box neither blocks nor needs a user.
//
// Headless: the window system hands every box to the watcher (it is never
// shown). Windows: a real box is made by the system; a CBT hook on this thread
// sees it come up, reads its text and caption back from the box and presses
// the chosen button. Either way MessageBoxA returns the chosen button.
//
// What is recorded is what can be seen on both: the text and caption as ANSI
// (CP950) bytes, the owner (the top-level window the box belongs to: the
// window passed, or its top-level ancestor), and the type's buttons and icon
// (type & (MB_TYPEMASK | MB_ICONMASK)); flags such as MB_SETFOREGROUND are
// not visible on a real box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win_api.h"

struct MessageBoxCapture {
    HWND hOwner;
    std::string strText;
    std::string strCaption;
    UINT nType;  // buttons | icon
};

class CMessageBoxWatcher {
public:
    // Starts watching this thread's boxes; one watcher at a time.
    CMessageBoxWatcher();
    ~CMessageBoxWatcher();  // stops
    CMessageBoxWatcher(const CMessageBoxWatcher&) = delete;
    CMessageBoxWatcher& operator=(const CMessageBoxWatcher&) = delete;

    // False when the watcher could not start (another one is active, or the hook was refused).
    bool IsWatching() const { return m_bWatching; }

    // The button every box is answered with (IDOK unless set), or a function
    // that chooses one per box.
    void SetAnswer(int nButton);
    void SetAnswerFunction(std::function<int(const MessageBoxCapture&)> fnAnswer);

    // Every box since the start or the last Clear, in the order shown.
    const std::vector<MessageBoxCapture>& Boxes() const { return m_arrBoxes; }
    void Clear() { m_arrBoxes.clear(); }

    // The backend reports one box; returns the button to answer with.
    int OnBox(const MessageBoxCapture& box);

private:
    bool Start();
    void Stop();

    std::vector<MessageBoxCapture> m_arrBoxes;
    int m_nAnswer = IDOK;
    std::function<int(const MessageBoxCapture&)> m_fnAnswer;
    bool m_bWatching = false;
    void* m_pBackend = nullptr;
};
