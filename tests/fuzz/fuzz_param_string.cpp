// The parameter string, as the host hands back what it stored (possibly by an
// older version, possibly damaged): its readers, and a task built from it,
// its status row, and a second task rebuilt from that row.
//
// Input: one byte choosing the case, then the text (cut at its first NUL, as
// the host's text ends there).
//   high bit clear: the byte's rest picks one of the order setups; the text is
//     a stored parameter string.
//   high bit set: the text gives the writer's pieces (check box state, time,
//     step, percent and task id), and what the writer makes must read back.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_task_host.h"
#include "params/param_string.h"
#include "params/rule_utility.h"

using namespace pov_fuzz;

namespace {

std::string Key(int i) {
    char sz[8];
    std::snprintf(sz, sizeof sz, "_#F%02d=", i);
    return sz;
}

// The readers as the string's definition gives them, on std::string.
std::vector<std::string> ExpectedFields(const std::string& s) {
    std::vector<std::string> out;
    size_t nPrev = 0;
    for (int i = 0; i < 7; ++i) {
        const size_t nKey = s.find(Key(i), nPrev);
        if (nKey == std::string::npos) {
            out.push_back(std::string());
            continue;
        }
        const size_t nStart = nKey + 6;
        size_t nEnd = s.size();
        if (i < 6) {
            const size_t nNext = s.find(Key(i + 1), nPrev);
            if (nNext != std::string::npos) nEnd = nNext;
        }
        out.push_back(nEnd > nStart ? s.substr(nStart, nEnd - nStart) : std::string());
        nPrev = nStart;
    }
    return out;
}

std::vector<std::string> ExpectedItems(const std::string& s) {
    const size_t nKey = s.find(Key(6));
    if (nKey == std::string::npos) return {};
    return SplitItems(s.substr(nKey + 6));
}

std::vector<std::string> Values(const CStringArray& arr) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.push_back(Str(arr.GetAt(i)));
    return out;
}

bool HoldsKey(const std::string& s) {
    for (int i = 0; i < 7; ++i)
        if (s.find(Key(i)) != std::string::npos) return true;
    return false;
}

// An F01 value read as "%d-%d-%d %d:%d:%d" would read it, with the validity
// rules; false for what the rules refuse (and for numbers beyond int).
bool ScanNumber(const char*& p, long long& nOut) {
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-') bNegative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > 1LL << 40) return false;
    }
    nOut = bNegative ? -n : n;
    return nOut >= INT_MIN && nOut <= INT_MAX;
}
bool ExpectedStart(const std::string& strValue, INT64& tOut) {
    const char* p = strValue.c_str();
    long long y, mo, d, h, mi, s;
    if (!ScanNumber(p, y) || *p++ != '-' || !ScanNumber(p, mo) || *p++ != '-' || !ScanNumber(p, d)) return false;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    if (!ScanNumber(p, h) || *p++ != ':' || !ScanNumber(p, mi) || *p++ != ':' || !ScanNumber(p, s)) return false;
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    tOut = LocalTime(static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d), static_cast<int>(h),
                     static_cast<int>(mi), static_cast<int>(s));
    return true;
}

// Item 1 of the status section for a time: empty when the time has no local
// form.
std::string ExpectedTimeItem(INT64 t) {
    if (!HasLocalTime(t)) return std::string();
    int nDate = 0, nTime = 0;
    LocalDateTime(t, nDate, nTime);
    char sz[64];
    std::snprintf(sz, sizeof sz, "%04d/%02d/%02d_%02d:%02d:%02d", nDate / 10000, nDate / 100 % 100, nDate % 100,
                  nTime / 10000, nTime / 100 % 100, nTime % 100);
    return sz;
}

long long ReadInt(const std::string& s) {
    const long long n = std::strtoll(s.c_str(), nullptr, 10);
    return n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : n;
}

