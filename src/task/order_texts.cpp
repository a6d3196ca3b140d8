// The texts that describe the order in the host's task list: the product's
// display name and the order description.
#include "host/brennic.h"
#include "plugin/host_boundary.h"
#include "resources/string_ids.h"
#include "task/pov_task.h"

namespace {

// eBS holds a character code. Any value but 'B' or 'S' gives an empty text, so the order text just
// shows no side.
CString SideText(int eBS) {
    if (eBS == 'B') return LoadRes(IDS_BS_BUY);
    if (eBS == 'S') return LoadRes(IDS_BS_SELL);
    return CString();
}

// Odd kinds 1 to 7 give the margin text and even kinds 2 to 8 the short text, so 5 reads as margin
// and 6 as short. Kind 16 gets no text here: DoGetOrderText handles it before it would call this.
CString StockKindText(int eOT) {
    switch (eOT) {
        case 0:
            return LoadRes(IDS_OT_CASH);
        case 1:
        case 3:
        case 5:
        case 7:
            return LoadRes(IDS_OT_MARGIN);
        case 2:
        case 4:
        case 6:
        case 8:
            return LoadRes(IDS_OT_SHORT);
        case 9:
            return LoadRes(IDS_OT_DAYTRADE);
        default:
            return CString();
    }
}

// An empty result for an unknown condition also keeps DoGetOrderText from adding its position
// line, which needs both texts.
CString TimeInForceText(int eCond) {
    switch (eCond) {
        case 'R':
            return LoadRes(IDS_COND_ROD);
        case 'F':
            return LoadRes(IDS_COND_FOK);
        case 'I':
            return LoadRes(IDS_COND_IOC);
        default:
            return CString();
    }
}

CString PositionText(int eOffset) {
    switch (eOffset) {
        case 0:
            return LoadRes(IDS_OFFSET_OPEN);
        case 1:
            return LoadRes(IDS_OFFSET_CLOSE);
        case 2:
            return LoadRes(IDS_OFFSET_AUTO);
        case 3:
            return LoadRes(IDS_OFFSET_DAYTRADE);
        default:
            return CString();
    }
}

// Price kinds other than the limit price, whose text depends on the settings.
CString PriceKindText(int ePT) {
    switch (ePT) {
        case 1:
            return LoadRes(IDS_PT_LIMIT_UP);
        case 2:
            return LoadRes(IDS_PT_LIMIT_DOWN);
        case 3:
            return LoadRes(IDS_PT_FLAT);
        case 4:
            return LoadRes(IDS_PT_MARKET);
        // Shares its text with the time condition 'I' in TimeInForceText, so a change to that
        // resource shows in both places.
        case 5:
            return LoadRes(IDS_COND_IOC);
        case 24:
            return LoadRes(IDS_PT_RANGE_MARKET);
        default:
            return CString();
    }
}

}  // namespace

CString CduVovidOvir_Pelk_POVCheckPrice::GetSymbolName(CString strProdID) {
    return RunHostCall<HostCall::TaskGetSymbolName>(CString(), [&] { return DoGetSymbolName(strProdID); });
}

CString CduVovidOvir_Pelk_POVCheckPrice::DoGetSymbolName(const CString& strProdID) {
    CString strName;
    {
        const CStaticKey key(strProdID);
        key.GetName(strName);
    }
    const int nDot = strProdID.Find('.');
    // With code 1234.XY and name ABC the result is ABC(1234): the cut is at the first full stop. A
    // code without one comes back as it is, and the name looked up is dropped.
    CString strResult = nDot < 0 ? strProdID : strName + "(" + strProdID.Left(nDot) + ")";
    strResult.Trim();
    return strResult;
}

CString CduVovidOvir_Pelk_POVCheckPrice::GetOrderText(CString strProdID, int eType, int eTT, int eBS, int eCond,
                                                      int eOT, int ePT, int nQty, int eOffset) {
    return RunHostCall<HostCall::TaskGetOrderText>(
        CString(), [&] { return DoGetOrderText(strProdID, eType, eBS, eCond, eOT, ePT, nQty, eOffset); });
}

CString CduVovidOvir_Pelk_POVCheckPrice::DoGetOrderText(const CString& strProdID, int eType, int eBS, int eCond,
                                                        int eOT, int ePT, int nQty, int eOffset) {
    if (Settings() == nullptr) return CString();
    const TradeData& d = *Settings();
    const CString strSide = SideText(eBS);

    // The limit price shows the settings' own mode and price, whatever kind the
    // caller passed for the rest.
    CString strPrice;
    if (ePT == 0) {
        if (d.m_eWPT == 1) {
            // The temporaries from LoadRes live until the whole statement ends, so the pointers
            // from GetString stay valid through Format. A spread of 3 shows as the chase text, 3
            // and the ticks text.
            strPrice.Format("%s %d %s", LoadRes(IDS_PT_CHASE).GetString(), d.m_nSpread, LoadRes(IDS_TICKS).GetString());
        } else if (d.m_eWPT == 0) {
            strPrice = LoadRes(IDS_PT_LIMIT) + " ";
            // Without a service the label and its blank stay, with no price after them.
            if (m_pTradeService != nullptr) strPrice += m_pTradeService->FormatPrice(d.m_fPrice);
        }
    } else {
        strPrice = PriceKindText(ePT);
    }

    CString strUnit;
    // Without a service or contract information strUnit stays empty; the quantity is still shown,
    // with no unit.
    if (IdaContractInfo* pInfo = m_pTradeService ? m_pTradeService->GetContractInfo() : nullptr)
        strUnit = pInfo->GetUnitName(d.m_eType, d.m_eTT, strProdID, 0);

    CString strCategory;
    CString strTimeInForce;
    CString strPosition;
    bool bOrderLine = true;
    switch (eType) {
        case 0:
        case 4:
        case 5:
            // Kind 16 replaces kind and side together, and leaves the time condition out even for
            // type 0.
            if (eOT == 16) {
                strCategory = LoadRes(IDS_OT_SELL_FIRST);
            } else if (eType == 0) {
                strTimeInForce = TimeInForceText(eCond);
                strCategory = StockKindText(eOT) + strSide + strTimeInForce;
            } else {
                strCategory = StockKindText(eOT) + strSide;
            }
            break;
        case 1:
        case 2:
        case 3:
        case 6:
            strTimeInForce = TimeInForceText(eCond);
            // Only these types set strPosition, so only they can get the position line at the end.
            strPosition = PositionText(eOffset);
            strCategory = strSide;
            break;
        default:
            // An unknown type keeps the price but shows neither category nor quantity.
            bOrderLine = false;
            break;
    }
    CString strOrderLine;
    if (bOrderLine) strOrderLine.Format("%d %s", nQty, strUnit.GetString());

    CString strText;
    // The resource text is the format, so its placeholders must take three strings in this order:
    // category, price, quantity line.
    strText.Format(LoadRes(IDS_ORDER_TEXT), strCategory.GetString(), strPrice.GetString(), strOrderLine.GetString());
    if (!strTimeInForce.IsEmpty() && !strPosition.IsEmpty()) {
        CString strLines;
        strLines.Format(LoadRes(IDS_POSITION_TEXT), strPosition.GetString(), strTimeInForce.GetString());
        strText += strLines;
    }
    return strText;
}
