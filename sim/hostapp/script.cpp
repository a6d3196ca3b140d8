/*
 * Turns a script's text into checked actions, so that the runner can read their words without
 * testing them again. ParseScript takes the text line by line: RuleOf finds the verb in kVerbs,
 * that rule settles how many words may follow and which first words are allowed, and CheckWords
 * looks at what the table cannot express. RestAfter then cuts the free text from the raw line with
 * its inner blanks kept. RunsDuringBox reads the same table, so a new verb starts with a row
 * there.
 */
#include "sim/hostapp/script.h"

#include <cstdlib>
#include <sstream>

namespace {

struct VerbRule {
    const char* m_pszVerb;
    int m_nMinWords;
    int m_nMaxWords;           // -1: any number (a text follows)
    int m_nFixed;              // words before the free text of m_strRest
    const char* m_pszChoices;  // allowed first words, blank-separated; "" for any
    bool m_bDuringBox;
};

// A row with choices needs a minimum of at least 1, because ParseScript then looks at the first
// word without asking whether there is one.
const VerbRule kVerbs[] = {
    {"product", 1, 1, 1, "", false},
    {"side", 1, 1, 1, "buy sell", false},
    {"qty", 0, -1, 0, "", false},
    {"price", 1, -1, 1, "market limit chase", false},
    {"mode", 1, 1, 1, "direct confirm", false},
    {"set", 1, -1, 1, "step percent", false},
    {"type", 2, -1, 1, "step percent", false},
    {"press", 1, 1, 1, "arm stop start restart remove example play pause step", false},
    {"select", 1, 1, 1, "", false},
    {"open", 1, -1, 0, "", false},
    {"speed", 1, 1, 1, "max 1 2 5 10 50", false},
    {"play", 0, 1, 1, "", false},
    {"wait", 0, 0, 0, "", false},
    {"answer", 1, -1, 1, "yes no ok", true},
    {"wait-box", 0, 0, 0, "", true},
    {"shot", 1, 1, 1, "", true},
    {"sleep", 1, 1, 1, "", true},
    {"check", 1, -1, 0, "tasks orders task order time volume record source status", false},
};

const VerbRule* RuleOf(const std::string& strVerb) {
    for (const VerbRule& rule : kVerbs)
        if (strVerb == rule.m_pszVerb) return &rule;
    return nullptr;
}

// Compares whole words, so "buy sell" lets "buy" through but not "bu".
bool IsChoice(const char* pszChoices, const std::string& strWord) {
    std::istringstream choices(pszChoices);
    std::string strChoice;
    while (choices >> strChoice)
        if (strChoice == strWord) return true;
    return false;
}

// Nine digits at most: 999999999 still fits a 32-bit int, so the runner's atoi and atol cannot
// overflow. Signs are refused, 0 is not.
bool IsCount(const std::string& strWord) {
    if (strWord.empty() || strWord.size() > 9) return false;
    for (char c : strWord)
        if (c < '0' || c > '9') return false;
    return true;
}

// The text after the first n words of a line, without the blanks before it.
std::string RestAfter(const std::string& strLine, int nWords) {
    // nWords includes the verb. With 2 and "answer yes Go on" the walk steps over "answer" and
    // "yes", stops at "Go" and returns "Go on".
    size_t nAt = 0;
    for (int i = 0; i <= nWords; ++i) {
        nAt = strLine.find_first_not_of(" \t", nAt);
        if (nAt == std::string::npos) return std::string();
        if (i == nWords) break;
        nAt = strLine.find_first_of(" \t", nAt);
        if (nAt == std::string::npos) return std::string();
    }
    size_t nEnd = strLine.find_last_not_of(" \t");
    return strLine.substr(nAt, nEnd + 1 - nAt);
}

// What the words of one action must be beyond their number.
bool CheckWords(const ScriptAction& a, std::string& strWhy) {
    const std::vector<std::string>& w = a.m_arrWords;
    if ((a.m_strVerb == "select" || a.m_strVerb == "sleep" || (a.m_strVerb == "play" && !w.empty())) &&
        !IsCount(w[0])) {
        strWhy = "'" + w[0] + "' is not a count";
        return false;
    }
    if (a.m_strVerb == "select" && w[0] == "0") {
        strWhy = "rows count from 1";
        return false;
    }
    if (a.m_strVerb == "price" && w[0] != "market" && w.size() < 2) {
        strWhy = "price " + w[0] + " needs its value";
        return false;
    }
    if (a.m_strVerb == "check") {
        const std::string& strWhat = w[0];
        if ((strWhat == "tasks" || strWhat == "orders") && (w.size() != 2 || !IsCount(w[1]))) {
            strWhy = "check " + strWhat + " takes a count";
            return false;
        }
        // The text may be left out, which asks for an empty cell.
        if ((strWhat == "task" || strWhat == "order") && (w.size() < 3 || !IsCount(w[1]) || w[1] == "0")) {
            strWhy = "check " + strWhat + " takes a row (from 1) and a column";
            return false;
        }
        // An empty text would be found in whatever the status line holds, so the check could not
        // fail.
        if (strWhat == "status" && w.size() < 2) {
            strWhy = "check status takes a text";
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseScript(const std::string& strText, std::vector<ScriptAction>& arrActions, std::string* pError) {
    std::vector<ScriptAction> arrOut;
    std::istringstream in(strText);
    std::string strLine;
    int nLine = 0;
    while (std::getline(in, strLine)) {
        // Blank and comment lines count too, so the number is the one an editor shows.
        ++nLine;
        // getline takes off only the line feed; a carriage return would stay.
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        std::istringstream words(strLine);
        ScriptAction action;
        action.m_nLine = nLine;
        // '#' marks a comment only at the start of the first word; further on it is part of the
        // text.
        if (!(words >> action.m_strVerb) || action.m_strVerb[0] == '#') continue;
        std::string strWord;
        while (words >> strWord) action.m_arrWords.push_back(strWord);

        auto fail = [&](const std::string& strWhy) {
            if (pError) *pError = "line " + std::to_string(nLine) + ": " + strWhy;
            return false;
        };
        const VerbRule* pRule = RuleOf(action.m_strVerb);
        if (!pRule) return fail("unknown action '" + action.m_strVerb + "'");
        const int nWords = static_cast<int>(action.m_arrWords.size());
        if (nWords < pRule->m_nMinWords || (pRule->m_nMaxWords >= 0 && nWords > pRule->m_nMaxWords))
            return fail(action.m_strVerb + ": wrong number of words");
        if (*pRule->m_pszChoices && !IsChoice(pRule->m_pszChoices, action.m_arrWords[0]))
            return fail(action.m_strVerb + ": '" + action.m_arrWords[0] + "' is not one of: " + pRule->m_pszChoices);
        std::string strWhy;
        if (!CheckWords(action, strWhy)) return fail(strWhy);
        int nFixed = pRule->m_nFixed;
        // How many words come before the expected text depends on what is checked: "check task 2
        // Price 10.5" has three (task, 2, Price), leaving "10.5".
        if (action.m_strVerb == "check") {
            const std::string& strWhat = action.m_arrWords[0];
            nFixed = (strWhat == "task" || strWhat == "order")     ? 3
                     : (strWhat == "tasks" || strWhat == "orders") ? 2
                                                                   : 1;
        }
        action.m_strRest = RestAfter(strLine, 1 + nFixed);
        arrOut.push_back(action);
    }
    // Reached only when every line passed, so a failed parse leaves the caller's list as it was.
    arrActions.swap(arrOut);
    return true;
}

bool RunsDuringBox(const ScriptAction& action) {
    const VerbRule* pRule = RuleOf(action.m_strVerb);
    return pRule && pRule->m_bDuringBox;
}
