// The backend-independent part of the watcher: recording and choosing the answer.
#include "sim/msgbox/message_box_watcher.h"

// Construction starts the backend, and the destructor stops it only if that succeeded, so a
// refused second watcher leaves the active one's hook alone.
CMessageBoxWatcher::CMessageBoxWatcher() { m_bWatching = Start(); }

CMessageBoxWatcher::~CMessageBoxWatcher() {
    if (m_bWatching) Stop();
}

void CMessageBoxWatcher::SetAnswer(int nButton) {
    m_nAnswer = nButton;
    // OnBox prefers the function, so a leftover one would override this button.
    m_fnAnswer = nullptr;
}

void CMessageBoxWatcher::SetAnswerFunction(std::function<int(const MessageBoxCapture&)> fnAnswer) {
    m_fnAnswer = std::move(fnAnswer);
}

int CMessageBoxWatcher::OnBox(const MessageBoxCapture& box) {
    // Recorded before the answer is chosen, so a function that throws still leaves its box in the
    // list.
    m_arrBoxes.push_back(box);
    return m_fnAnswer ? m_fnAnswer(box) : m_nAnswer;
}
