#include "sim/libs/market_data_set.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "sim/libs/brennic_sim.h"
#include "sim/libs/halvet_sim.h"
#include "sim/libs/sorted_table.h"
#include "sim/libs/tarsel_sim.h"
#include "text_cp950.h"

extern const char kDefaultMarketDataText[];

namespace {

// ParseTicks writes and BandTick reads table.Range up to this count, so the array in Halvet must
// hold at least as many bands.
constexpr int MAX_BANDS = 16;
// Marks the last, open-ended band. Band lows are kept below this value, so the High of an earlier
// band cannot be mistaken for it.
constexpr std::int32_t LAST_BAND_HIGH = 0x7FFFFFFF;

struct ParsedSymbol {
    std::string strCode;
    int nExchangeID = 0;
    int nType = 0;
    int nDP = 0;
    int nTicks = 0;
    int nLot = 0;
    std::string strName;  // CP950
    long arrWords[4] = {-1, -1, -1, -1};
};

// The reader uses the standard library's headers only, none of its compiled
// code (no streams, no node-based maps), so that it builds for every target
// the stand-ins build for.
struct ParsedSet {
    CSortedTable<int, std::string> mapExchanges;
    // Keyed by int, though the library takes a short: ParseTicks limits the number to 1..32767, so
    // the cast in Apply loses nothing.
    CSortedTable<int, Halvet> mapTables;
    std::vector<ParsedSymbol> arrSymbols;
};

typedef CSortedTable<std::string, std::string> KeyValues;

// Built on first use, so a load that runs while other static objects are still being made finds it
// ready.
CSortedTable<std::string, int>& LotUnits() {
    static CSortedTable<std::string, int> s;
    return s;
}

std::string NumberText(long n) {
    char szText[24];
    std::snprintf(szText, sizeof szText, "%ld", n);
    return szText;
}

// The blanks that separate a line's words.
bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f'; }

std::vector<std::string> Words(const std::string& strLine) {
    std::vector<std::string> arrWords;
    size_t i = 0;
    while (i < strLine.size()) {
        while (i < strLine.size() && IsBlank(strLine[i])) ++i;
        const size_t nStart = i;
        while (i < strLine.size() && !IsBlank(strLine[i])) ++i;
        // Trailing blanks leave i at nStart, and no empty word is added for them.
        if (i > nStart) arrWords.push_back(strLine.substr(nStart, i - nStart));
    }
    return arrWords;
}

class CParseError {
public:
    explicit CParseError(std::string strText) : m_strText(std::move(strText)) {}
    const std::string& Text() const { return m_strText; }

private:
    std::string m_strText;
};

long ParseInt(const std::string& strText, long nMin, long nMax, const char* pszWhat) {
    if (strText.empty()) throw CParseError(std::string(pszWhat) + " is empty");
    // strtol reports overflow through errno and does not clear it on success, so an old value
    // would look like a failure.
    errno = 0;
    char* pEnd = nullptr;
    long n = std::strtol(strText.c_str(), &pEnd, 10);
    // The whole word must be used up: "12x" stops at the x, and a lone "+" stops where it began,
    // so both are refused.
    if (errno != 0 || pEnd == nullptr || *pEnd != 0)
        throw CParseError(std::string(pszWhat) + " \"" + strText + "\" is not a number");
    if (n < nMin || n > nMax) {
        throw CParseError(std::string(pszWhat) + " " + strText + " is out of range " + NumberText(nMin) + ".." +
                          NumberText(nMax));
    }
    return n;
}

// The range and the minute test work together: 2400 fails the first and 1260 the second. The
// latest time that can be written is 2359.
long ParseClock(const std::string& strText) {
    if (strText.size() != 4) throw CParseError("time \"" + strText + "\" is not HHMM");
    long n = ParseInt(strText, 0, 2359, "time");
    if (n % 100 > 59) throw CParseError("time \"" + strText + "\" is not HHMM");
    return n;
}

// Empty parts are kept, so the callers' checks see them: "a,,b" gives three parts, and an empty
// text gives one empty part, which makes "bands=" fail as a band without low:tick.
std::vector<std::string> Split(const std::string& strText, char chSep) {
    std::vector<std::string> arr;
    size_t nStart = 0;
    for (;;) {
        size_t nAt = strText.find(chSep, nStart);
        arr.push_back(strText.substr(nStart, nAt == std::string::npos ? std::string::npos : nAt - nStart));
        if (nAt == std::string::npos) return arr;
        nStart = nAt + 1;
    }
}

// The key=value words after a statement's first two words; every key in
// arrKeys must be there once, no other key may be.
KeyValues ReadKeys(const std::vector<std::string>& arrWords, std::initializer_list<const char*> arrKeys,
                   bool bAllKeys) {
    KeyValues map;
    for (size_t i = 2; i < arrWords.size(); ++i) {
        // The first equals sign divides the word, so a value may hold further ones. It may also be
        // empty; that is left to the caller to judge.
        size_t nEq = arrWords[i].find('=');
        if (nEq == std::string::npos) throw CParseError("\"" + arrWords[i] + "\" is not key=value");
        std::string strKey = arrWords[i].substr(0, nEq);
        bool bKnown = false;
        for (const char* pszKey : arrKeys) bKnown = bKnown || strKey == pszKey;
        if (!bKnown) throw CParseError("unknown key \"" + strKey + "\"");
        if (map.Find(strKey) != nullptr) throw CParseError("key \"" + strKey + "\" given twice");
        map[strKey] = arrWords[i].substr(nEq + 1);
    }
    // With bAllKeys false, missing keys pass and the caller must look for them itself, as
    // ParseTicks does because tick and bands exclude each other.
    if (bAllKeys) {
        for (const char* pszKey : arrKeys) {
            if (map.Find(std::string(pszKey)) == nullptr)
                throw CParseError(std::string("key \"") + pszKey + "\" is missing");
        }
    }
    return map;
}

void ParseExchange(const std::vector<std::string>& arrWords, ParsedSet& rSet) {
    if (arrWords.size() != 3) throw CParseError("exchange needs a number and a code");
    int nID = static_cast<int>(ParseInt(arrWords[1], -32768, 32767, "exchange number"));
    // ParseSymbol takes what follows the last full stop of a symbol code as its exchange, so an
    // exchange code with a full stop could not match.
    if (arrWords[2].find('.') != std::string::npos)
        throw CParseError("exchange code \"" + arrWords[2] + "\" holds a full stop");
    rSet.mapExchanges[nID] = arrWords[2];
}

void ParseTicks(const std::vector<std::string>& arrWords, ParsedSet& rSet) {
    if (arrWords.size() < 2) throw CParseError("ticks needs a table number");
    int nTable = static_cast<int>(ParseInt(arrWords[1], 1, 32767, "table number"));
    KeyValues map = ReadKeys(arrWords, {"dp", "tick", "bands"}, false);
    const bool bTick = map.Find(std::string("tick")) != nullptr;
    if (map.Find(std::string("dp")) == nullptr) throw CParseError("key \"dp\" is missing");
    // The two sides are equal when both keys are there or both are missing, and either case is
    // refused.
    if (bTick == (map.Find(std::string("bands")) != nullptr)) throw CParseError("a table has either tick= or bands=");
    Halvet table;
    // A banded table keeps Tick at 0 from here, which is how BandTick tells it from a table with
    // one tick throughout.
    std::memset(&table, 0, sizeof table);
    table.DP = static_cast<std::int16_t>(ParseInt(map["dp"], 0, 9, "dp"));
    if (bTick) {
        table.Tick = static_cast<std::int16_t>(ParseInt(map["tick"], 1, 32767, "tick"));
    } else {
        std::vector<std::string> arrBands = Split(map["bands"], ',');
        if (arrBands.size() > MAX_BANDS) throw CParseError("more than 16 bands");
        for (size_t i = 0; i < arrBands.size(); ++i) {
            std::vector<std::string> arrPair = Split(arrBands[i], ':');
            if (arrPair.size() != 2) throw CParseError("band \"" + arrBands[i] + "\" is not low:tick");
            HalvetBand& rBand = table.Range[i];
            rBand.Low = static_cast<std::int32_t>(ParseInt(arrPair[0], INT32_MIN, LAST_BAND_HIGH - 1, "band low"));
            rBand.Tick = static_cast<std::int16_t>(ParseInt(arrPair[1], 1, 32767, "band tick"));
            // A band starts out open-ended, and the next one closes it at its own low.
            // "0:1,1000:5" becomes tick 1 from 0 up to but not including 1000, and tick 5 from
            // 1000 on.
            rBand.High = LAST_BAND_HIGH;
            if (i > 0) {
                if (rBand.Low <= table.Range[i - 1].Low) throw CParseError("band lows must rise");
                table.Range[i - 1].High = rBand.Low;
            }
        }
    }
    rSet.mapTables[nTable] = table;
}

// The code of a symbol's exchange: declared in this text, or (when adding to
// the loaded data) already known to the directory.
bool ExchangeCodeOf(const ParsedSet& rSet, int nID, bool bKeepLoaded, std::string& strCode) {
    if (const std::string* pCode = rSet.mapExchanges.Find(nID)) {
        strCode = *pCode;
        return true;
    }
    // When the text replaces the loaded data, a loaded exchange does not count, since it is about
    // to be cleared.
    return bKeepLoaded && TarselSimExchangeCode(nID, strCode);
}

void ParseSymbol(const std::vector<std::string>& arrWords, ParsedSet& rSet, bool bKeepLoaded) {
    if (arrWords.size() < 2) throw CParseError("symbol needs its full code");
    ParsedSymbol symbol;
    symbol.strCode = arrWords[1];
    KeyValues map = ReadKeys(arrWords, {"exchange", "type", "dp", "ticks", "lot", "name", "sessions"}, true);
    symbol.nExchangeID = static_cast<int>(ParseInt(map["exchange"], -32768, 32767, "exchange"));
    symbol.nType = static_cast<int>(ParseInt(map["type"], 0, 1000, "type"));
    symbol.nDP = static_cast<int>(ParseInt(map["dp"], 0, 9, "dp"));
    symbol.nTicks = static_cast<int>(ParseInt(map["ticks"], 0, 32767, "ticks"));
    symbol.nLot = static_cast<int>(ParseInt(map["lot"], 1, INT_MAX, "lot"));

    std::string strExchange;
    if (!ExchangeCodeOf(rSet, symbol.nExchangeID, bKeepLoaded, strExchange)) {
        throw CParseError("exchange " + map["exchange"] + " is not declared");
    }
    size_t nDot = symbol.strCode.rfind('.');
    // For "2330.TW" the part after the last full stop, "TW", must be the code of the declared
    // exchange, and something must stand before the full stop.
    if (nDot == 0 || nDot == std::string::npos || symbol.strCode.substr(nDot + 1) != strExchange) {
        throw CParseError("symbol \"" + symbol.strCode + "\" is not code." + strExchange);
    }
    // Table number 0 means the symbol has none and needs no declaration. The nullptr asks only
    // whether the table exists, without copying it.
    if (symbol.nTicks != 0 && rSet.mapTables.Find(symbol.nTicks) == nullptr &&
        (!bKeepLoaded || HalvetSimGetTable(static_cast<short>(symbol.nTicks), nullptr) == 0)) {
        throw CParseError("tick table " + map["ticks"] + " is not declared");
    }
    if (map["name"].empty() || !Utf8ToCp950(map["name"], symbol.strName)) {
        throw CParseError("name \"" + map["name"] + "\" has no CP950 form");
    }
    // "none" leaves all four words at -1, as do the places after the last session given.
    if (map["sessions"] != "none") {
        std::vector<std::string> arrSessions = Split(map["sessions"], ',');
        if (arrSessions.size() > 4) throw CParseError("more than four sessions");
        for (size_t i = 0; i < arrSessions.size(); ++i) {
            std::vector<std::string> arrEnds = Split(arrSessions[i], '-');
            if (arrEnds.size() != 2) throw CParseError("session \"" + arrSessions[i] + "\" is not HHMM-HHMM");
            long nStart = ParseClock(arrEnds[0]);
            long nEnd = ParseClock(arrEnds[1]);
            // A night session from 1500 to 0500 has to be written as "1500-2359,0000-0500", which
            // uses two of the four places.
            if (nEnd < nStart)
                throw CParseError("session \"" + arrSessions[i] + "\" ends before it starts: split it at midnight");
            // 0900-1330 becomes 900 x 10000 + 1330 = 9001330.
            symbol.arrWords[i] = nStart * 10000 + nEnd;
        }
    }
    rSet.arrSymbols.push_back(symbol);
}

ParsedSet Parse(const char* pszText, bool bKeepLoaded) {
    ParsedSet set;
    const char* p = pszText != nullptr ? pszText : "";
    int nLine = 0;
    while (*p != 0) {
        const char* pEnd = std::strchr(p, '\n');
        if (pEnd == nullptr) pEnd = p + std::strlen(p);
        std::string strLine(p, static_cast<size_t>(pEnd - p));
        // A last line without a line break leaves p on the closing zero, which ends the loop.
        p = *pEnd == 0 ? pEnd : pEnd + 1;
        ++nLine;
        size_t nHash = strLine.find('#');
        // The rest of the line is cut wherever the # stands, so no value can contain one. The line
        // was counted before this, so comment and blank lines keep the numbers in error texts
        // right.
        if (nHash != std::string::npos) strLine.erase(nHash);
        const std::vector<std::string> arrWords = Words(strLine);
        if (arrWords.empty()) continue;
        try {
            if (arrWords[0] == "exchange") {
                ParseExchange(arrWords, set);
            } else if (arrWords[0] == "ticks") {
                ParseTicks(arrWords, set);
            } else if (arrWords[0] == "symbol") {
                ParseSymbol(arrWords, set, bKeepLoaded);
            } else {
                throw CParseError("unknown statement \"" + arrWords[0] + "\"");
            }
        } catch (const CParseError& e) {
            throw CParseError("line " + NumberText(nLine) + ": " + e.Text());
        }
    }
    return set;
}

// Clears nothing itself: for a replacement, Load has emptied the stores just before, and for a
// merge the new entries are written over or beside the loaded ones.
void Apply(const ParsedSet& rSet) {
    for (const auto& rExchange : rSet.mapExchanges) TarselSimSetExchange(rExchange.first, rExchange.second.c_str());
    for (const auto& rTable : rSet.mapTables) HalvetSimSetTable(static_cast<short>(rTable.first), &rTable.second);
    for (const ParsedSymbol& rSymbol : rSet.arrSymbols) {
        TarselSimSetSymbol(rSymbol.strCode.c_str(), rSymbol.nExchangeID, rSymbol.nType, rSymbol.nDP, rSymbol.nTicks);
        BrennicSimSetName(rSymbol.strCode.c_str(), rSymbol.strName.c_str());
        BrennicSimSetSessions(rSymbol.strCode.c_str(), rSymbol.arrWords);
        LotUnits()[rSymbol.strCode] = rSymbol.nLot;
    }
}

bool Load(const char* pszText, bool bReplace, std::string* pError) {
    try {
        ParsedSet set = Parse(pszText, !bReplace);
        // Must stay after Parse, which can still refuse the text, and before Apply, whose entries
        // it would wipe.
        if (bReplace) ResetMarketData();
        Apply(set);
        return true;
    } catch (const CParseError& e) {
        if (pError != nullptr) *pError = e.Text();
    } catch (const std::exception& e) {
        if (pError != nullptr) *pError = e.what();
    }
    return false;
}

// In 32 bits where both fit: 32-bit code divides 64-bit numbers by a call
// into the system's helper, and the host's tick steps run on every trigger.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    if (a >= INT32_MIN && a <= INT32_MAX && b >= 1 && b <= INT32_MAX) {
        const std::int32_t a32 = static_cast<std::int32_t>(a);
        const std::int32_t b32 = static_cast<std::int32_t>(b);
        const std::int32_t q = a32 / b32;
        // Division drops the fraction toward zero, so a negative quotient with a remainder goes
        // down by one: -7 / 5 gives -1 and becomes -2. This holds for a positive divisor, and
        // StepTickFromTables passes a tick of at least 1.
        return (a32 % b32 != 0 && a32 < 0) ? q - 1 : q;
    }
    std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The tick of the band holding nPrice; 1 when no band does.
