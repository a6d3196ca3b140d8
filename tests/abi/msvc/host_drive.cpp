/*
 * Plays one day of ticks against a rule and its task. ReadTicks turns the file's text into ticks;
 * Open gets the rule, Arm or ArmFromParam makes the task, and Feed passes each tick to it as a
 * quote record, answers a prompt and lets SendDue work off the sending state. SetDay and
 * SetProduct belong before arming and feeding: m_nDate and m_nTime go into CheckSendOrder from the
 * first SendDue on, and the records carry the product's code and exchange.
 */
#include "host_drive.h"

#include "host_clock.h"
#include "host_market.h"
#include "host_report.h"
#include "host_string_mgr.h"
#include "sim/feed/quote_builder.h"

namespace {

// Works on the half-open range from nFirst to nLast, so a text of blanks only shrinks to ""
// without reading past either end. Dropping '\r' lets files with Windows line ends read the same.
std::string Trimmed(const std::string& str) {
    size_t nFirst = 0, nLast = str.size();
    while (nFirst < nLast && (str[nFirst] == ' ' || str[nFirst] == '\t' || str[nFirst] == '\r')) ++nFirst;
    while (nLast > nFirst && (str[nLast - 1] == ' ' || str[nLast - 1] == '\t' || str[nLast - 1] == '\r')) --nLast;
    return str.substr(nFirst, nLast - nFirst);
}

// A decimal text in units of 10^-nDecimals, rounded half up.
int Scaled(const std::string& str, int nDecimals) {
    // With two decimals "600.5" gathers 6005 and is padded to 60050, while "1.005" gathers 100 and
    // its third decimal rounds it to 101.
    long long n = 0;
    // Stays -1 until the point is met, then counts the digits after it.
    int nAfter = -1;
    bool bUp = false;
    for (char ch : str) {
        if (ch == '.') {
            nAfter = 0;
        } else if (nAfter >= nDecimals) {
            // Only the first digit beyond the kept ones decides the rounding; the later ones just
            // raise nAfter.
            if (nAfter++ == nDecimals) bUp = ch >= '5';
        } else {
            n = n * 10 + (ch - '0');
            if (nAfter >= 0) ++nAfter;
        }
    }
    // nAfter may have run past nDecimals over dropped digits, so it is capped; a text without a
    // point is padded in full, "600" to 60000.
    for (int i = nAfter < 0 ? 0 : (nAfter > nDecimals ? nDecimals : nAfter); i < nDecimals; ++i) n *= 10;
    return static_cast<int>(n + (bUp ? 1 : 0));
}

}  // namespace

