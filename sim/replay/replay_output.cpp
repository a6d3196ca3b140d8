/*
 * Turns a replay into either an aligned table for people to read or one JSON object per line for
 * other programs. Both writers expect Begin first, then Event for the driver's events, then End,
 * because Begin stores the step and percent texts that later messages are explained with. Texts
 * that come from the plug-in are converted to UTF-8 on the way out, and the small helpers at the
 * top format clocks, prices, durations and glosses. Each writer carries state from one event to
 * the next, so an object serves one replay and the events must arrive in the order they happened.
 */
#include "replay_output.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "ansi_text.h"
#include "message_gloss.h"

namespace replay {

// The time is packed as decimal HHMMSS: 93005 splits into 9, 30 and 5 and gives "09:30:05". The
// remainders keep each part of a non-negative time within two digits; nothing checks that it is a
// real clock time.
std::string ClockText(int nTime) {
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%02d:%02d:%02d", nTime / 10000 % 100, nTime / 100 % 100, nTime % 100);
    return sz;
}

// Splits a decimal YYYYMMDD the same way as ClockText; the calendar is not checked.
std::string DateText(int nDate) {
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%04d-%02d-%02d", nDate / 10000 % 10000, nDate / 100 % 100, nDate % 100);
    return sz;
}

// A price that is infinite or not a number becomes "--", and the decimals are held to 0 through 8,
// so a caller may pass its own count plus two without checking it.
std::string PriceWithDecimals(double fPrice, int nDecimals) {
    if (!std::isfinite(fPrice)) return "--";
    if (nDecimals < 0) nDecimals = 0;
    if (nDecimals > 8) nDecimals = 8;
    // Negative zero compares equal to 0.0, so this assignment replaces it with positive zero.
    if (fPrice == 0.0) fPrice = 0.0;  // no "-0.00"
    char sz[64];
    std::snprintf(sz, sizeof(sz), "%.*f", nDecimals, fPrice);
    return sz;
}

// Shows the two largest units and drops the rest: 59 gives "59 s", 125 gives "2 min 05 s", and
// 3725 gives "1 h 02 min" with its 5 seconds left out.
std::string DurationText(int nSeconds) {
    char sz[32];
    if (nSeconds < 60)
        std::snprintf(sz, sizeof(sz), "%d s", nSeconds);
    else if (nSeconds < 3600)
        std::snprintf(sz, sizeof(sz), "%d min %02d s", nSeconds / 60, nSeconds % 60);
    else
        std::snprintf(sz, sizeof(sz), "%d h %02d min", nSeconds / 3600, nSeconds / 60 % 60);
    return sz;
}

// Several flags can be set at once and the first match wins, so 5 (4 and 1) reads "sending". 16 is
// compared as a whole value and not as a flag. An empty result means there is no gloss, and
// WithGloss then adds no brackets.
const char* StateGloss(int nState) {
    // The row's text follows the flags in the order 4, 2, 1, 8.
    if (nState == 16) return "error order";
    if (nState & 4) return "sending";
    if (nState & 2) return "waiting for confirmation";
    if (nState & 1) return "watching the market";
    if (nState & 8) return "completed";
    if (nState == 0) return "not started or stopped";
    return "";
}

// With no default case, a compiler can warn when an enumerator is added and not handled here. The
// names also go into the JSON, so changing one changes what its readers see.
const char* PriceKindName(EDriverPriceKind eKind) {
    switch (eKind) {
        case DRIVER_PRICE_MARKET:
            return "market";
        case DRIVER_PRICE_LIMIT:
            return "limit";
        case DRIVER_PRICE_CHASE:
            return "chase";
        case DRIVER_PRICE_OTHER:
            break;
    }
    return "other";
}

namespace {

// The range is tested before rounding because llround has no defined result for a value that long
// long cannot hold; 9e18 lies just below that limit. Anything outside it, or not finite, counts as
// 0.
long long WholeVolume(double f) {
    return std::isfinite(f) && std::fabs(f) < 9e18 ? static_cast<long long>(std::llround(f)) : 0;
}

// Multi-line texts of the plug-in ("\r\n" between lines) with an indent.
std::string Indented(const std::string& strUtf8, const std::string& strIndent) {
    std::string strOut;
    for (size_t i = 0; i < strUtf8.size(); ++i) {
        // Dropping the carriage return turns each "\r\n" into a plain line feed.
        if (strUtf8[i] == '\r') continue;
        strOut += strUtf8[i];
        // The indent follows each line feed, so the first line gets none: the caller has already
        // written a label in front of it.
        if (strUtf8[i] == '\n') strOut += strIndent;
    }
    return strOut;
}

// An empty gloss leaves the text as it is. The pointer is read at once, so it must not be null.
std::string WithGloss(const std::string& strUtf8, const char* pszGloss) {
    return *pszGloss ? strUtf8 + " (" + pszGloss + ")" : strUtf8;
}

// The row's send mode texts, 直接下單 and 提示.
const char* SendModeGloss(const std::string& strUtf8) {
    // Compares UTF-8 bytes, so the text has to go through AnsiToUtf8 first. Written as escapes,
    // the bytes do not depend on the encoding the source is saved in.
    if (strUtf8 == "\xE7\x9B\xB4\xE6\x8E\xA5\xE4\xB8\x8B\xE5\x96\xAE") return "send directly";
    if (strUtf8 == "\xE6\x8F\x90\xE7\xA4\xBA") return "prompt before sending";
    return "";
}

// Turns a fraction into a percentage rounded to a tenth: 0.1234 becomes 123.4, rounds to 123 and
// returns 12.3.
double PercentOf(double f) { return std::round(f * 1000.0) / 10.0; }

std::string Fixed(double f, int nDecimals) {
    char sz[64];
    std::snprintf(sz, sizeof(sz), "%.*f", nDecimals, f);
    return sz;
}

// 10^nDecimals multiplied out, as the summary divides: the same bits on every build.
double PriceScale(int nDecimals) {
    // Two decimals give 100; zero or fewer give 1, so the result can be used as a divisor.
    double f = 1;
    for (int i = 0; i < nDecimals; ++i) f *= 10;
    return f;
}

// Basis points with their sign, to a tenth: "+28.3", "-8.8", "0.0".
std::string Signed(double fBps) {
    // The sign is decided on the rounded text and not on the raw figure: -0.04 prints as "-0.0"
    // and becomes "0.0", and 0.04 gets no plus.
    std::string str = Fixed(fBps, 1);
    if (str == "-0.0") return "0.0";
    return fBps > 0 && str != "0.0" ? "+" + str : str;
}

// "+28.3 bps (worse than ...)"; a figure that rounds to 0.0 says neither.
std::string BpsWithGloss(double fBps, const char* pszWorse, const char* pszBetter) {
    // A positive figure is called worse whatever the side of the order, so buy or sell must
    // already be accounted for in the sign of fBps.
    const std::string strBps = Signed(fBps);
    if (strBps == "0.0") return strBps + " bps";
    return strBps + " bps (" + (fBps > 0 ? pszWorse : pszBetter) + ")";
}

// Where the event text starts on a line: after seq, time and volume.
const size_t kEventColumn = 6 + 2 + 8 + 2 + 13 + 2;

// Writes the readable table. It keeps only a reference to the stream, which must outlive it. The
// started and burst flags are never reset.
class CTextOutput final : public CReplayOutput {
public:
    explicit CTextOutput(std::ostream& out) : m_out(out) {}

