// Calls into objects built by MinGW's g++, from code built for Microsoft's
// rules. Both use thiscall (the object in ECX, the arguments on the stack,
// popped by the callee) and the same table slots; g++ differs in two ways:
// - a text result: the result's address goes in ECX and the object first
//   on the stack, and the callee builds the text there;
// - a text by value: the callee gets the address of the caller's copy and
//   leaves it to the caller to destroy.
#pragma once

#include <new>

#include "platform/afx.h"

namespace pov_bridge {

// The function in slot nSlot of an object's table.
template <typename TFunction>
TFunction SlotOf(const void* pObject, int nSlot) {
    return reinterpret_cast<TFunction>((*static_cast<void* const* const*>(pObject))[nSlot]);
}

// A g++ operation with a text result; texts by value among TArgs are given
// as CString* to copies the caller keeps.
template <typename... TArgs>
CString GnuTextCall(void* pObject, int nSlot, TArgs... args) {
    using Function = CString*(__thiscall*)(CString*, void*, TArgs...);
    alignas(CString) unsigned char room[sizeof(CString)];
    CString* pResult = SlotOf<Function>(pObject, nSlot)(reinterpret_cast<CString*>(room), pObject, args...);
    CString strResult(static_cast<CString&&>(*pResult));
    pResult->~CString();
    return strResult;
}

// A g++ operation whose result is no text.
template <typename TResult, typename... TArgs>
TResult GnuCall(void* pObject, int nSlot, TArgs... args) {
    using Function = TResult(__thiscall*)(void*, TArgs...);
    return SlotOf<Function>(pObject, nSlot)(pObject, args...);
}

}  // namespace pov_bridge
