// Calls an operation by its place in an interface's table, the way the host
// and the plug-in call each other across the boundary.
#pragma once

#if defined(_WIN32) && !defined(_WIN64) && defined(__GNUC__)
// Member functions on the 32-bit Windows build: the object in ECX.
#define POV_THISCALL __attribute__((thiscall))
#else
#define POV_THISCALL
#endif

namespace pov_test {

// Entry nSlot of the table of the interface at pFace, called with the
// interface's address as the hidden first argument.
template <class R, class... A>
R CallSlot(void* pFace, int nSlot, A... args) {
    typedef R(POV_THISCALL * SlotFn)(void*, A...);
    void** pTable = *static_cast<void***>(pFace);
    SlotFn fn = reinterpret_cast<SlotFn>(pTable[nSlot]);
    return fn(pFace, args...);
}

}  // namespace pov_test