std::int64_t BandTick(const Halvet& rTable, std::int64_t nPrice) {
    if (rTable.Tick != 0) return rTable.Tick;
    for (int i = 0; i < MAX_BANDS; ++i) {
        const HalvetBand& rBand = rTable.Range[i];
        // Tested before the ordinary range, so that prices at or above the last High still get its
        // tick and the zeroed places after the last band are not read. A price below the first low
        // ends here too, with tick 1.
        if (rBand.High == LAST_BAND_HIGH) return rBand.Low <= nPrice ? rBand.Tick : 1;
        if (rBand.Low <= nPrice && nPrice < rBand.High) return rBand.Tick;
    }
    return 1;
}

}  // namespace

const char* DefaultMarketDataText() { return kDefaultMarketDataText; }

bool LoadDefaultMarketData() { return Load(kDefaultMarketDataText, true, nullptr); }

bool LoadMarketDataFile(const char* pszPath, std::string* pError) {
    // Opened in binary, so a Windows line ending keeps its carriage return, which IsBlank then
    // treats as a blank.
    std::FILE* pFile = pszPath != nullptr ? std::fopen(pszPath, "rb") : nullptr;
    if (pFile == nullptr) {
        if (pError != nullptr) *pError = std::string("cannot open ") + (pszPath != nullptr ? pszPath : "(null)");
        return false;
    }
    std::string strText;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pFile)) > 0;) strText.append(buffer, n);
    std::fclose(pFile);
    return Load(strText.c_str(), true, pError);
}