    void Begin(const ReplayHeading& h) override {
        // Event and End do not receive the heading, so what they need from it is kept here.
        m_nDecimals = h.m_nPriceDecimals;
        m_strStep = h.m_strStep;
        m_strPercent = h.m_strPercent;
        // Whole lots only: 50500 units at 1000 a lot give 50. A lot unit of zero gives 0 lots
        // instead of a division by zero.
        int nLots = h.m_nLotUnit > 0 ? h.m_nQty / h.m_nLotUnit : 0;
        std::string strName = AnsiToUtf8(h.m_strProductName);
        std::string strRule = h.m_bFromParam ? "from a stored parameter string: " : "";
        // An empty step or percent is spelled out as "(empty)", since a blank in the middle of the
        // sentence would be easy to miss.
        strRule += "step " + (h.m_strStep.empty() ? std::string("(empty)") : h.m_strStep) + ", " +
                   (h.m_strPercent.empty() ? std::string("(empty)") : h.m_strPercent) + " %, " +
                   (h.m_bDirect ? std::string("direct") : "confirm each (" + h.m_strAnswers + ")");
        // Any kind other than "limit" or "chase" is shown as a market price.
        std::string strPrice = h.m_strPriceKind == "limit" ? "limit " + PriceWithDecimals(h.m_fLimitPrice, m_nDecimals)
                               : h.m_strPriceKind == "chase" ? "chase " + std::to_string(h.m_nChaseTicks) + " ticks"
                                                             : std::string("market price");
        m_out << "POV replay of " << h.m_strSource << " on " << DateText(h.m_nDate) << ": " << h.m_strProduct
              << (strName.empty() ? "" : " " + strName) << ", " << (h.m_cSide == 'S' ? "sell " : "buy ")
              << Counted(nLots, "lot", "lots") << " (" << GroupedNumber(h.m_nQty) << " units, "
              << GroupedNumber(h.m_nLotUnit) << " a lot), " << strRule << ", " << strPrice << "\n\n";
        // The headings go through the same Line as the rows, which keeps them over their columns.
        Line("seq", "time", "volume", "event");
    }

