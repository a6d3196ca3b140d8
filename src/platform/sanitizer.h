// Whether this build runs under the address sanitizer: POV_ASAN is 1 then
// (g++ says so with __SANITIZE_ADDRESS__, clang with a feature test).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define POV_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POV_ASAN 1
#endif
#endif
