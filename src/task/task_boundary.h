// The host calls the task through its tables and cannot take an exception:
// every host-called operation runs its body through these guards, which turn
// anything thrown into the operation's refusal value.
#pragma once

#include <utility>

namespace pov_task {

template <class R, class Body>
R Guarded(R fallback, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return fallback;
    }
}

template <class Body>
void GuardedVoid(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}

}  // namespace pov_task
