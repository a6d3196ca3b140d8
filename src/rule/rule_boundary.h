// Every operation the host calls runs in the plug-in's module state and lets
// no exception out: the host is not C++ of ours and cannot take one.
#pragma once

#include <utility>

#include "platform/afx.h"

template <class R, class F>
R RuleBoundary(R fallback, F&& body) noexcept {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        return fallback;
    }
}

template <class F>
void RuleBoundaryVoid(F&& body) noexcept {
    try {
        std::forward<F>(body)();
    } catch (...) {
    }
}
