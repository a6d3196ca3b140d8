// Headless: the window system hands each box to the watcher instead of showing it.
#include "sim/msgbox/message_box_watcher.h"

#include "headless_user.h"

namespace {

CMessageBoxWatcher* g_pActive = nullptr;

int OnHeadlessBox(const PovMessageBoxRecord& record, void* pContext) {
    auto* pWatcher = static_cast<CMessageBoxWatcher*>(pContext);
    // A real box belongs to the owner's top-level window.
    HWND hOwner = record.owner;
    if (IsWindow(hOwner)) hOwner = GetAncestor(hOwner, GA_ROOT);
    MessageBoxCapture box{hOwner, record.text, record.caption,
                          static_cast<UINT>(record.type & (MB_TYPEMASK | MB_ICONMASK))};
    return pWatcher->OnBox(box);
}

}  // namespace

bool CMessageBoxWatcher::Start() {
    if (g_pActive != nullptr) return false;
    g_pActive = this;
    PovHeadlessSetMessageBoxHook(&OnHeadlessBox, this);
    return true;
}

void CMessageBoxWatcher::Stop() {
    PovHeadlessSetMessageBoxHook(nullptr, nullptr);
    if (g_pActive == this) g_pActive = nullptr;
}