    void Event(const DriverEvent& e) override {
        std::string strSeq = GroupedNumber(e.m_nSeq);
        // Sequence 0 stands for a moment before the first record. There is no market time or
        // volume to show then, so both cells stay blank.
        std::string strTime = e.m_nSeq > 0 ? ClockText(e.m_nTime) : "";
        std::string strVolume = e.m_nSeq > 0 ? GroupedNumber(WholeVolume(e.m_fVolume)) : "";
        std::string strWhat;
        std::string strNote;
        // The payload is fetched with As, and each case must ask for the type that belongs to its
        // kind.
        switch (e.Kind()) {
            case DriverEvent::EVENT_ARMED:
                strWhat = "armed    task " + e.As<DriverArmed>()->m_strTaskID;
                break;
            case DriverEvent::EVENT_START:
                strWhat = "start";
                break;
            case DriverEvent::EVENT_STOP:
                // A stop at sequence 0 with no start seen is the task being held idle. Once a
                // start has been printed, even a stop at sequence 0 is an ordinary one.
                strWhat = e.m_nSeq == 0 && !m_bStarted ? "stop     (held: idle until started)" : "stop";
                break;
            case DriverEvent::EVENT_TRIGGER: {
                const DriverTrigger& t = *e.As<DriverTrigger>();
                strWhat = "trigger  " + Counted(t.m_nSteps, "step", "steps") +
                          (t.m_nMode == 1   ? ", sending"
                           : t.m_nMode == 2 ? ", to confirm"
                                            : ", no order") +
                          "  id " + t.m_strTriggerID;
                // The explanation of bursts is given once per replay, at the first trigger above
                // kBurstSteps; later bursts print only their trigger row. It waits in strNote so
                // that it lands below that row.
                if (t.m_nSteps > kBurstSteps && !m_bBurstNoted) {
                    m_bBurstNoted = true;
                    strNote = "note     a burst: " + GroupedNumber(t.m_nSteps) +
                              " steps of the market in one record, so " + GroupedNumber(t.m_nSteps) +
                              " child orders at once; the rule releases one order per step traded";
                }
                break;
            }
            case DriverEvent::EVENT_PROMPT: {
                const DriverPrompt& p = *e.As<DriverPrompt>();
                strWhat = std::string("prompt   answered ") + (p.m_bAnswerYes ? "yes: released" : "no: cancelled");
                // An answer can come some records after its prompt opened. The opening record is
                // named only when it differs from the one in the first column.
                if (p.m_nOpenedSeq != e.m_nSeq) strWhat += " (opened at record " + GroupedNumber(p.m_nOpenedSeq) + ")";
                break;
            }
            case DriverEvent::EVENT_ORDER: {
                const DriverOrder& o = *e.As<DriverOrder>();
                // "at market" needs both the market kind and a price of exactly 0; a market order
                // that carries a price shows that price followed by "(market)".
                strWhat = "order    " + GroupedNumber(o.m_nQty) + (o.m_nQty == 1 ? " lot  " : " lots ") +
                          std::string(1, o.m_cSide) + "  " +
                          (o.m_ePriceKind == DRIVER_PRICE_MARKET && o.m_fPrice == 0.0
                               ? std::string("at market")
                               : "at " + PriceWithDecimals(o.m_fPrice, m_nDecimals) + " (" +
                                     PriceKindName(o.m_ePriceKind) + ")");
                break;
            }
            case DriverEvent::EVENT_STATE: {
                const DriverStateChange& c = *e.As<DriverStateChange>();
                strWhat = "state    " + std::to_string(c.m_nState) + " " +
                          WithGloss(AnsiToUtf8(c.m_strText), StateGloss(c.m_nState));
                break;
            }
            case DriverEvent::EVENT_RESTART:
                strWhat = "restart  from " + e.As<DriverRestart>()->m_strStatusParam;
                break;
            case DriverEvent::EVENT_ERROR: {
                const std::string strText = AnsiToUtf8(e.As<DriverMessage>()->m_strText);
                // Continuation lines are indented by the event column plus 9, the width of
                // "message  ", so they line up under the first line's text. The gloss string is a
                // temporary that lives until the end of this statement, long enough for WithGloss
                // to copy from its pointer.
                strWhat = "message  " + WithGloss(Indented(strText, std::string(kEventColumn + 9, ' ')),
                                                  MessageGloss(strText, m_strStep, m_strPercent).c_str());
                break;
            }
        }
        // Set after the switch, so it affects the events that follow this one.
        if (e.Kind() == DriverEvent::EVENT_START) m_bStarted = true;
        Line(strSeq, strTime, strVolume, strWhat);
        if (!strNote.empty()) Line("", "", "", strNote);
    }

