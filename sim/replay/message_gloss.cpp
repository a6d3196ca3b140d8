/*
 * Turns a message box text into an English sentence by trying a fixed series of comparisons from
 * top to bottom and returning at the first that fits. Some texts are matched whole, some by their
 * opening, and the two field messages by opening and ending, with the typed value cut out from
 * between. The texts are spelled as UTF-8 bytes, so matching is byte for byte, and no state is
 * kept between calls.
 */
#include "message_gloss.h"

#include <cstdlib>

namespace replay {

namespace {

// compare stops at the end of str, so a str shorter than strStart comes out unequal and needs no
// length check first.
bool StartsWith(const std::string& str, const std::string& strStart) {
    return str.compare(0, strStart.size(), strStart) == 0;
}

// The value in "「field」欄位值 VALUE 輸入有誤", the message of a field that is not a number.
bool FieldValue(const std::string& strText, const std::string& strField, std::string& strValue) {
    const std::string strStart = "\xE3\x80\x8C" + strField + "\xE3\x80\x8D\xE6\xAC\x84\xE4\xBD\x8D\xE5\x80\xBC ";
    const std::string strEnd = " \xE8\xBC\xB8\xE5\x85\xA5\xE6\x9C\x89\xE8\xAA\xA4";
    // The size test must come before the ending is compared: it keeps opening and ending from
    // overlapping and the unsigned subtractions from wrapping. On a mismatch strValue stays as it
    // was.
    if (!StartsWith(strText, strStart) || strText.size() < strStart.size() + strEnd.size() ||
        strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) != 0)
        return false;
    strValue = strText.substr(strStart.size(), strText.size() - strStart.size() - strEnd.size());
    return true;
}

}  // namespace

std::string MessageGloss(const std::string& strText, const std::string& strStep, const std::string& strPercent) {
    // 市場累積成交張（口）數不得為空值
    if (strText ==
        "\xE5\xB8\x82\xE5\xA0\xB4\xE7\xB4\xAF\xE7\xA9\x8D\xE6\x88\x90\xE4\xBA\xA4\xE5\xBC\xB5\xEF\xBC\x88"
        "\xE5\x8F\xA3\xEF\xBC\x89\xE6\x95\xB8\xE4\xB8\x8D\xE5\xBE\x97\xE7\x82\xBA\xE7\xA9\xBA\xE5\x80\xBC")
        return "the step, the market's volume between two child orders, is empty";
    // 送出數量（％）不得為空值
    if (strText ==
        "\xE9\x80\x81\xE5\x87\xBA\xE6\x95\xB8\xE9\x87\x8F\xEF\xBC\x88\xEF\xBC\x85\xEF\xBC\x89\xE4\xB8\x8D"
        "\xE5\xBE\x97\xE7\x82\xBA\xE7\xA9\xBA\xE5\x80\xBC")
        return "the percentage of the step for each child order is empty";
    // 不提供交易條件設定區之「拆單」、「每筆送出間隔」功能
    if (StartsWith(strText, "\xE4\xB8\x8D\xE6\x8F\x90\xE4\xBE\x9B\xE4\xBA\xA4\xE6\x98\x93\xE6\xA2\x9D\xE4\xBB\xB6"))
        return "the rule splits the order itself: the ticket's split size and interval must be 0";
    // POV 不支援「期貨複式單」與「選擇權複式單」
    if (StartsWith(strText, "POV \xE4\xB8\x8D\xE6\x94\xAF\xE6\x8F\xB4"))
        return "POV takes no two-leg futures or options orders";
    // 單筆委託數量小於 1 張（口），請重新輸入: the slice, N x X %, is under a
    // lot; with a step under 1 that is the step's fault, not the percentage's.
    if (StartsWith(strText, "\xE5\x96\xAE\xE7\xAD\x86\xE5\xA7\x94\xE8\xA8\x97\xE6\x95\xB8\xE9\x87\x8F")) {
        // A step of 0.5 gets the first sentence. A step of 5 at 10 % gets the second, since its
        // slice is half a lot. Text that is no number reads as 0 and so counts as under 1.
        if (std::atof(strStep.c_str()) < 1) return "the step must be at least 1 lot";
        return "each child order, " + strPercent + " % of the step of " + strStep + " lots, would be less than 1 lot";
    }
    // 市場累積成交張（口）與百分比不得為負值
    if (StartsWith(strText,
                   "\xE5\xB8\x82\xE5\xA0\xB4\xE7\xB4\xAF\xE7\xA9\x8D\xE6\x88\x90\xE4\xBA\xA4\xE5\xBC\xB5\xEF"
                   "\xBC\x88\xE5\x8F\xA3\xEF\xBC\x89\xE8\x88\x87"))
        return "the step and the percentage cannot be negative";
    std::string strValue;
    // 「市場累積成交」 and 「數量委託」, the two fields.
    if (FieldValue(strText, "\xE5\xB8\x82\xE5\xA0\xB4\xE7\xB4\xAF\xE7\xA9\x8D\xE6\x88\x90\xE4\xBA\xA4", strValue))
        return "the step's value " + strValue + " is not a number";
    if (FieldValue(strText, "\xE6\x95\xB8\xE9\x87\x8F\xE5\xA7\x94\xE8\xA8\x97", strValue))
        return "the percentage's value " + strValue + " is not a number";
    return "";
}

}  // namespace replay
