// The host window's timers and the player's speeds, shared by the window and
// the player.
#pragma once

#include <windows.h>

#include <cstddef>

constexpr UINT_PTR TIMER_PLAYER = 1;
constexpr UINT_PTR TIMER_SEND = 2;
constexpr UINT_PTR TIMER_SCRIPT = 3;
constexpr UINT kSendEveryMs = 1000;
constexpr UINT kScriptEveryMs = 10;
// As fast as possible: records for this long per tick, then the window's
// own messages again.
constexpr DWORD kFastSliceMs = 25;
constexpr size_t kFastBatch = 200;

struct PlayerSpeed {
    const char* m_pszText;
    UINT m_nIntervalMs;  // 0: as fast as possible
};
// The script's speed words are these, in this order (script_runner.cpp).
constexpr PlayerSpeed kSpeeds[] = {{"1 a second", 1000}, {"2 a second", 500}, {"5 a second", 200},
                                   {"10 a second", 100}, {"50 a second", 20}, {"Full speed", 0}};
constexpr int kSpeedCount = static_cast<int>(sizeof(kSpeeds) / sizeof(kSpeeds[0]));