    void End(const DriverSnapshot& s, const ExecutionSummary& x) override {
        m_out << "\n";
        // Without a task the row is left out, but the execution summary below is still written.
        if (!s.m_bHaveTask) {
            m_out << "no task\n";
        } else {
            // 13 is the width of the labels, as in "  condition  ", so further lines of a text
            // start under its first.
            const std::string strIndent(13, ' ');
            m_out << "task row\n";
            m_out << "  condition  " << Indented(AnsiToUtf8(s.m_strCondText), strIndent) << "\n";
            m_out << "  order      " << Indented(AnsiToUtf8(s.m_strOrderText), strIndent) << "\n";
            // Converted before the gloss is looked up, because SendModeGloss matches UTF-8 text.
            std::string strMode = AnsiToUtf8(s.m_strSendMode);
            m_out << "  send mode  " << WithGloss(strMode, SendModeGloss(strMode)) << "\n";
            m_out << "  state      " << s.m_nState << " "
                  << WithGloss(AnsiToUtf8(s.m_strStateText), StateGloss(s.m_nState)) << "\n";
            m_out << "  sent       " << Counted(s.m_nSentCount, "order", "orders") << ", "
                  << Counted(s.m_nSentQty, "lot", "lots") << "; " << GroupedNumber(s.m_nPending) << " pending\n";
            m_out << "  status     " << s.m_strStatusParam << "\n";
        }
        m_out << "\nexecution summary\n";
        m_out << "  outcome     " << OutcomeText(x) << "\n";
        // The lines below all rest on a first counted trade, for its time, record or price, so the
        // summary ends here when there was none.
        if (!x.m_bCounted) {
            m_out << "  market      no record counted: the task never watched a trade in session\n";
            return;
        }
        m_out << "  from        " << ClockText(x.m_nFirstTime) << " (record " << GroupedNumber(x.m_nFirstSeq)
              << "), the first trade counted\n";
        // A task can be done with no record to date it by, when m_nDoneSeq is below 1. That case
        // gets its own wording, because no clock time belongs to it.
        if (x.m_bDone && x.m_nDoneSeq >= 1)
            m_out << "  done        " << ClockText(x.m_nDoneTime) << " (record " << GroupedNumber(x.m_nDoneSeq)
                  << "), after " << DurationText(x.m_nDurationS) << "\n";
        else if (x.m_bDone)
            m_out << "  done        before the first record\n";
        else
            m_out << "  not done    " << DurationText(x.m_nDurationS) << " watched, to the last record in session\n";
        m_out << "  market      " << Counted(x.m_nMarketLots, "lot", "lots") << " traded in session over that span; "
              << GroupedNumber(x.m_nSentLots) << " sent";
        // The share is stored as a fraction, so 0.098 is printed as "9.8 %".
        if (x.m_bParticipation) m_out << ": participation " << Fixed(PercentOf(x.m_fParticipation), 1) << " %";
        m_out << "\n";
        if (x.m_bVwap) {
            // Averages get two decimals more than a price, because they can fall between two
            // quoted prices.
            m_out << "  prices      market VWAP " << PriceWithDecimals(x.m_fVwap, m_nDecimals + 2);
            if (x.m_bRefPrice)
                m_out << ", " << PriceWithDecimals(x.m_fAvgRefPrice, m_nDecimals + 2)
                      << " on average where the orders went out: slippage "
                      << BpsWithGloss(x.m_fSlippageBps, "worse than the market", "better than the market");
            m_out << "\n";
        }
        // Uses the first counted trade's time again: the arrival price belongs to the record named
        // under "from".
        m_out << "  arrival     " << PriceWithDecimals(x.m_fArrivalPrice, m_nDecimals) << " at "
              << ClockText(x.m_nFirstTime) << " (the base's trade)";
        if (x.m_bShortfall)
            m_out << ": shortfall "
                  << BpsWithGloss(x.m_fShortfallBps, "worse than the arrival", "better than the arrival");
        m_out << "\n";
        m_out << "  triggers    " << GroupedNumber(x.m_nTriggers) << "; at most "
              << Counted(x.m_nMaxBurstLots, "lot", "lots") << " from one record";
        // With a largest burst of one step or none, there is no record worth pointing to.
        if (x.m_nMaxBurstSteps > 1)
            m_out << " (" << x.m_nMaxBurstSteps << " steps at " << ClockText(x.m_nMaxBurstTime) << ", record "
                  << GroupedNumber(x.m_nMaxBurstSeq) << ")";
        if (x.m_nBurstRecords > 0)
            m_out << "; " << Counted(x.m_nBurstRecords, "burst", "bursts") << " of more than " << kBurstSteps
                  << " steps";
        m_out << "\n";
    }

private:
    // The widths 6, 8 and 13 and their gaps add up to 33, which is kEventColumn; change them
    // together or wrapped messages lose their alignment. They are minimums, so a longer cell
    // pushes the row to the right. The event text bypasses the fixed buffer and so is never cut.
    void Line(const std::string& strSeq, const std::string& strTime, const std::string& strVolume,
              const std::string& strWhat) {
        char sz[64];
        std::snprintf(sz, sizeof(sz), "%6s  %-8s  %13s  ", strSeq.c_str(), strTime.c_str(), strVolume.c_str());
        m_out << sz << strWhat << "\n";
    }

