// The simulated host's clock. A replay runs on the day and at the times of its
// ticks, not on the machine's: the host sets the clock to each record's moment,
// and the plug-in, which reads the C library's clock, reads that moment too.
// Without a simulated moment the clock is the machine's.
#pragma once

#include <string>

// Seconds since 1970 (UTC) of a local date (YYYYMMDD) and time of day
// (HHMMSS); -1 when either is not a real date or time.
long long LocalMoment(int nDate, int nTime);
// The local date (YYYYMMDD) and time of day (HHMMSS) of a moment; false when
// the system cannot convert it.
bool LocalDateAndTime(long long tMoment, int& nDate, int& nTime);

// What the clock shows as the local date (YYYYMMDD) and time of day (HHMMSS)
// the host passes to CheckSendOrder; 0 and 0 when it has no local form.
void ClockDateAndTime(int& nDate, int& nTime);

// Today's local date as YYYYMMDD, from the machine's clock.
int MachineDate();

// The moment the clock shows from now on (seconds since 1970, UTC).
void SetSimulatedTime(long long tNow);
// Back to the machine's clock.
void ClearSimulatedTime();
// What the clock shows: the simulated moment, or the machine's time.
long long SimulatedNow();

// Lets a loaded plug-in read this clock in place of the C library's: its
// import of the clock function is pointed here. pModule is the handle the
// loader gave. false (with the reason) when the import cannot be found; the
// plug-in then keeps the machine's time.
bool RouteClockOf(void* pModule, std::string* pError);
