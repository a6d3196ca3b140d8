// The zone the tests run in, and setting the process's zone on both builds.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace pov_test {

// UTC+8 all year, no daylight saving.
constexpr const char* kTestZone = "CST-8";
constexpr long long kZoneOffset = 8 * 3600;

// nullptr removes the setting (the run time's default zone).
inline void SetZone(const char* pszZone) {
#ifdef _WIN32
    std::string strSetting = std::string("TZ=") + (pszZone ? pszZone : "");
    _putenv(strSetting.c_str());
    _tzset();
#else
    if (pszZone)
        setenv("TZ", pszZone, 1);
    else
        unsetenv("TZ");
    tzset();
#endif
}

// Sets a zone for its lifetime and then puts back the setting before it.
class CZoneGuard {
public:
    explicit CZoneGuard(const char* pszZone = kTestZone) {
        const char* pszOld = std::getenv("TZ");
        m_bHadZone = pszOld != nullptr;
        if (m_bHadZone) m_strOldZone = pszOld;
        SetZone(pszZone);
    }
    ~CZoneGuard() { SetZone(m_bHadZone ? m_strOldZone.c_str() : nullptr); }
    CZoneGuard(const CZoneGuard&) = delete;
    CZoneGuard& operator=(const CZoneGuard&) = delete;

private:
    bool m_bHadZone = false;
    std::string m_strOldZone;
};

}  // namespace pov_test
