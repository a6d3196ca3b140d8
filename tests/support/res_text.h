// Texts of the plug-in's string table as the user reads them, loaded here so
// that expected messages come from the table and not from the code under test.
#pragma once

#include <string>

#include "platform/afx.h"
#include "resources/string_ids.h"

namespace pov_test {

// The text of string nID of the table (CP950 bytes).
inline std::string Res(UINT nID) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const CString s = LoadRes(nID);
    return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// Pattern 5026 with its two %s filled by hand: the field's name, the text as
// typed.
inline std::string FieldValueMessage(UINT nFieldID, const std::string& strTyped) {
    std::string strPattern = Res(IDS_ERR_FIELD_VALUE);
    const size_t nFirst = strPattern.find("%s");
    strPattern.replace(nFirst, 2, Res(nFieldID));
    const size_t nSecond = strPattern.find("%s", nFirst + Res(nFieldID).size());
    strPattern.replace(nSecond, 2, strTyped);
    return strPattern;
}

// The text of string nID as a CString, to compare with the plug-in's texts.
inline CString ResText(UINT nID) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return LoadRes(nID);
}

// An order's description as the table's pattern IDS_ORDER_TEXT makes it from
// its three parts: the order's kind, its price, its quantity line.
inline CString OrderText(const CString& strCategory, const CString& strPrice, const CString& strLine) {
    CString s;
    s.Format(ResText(IDS_ORDER_TEXT), strCategory.GetString(), strPrice.GetString(), strLine.GetString());
    return s;
}

// The position and time-in-force lines of a futures or options order
// (pattern IDS_POSITION_TEXT).
inline CString PositionLines(UINT nPosition, UINT nCond) {
    CString s;
    s.Format(ResText(IDS_POSITION_TEXT), ResText(nPosition).GetString(), ResText(nCond).GetString());
    return s;
}

}  // namespace pov_test
