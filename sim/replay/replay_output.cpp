#include "replay_output.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "ansi_text.h"
#include "sim/host/sim_trade_service.h"

namespace replay {

std::string ClockText(int nTime) {
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%02d:%02d:%02d", nTime / 10000 % 100, nTime / 100 % 100, nTime % 100);
    return sz;
}

std::string GroupedNumber(long long n) {
    std::string strDigits = std::to_string(n < 0 ? -n : n);
    std::string strOut;
    for (size_t i = 0; i < strDigits.size(); ++i) {
        if (i > 0 && (strDigits.size() - i) % 3 == 0) strOut += ',';
        strOut += strDigits[i];
    }
    return n < 0 ? "-" + strOut : strOut;
}

namespace {

long long WholeVolume(double f) {
    return std::isfinite(f) && std::fabs(f) < 9e18 ? static_cast<long long>(std::llround(f)) : 0;
}

std::string PriceText(double f) { return CSimTradeService::PriceText(f).GetString(); }

// Multi-line texts of the plug-in ("\r\n" between lines) with an indent.
std::string Indented(const std::string& strUtf8, const std::string& strIndent) {
    std::string strOut;
    for (size_t i = 0; i < strUtf8.size(); ++i) {
        if (strUtf8[i] == '\r') continue;
        strOut += strUtf8[i];
        if (strUtf8[i] == '\n') strOut += strIndent;
    }
    return strOut;
}

// Where the event text starts on a line: after seq, time and volume.
const size_t kEventColumn = 6 + 2 + 8 + 2 + 13 + 2;

class CTextOutput final : public CReplayOutput {
public:
    explicit CTextOutput(std::ostream& out) : m_out(out) {}

    void Begin(const ReplayHeading& h) override {
        int nLots = h.m_nLotUnit > 0 ? h.m_nQty / h.m_nLotUnit : 0;
        std::string strName = AnsiToUtf8(h.m_strProductName);
        m_out << "POV replay of " << h.m_strSource << ": " << h.m_strProduct << (strName.empty() ? "" : " " + strName)
              << ", " << (h.m_cSide == 'S' ? "sell " : "buy ") << GroupedNumber(nLots) << " lots ("
              << GroupedNumber(h.m_nQty) << " units, " << h.m_nLotUnit << " a lot), " << h.m_strRule << ", "
              << h.m_strPrice << "\n\n";
        Line("seq", "time", "volume", "event");
    }

    void Event(const DriverEvent& e) override {
        std::string strSeq = std::to_string(e.m_nSeq);
        std::string strTime = e.m_nSeq > 0 ? ClockText(e.m_nTime) : "";
        std::string strVolume = e.m_nSeq > 0 ? GroupedNumber(WholeVolume(e.m_fVolume)) : "";
        std::string strWhat;
        switch (e.m_eKind) {
            case DriverEvent::EVENT_ARMED:
                strWhat = "armed    task " + e.m_strTaskID;
                break;
            case DriverEvent::EVENT_START:
                strWhat = "start";
                break;
            case DriverEvent::EVENT_STOP:
                strWhat = "stop";
                break;
            case DriverEvent::EVENT_TRIGGER:
                strWhat = "trigger  " + std::to_string(e.m_nSteps) + (e.m_nSteps == 1 ? " step" : " steps") +
                          (e.m_nMode == 1   ? ", sending"
                           : e.m_nMode == 2 ? ", to confirm"
                                            : ", no order") +
                          "  id " + e.m_strTriggerID;
                break;
            case DriverEvent::EVENT_PROMPT:
                strWhat = std::string("prompt   answered ") + (e.m_bAnswerYes ? "yes: released" : "no: cancelled");
                break;
            case DriverEvent::EVENT_ORDER:
                strWhat = "order    " + GroupedNumber(e.m_nQty) + (e.m_nQty == 1 ? " lot  " : " lots ") +
                          (e.m_cSide == 'S'   ? "S"
                           : e.m_cSide == 'B' ? "B"
                                              : std::string(1, e.m_cSide)) +
                          "  " + (e.m_fPrice == 0.0 ? std::string("at market") : "at " + PriceText(e.m_fPrice));
                break;
            case DriverEvent::EVENT_STATE:
                strWhat = "state    " + std::to_string(e.m_nState) + " " + AnsiToUtf8(e.m_strText);
                break;
            case DriverEvent::EVENT_RESTART:
                strWhat = "restart  from " + e.m_strStatusParam;
                break;
            case DriverEvent::EVENT_ERROR:
                strWhat = "message  " + Indented(AnsiToUtf8(e.m_strText), std::string(kEventColumn + 9, ' '));
                break;
        }
        Line(strSeq, strTime, strVolume, strWhat);
    }

