// pov-host's order ticket: product, side, quantity in lots, price and send
// mode, read and checked before the rule is asked, and Arm.
#include <cstdlib>

#include "replay_options.h"
#include "replay_output.h"
#include "sim/host/sim_trade_service.h"
#include "sim/hostapp/host_app.h"
#include "sim/hostapp/host_layout.h"
#include "sim/hostapp/window_text.h"
#include "sim/libs/brennic_sim.h"

namespace {

// Control ids inside the rule's own panel, not the host window, so OnArm looks them up with
// GetDlgItem on Panel() and not through Item().
constexpr int kStepBox = 4002;
constexpr int kPercentBox = 4003;

// A whole number in [nMin, nMax] written as digits with an optional sign.
bool ReadWhole(const std::string& strText, long nMin, long nMax, long& nOut) {
    // Ten characters at most, sign and leading zeros included, so the atoll below cannot overflow.
    // The text must be digits throughout: "+5" reads as 5, while "-", "1.5" and " 5" are refused.
    // nOut is written only on success.
    if (strText.empty() || strText.size() > 10) return false;
    size_t i = (strText[0] == '-' || strText[0] == '+') ? 1 : 0;
    if (i == strText.size()) return false;
    for (size_t j = i; j < strText.size(); ++j)
        if (strText[j] < '0' || strText[j] > '9') return false;
    long long n = std::atoll(strText.c_str());
    if (n < nMin || n > nMax) return false;
    nOut = static_cast<long>(n);
    return true;
}

}  // namespace

// The combo box index is used directly as an index into m_arrProducts, so the box must list the
// products in the vector's order. With nothing chosen the index is negative and the result is
// nullptr. The pointer refers into the vector and lasts only as long as its elements stay put.
const TicketProduct* CHostApp::SelectedProduct() const {
    LRESULT nIndex = SendMessageA(Item(IDC_PRODUCT), CB_GETCURSEL, 0, 0);
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_arrProducts.size()) return nullptr;
    return &m_arrProducts[static_cast<size_t>(nIndex)];
}

// Brings the texts beside the boxes in line with the choices. Price kind 1 is a limit price and 2
// a chase in ticks; any other index is a market order, which needs no price, so the box is
// disabled. With no product chosen the quantity unit keeps its last text.
void CHostApp::UpdateTicket() {
    if (const TicketProduct* pProduct = SelectedProduct()) {
        std::string strUnit =
            pProduct->m_nLotUnit == 1 ? "lots" : "lots of " + replay::GroupedNumber(pProduct->m_nLotUnit);
        SetWindowTextA(Item(IDC_QTY_UNIT), strUnit.c_str());
    }
    LRESULT nKind = SendMessageA(Item(IDC_PRICE_KIND), CB_GETCURSEL, 0, 0);
    EnableWindow(Item(IDC_PRICE), nKind == 1 || nKind == 2);
    SetWindowTextA(Item(IDC_PRICE_UNIT), nKind == 1 ? "price" : nKind == 2 ? "ticks from the market" : "");
}

// Stops at the first bad field, after telling the user in a box. On false, r may be untouched or
// partly filled, so the caller must not use it.
bool CHostApp::ReadTicket(CSimOrderRequest& r, const TicketProduct*& pProduct) {
    pProduct = SelectedProduct();
    if (!pProduct) {
        ShowBox("Choose a product.", MB_OK | MB_ICONWARNING);
        return false;
    }
    long nLots = 0;
    // The upper bound keeps lots times lot unit within an int. With a unit of 1000 it is 2,147,483
    // lots, and 2,147,483,000 still fits.
    if (!ReadWhole(WindowText(Item(IDC_QTY)), 1, 0x7FFFFFFF / pProduct->m_nLotUnit, nLots)) {
        ShowBox("Quantity: a whole number of lots, from 1 to " +
                    replay::GroupedNumber(0x7FFFFFFF / pProduct->m_nLotUnit) + ".",
                MB_OK | MB_ICONWARNING);
        return false;
    }
    r = CSimOrderRequest();
    r.m_eType = pProduct->m_eType;
    r.m_eTT = 0;
    r.m_eBS = static_cast<unsigned char>(SendMessageA(Item(IDC_SIDE), CB_GETCURSEL, 0, 0) == 1 ? 'S' : 'B');
    r.m_eBS1 = 'N';
    r.m_eBS2 = 'N';
    r.m_eOT = 0;
    r.m_eOffset = pProduct->m_eType == 0 ? 5 : 2;  // futures and options: the automatic position effect
    r.m_eCond = 'R';
    r.m_strAccSSID = "SIM-0001";
    r.m_strTradeID = "pov-host";
    r.m_strAccUI = "SIM-0001";
    r.m_strProdID = pProduct->m_strCode.c_str();
    r.m_strProdName = pProduct->m_strName.c_str();
    // The request counts units, not lots: 3 lots of 1000 become 3000. OnArm divides by the same
    // unit to get the lots back, which is exact because of this product.
    r.m_nVol = static_cast<int>(nLots) * pProduct->m_nLotUnit;
    r.m_strTradeText = "POV host";
    const std::string strPrice = WindowText(Item(IDC_PRICE));
    switch (SendMessageA(Item(IDC_PRICE_KIND), CB_GETCURSEL, 0, 0)) {
        case 1:
            // IsNumber has to come first: atof alone would read "12x" as 12 and give 0 for text
            // that is no number.
            if (!CSimTradeService::IsNumber(strPrice.c_str()) || std::atof(strPrice.c_str()) <= 0.0) {
                ShowBox("Limit price: a price above 0.", MB_OK | MB_ICONWARNING);
                return false;
            }
            r.m_ePT = 0;
            r.m_fPrice = std::atof(strPrice.c_str());
            break;
        case 2: {
            long nTicks = 0;
            if (!ReadWhole(strPrice, -99, 99, nTicks)) {
                ShowBox("Chase: a whole number of ticks from the market, -99 to 99.", MB_OK | MB_ICONWARNING);
                return false;
            }
            // A chase has the same m_ePT as a limit price; m_eWPT = 1 sets it apart, and m_nSpread
            // carries the signed distance. m_fPrice keeps its default.
            r.m_ePT = 0;
            r.m_eWPT = 1;
            r.m_nSpread = static_cast<int>(nTicks);
            break;
        }
        default:
            r.m_ePT = 4;
            break;
    }
    return true;
}