    std::ostream& m_out;
    int m_nDecimals = 2;
    std::string m_strStep, m_strPercent;  // as the task was given them, for the messages' glosses
    // Tells a task held before its first start from one that was stopped later.
    bool m_bStarted = false;
    bool m_bBurstNoted = false;
};

// Writes one JSON object per event, with its keys in the order they are assigned. It keeps
// references to both the stream and the ticks, so both must outlive it.
class CJsonOutput final : public CReplayOutput {
public:
    // The scale is fixed here, so the number of decimals must be the one the tick prices were
    // stored with.
    CJsonOutput(std::ostream& out, const std::vector<TickValues>& arrTicks, int nPriceDecimals)
        : m_out(out), m_arrTicks(arrTicks), m_fScale(PriceScale(nPriceDecimals)) {}

    void Begin(const ReplayHeading& h) override {
        m_strStep = h.m_strStep;
        m_strPercent = h.m_strPercent;
        nlohmann::ordered_json j;
        j["event"] = "header";
        j["product"] = h.m_strProduct;
        j["product_name"] = AnsiToUtf8(h.m_strProductName);
        j["side"] = std::string(1, h.m_cSide);
        j["qty_units"] = h.m_nQty;
        j["qty_lots"] = h.m_nLotUnit > 0 ? h.m_nQty / h.m_nLotUnit : 0;
        j["lot_unit"] = h.m_nLotUnit;
        // atof reads the leading number and gives 0 for empty or non-numeric text, so an empty
        // step appears here as 0 where the table says "(empty)".
        j["step"] = std::atof(h.m_strStep.c_str());
        j["percent"] = std::atof(h.m_strPercent.c_str());
        j["price_kind"] = h.m_strPriceKind;
        // A limit order adds "price" and a chase adds "chase_ticks"; for a market price neither
        // key is written, so readers should go by "price_kind".
        if (h.m_strPriceKind == "limit")
            j["price"] = h.m_fLimitPrice;
        else if (h.m_strPriceKind == "chase")
            j["chase_ticks"] = h.m_nChaseTicks;
        j["send_mode"] = h.m_bDirect ? "direct" : "confirm";
        j["date"] = DateText(h.m_nDate);
        j["source"] = h.m_strSource;
        Write(j);
    }