    void End(const DriverSnapshot& s) override {
        m_out << "\n";
        if (!s.m_bHaveTask) {
            m_out << "no task\n";
            return;
        }
        const std::string strIndent(13, ' ');
        m_out << "task row\n";
        m_out << "  condition  " << Indented(AnsiToUtf8(s.m_strCondText), strIndent) << "\n";
        m_out << "  order      " << Indented(AnsiToUtf8(s.m_strOrderText), strIndent) << "\n";
        m_out << "  send mode  " << AnsiToUtf8(s.m_strSendMode) << "\n";
        m_out << "  state      " << s.m_nState << " " << AnsiToUtf8(s.m_strStateText) << "\n";
        m_out << "  sent       " << s.m_nSentCount << (s.m_nSentCount == 1 ? " order, " : " orders, ")
              << GroupedNumber(s.m_nSentQty) << " lots; " << s.m_nPending << " pending\n";
        m_out << "  status     " << s.m_strStatusParam << "\n";
    }

private:
    void Line(const std::string& strSeq, const std::string& strTime, const std::string& strVolume,
              const std::string& strWhat) {
        char sz[64];
        std::snprintf(sz, sizeof(sz), "%6s  %-8s  %13s  ", strSeq.c_str(), strTime.c_str(), strVolume.c_str());
        m_out << sz << strWhat << "\n";
    }

    std::ostream& m_out;
};

class CJsonOutput final : public CReplayOutput {
public:
    explicit CJsonOutput(std::ostream& out) : m_out(out) {}

    void Begin(const ReplayHeading&) override {}

    void Event(const DriverEvent& e) override {
        nlohmann::ordered_json j;
        switch (e.m_eKind) {
            case DriverEvent::EVENT_ARMED:
                j["event"] = "armed";
                j["task_id"] = e.m_strTaskID;
                j["param"] = AnsiToUtf8(e.m_strParam);
                j["state"] = e.m_nState;
                break;
            case DriverEvent::EVENT_TRIGGER:
                j["event"] = "trigger";
                j["seq"] = e.m_nSeq;
                j["time"] = ClockText(e.m_nTime);
                j["volume"] = WholeVolume(e.m_fVolume);
                j["trigger_id"] = e.m_strTriggerID;
                j["mode"] = e.m_nMode;
                break;
            case DriverEvent::EVENT_PROMPT:
                j["event"] = "prompt";
                j["seq"] = e.m_nSeq;
                j["trigger_id"] = e.m_strTriggerID;
                j["answer"] = e.m_bAnswerYes ? "yes" : "no";
                break;
            case DriverEvent::EVENT_ORDER:
                j["event"] = "order";
                j["seq"] = e.m_nSeq;
                j["time"] = e.m_nSeq > 0 ? ClockText(e.m_nTime) : "";
                j["qty"] = e.m_nQty;
                j["price"] = e.m_fPrice;
                j["side"] = std::string(1, e.m_cSide);
                j["trigger_id"] = e.m_strTriggerID;
                break;
            case DriverEvent::EVENT_STATE:
                j["event"] = "state";
                j["seq"] = e.m_nSeq;
                j["state"] = e.m_nState;
                j["text"] = AnsiToUtf8(e.m_strText);
                break;
            case DriverEvent::EVENT_RESTART:
                j["event"] = "restart";
                j["seq"] = e.m_nSeq;
                j["status_param"] = AnsiToUtf8(e.m_strStatusParam);
                break;
            case DriverEvent::EVENT_ERROR:
                j["event"] = "error";
                j["text"] = AnsiToUtf8(e.m_strText);
                break;
            case DriverEvent::EVENT_START:
            case DriverEvent::EVENT_STOP:
                return;  // host actions, not things the plug-in did
        }
        Write(j);
    }

    void End(const DriverSnapshot& s) override {
        nlohmann::ordered_json j;
        j["event"] = "summary";
        j["state"] = s.m_nState;
        j["state_text"] = AnsiToUtf8(s.m_strStateText);
        j["sent_count"] = s.m_nSentCount;
        j["sent_qty"] = s.m_nSentQty;
        j["pending"] = s.m_nPending;
        j["status_param"] = AnsiToUtf8(s.m_strStatusParam);
        Write(j);
    }

private:
    void Write(const nlohmann::ordered_json& j) {
        // Replacement characters rather than an exception for bytes that are not UTF-8.
        m_out << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    }

    std::ostream& m_out;
};

}  // namespace

std::unique_ptr<CReplayOutput> MakeTextOutput(std::ostream& out) { return std::make_unique<CTextOutput>(out); }
std::unique_ptr<CReplayOutput> MakeJsonOutput(std::ostream& out) { return std::make_unique<CJsonOutput>(out); }

}  // namespace replay