bool LoadMarketDataText(const char* pszText, std::string* pError) { return Load(pszText, true, pError); }
bool MergeMarketDataText(const char* pszText, std::string* pError) { return Load(pszText, false, pError); }

// The four stores go together because symbols refer to exchanges and tick tables by number; a
// partial reset would leave numbers that point to nothing.
void ResetMarketData() {
    TarselSimClear();
    HalvetSimClear();
    BrennicSimClear();
    LotUnits().Clear();
}

void SetTradeSessions(const char* pszFullCode, const long words[4]) { BrennicSimSetSessions(pszFullCode, words); }

// 0 means the code is unknown. It cannot be a loaded value, since ParseSymbol accepts lots from 1
// up.
int LotUnitOf(const char* pszFullCode) {
    const int* pLot = LotUnits().Find(std::string(pszFullCode != nullptr ? pszFullCode : ""));
    return pLot == nullptr ? 0 : *pLot;
}

// Moves a price to the next multiple of its tick strictly above or below it, counted in whole
// price units. An unknown symbol gets its price back unchanged.
double StepTickFromTables(const char* pszFullCode, bool bUp, double fPrice) {
    TarselSimSymbol symbol;
    if (TarselSimFindSymbol(pszFullCode, &symbol) == 0) return fPrice;
    Halvet table;
    const Halvet* pTable = nullptr;
    if (symbol.nSpreadType != 0 && HalvetSimGetTable(static_cast<short>(symbol.nSpreadType), &table) != 0)
        pTable = &table;
    // The table's decimals come before the symbol's own. Without a table, the symbol's decimals
    // set the unit and a step is one unit.
    int nDP = pTable != nullptr ? pTable->DP : symbol.nDP;
    if (nDP < 0 || nDP > 9) return fPrice;
    double fScale = std::pow(10.0, nDP);
    double fUnits = fPrice * fScale;
    // Far beyond any price: left as is rather than converted out of range.
    if (!(std::fabs(fUnits) < 1e15)) return fPrice;
    // Rounded rather than cut, because a decimal price times the scale can land just under the
    // whole number it stands for.
    std::int64_t nPrice = std::llround(fUnits);
    std::int64_t nResult;
    if (bUp) {
        std::int64_t nTick = pTable != nullptr ? BandTick(*pTable, nPrice) : 1;
        if (nTick <= 0) nTick = 1;
        // With tick 5, 1003 goes to 1005, and 1005, already a multiple, goes on to 1010.
        nResult = (FloorDiv(nPrice, nTick) + 1) * nTick;
    } else {
        // Down from a band's low takes the tick of the band below it.
        std::int64_t nTick = pTable != nullptr ? BandTick(*pTable, nPrice - 1) : 1;
        if (nTick <= 0) nTick = 1;
        // Negating before and after FloorDiv rounds up to a multiple, from which one tick is
        // taken. With tick 5, 1003 rounds to 1005 and gives 1000, while 1000 itself gives 995.
        nResult = -FloorDiv(-nPrice, nTick) * nTick - nTick;
    }
    return static_cast<double>(nResult) / fScale;
}