void CheckReaders(const std::string& s) {
    const CString str(s.c_str());
    RuleUtility utility;
    CStringArray arrFields;
    arrFields.Add("left over");
    utility.ParseParamFields(str, arrFields);
    FUZZ_CHECK(arrFields.GetSize() == 7);
    FUZZ_CHECK(Values(arrFields) == ExpectedFields(s));

    CStringArray arrItems;
    arrItems.Add("left over");
    utility.ParseStatusItems(str, arrItems);
    const std::vector<std::string> arrExpected = ExpectedItems(s);
    FUZZ_CHECK(Values(arrItems) == arrExpected);
    // The items joined again, each closed by its comma, are the F06 value up
    // to its last comma: nothing lost, nothing made up.
    const size_t nKey = s.find(Key(6));
    if (nKey != std::string::npos) {
        std::string strJoined;
        for (const std::string& strItem : arrExpected) {
            FUZZ_CHECK(strItem.find(',') == std::string::npos);
            strJoined += strItem + ",";
        }
        const size_t nLastComma = s.rfind(',');
        const std::string strClosed = nLastComma == std::string::npos || nLastComma < nKey
                                          ? std::string()
                                          : s.substr(nKey + 6, nLastComma - nKey - 5);
        FUZZ_CHECK(strJoined == strClosed);
    }

    // The task id and the part ahead of the status section.
    const size_t nF05 = s.find(Key(5));
    std::string strTaskID;
    if (nF05 != std::string::npos) {
        const size_t nEnd = nKey == std::string::npos ? s.size() : nKey;
        if (nEnd > nF05 + 6) strTaskID = s.substr(nF05 + 6, nEnd - nF05 - 6);
    }
    FUZZ_CHECK(Str(TaskIdOfParam(str)) == strTaskID);
    const std::string strAhead = Str(ParamAheadOfStatus(str));
    FUZZ_CHECK(strAhead == s.substr(0, nKey == std::string::npos ? s.size() : nKey));
}

// Whatever a stored string rebuilt, handing it over gives the host every
// pending order once, and never more lots than the order's total. A task that
// confirms first hands over nothing before the user releases the orders but
// those its string records the user said yes to.
void CheckHandOver(CFuzzHost& host, CduVovidOvir_Pelk_POVCheckPrice& task) {
    const std::vector<KeptOrder> arrPending = PendingOf(task);
    const int nSentBefore = StatusOf(task).m_nSentQty;
    host.m_host.m_panel.Clear();
    int nSent = -1, nFlag2 = -1;
    long long nLots = 0;
    std::vector<KeptOrder> arrLater = arrPending;
    if (Str(task.ParamValues().GetAt(2)) != "1") {
        // The answers the task's own string records, one letter an order.
        TaskRow row{};
        FUZZ_CHECK(task.GetTaskRow(&row) == 1);
        const std::vector<std::string> arrItems = ExpectedItems(Str(row.m_strStatusParam));
        FUZZ_CHECK(!arrItems.empty() && !arrItems.back().empty() && arrItems.back()[0] == 'U');
        const std::string strAnswers = arrItems.back().substr(arrItems.back().rfind(';') + 1);
        FUZZ_CHECK(strAnswers.size() == arrPending.size());
        std::vector<KeptOrder> arrYes;
        arrLater.clear();
        for (size_t i = 0; i < arrPending.size() && i < strAnswers.size(); ++i)
            (strAnswers[i] == 'y' ? arrYes : arrLater).push_back(arrPending[i]);
        FUZZ_CHECK(task.CheckSendOrder(99991231, 235959, &nSent, &nFlag2) == 1);
        FUZZ_CHECK(nSent == (arrYes.empty() ? 0 : 1) && PendingOf(task) == arrLater);
        const std::vector<SimSubmittedOrder> arrEarly = host.m_host.m_panel.AllOrders();
        FUZZ_CHECK(arrEarly.size() == arrYes.size());
        for (size_t i = 0; i < arrEarly.size() && i < arrYes.size(); ++i) {
            FUZZ_CHECK(arrEarly[i].m_nQty == arrYes[i].nQty && PriceText(arrEarly[i].m_fPrice) == arrYes[i].strPrice);
            nLots += arrEarly[i].m_nQty;
        }
        host.m_host.m_panel.Clear();
        CString strAll;
        task.ReleaseOrders(strAll);
    }
    FUZZ_CHECK(task.CheckSendOrder(99991231, 235959, &nSent, &nFlag2) == 1);
    const std::vector<SimSubmittedOrder> arrHanded = host.m_host.m_panel.AllOrders();
    FUZZ_CHECK(arrHanded.size() == arrLater.size() && task.PendingCount() == 0);
    FUZZ_CHECK(nSent == (arrLater.empty() ? 0 : 1));
    for (size_t i = 0; i < arrHanded.size(); ++i) {
        FUZZ_CHECK(arrHanded[i].m_nQty == arrLater[i].nQty && PriceText(arrHanded[i].m_fPrice) == arrLater[i].strPrice);
        nLots += arrHanded[i].m_nQty;
    }
    FUZZ_CHECK(nSentBefore + nLots <= host.TotalCap());
    FUZZ_CHECK(StatusOf(task).m_nSentQty == nSentBefore + nLots);
    // Every lot sent, or every lot in orders and none left: completed.
    const bool bDone =
        StatusOf(task).m_nSentQty >= host.TotalLots() || task.Lots().m_nLotsDispatched >= host.TotalLots();
    FUZZ_CHECK(StatusOf(task).m_nState == (bDone ? 8 : 1));
    CheckTaskInvariants(task, host.TotalCap());
}

