// The replay's ticks: read from a file, standard input or the built-in
// example, every line checked, and each price scaled to the symbol's integer
// units before anything is armed.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "sim/driver/tick_record.h"

namespace replay {

struct ReplayTicks {
    std::string m_strSource;  // "the built-in example", "standard input" or the file name
    std::vector<TickValues> m_arrTicks;
    std::vector<std::string> m_arrWarnings;  // "source: line N: ...", for what is read but may not be meant
};

// strTicks as the command line gives it: empty for the built-in example, "-"
// for stdin. false with "source: line N: what is wrong".
bool ReadReplayTicks(const std::string& strTicks, std::istream& stdin_, int nPriceDecimals, ReplayTicks& ticks,
                     std::string* pError);

// The ticks of one stream (a tick file's text), named ticks.m_strSource in
// the messages. false with "source: line N: what is wrong".
bool ReadTicksFrom(std::istream& in, int nPriceDecimals, ReplayTicks& ticks, std::string* pError);

// Seconds since midnight of a time of day HHMMSS.
inline int SecondsOfDay(int nTime) { return nTime / 10000 * 3600 + nTime / 100 % 100 * 60 + nTime % 100; }

}  // namespace replay
