// The memory routines linked into the modules built for Microsoft's rules
// (src/platform/msvc/memory_routines.cpp), against byte-by-byte loops: every
// length up to 300 and some longer, every alignment of both ends within 16,
// copies overlapping themselves from below and from above, every byte value
// set, and a first difference at every position, with bytes above 127.
//
// Built without the compiler's knowledge of these routines, as they are, so
// that the calls below reach them and the loops stay loops.
#include <cstdio>
#include <cstring>

namespace {

constexpr int kRoom = 4096 + 64;
unsigned char g_arrBuffer[kRoom];
unsigned char g_arrExpected[kRoom];
int g_nFailures = 0;

void Fail(const char* pszWhat, int nLength, int nFrom, int nTo) {
    if (++g_nFailures <= 20) std::printf("FAIL %s: length %d, from %d, to %d\n", pszWhat, nLength, nFrom, nTo);
}

void Fill(unsigned char* p, int n, int nSeed) {
    unsigned u = 2166136261u ^ static_cast<unsigned>(nSeed);
    for (int i = 0; i < n; ++i) {
        u = u * 16777619u + 12345u;
        p[i] = static_cast<unsigned char>(u >> 24);
    }
}

bool SameAsExpected() {
    for (int i = 0; i < kRoom; ++i)
        if (g_arrBuffer[i] != g_arrExpected[i]) return false;
    return true;
}

// memmove (and memcpy, where the two blocks are apart) from nFrom to nTo in
// one buffer; the bytes around the destination must stay as they were.
void CheckMove(int nLength, int nFrom, int nTo, bool bCopy) {
    Fill(g_arrBuffer, kRoom, nLength * 31 + nFrom * 7 + nTo);
    for (int i = 0; i < kRoom; ++i) g_arrExpected[i] = g_arrBuffer[i];
    unsigned char arrSaved[kRoom];
    for (int i = 0; i < nLength; ++i) arrSaved[i] = g_arrBuffer[nFrom + i];
    for (int i = 0; i < nLength; ++i) g_arrExpected[nTo + i] = arrSaved[i];
    void* pResult = bCopy ? std::memcpy(g_arrBuffer + nTo, g_arrBuffer + nFrom, static_cast<size_t>(nLength))
                          : std::memmove(g_arrBuffer + nTo, g_arrBuffer + nFrom, static_cast<size_t>(nLength));
    if (pResult != g_arrBuffer + nTo) Fail(bCopy ? "memcpy's result" : "memmove's result", nLength, nFrom, nTo);
    if (!SameAsExpected()) Fail(bCopy ? "memcpy" : "memmove", nLength, nFrom, nTo);
}

void CheckSet(int nLength, int nAt, int nValue) {
    Fill(g_arrBuffer, kRoom, nLength + nAt);
    for (int i = 0; i < kRoom; ++i) g_arrExpected[i] = g_arrBuffer[i];
    for (int i = 0; i < nLength; ++i) g_arrExpected[nAt + i] = static_cast<unsigned char>(nValue);
    if (std::memset(g_arrBuffer + nAt, nValue, static_cast<size_t>(nLength)) != g_arrBuffer + nAt || !SameAsExpected())
        Fail("memset", nLength, nValue, nAt);
}

int Sign(int n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

// Two equal blocks, then each with one byte changed at every position, both
// ways: the sign is that of the first differing byte, read as unsigned.
void CheckCompare(int nLength, int nLeftAt, int nRightAt) {
    unsigned char* a = g_arrBuffer + nLeftAt;
    unsigned char* b = g_arrExpected + nRightAt;
    Fill(a, nLength, nLength);
    for (int i = 0; i < nLength; ++i) b[i] = a[i];
    if (std::memcmp(a, b, static_cast<size_t>(nLength)) != 0)
        Fail("memcmp of equal blocks", nLength, nLeftAt, nRightAt);
    for (int k = 0; k < nLength; ++k) {
        const unsigned char c = a[k];
        // A byte above 127 against one below it: signed chars would order
        // them the other way.
        b[k] = static_cast<unsigned char>(c ^ 0x80);
        const int nExpected = c < b[k] ? -1 : 1;
        if (Sign(std::memcmp(a, b, static_cast<size_t>(nLength))) != nExpected ||
            Sign(std::memcmp(b, a, static_cast<size_t>(nLength))) != -nExpected) {
            Fail("memcmp", nLength, nLeftAt, k);
        }
        // A later difference does not change what the first one says.
        if (k + 1 < nLength) {
            b[nLength - 1] = static_cast<unsigned char>(a[nLength - 1] + 1);
            if (Sign(std::memcmp(a, b, static_cast<size_t>(nLength))) != nExpected)
                Fail("memcmp, two", nLength, nLeftAt, k);
            b[nLength - 1] = a[nLength - 1];
        }
        b[k] = c;
    }
}

}  // namespace

int main() {
    int arrLengths[320];
    int nLengths = 0;
    for (int n = 0; n <= 300; ++n) arrLengths[nLengths++] = n;
    const int arrLong[] = {511, 512, 513, 1000, 2047, 4000, 4096};
    for (int n : arrLong) arrLengths[nLengths++] = n;

    for (int l = 0; l < nLengths; ++l) {
        const int n = arrLengths[l];
        // Apart, every alignment of either end.
        for (int nFrom = 0; nFrom < 16; ++nFrom)
            for (int nTo = 0; nTo < 16; ++nTo) {
                if (n > 300 && (nFrom % 5 != 0 || nTo % 5 != 0)) continue;
                if (n + 48 <= kRoom / 2) {
                    CheckMove(n, nFrom, kRoom / 2 + nTo, true);
                    CheckMove(n, kRoom / 2 + nFrom, nTo, false);
                }
            }
        // Overlapping, the destination below and above the source.
        for (int nShift = 1; nShift <= 40; ++nShift) {
            if (n > 300 && nShift % 7 != 0) continue;
            if (32 + nShift + n <= kRoom) {
                CheckMove(n, 32 + nShift, 32, false);
                CheckMove(n, 32, 32 + nShift, false);
            }
        }
        for (int nAt = 0; nAt < 16; ++nAt) CheckSet(n, nAt, n > 300 ? 0xA5 : (n * 37 + nAt) & 0xFF);
        if (n <= 200)
            for (int nAt = 0; nAt < 4; ++nAt) CheckCompare(n, nAt, 3 - nAt);
    }
    for (int nValue = 0; nValue < 256; ++nValue) CheckSet(40, 3, nValue);
    CheckCompare(4096, 1, 0);

    if (g_nFailures > 0) {
        std::printf("%d failures\n", g_nFailures);
        return 1;
    }
    std::printf("memory routines: every case as byte by byte\n");
    return 0;
}