void CheckTask(const std::string& s, const OrderSetup& setup) {
    const CString str(s.c_str());
    CFuzzHost host(setup);
    std::unique_ptr<CduVovidOvir_Pelk_POVCheckPrice, CTaskRelease> pTask(host.NewTask(str));
    CduVovidOvir_Pelk_POVCheckPrice& task = *pTask;
    const TaskStatus status = StatusOf(task);
    const int nCap = host.TotalCap();

    // A refused string keeps no settings (below: only a section that cannot
    // say what went out is refused).
    FUZZ_CHECK(Values(task.ParamValues()) == ExpectedFields(s) ||
               (task.ParamValues().GetSize() == 0 && status.m_nState == 16));
    FUZZ_CHECK(Str(status.m_strParam) == s);
    CheckTaskInvariants(task, nCap);

    // The start time: F01 when it is a valid local time, else as it was.
    INT64 tExpected = 0;
    const std::string strF01 = task.ParamValues().GetSize() > 1 ? Str(task.ParamValues().GetAt(1)) : std::string();
    if (ExpectedStart(strF01, tExpected) && HasLocalTime(tExpected))
        FUZZ_CHECK_MSG(status.m_tStart == tExpected, "F01 " + strF01);
    else
        FUZZ_CHECK_MSG(status.m_tStart == 0, "F01 " + strF01);

    // The progress: the items rebuild the pending orders in order, each of at
    // most one slice; what would pass the total is cut or dropped, and so is
    // an order whose price is no finite number or not above 0 (the host's
    // tick tables have no such price). A section that cannot say what went
    // out (cut, a second key, a count that is not digits alone, a damaged
    // record) refuses the string: no order, the error state, and the row
    // hands the string back as it came.
    const std::vector<std::string> arrFields = ExpectedFields(s);
    const bool bDirect = arrFields[2] == "1";
    const int nSlice = SliceOf(arrFields[3], arrFields[4], host.TotalLots());
    const std::vector<std::string> arrItems = ExpectedItems(s);
    const size_t nStatusKey = s.find("_#F06=");
    // The key's text without its equals sign: a string cut inside the key.
    bool bRefused = nStatusKey == std::string::npos && s.find("_#F06") != std::string::npos;
    bool bRecord = false;
    if (nStatusKey != std::string::npos) {
        const std::string strStatus = s.substr(nStatusKey + 6);
        std::string strCount = arrItems.empty() ? std::string() : arrItems[0];
        bRecord = !strCount.empty() && strCount.back() == '+';
        if (bRecord) strCount.pop_back();
        bRefused = strStatus.empty() || strStatus.back() != ',' || strStatus.find("_#F") != std::string::npos ||
                   arrItems.size() < 2 || strCount.empty() ||
                   strCount.find_first_not_of("0123456789") != std::string::npos ||
                   std::strtoll(strCount.c_str(), nullptr, 10) > INT_MAX;
        // A record is the last of an odd number of items, announced by the
        // count; what else looks like one is damage. Its numbers are read by
        // the task's tests.
        if (bRecord && (arrItems.size() % 2 == 0 || arrItems.back().empty() || arrItems.back()[0] != 'U'))
            bRefused = true;
        for (size_t i = 2; i < arrItems.size() && !bRefused; ++i)
            if (!arrItems[i].empty() && arrItems[i][0] == 'U' && !(bRecord && i + 1 == arrItems.size()))
                bRefused = true;
    }
    // The record's own damage is left to the task's tests: here a record
    // either reads (and the checks below hold) or refuses the string.
    if (bRefused || (bRecord && status.m_nState == 16)) {
        FUZZ_CHECK_MSG(status.m_nState == 16 && task.PendingCount() == 0, "a damaged section was read");
        TaskRow row{};
        FUZZ_CHECK(task.GetTaskRow(&row) == 1);
        FUZZ_CHECK(Str(row.m_strStatusParam) == s);
        CheckTaskInvariants(task, nCap);
        return;
    }
    FUZZ_CHECK(status.m_nState != 16);
    if (bRecord) {
        // What the record says went out is counted, never more than the order.
        FUZZ_CHECK(status.m_nSentQty >= 0 && status.m_nSentQty <= nCap);
    } else if (arrItems.size() < 2) {
        FUZZ_CHECK(task.PendingCount() == 0);
        FUZZ_CHECK(status.m_nSentCount == 0 && status.m_nSentQty == 0);
        FUZZ_CHECK(status.m_nState == 1);
    } else {
        const long long nCount = ReadInt(arrItems[0]);
        FUZZ_CHECK(status.m_nSentCount == nCount);
        if (setup.nVolDivide == 0) {
            // Each sent order was at most one slice: never fewer lots counted.
            const long long nSent = nSlice > 0 ? nCount * nSlice : (nCount > 0 ? nCap : 0);
            FUZZ_CHECK(status.m_nSentQty == std::min<long long>(nCap, nSent));
        }
        std::vector<KeptOrder> arrExpected;
        long long nDispatched = status.m_nSentQty;
        for (size_t i = 2; i + 1 < arrItems.size() && nSlice > 0; i += 2) {
            long long nQty = ReadInt(arrItems[i]);
            const double fPrice = std::strtod(arrItems[i + 1].c_str(), nullptr);
            const long long nLeft = nCap - nDispatched;
            if (nQty < 1 || nLeft < 1 || !std::isfinite(fPrice) ||
                std::strtod(PriceText(fPrice).c_str(), nullptr) <= 0.0)
                continue;
            nQty = std::min<long long>(nQty, std::min<long long>(nSlice, nLeft));
            arrExpected.push_back(KeptOrder{static_cast<int>(nQty), PriceText(fPrice)});
            nDispatched += nQty;
        }
        FUZZ_CHECK_MSG(PendingOf(task) == arrExpected,
                       "pending " + Describe(PendingOf(task)) + "expected " + Describe(arrExpected));
        FUZZ_CHECK(task.Lots().m_nLotsDispatched == nDispatched);
        if (!arrExpected.empty())
            FUZZ_CHECK(status.m_nState == (bDirect ? 5 : 3));
        else
            FUZZ_CHECK(status.m_nState == (status.m_nSentQty >= host.TotalLots() ? 8 : 1));
    }

    // The status row and its status parameter string: the text ahead of the
    // first "_#F06", then the progress.
    TaskRow row{};
    FUZZ_CHECK(task.GetTaskRow(&row) == 1);
    FUZZ_CHECK(row.m_nState == status.m_nState && row.m_nSentQty == status.m_nSentQty);
    FUZZ_CHECK(Str(row.m_strNextQty) == "--");
    FUZZ_CHECK(!row.m_strStateText.IsEmpty());
    const size_t nOldStatus = s.find("_#F06");
    const std::string strHead = s.substr(0, nOldStatus == std::string::npos ? s.size() : nOldStatus);
    const std::string strRow = Str(row.m_strStatusParam);
    FUZZ_CHECK(strRow.compare(0, strHead.size(), strHead) == 0);
    const std::string strSection = strRow.substr(strHead.size());
    FUZZ_CHECK(strSection.compare(0, 6, "_#F06=") == 0);
    const std::vector<std::string> arrRowItems = SplitItems(strSection.substr(6));
    const std::vector<KeptOrder> arrPending = PendingOf(task);
    // The pairs, then the record of what reached the panel.
    FUZZ_CHECK(arrRowItems.size() == 3 + 2 * arrPending.size());
    FUZZ_CHECK(arrRowItems.back()[0] == 'U');
    FUZZ_CHECK(arrRowItems[0] == std::to_string(status.m_nSentCount) + "+");
    const std::string strTimeItem =
        ExpectedTimeItem(status.m_tStart + static_cast<INT64>(setup.nInterval) * status.m_nSentCount);
    FUZZ_CHECK_MSG(arrRowItems[1] == strTimeItem, arrRowItems[1] + " / " + strTimeItem);
    for (size_t i = 0; i < arrPending.size(); ++i) {
        FUZZ_CHECK(arrRowItems[2 + 2 * i] == std::to_string(arrPending[i].nQty));
        FUZZ_CHECK(arrRowItems[3 + 2 * i] == arrPending[i].strPrice);
    }
    FUZZ_CHECK(strSection.back() == ',');

    // A host restart: the task rebuilt from the row has the same progress and
    // writes the same string again. (The row keeps only the text ahead of the
    // first "_#F06", key or not: a damaged string with settings behind it
    // loses them there, and its rebuilt task only keeps its promises.)
    std::unique_ptr<CduVovidOvir_Pelk_POVCheckPrice, CTaskRelease> pAgain(host.NewTask(row.m_strStatusParam));
    CheckTaskInvariants(*pAgain, nCap);
    const std::vector<std::string> arrKept = ExpectedFields(strRow);
    const std::vector<std::string> arrGiven = ExpectedFields(s);
    if (!std::equal(arrGiven.begin(), arrGiven.begin() + 6, arrKept.begin())) {
        CheckHandOver(host, *pAgain);
        return;
    }
    FUZZ_CHECK_MSG(PendingOf(*pAgain) == arrPending,
                   "rebuilt " + Describe(PendingOf(*pAgain)) + "saved " + Describe(arrPending));
    FUZZ_CHECK(StatusOf(*pAgain).m_nSentCount == status.m_nSentCount);
    FUZZ_CHECK(StatusOf(*pAgain).m_nSentQty == status.m_nSentQty);
    TaskRow rowAgain{};
    FUZZ_CHECK(pAgain->GetTaskRow(&rowAgain) == 1);
    FUZZ_CHECK_MSG(Str(rowAgain.m_strStatusParam) == strRow, Str(rowAgain.m_strStatusParam) + " / " + strRow);
    CheckHandOver(host, *pAgain);
}