// Reads the ticket, hands the panel settings to the rule, arms the task, then sets up its monitor
// and its list row. Each early return comes before a row is added, so the list shows no row for an
// order that was not armed.
void CHostApp::OnArm() {
    CSimOrderRequest request;
    const TicketProduct* pProduct = nullptr;
    if (!ReadTicket(request, pProduct) || !m_pRule) return;
    // The player feeds its ticks as the product they were opened for; a task
    // of another product would watch to the end without a single trade.
    if (m_player.IsLoaded() && m_player.Product() != pProduct->m_strCode) {
        ShowBox("The ticks in the player are of " + m_player.Product() + ", and this order is of " +
                    pProduct->m_strCode + ": it would never trade.\r\n\r\nChoose " + m_player.Product() +
                    " in the ticket, or open the ticks again with " + pProduct->m_strCode + " chosen.",
                MB_OK | MB_ICONWARNING);
        SetStatus("The order was not armed: the ticks are of " + m_player.Product() + ".");
        return;
    }
    HWND hPanel = Panel();
    // The ticket's send mode reaches the rule as the panel's settings do,
    // with the two numbers as they stand in its boxes.
    const bool bDirect = SendMessageA(Item(IDC_MODE), CB_GETCURSEL, 0, 0) != 1;
    // With direct mode and boxes holding 2 and 10 this gives
    // "_#F00=1.00_#F01=_#F02=1_#F03=2_#F04=10_#F05=". Confirmation mode puts 0 in F02.
    std::string strPanel = "_#F00=1.00_#F01=_#F02=" + std::string(bDirect ? "1" : "0") +
                           "_#F03=" + WindowText(GetDlgItem(hPanel, kStepBox)) +
                           "_#F04=" + WindowText(GetDlgItem(hPanel, kPercentBox)) + "_#F05=";
    // Both calls into the rule can put up a box, whose modal loop dispatches other messages while
    // this function is still running. The count marks that span and is dropped before the null
    // check, so a refusal leaves it balanced too.
    ++m_nBusy;
    // Must come before Arm, which makes the task from the settings the panel holds at that moment.
    m_pRule->ApplyParam(CString(strPanel.c_str()));
    CHostTask* pTask = m_tasks.Arm(request, pProduct->m_strCode, pProduct->m_nLotUnit);
    --m_nBusy;
    if (!pTask) {
        SetStatus("The rule did not arm the order.");
        return;
    }
    // What the monitor measures the order against: its lots and the X % the
    // task took from the panel.
    HostTaskRow row;
    std::string strPercent;
    // The new task is the last one in m_tasks. Its percentage is read from field 4 of its own
    // status string, not from the box, so the monitor uses what the task really took. If the row
    // cannot be read, strPercent stays empty and atof makes it 0.
    if (m_tasks.Row(m_tasks.Count() - 1, row)) replay::ParamField(row.m_strStatusParam, 4, strPercent);
    long arrSessions[4] = {-1, -1, -1, -1};
    BrennicSimGetSessions(pProduct->m_strCode.c_str(), arrSessions);
    pTask->m_monitor.SetOrder(request.m_nVol / pProduct->m_nLotUnit, std::atof(strPercent.c_str()),
                              pProduct->m_nDecimals, arrSessions);
    // The empty row goes to the end, where the new task also stands, so row and task indexes
    // agree. It has to exist before RefreshTasks and the selection below can reach it.
    m_taskList.AddRow();
    RefreshTasks();
    m_taskList.Select(m_taskList.Rows() - 1);
    m_taskList.EnsureVisible(m_taskList.Rows() - 1);
    SetStatus("Task " + std::to_string(pTask->m_nNumber) + " armed: " + pProduct->m_strCode + " " +
              pProduct->m_strName + ", " + (request.m_eBS == 'S' ? "sell " : "buy ") +
              replay::Counted(request.m_nVol / pProduct->m_nLotUnit, "lot", "lots") + ".");
    UpdateButtons();
}
