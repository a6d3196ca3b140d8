// The C library's memory routines, linked into each module built for
// Microsoft's rules, as Microsoft's static runtime links its own into a
// module: memcpy, memmove, memset and memcmp.
//
// Imported from msvcrt.dll, each call is a call through an import slot into a
// general routine that first sorts its sizes and alignments; under Wine a
// copy of a few bytes took tens of nanoseconds that way, and the plug-in
// copies a few bytes many times on every trigger (codes, ids, lent texts, an
// order's record). Here the short sizes are a few loads and stores (all of a
// block read before any of it is written, so that a short copy may overlap
// itself), and longer blocks go 16 bytes at a time with SSE2, which every
// processor the supported Windows versions run on has.
//
// This file is compiled without the compiler's built-in knowledge of these
// routines, so that no loop here is turned back into a call to itself.
#include <emmintrin.h>

#ifndef __SSE2__
#error "the memory routines need SSE2 (cmake/clang-msvc-i686.cmake asks for it)"
#endif

#include <cstddef>
#include <cstdint>

namespace {

// Unaligned, aliasing loads and stores of 2, 4 and 8 bytes.
typedef std::uint16_t __attribute__((may_alias, aligned(1))) Unaligned16;
typedef std::uint32_t __attribute__((may_alias, aligned(1))) Unaligned32;

inline __m128i Load16(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store16(unsigned char* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Load8(const unsigned char* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void Store8(unsigned char* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

// A block of at most 64 bytes: every byte read before the first is written.
inline void MoveShort(unsigned char* d, const unsigned char* s, std::size_t n) {
    if (n <= 16) {
        if (n >= 8) {
            const __m128i a = Load8(s);
            const __m128i b = Load8(s + n - 8);
            Store8(d, a);
            Store8(d + n - 8, b);
        } else if (n >= 4) {
            const std::uint32_t a = *reinterpret_cast<const Unaligned32*>(s);
            const std::uint32_t b = *reinterpret_cast<const Unaligned32*>(s + n - 4);
            *reinterpret_cast<Unaligned32*>(d) = a;
            *reinterpret_cast<Unaligned32*>(d + n - 4) = b;
        } else if (n >= 2) {
            const std::uint16_t a = *reinterpret_cast<const Unaligned16*>(s);
            const std::uint16_t b = *reinterpret_cast<const Unaligned16*>(s + n - 2);
            *reinterpret_cast<Unaligned16*>(d) = a;
            *reinterpret_cast<Unaligned16*>(d + n - 2) = b;
        } else if (n == 1) {
            *d = *s;
        }
        return;
    }
    if (n <= 32) {
        const __m128i a = Load16(s);
        const __m128i b = Load16(s + n - 16);
        Store16(d, a);
        Store16(d + n - 16, b);
        return;
    }
    const __m128i a = Load16(s);
    const __m128i b = Load16(s + 16);
    const __m128i c = Load16(s + n - 32);
    const __m128i e = Load16(s + n - 16);
    Store16(d, a);
    Store16(d + 16, b);
    Store16(d + n - 32, c);
    Store16(d + n - 16, e);
}

}  // namespace

extern "C" {

void* __cdecl memmove(void* pDest, const void* pSource, std::size_t n) {
    auto* d = static_cast<unsigned char*>(pDest);
    const auto* s = static_cast<const unsigned char*>(pSource);
    if (n <= 64) {
        MoveShort(d, s, n);
        return pDest;
    }
    if (static_cast<std::uintptr_t>(d - s) >= n) {
        // Forward: no byte is written before it is read, except in the last
        // 16 bytes of the source when the destination lies below it; those
        // are read first.
        const __m128i last = Load16(s + n - 16);
        std::size_t i = 0;
        for (; i + 16 < n; i += 16) Store16(d + i, Load16(s + i));
        Store16(d + n - 16, last);
    } else {
        // The destination overlaps the source from above: from the end back,
        // the first 16 bytes read first.
        const __m128i first = Load16(s);
        std::size_t i = n;
        for (; i > 16; i -= 16) Store16(d + i - 16, Load16(s + i - 16));
        Store16(d, first);
    }
    return pDest;
}

void* __cdecl memcpy(void* pDest, const void* pSource, std::size_t n) { return memmove(pDest, pSource, n); }

void* __cdecl memset(void* pDest, int nValue, std::size_t n) {
    auto* d = static_cast<unsigned char*>(pDest);
    const auto c = static_cast<unsigned char>(nValue);
    if (n < 16) {
        for (std::size_t i = 0; i < n; ++i) d[i] = c;
        return pDest;
    }
    const __m128i v = _mm_set1_epi8(static_cast<char>(c));
    for (std::size_t i = 0; i + 16 < n; i += 16) Store16(d + i, v);
    Store16(d + n - 16, v);
    return pDest;
}

int __cdecl memcmp(const void* pLeft, const void* pRight, std::size_t n) {
    const auto* a = static_cast<const unsigned char*>(pLeft);
    const auto* b = static_cast<const unsigned char*>(pRight);
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const unsigned nSame = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load16(a + i), Load16(b + i))));
        if (nSame != 0xFFFFu) {
            const std::size_t k = i + static_cast<std::size_t>(__builtin_ctz(~nSame));
            return a[k] < b[k] ? -1 : 1;
        }
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

}  // extern "C"
