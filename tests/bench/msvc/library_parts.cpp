// What the benchmarks call that this target's libraries do not supply: the
// compiled part of libstdc++'s hash tables (the floors look a symbol up in a
// std::unordered_map) and C99's trunc, which msvcrt.dll lacks (the floor
// tests whether a number is whole). Each is written plainly to the
// documented behaviour; none is on the plug-in's path.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace std {

// MurmurHash2 of the bytes, 32-bit: the hash libstdc++ gives texts where a
// size_t has 32 bits.
size_t _Hash_bytes(const void* pData, size_t nLength, size_t nSeed) {
    constexpr std::uint32_t kMix = 0x5bd1e995;
    const unsigned char* p = static_cast<const unsigned char*>(pData);
    std::uint32_t h = static_cast<std::uint32_t>(nSeed) ^ static_cast<std::uint32_t>(nLength);
    for (; nLength >= 4; nLength -= 4, p += 4) {
        std::uint32_t k;
        std::memcpy(&k, p, 4);
        k *= kMix;
        k ^= k >> 24;
        k *= kMix;
        h = (h * kMix) ^ k;
    }
    switch (nLength) {
        case 3:
            h ^= static_cast<std::uint32_t>(p[2]) << 16;
            [[fallthrough]];
        case 2:
            h ^= static_cast<std::uint32_t>(p[1]) << 8;
            [[fallthrough]];
        case 1:
            h ^= p[0];
            h *= kMix;
            break;
        default:
            break;
    }
    h ^= h >> 13;
    h *= kMix;
    h ^= h >> 15;
    return h;
}

namespace __detail {

namespace {

bool IsPrime(size_t n) {
    if (n < 2) return false;
    for (size_t d = 2; d <= n / d; ++d)
        if (n % d == 0) return false;
    return true;
}

}  // namespace

// The smallest prime bucket count not below n, and the element count at
// which the table grows next.
size_t _Prime_rehash_policy::_M_next_bkt(size_t n) const {
    size_t nBuckets = n < 2 ? 2 : n;
    while (!IsPrime(nBuckets)) ++nBuckets;
    _M_next_resize = static_cast<size_t>(std::floor(static_cast<double>(nBuckets) * _M_max_load_factor));
    return nBuckets;
}

// Whether inserting nInsert elements into nElements in nBuckets buckets needs
// more buckets, and how many.
pair<bool, size_t> _Prime_rehash_policy::_M_need_rehash(size_t nBuckets, size_t nElements, size_t nInsert) const {
    if (nElements + nInsert <= _M_next_resize) return {false, 0};
    const double fMinBuckets = static_cast<double>(nElements + nInsert) / static_cast<double>(_M_max_load_factor);
    if (fMinBuckets >= static_cast<double>(nBuckets)) {
        const size_t nWanted = static_cast<size_t>(std::floor(fMinBuckets)) + 1;
        return {true, _M_next_bkt(nWanted > nBuckets * _S_growth_factor ? nWanted : nBuckets * _S_growth_factor)};
    }
    _M_next_resize = static_cast<size_t>(std::floor(static_cast<double>(nBuckets) * _M_max_load_factor));
    return {false, 0};
}

}  // namespace __detail
}  // namespace std

// Toward zero, by clearing the fraction's bits of the number's own form.
extern "C" double __cdecl trunc(double f) {
    std::uint64_t nBits;
    std::memcpy(&nBits, &f, sizeof nBits);
    const int nExponent = static_cast<int>((nBits >> 52) & 0x7ff) - 1023;
    if (nExponent >= 52) return f;  // whole already, or not a number, or infinite
    if (nExponent < 0)
        nBits &= 0x8000000000000000ull;
    else
        nBits &= ~(0x000fffffffffffffull >> nExponent);
    std::memcpy(&f, &nBits, sizeof f);
    return f;
}

// To the nearest, halves away from zero (the simulated host's tick steps).
extern "C" long long __cdecl llround(double f) {
    double fWhole = trunc(f);
    if (f - fWhole >= 0.5) fWhole += 1.0;
    if (fWhole - f >= 0.5) fWhole -= 1.0;
    return static_cast<long long>(fWhole);
}
