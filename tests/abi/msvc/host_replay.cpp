/*
 * Turns the command line into a product, a tick list and an order request, runs the plug-in's rule
 * over the ticks and prints what came back. Product and ticks are settled before the host session
 * is made, and the drive is given its product, answers and day before the order is armed. Ticks
 * then go in one at a time while orders collect in the session's panel, which is printed once the
 * last tick is through.
 */
#include "host_replay.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host_clock.h"
#include "host_drive.h"
#include "host_market.h"
#include "host_report.h"

namespace {

// Stands in when no tick file is named. The volume column is a running total and the last column
// its rise from the row above: 2305 to 2380 is 75, 2380 to 2499 is 119.
const char* const kExampleTicks =
    "time,price,volume,last\n"
    "090005,600,2305,5\n090130,601,2380,75\n090310,601,2499,119\n090322,602,2500,1\n090545,602,2610,110\n"
    "090712,603,2700,90\n091004,603,2815,115\n091230,604,2900,85\n091501,604,3000,100\n";

struct CReplayArgs {
    std::string strTicks;
    std::string strProduct = "2330.TW";
    int nQty = 50000;
    std::string strStep = "200";
    std::string strPercent = "10";
    int nLotUnit = 0;  // 0: by the product's kind
    bool bConfirm = false;
    std::vector<bool> arrAnswers{true};
    std::vector<int> arrRestartAt;
};

// Splits at commas and takes a piece as true when it begins with "yes": "yes,no,yes" gives true,
// false, true, and a trailing comma adds nothing. An empty text gives an empty list, which
// ParseArgs refuses.
std::vector<bool> Answers(const char* psz) {
    std::vector<bool> arr;
    for (const char* p = psz; *p != 0;) {
        arr.push_back(std::strncmp(p, "yes", 3) == 0);
        const char* pComma = std::strchr(p, ',');
        if (pComma == nullptr) break;
        p = pComma + 1;
    }
    return arr;
}

bool ParseArgs(int argc, char** argv, CReplayArgs& a) {
    for (int i = 0; i < argc; ++i) {
        const std::string strArg = argv[i];
        const char* pszNext = i + 1 < argc ? argv[i + 1] : nullptr;
        if (strArg == "--confirm") {
            a.bConfirm = true;
            continue;
        }
        if (strArg.compare(0, 2, "--") != 0) {
            a.strTicks = strArg;
            continue;
        }
        // Every option handled from here on takes a value, stepped over at once so that the next
        // round does not take it for the tick file.
        if (pszNext == nullptr) return false;
        ++i;
        if (strArg == "--product")
            a.strProduct = pszNext;
        else if (strArg == "--qty")
            a.nQty = TextToInt(pszNext);
        else if (strArg == "--step")
            a.strStep = pszNext;
        else if (strArg == "--percent")
            a.strPercent = pszNext;
        else if (strArg == "--lot-unit")
            a.nLotUnit = TextToInt(pszNext);
        else if (strArg == "--answer" || strArg == "--answers")
            a.arrAnswers = Answers(pszNext);
        else if (strArg == "--restart-at")
            for (const char* p = pszNext; p != nullptr; p = std::strchr(p, ',') ? std::strchr(p, ',') + 1 : nullptr)
                a.arrRestartAt.push_back(TextToInt(p));
        else
            return false;
    }
    return !a.arrAnswers.empty();
}

}  // namespace

int RunHostReplay(HMODULE hPlugin, const std::vector<CHostSymbol>& arrSymbols, int argc, char** argv) {
    CReplayArgs a;
    if (!ParseArgs(argc, argv, a)) {
        PrintLine("msvc_test_host: replay arguments not understood");
        return 1;
    }
    const CHostSymbol* pSymbol = nullptr;
    for (const CHostSymbol& one : arrSymbols)
        if (one.strFullCode == a.strProduct) pSymbol = &one;
    std::string strTicks = kExampleTicks;
    std::vector<CHostTick> arrTicks;
    // The order of these tests matters: the product must be found before its nDP is read. An empty
    // tick list is refused because the first tick's time is needed to set the day below.
    if (pSymbol == nullptr || (!a.strTicks.empty() && !ReadWholeFile(a.strTicks.c_str(), strTicks)) ||
        !ReadTicks(strTicks, pSymbol->nDP, arrTicks) || arrTicks.empty()) {
        PrintLine("msvc_test_host: no product %s or no ticks in %s", a.strProduct.c_str(), a.strTicks.c_str());
        return 1;
    }
    BeginCase("replay");
    CHostSession session;
    // Zero or less, the default included, becomes 1000.
    session.contractInfo.m_nLotUnit = a.nLotUnit > 0 ? a.nLotUnit : 1000;
    CHostRequest& r = session.request;
    r.Fill('B', a.strProduct.c_str(), a.nQty);
    r.m_eTT = 0;
    r.m_strTradeID = "replay";
    r.m_strAccUI = "SIM-0001";
    r.m_strTradeText = "POV replay";
    {
        CHostDrive drive(reinterpret_cast<PFN_GetTradeRule>(::GetProcAddress(hPlugin, "GetTradeRule")), session);
        drive.SetProduct(pSymbol->strFullCode, pSymbol->nExchangeID);
        drive.SetAnswers(a.arrAnswers);
        drive.SetDay(MachineDate(), arrTicks.front().nTime);
        if (!drive.Open() || !drive.Arm(a.strStep.c_str(), a.strPercent.c_str(), !a.bConfirm)) {
            PrintLine("msvc_test_host: the rule refused to arm the order");
            return 1;
        }
        for (size_t i = 0; i < arrTicks.size(); ++i) {
            // Numbers start at 1, so --restart-at 3 restarts after the third tick has been fed. A
            // number listed twice restarts twice, and one past the last tick does nothing.
            const int nSeq = static_cast<int>(i + 1);
            drive.Feed(nSeq, arrTicks[i]);
            for (int nAt : a.arrRestartAt)
                if (nAt == nSeq) drive.Restart(nSeq);
        }
        for (const CReceivedOrder& o : session.panel.m_arrOrders)
            PrintLine(
                "{\"event\":\"order\",\"seq\":%d,\"qty\":%d,\"price\":%.4f,\"price_kind\":\"%s\",\"side\":\"%c\","
                "\"trigger\":%s}",
                o.nSeq, o.nQty, o.fPrice, o.ePT == 4 ? "market" : "limit", static_cast<char>(o.eBS),
                o.strTriggerID.IsEmpty() ? "false" : "true");
        TaskStatus status;
        drive.Task()->GetTaskStatus(&status);
        PrintLine("{\"event\":\"summary\",\"state\":%d,\"sent_count\":%d,\"sent_qty\":%d}", drive.Task()->GetState(),
                  status.m_nSentCount, status.m_nSentQty);
    }
    // This says only that the replay ran; main still turns it into 1 when Failures() is above
    // zero.
    return 0;
}
