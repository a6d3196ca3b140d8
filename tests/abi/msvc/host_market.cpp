/*
 * Loads the data set's text into the simulated libraries and supplies the small text and file
 * helpers the host uses. LoadHostMarket cuts each line at '#', splits it into words and goes by
 * the first one: exchange, ticks or symbol. Value and Number then pick out the settings, where a
 * missing key is "" and reads as 0. Lines take effect in file order, so a refused line leaves what
 * was loaded before it in place.
 */
#include "host_market.h"

#include <windows.h>

#include <cstring>

#include "sim/libs/brennic_sim.h"
#include "sim/libs/halvet_sim.h"
#include "sim/libs/tarsel_sim.h"

namespace {

// Gives one part more than there are separators: "1,,2" gives three parts, and "" gives one empty
// part, not an empty list. Table and the sessions code rely on this to refuse a missing value.
std::vector<std::string> Split(const std::string& str, char chAt) {
    std::vector<std::string> arr;
    size_t nStart = 0;
    for (;;) {
        const size_t nAt = str.find(chAt, nStart);
        arr.push_back(str.substr(nStart, nAt == std::string::npos ? std::string::npos : nAt - nStart));
        if (nAt == std::string::npos) return arr;
        nStart = nAt + 1;
    }
}

std::vector<std::string> Words(const std::string& strLine) {
    std::vector<std::string> arr;
    size_t i = 0;
    while (i < strLine.size()) {
        while (i < strLine.size() && (strLine[i] == ' ' || strLine[i] == '\t' || strLine[i] == '\r')) ++i;
        size_t nStart = i;
        while (i < strLine.size() && strLine[i] != ' ' && strLine[i] != '\t' && strLine[i] != '\r') ++i;
        // Blanks at the end of a line leave i equal to nStart, and this test keeps them from
        // adding an empty word.
        if (i > nStart) arr.push_back(strLine.substr(nStart, i - nStart));
    }
    return arr;
}

// The value of key=value among the words after the first two; "" when absent.
std::string Value(const std::vector<std::string>& arrWords, const char* pszKey) {
    // The '=' must follow the key at once, so "tick" does not match "ticks=5". Of repeated keys
    // the first wins.
    const size_t nKey = std::strlen(pszKey);
    for (size_t i = 2; i < arrWords.size(); ++i)
        if (arrWords[i].compare(0, nKey, pszKey) == 0 && arrWords[i].size() > nKey && arrWords[i][nKey] == '=')
            return arrWords[i].substr(nKey + 1);
    return std::string();
}

int Number(const std::string& str) { return TextToInt(str.c_str()); }

// A name of the data set (UTF-8) in the ANSI code page the plug-in reads (950).
std::string Cp950Of(const std::string& strUtf8) {
    // Room for 127 characters and the closing zero. A longer name makes the conversion return 0,
    // and the UTF-8 text is given back unchanged. Code page 950 needs at most two bytes a
    // character, so sz holds whatever fits here.
    wchar_t wsz[128] = {};
    const int nWide = ::MultiByteToWideChar(CP_UTF8, 0, strUtf8.c_str(), -1, wsz, 128);
    char sz[256] = {};
    if (nWide <= 0 || ::WideCharToMultiByte(950, 0, wsz, -1, sz, sizeof(sz), nullptr, nullptr) <= 0) return strUtf8;
    return sz;
}

bool Table(const std::vector<std::string>& arrWords, Halvet& table) {
    // Bands that are not filled below stay zero.
    std::memset(&table, 0, sizeof(table));
    table.DP = static_cast<std::int16_t>(Number(Value(arrWords, "dp")));
    const std::string strTick = Value(arrWords, "tick");
    // A single tick takes precedence: bands are not looked at when it is given, and it must be
    // above zero.
    if (!strTick.empty()) {
        table.Tick = static_cast<std::int16_t>(Number(strTick));
        return table.Tick > 0;
    }
    // Without a bands key this is one empty part, which has no pair in it, so a line with neither
    // tick nor bands is refused.
    const std::vector<std::string> arrBands = Split(Value(arrWords, "bands"), ',');
    if (arrBands.size() > 16) return false;
    for (size_t i = 0; i < arrBands.size(); ++i) {
        const std::vector<std::string> arrPair = Split(arrBands[i], ':');
        if (arrPair.size() != 2) return false;
        table.Range[i].Low = Number(arrPair[0]);
        table.Range[i].Tick = static_cast<std::int16_t>(Number(arrPair[1]));
        // Each band is open at the top until the next one closes it. "0:1,100:5" gives 0 to 100
        // with tick 1, then 100 to 0x7FFFFFFF with tick 5.
        table.Range[i].High = 0x7FFFFFFF;
        if (i > 0) table.Range[i - 1].High = table.Range[i].Low;
    }
    return true;
}

}  // namespace

