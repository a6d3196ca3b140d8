// The host's clock for a replayed day: the moment of each record, which the
// plug-in reads too, since its imports of the system's GetSystemTimeAsFileTime
// and GetTickCount64 are pointed at this clock.
#pragma once

#include <windows.h>

// Today's local date, YYYYMMDD.
int MachineDate();
// Seconds since 1970 (UTC) of a local date and time of day (HHMMSS).
INT64 LocalMoment(int nDate, int nTime);
// The clock shows this moment from now on.
void SetHostClock(INT64 tNow);
// Points the plug-in's GetSystemTimeAsFileTime and GetTickCount64 at the
// host's clock; false unless it imports both.
bool RouteClockOf(HMODULE hPlugin);
