/*
 * Holds one clock for the whole program, showing either a set moment or the machine's time, and
 * converts between moments and local dates and times. A set moment stands still until the next
 * SetSimulatedTime.
 */
#include "sim/driver/sim_clock.h"

#include <ctime>

#include "platform/clock.h"

namespace {

// A flag of its own, so that every value of g_tSimulated, 0 included, can be a simulated moment.
bool g_bSimulated = false;
long long g_tSimulated = 0;

}  // namespace

long long LocalMoment(int nDate, int nTime) {
    std::tm tm = {};
    // 20240315 becomes year 124, month 2, day 15, as std::tm counts years from 1900 and months
    // from 0.
    tm.tm_year = nDate / 10000 - 1900;
    tm.tm_mon = nDate / 100 % 100 - 1;
    tm.tm_mday = nDate % 100;
    tm.tm_hour = nTime / 10000;
    tm.tm_min = nTime / 100 % 100;
    tm.tm_sec = nTime % 100;
    if (nDate < 19700101 || nDate > 29991231 || tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || nTime < 0 ||
        tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 59)
        return -1;
    // The conversion rewrites tm in place, so the fields asked for are kept to compare with.
    std::tm asked = tm;
    long long t = pov::MakeLocalTime64(&tm);
    // The conversion moves a day that the month does not have (31 April) to
    // the next month: such a date is not one.
    if (t < 0 || tm.tm_mday != asked.tm_mday || tm.tm_mon != asked.tm_mon) return -1;
    return t;
}

bool LocalDateAndTime(long long tMoment, int& nDate, int& nTime) {
    std::tm tm = {};
    if (!pov::LocalTime64(tMoment, &tm)) return false;
    nDate = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
    nTime = tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec;
    return true;
}

void ClockDateAndTime(int& nDate, int& nTime) {
    if (!LocalDateAndTime(SimulatedNow(), nDate, nTime)) {
        nDate = 0;
        nTime = 0;
    }
}

int MachineDate() {
    int nDate = 0, nTime = 0;
    return LocalDateAndTime(pov::SystemTime64(), nDate, nTime) ? nDate : 0;
}

void SetSimulatedTime(long long tNow) {
    g_tSimulated = tNow;
    g_bSimulated = true;
}

void ClearSimulatedTime() { g_bSimulated = false; }

long long SimulatedNow() { return g_bSimulated ? g_tSimulated : pov::SystemTime64(); }