// Reads one sign and then digits up to the first other character: "12ab" gives 12, "-5" gives -5
// and "" gives 0. psz must not be null.
int TextToInt(const char* psz) {
    bool bNegative = *psz == '-';
    if (*psz == '-' || *psz == '+') ++psz;
    long long n = 0;
    // The bound on n ends the loop long before a long run of digits could overflow the 64-bit sum.
    for (; *psz >= '0' && *psz <= '9' && n < 4000000000LL; ++psz) n = n * 10 + (*psz - '0');
    return static_cast<int>(bNegative ? -n : n);
}

bool ReadWholeFile(const char* pszPath, std::string& strText) {
    HANDLE hFile = ::CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return false;
    // Reached only once the file is open, so a missing file leaves the caller's text as it was.
    strText.clear();
    char buffer[2048];
    DWORD nRead = 0;
    while (::ReadFile(hFile, buffer, sizeof(buffer), &nRead, nullptr) && nRead > 0) strText.append(buffer, nRead);
    ::CloseHandle(hFile);
    return true;
}

bool LoadHostMarket(const char* pszPath, std::vector<CHostSymbol>& arrSymbols, std::string& strError) {
    std::string strText;
    if (!ReadWholeFile(pszPath, strText)) {
        strError = std::string(pszPath) + ": cannot be read";
        return false;
    }
    // The libraries are cleared only after the file has been read; an unreadable path leaves the
    // earlier market loaded.
    TarselSimClear();
    HalvetSimClear();
    BrennicSimClear();
    arrSymbols.clear();
    const std::vector<std::string> arrLines = Split(strText, '\n');
    for (size_t nLine = 0; nLine < arrLines.size(); ++nLine) {
        std::string strLine = arrLines[nLine];
        const size_t nHash = strLine.find('#');
        if (nHash != std::string::npos) strLine.erase(nHash);
        const std::vector<std::string> arrWords = Words(strLine);
        if (arrWords.empty()) continue;
        bool bRead = arrWords.size() >= 2;
        // An exchange line with another number of words matches no branch and ends in the last
        // one, which refuses it, as a line of one word does.
        if (bRead && arrWords[0] == "exchange" && arrWords.size() == 3) {
            TarselSimSetExchange(Number(arrWords[1]), arrWords[2].c_str());
        } else if (bRead && arrWords[0] == "ticks") {
            Halvet table;
            bRead = Table(arrWords, table);
            // The library gets the table only when all of it could be read.
            if (bRead) HalvetSimSetTable(static_cast<short>(Number(arrWords[1])), &table);
        } else if (bRead && arrWords[0] == "symbol") {
            CHostSymbol symbol;
            symbol.strFullCode = arrWords[1];
            symbol.nExchangeID = Number(Value(arrWords, "exchange"));
            symbol.nDP = Number(Value(arrWords, "dp"));
            TarselSimSetSymbol(symbol.strFullCode.c_str(), symbol.nExchangeID, Number(Value(arrWords, "type")),
                               symbol.nDP, Number(Value(arrWords, "ticks")));
            BrennicSimSetName(symbol.strFullCode.c_str(), Cp950Of(Value(arrWords, "name")).c_str());
            // -1 marks an unused session, and "none" leaves all four so. A session is packed as
            // start * 10000 + end: "0900-1330" becomes 9001330.
            long arrSessions[4] = {-1, -1, -1, -1};
            const std::string strSessions = Value(arrWords, "sessions");
            if (strSessions != "none") {
                const std::vector<std::string> arrEach = Split(strSessions, ',');
                for (size_t i = 0; i < arrEach.size() && i < 4; ++i) {
                    const std::vector<std::string> arrEnds = Split(arrEach[i], '-');
                    // One bad session refuses the whole line, and so does a missing sessions key,
                    // whose single empty part has no two ends. Sessions after the fourth are not
                    // read.
                    bRead = bRead && arrEnds.size() == 2;
                    if (arrEnds.size() == 2) arrSessions[i] = Number(arrEnds[0]) * 10000L + Number(arrEnds[1]);
                }
            }
            BrennicSimSetSessions(symbol.strFullCode.c_str(), arrSessions);
            arrSymbols.push_back(symbol);
        } else {
            bRead = false;
        }
        if (!bRead) {
            // Split keeps blank and comment lines, so nLine + 1 is the line's number in the file.
            strError =
                std::string(pszPath) + ": line " + std::to_string(nLine + 1) + " is not a statement the host reads";
            return false;
        }
    }
    return true;
}
