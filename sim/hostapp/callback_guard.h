// Every way in from the system (the window procedure, its timers, the message
// loop, WinMain) runs inside a guard: an exception is reported and the
// callback returns its fallback, so nothing thrown here unwinds through
// user32 or takes the window down.
#pragma once

#include <exception>
#include <utility>

template <class T, class F, class R>
T Guarded(T fallback, F&& fnBody, R&& fnReport) noexcept {
    const char* pszWhat = "an unknown exception";
    try {
        return std::forward<F>(fnBody)();
    } catch (const std::exception& e) {
        pszWhat = e.what();
        try {
            fnReport(pszWhat);
        } catch (...) {
        }
        return fallback;
    } catch (...) {
    }
    try {
        fnReport(pszWhat);
    } catch (...) {
    }
    return fallback;
}