    void Event(const DriverEvent& e) override {
        nlohmann::ordered_json j;
        switch (e.Kind()) {
            case DriverEvent::EVENT_ARMED: {
                const DriverArmed& a = *e.As<DriverArmed>();
                j["event"] = "armed";
                j["seq"] = e.m_nSeq;
                j["task_id"] = a.m_strTaskID;
                j["param"] = AnsiToUtf8(a.m_strParam);
                j["state"] = a.m_nState;
                break;
            }
            case DriverEvent::EVENT_TRIGGER: {
                const DriverTrigger& t = *e.As<DriverTrigger>();
                j["event"] = "trigger";
                j["seq"] = e.m_nSeq;
                j["time"] = ClockText(e.m_nTime);
                j["volume"] = WholeVolume(e.m_fVolume);
                j["trigger_id"] = t.m_strTriggerID;
                // Remembers where each trigger fired, for the orders that name it later. An empty
                // id is not stored, since unrelated orders without an id would otherwise share one
                // entry; a repeated id keeps its latest record.
                if (!t.m_strTriggerID.empty()) m_mapTriggerSeq[t.m_strTriggerID] = e.m_nSeq;
                j["mode"] = t.m_nMode;
                j["steps"] = t.m_nSteps;
                break;
            }
            case DriverEvent::EVENT_PROMPT: {
                const DriverPrompt& p = *e.As<DriverPrompt>();
                j["event"] = "prompt";
                j["seq"] = e.m_nSeq;
                j["opened_seq"] = p.m_nOpenedSeq;
                j["trigger_id"] = p.m_strTriggerID;
                j["answer"] = p.m_bAnswerYes ? "yes" : "no";
                break;
            }
            case DriverEvent::EVENT_ORDER: {
                const DriverOrder& o = *e.As<DriverOrder>();
                j["event"] = "order";
                j["seq"] = e.m_nSeq;
                // Before the first record the key stays but its value is an empty string.
                j["time"] = e.m_nSeq > 0 ? ClockText(e.m_nTime) : "";
                j["qty"] = o.m_nQty;
                j["price"] = o.m_fPrice;
                j["price_kind"] = PriceKindName(o.m_ePriceKind);
                j["side"] = std::string(1, o.m_cSide);
                j["trigger_id"] = o.m_strTriggerID;
                // A negative due time means none and is written as an empty string.
                j["due"] = o.m_nDueTime >= 0 ? ClockText(o.m_nDueTime) : "";
                // The market where the order reached the panel, and where its
                // trigger proposed it (the same record unless a prompt waited).
                j["market_price"] = RecordPrice(e.m_nSeq);
                // Looked up with find because operator[] would insert a missing id with record 0.
                auto it = m_mapTriggerSeq.find(o.m_strTriggerID);
                if (it != m_mapTriggerSeq.end()) {
                    j["trigger_seq"] = it->second;
                    j["trigger_price"] = RecordPrice(it->second);
                } else {
                    j["trigger_seq"] = nullptr;  // rebuilt from a status string
                    j["trigger_price"] = nullptr;
                }
                break;
            }
            case DriverEvent::EVENT_STATE: {
                const DriverStateChange& c = *e.As<DriverStateChange>();
                j["event"] = "state";
                j["seq"] = e.m_nSeq;
                j["state"] = c.m_nState;
                j["text"] = AnsiToUtf8(c.m_strText);
                break;
            }
            case DriverEvent::EVENT_RESTART:
                j["event"] = "restart";
                j["seq"] = e.m_nSeq;
                j["status_param"] = AnsiToUtf8(e.As<DriverRestart>()->m_strStatusParam);
                break;
            case DriverEvent::EVENT_ERROR: {
                const std::string strText = AnsiToUtf8(e.As<DriverMessage>()->m_strText);
                const std::string strGloss = MessageGloss(strText, m_strStep, m_strPercent);
                j["event"] = "error";
                j["seq"] = e.m_nSeq;
                j["text"] = strText;
                // Both branches are wrapped in the JSON type because the conditional needs a
                // common one; a message without a gloss gets null and not an empty string.
                j["gloss"] = strGloss.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(strGloss);
                break;
            }
            case DriverEvent::EVENT_START:
            case DriverEvent::EVENT_STOP:
                j["event"] = e.Kind() == DriverEvent::EVENT_START ? "start" : "stop";
                j["seq"] = e.m_nSeq;
                j["time"] = e.m_nSeq > 0 ? ClockText(e.m_nTime) : "";
                break;
        }
        Write(j);
    }