// The writer: what it writes reads back piece by piece.
void CheckWriter(CFuzzReader& in) {
    const int nChoice = in.Byte() % 3;
    const int nCheck = nChoice == 2 ? static_cast<int>(in.I32()) : nChoice;
    const INT64 tNow = static_cast<INT64>(in.U32());  // 1970 to 2106
    const std::string strStep = in.Text(24);
    const std::string strPercent = in.Text(24);
    std::string strTaskID = in.Rest();
    strTaskID = strTaskID.substr(0, std::strlen(strTaskID.c_str()));
    if (HoldsKey(strStep) || HoldsKey(strPercent) || HoldsKey(strTaskID)) return;
    if (std::strlen(strStep.c_str()) != strStep.size() || std::strlen(strPercent.c_str()) != strPercent.size()) return;

    CString strParam("untouched");
    FUZZ_CHECK(WriteParamString(tNow, nCheck, strStep.c_str(), strPercent.c_str(), strTaskID.c_str(), strParam));
    const std::string s = Str(strParam);
    const std::vector<std::string> arrFields = ExpectedFields(s);
    std::string strJoined;
    for (int i = 0; i < 6; ++i) strJoined += Key(i) + arrFields[i];
    FUZZ_CHECK(strJoined == s);
    FUZZ_CHECK(arrFields[0] == "1.00");
    FUZZ_CHECK(arrFields[2] == std::to_string(nCheck));
    FUZZ_CHECK(arrFields[3] == strStep && arrFields[4] == strPercent && arrFields[5] == strTaskID);
    FUZZ_CHECK(arrFields[6].empty() && ExpectedItems(s).empty());
    FUZZ_CHECK(Str(TaskIdOfParam(strParam)) == strTaskID);
    INT64 tRead = -1;
    FUZZ_CHECK_MSG(ReadParamTime(arrFields[1].c_str(), tRead) && tRead == tNow, arrFields[1]);
    CheckReaders(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    ResetEnvironment(LocalTime(2024, 1, 2, 9, 30, 0));
    CFuzzReader in(pData, nSize);
    const std::uint8_t nCase = in.Byte();
    if (nCase & 0x80) {
        CheckWriter(in);
        return 0;
    }
    std::string s = in.Rest();
    s = s.substr(0, std::strlen(s.c_str()));
    CheckReaders(s);
    CheckTask(s, kOrderSetups[nCase % kOrderSetupCount]);
    return 0;
}