bool ReadTicks(const std::string& strText, int nDecimals, std::vector<CHostTick>& arrTicks) {
    arrTicks.clear();
    bool bHeader = false;
    size_t nStart = 0;
    while (nStart < strText.size()) {
        size_t nEnd = strText.find('\n', nStart);
        // A last line without a line end runs to the end of the text; nStart then passes the size
        // and the loop stops.
        if (nEnd == std::string::npos) nEnd = strText.size();
        const std::string strLine = Trimmed(strText.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
        if (strLine.empty() || strLine[0] == '#') continue;
        if (!bHeader) {
            // The header is compared as a whole, so blanks around its commas make the file
            // refused.
            if (strLine != "time,price,volume,last") return false;
            bHeader = true;
            continue;
        }
        std::vector<std::string> arrFields;
        size_t nField = 0;
        // Three commas give four fields even when one is empty; an empty field reads as 0.
        for (;;) {
            const size_t nComma = strLine.find(',', nField);
            arrFields.push_back(
                Trimmed(strLine.substr(nField, nComma == std::string::npos ? nComma : nComma - nField)));
            if (nComma == std::string::npos) break;
            nField = nComma + 1;
        }
        if (arrFields.size() != 4) return false;
        CHostTick tick;
        tick.nTime = TextToInt(arrFields[0].c_str());
        tick.nPrice = Scaled(arrFields[1], nDecimals);
        tick.nVolume = TextToInt(arrFields[2].c_str());
        tick.nLast = TextToInt(arrFields[3].c_str());
        arrTicks.push_back(tick);
    }
    // A text of blank lines and comments alone has no header and is refused too.
    return bHeader;
}

CHostDrive::CHostDrive(PFN_GetTradeRule pfnGetTradeRule, CHostSession& session)
    : m_pfnGetTradeRule(pfnGetTradeRule), m_session(session) {}

CHostDrive::~CHostDrive() { Close(); }

// The result is plain address arithmetic without a null check, so it means something only after
// Open has returned true.
IduVovidOvirDlg* CHostDrive::Dlg() const {
    return reinterpret_cast<IduVovidOvirDlg*>(reinterpret_cast<char*>(m_pRule) - sizeof(void*));
}

bool CHostDrive::Open() {
    m_hWindow = ::CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    m_pRule = m_pfnGetTradeRule(m_hWindow, &m_session.root, 0, m_hWindow);
    return m_pRule != nullptr;
}

void CHostDrive::SetProduct(const std::string& strFullCode, int nExchangeID) {
    // "2330.TW" gives "2330"; a code without a point is kept whole, since substr then gets npos as
    // its length.
    m_strCode = strFullCode.substr(0, strFullCode.find('.'));
    m_nExchangeID = nExchangeID;
}

void CHostDrive::SetDay(int nDate, int nTime) {
    m_nDate = nDate;
    m_nTime = nTime;
    SetHostClock(LocalMoment(nDate, nTime));
}

// m_pTask is set first because SendDue works on it. SendDue runs on both sides of the start call,
// so a task that is already sending when it is made is served before it is started.
bool CHostDrive::Started(ITradeTask* pTask, int nSeq) {
    if (pTask == nullptr) return false;
    m_pTask = pTask;
    SendDue(nSeq);
    m_pTask->SetStatusStartStop(1);
    SendDue(nSeq);
    return true;
}

bool CHostDrive::Arm(const char* pszStep, const char* pszPercent, bool bDirect) {
    CString strPanel;
    // With step "1", percent "5" and bDirect the text is
    // "_#F00=1.00_#F01=_#F02=1_#F03=1_#F04=5_#F05=".
    strPanel = (std::string("_#F00=1.00_#F01=_#F02=") + (bDirect ? "1" : "0") + "_#F03=" + pszStep +
                "_#F04=" + pszPercent + "_#F05=")
                   .c_str();
    // MakeTask takes no settings of its own here, so the panel has to be filled before it is
    // called.
    m_pRule->ApplyParam(strPanel);
    ITradeTask* pTask = nullptr;
    if (!m_pRule->MakeTask(&m_session.request, &pTask)) return false;
    return Started(pTask, 0);
}

bool CHostDrive::ArmFromParam(const CString& strParam) {
    ITradeTask* pTask = nullptr;
    int nSending = -1;
    if (!m_pRule->MakeTaskFromParam(strParam, &m_session.request, &pTask, &nSending)) return false;
    return Started(pTask, 0);
}

void CHostDrive::Feed(int nSeq, const CHostTick& tick) {
    // The clock moves forward with the records' times.
    const INT64 tMoment = LocalMoment(m_nDate, tick.nTime);
    // A tick older than m_nTime is still fed with its own time, but the clock stays: after 090005
    // a tick of 090003 leaves it at 090005.
    if (tick.nTime >= m_nTime) {
        m_nTime = tick.nTime;
        SetHostClock(tMoment);
    }
    if (m_pTask == nullptr) return;
    TradeTickFields fields;
    fields.nRecType = 2;
    fields.nExchangeID = static_cast<std::int16_t>(m_nExchangeID);
    fields.strSymbol = m_strCode;
    fields.nTime = tick.nTime;
    fields.nPrice = tick.nPrice;
    // The names cross here: the record's nVolume is this trade's lots, and the day's total goes
    // into nTotalVolume.
    fields.nVolume = tick.nLast;
    fields.nTotalVolume = tick.nVolume;
    const CQuoteBytes record = BuildTradeTickRecord(fields);
    int nTriggered = 0, nMode = 0;
    // The out-parameter is a text of the host's, lent with old contents.
    CString strTriggerID("(none)");
    m_pTask->CheckTask(record.Record(), &nTriggered, &nMode, &strTriggerID);
    if (!CheckTextHeader(strTriggerID, "CheckTask(CString*) trigger id")) return;
    if (strTriggerID.GetManager() != HostStringManager())
        Check(false, "CheckTask(CString*): the host's text was replaced by a block of manager %p",
              static_cast<void*>(strTriggerID.GetManager()));
    if (nTriggered) {
        m_arrTriggerIDs.emplace_back(strTriggerID.GetString());
        if (nMode == 2) {
            // With answers yes, no the first prompt gets yes and each later one no. The list must
            // hold at least one answer, as the default does.
            const bool bYes =
                m_arrAnswers[static_cast<size_t>(m_nPrompts) < m_arrAnswers.size() ? static_cast<size_t>(m_nPrompts)
                                                                                   : m_arrAnswers.size() - 1];
            ++m_nPrompts;
            if (bYes)
                m_pTask->ReleaseOrders(strTriggerID);
            else
                m_pTask->CancelOrder(strTriggerID);
        }
    }
    // Comes after the answer, so that sending it sets off is submitted under this tick's nSeq.
    SendDue(nSeq);
}

void CHostDrive::SendDue(int nSeq) {
    // The panel stamps this number on each order it receives, which ties the order to its tick.
    m_session.panel.m_nSeq = nSeq;
    // The limit of 16 rounds keeps a task that stays in the sending state from holding the host
    // for good.
    for (int nRound = 0; m_pTask != nullptr && (m_pTask->GetState() & TASK_SENDING) && nRound < 16; ++nRound) {
        int nSent = 0, nFlag2 = 0;
        m_pTask->CheckSendOrder(m_nDate, m_nTime, &nSent, &nFlag2);
    }
}

bool CHostDrive::Restart(int nSeq) {
    if (m_pTask == nullptr) return false;
    TaskRow row{};
    m_pTask->GetTaskRow(&row);
    // The status has to be fetched while the old task still lives. If the rule then refuses it,
    // m_pTask stays null and Feed only moves the clock.
    const CString strStatus = row.m_strStatusParam;
    m_pTask->Release();
    m_pTask = nullptr;
    ITradeTask* pTask = nullptr;
    int nSending = -1;
    if (!m_pRule->MakeTaskFromParam(strStatus, &m_session.request, &pTask, &nSending)) return false;
    return Started(pTask, nSeq);
}

// Releases in the reverse order of making: the task, its rule, then the window the rule was given.
// The pointers are cleared, so the destructor may call this again after an explicit Close.
void CHostDrive::Close() {
    if (m_pTask != nullptr) m_pTask->Release();
    m_pTask = nullptr;
    if (m_pRule != nullptr) m_pRule->Release();
    m_pRule = nullptr;
    if (m_hWindow != nullptr) ::DestroyWindow(m_hWindow);
    m_hWindow = nullptr;
}