    // Figures that could not be worked out are written as null under their usual key, so the
    // summary has the same keys in every replay.
    void End(const DriverSnapshot& s, const ExecutionSummary& x) override {
        nlohmann::ordered_json j;
        j["event"] = "summary";
        j["state"] = s.m_nState;
        j["state_text"] = AnsiToUtf8(s.m_strStateText);
        j["sent_count"] = s.m_nSentCount;
        j["sent_qty"] = s.m_nSentQty;
        j["pending"] = s.m_nPending;
        j["status_param"] = AnsiToUtf8(s.m_strStatusParam);
        j["first_time"] = x.m_bCounted ? nlohmann::ordered_json(ClockText(x.m_nFirstTime)) : nullptr;
        // The same test as in the table: a task done before the first record has no time to give
        // and gets null.
        j["done_time"] = x.m_bDone && x.m_nDoneSeq >= 1 ? nlohmann::ordered_json(ClockText(x.m_nDoneTime)) : nullptr;
        j["duration_s"] = x.m_nDurationS;
        j["market_lots"] = x.m_nMarketLots;
        j["sent_lots"] = x.m_nSentLots;
        // Stays a fraction here, where the table shows a percentage; the averages and basis points
        // are not rounded either.
        j["participation"] = x.m_bParticipation ? nlohmann::ordered_json(x.m_fParticipation) : nullptr;
        j["vwap"] = x.m_bVwap ? nlohmann::ordered_json(x.m_fVwap) : nullptr;
        j["avg_ref_price"] = x.m_bRefPrice ? nlohmann::ordered_json(x.m_fAvgRefPrice) : nullptr;
        j["slippage_bps"] = x.m_bSlippage ? nlohmann::ordered_json(x.m_fSlippageBps) : nullptr;
        j["arrival_price"] = x.m_bCounted ? nlohmann::ordered_json(x.m_fArrivalPrice) : nullptr;
        j["shortfall_bps"] = x.m_bShortfall ? nlohmann::ordered_json(x.m_fShortfallBps) : nullptr;
        j["triggers"] = x.m_nTriggers;
        j["max_burst_lots"] = x.m_nMaxBurstLots;
        j["burst_records"] = x.m_nBurstRecords;
        j["unsent_lots"] = x.m_nUnsentLots;
        j["outcome"] = OutcomeName(x.m_eOutcome);
        Write(j);
    }

private:
    // The indent of -1 puts the object on a single line, and line feeds inside texts are escaped,
    // so a reader can take one line as one object.
    void Write(const nlohmann::ordered_json& j) {
        // Replacement characters rather than an exception for bytes that are not UTF-8.
        m_out << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    }

    // Records are numbered from 1, so record 1 is element 0. A number outside the ticks, such as 0
    // for an event before the first record, gives null. With two decimals a stored 58050 becomes
    // 580.5.
    nlohmann::ordered_json RecordPrice(int nSeq) const {
        // The lower bound is tested first, so the cast to an unsigned type never sees a negative
        // number.
        if (nSeq < 1 || static_cast<size_t>(nSeq) > m_arrTicks.size()) return nullptr;
        return m_arrTicks[static_cast<size_t>(nSeq - 1)].m_nPrice / m_fScale;
    }

    std::ostream& m_out;
    const std::vector<TickValues>& m_arrTicks;
    double m_fScale;
    std::map<std::string, int> m_mapTriggerSeq;  // trigger id to the record of its trigger
    std::string m_strStep, m_strPercent;
};

}  // namespace

// The caller owns the writer but must keep the stream alive as long as it is used.
std::unique_ptr<CReplayOutput> MakeTextOutput(std::ostream& out) { return std::make_unique<CTextOutput>(out); }
// The tick list is held by reference and not copied, so it must stay in place, in record order,
// until the last event is written.
std::unique_ptr<CReplayOutput> MakeJsonOutput(std::ostream& out, const std::vector<TickValues>& arrTicks,
                                              int nPriceDecimals) {
    return std::make_unique<CJsonOutput>(out, arrTicks, nPriceDecimals);
}

}  // namespace replay
