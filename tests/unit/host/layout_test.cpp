// The host reads and writes these records at fixed offsets: checked when
// this file compiles, by the build's compiler and, by the ABI checks of
// tests/abi, under the layout rules of the host's compiler.
#include <cstddef>

#include "host/order.h"
#include "host/quote_record.h"
#include "host/task_status.h"
#include "host/trade_data.h"

// The quote header is packed: the same on every build.
static_assert(sizeof(QuoteRecord) == 53, "quote header");
// From here on each check pins the start of one field. Inserting, widening or reordering a field
// in QuoteRecord shifts those behind it, and the first check that fails names the field where the
// shift begins.
static_assert(offsetof(QuoteRecord, nRecType) == 0, "nRecType");
static_assert(offsetof(QuoteRecord, nExchangeID) == 2, "nExchangeID");
static_assert(offsetof(QuoteRecord, szSymbol) == 4, "szSymbol");
// The width is pinned as well as the offset: 4 + 21 = 25 is where nKindA has to start. Naming the
// member inside sizeof needs no object, since the operand is not evaluated.
static_assert(sizeof(QuoteRecord::szSymbol) == 21, "szSymbol width");
// Offset 25 is odd, so it holds only while the structure is packed. With the usual four-byte
// alignment of a 32-bit number, the compiler would move this field to 28 and the ones behind it
// with it.
static_assert(offsetof(QuoteRecord, nKindA) == 25, "nKindA");
static_assert(offsetof(QuoteRecord, nSizeA) == 29, "nSizeA");
static_assert(offsetof(QuoteRecord, nTime) == 33, "nTime");
// The kind and size of part B do not follow those of part A directly: nTime lies between the two
// pairs, at 33 to 36.
static_assert(offsetof(QuoteRecord, nKindB) == 37, "nKindB");
static_assert(offsetof(QuoteRecord, nSizeB) == 41, "nSizeB");
// nSizeB starts at 41 and takes four bytes, up to 45, so four more bytes lie between it and nPrice
// that no check here names. They still count: 49 + 4 gives the 53 bytes of the whole header.
static_assert(offsetof(QuoteRecord, nPrice) == 49, "nPrice");

#if defined(_WIN32) && !defined(_WIN64)

// The offsets below hold only where a pointer has four bytes, so a 64-bit build skips this whole
// block and checks the quote header alone. If a CString grew beyond its one pointer, each field
// behind the first text would move.
static_assert(sizeof(CString) == 4, "a text is one pointer wide");

// A structure's size is a multiple of its alignment, and 84 is no multiple of 8. So nothing in
// TaskStatus may ask for eight-byte alignment; if something did, the size would be rounded up to
// 88.
static_assert(sizeof(TaskStatus) == 84, "TaskStatus");
static_assert(offsetof(TaskStatus, m_strRuleID) == 0, "m_strRuleID");
static_assert(offsetof(TaskStatus, m_strTaskID) == 4, "m_strTaskID");
static_assert(offsetof(TaskStatus, m_strParam) == 8, "m_strParam");
static_assert(offsetof(TaskStatus, m_strTradeText) == 12, "m_strTradeText");
static_assert(offsetof(TaskStatus, m_strSymbolName) == 16, "m_strSymbolName");
static_assert(offsetof(TaskStatus, m_strCondText) == 20, "m_strCondText");
static_assert(offsetof(TaskStatus, m_strRuleName) == 24, "m_strRuleName");
static_assert(offsetof(TaskStatus, m_strSendMode) == 28, "m_strSendMode");
static_assert(offsetof(TaskStatus, m_strProducts) == 32, "m_strProducts");
static_assert(offsetof(TaskStatus, m_strOrderText) == 36, "m_strOrderText");
static_assert(offsetof(TaskStatus, m_strChaseTicks) == 40, "m_strChaseTicks");
static_assert(offsetof(TaskStatus, m_strNextQty) == 44, "m_strNextQty");
// The twelve texts before this field fill 12 * 4 = 48 bytes. Adding or removing one among them
// moves the numbers, the start time and the last two texts.
static_assert(offsetof(TaskStatus, m_nState) == 48, "m_nState");
static_assert(offsetof(TaskStatus, m_nPrevState) == 52, "m_nPrevState");
static_assert(offsetof(TaskStatus, m_nSentCount) == 56, "m_nSentCount");
static_assert(offsetof(TaskStatus, m_nSentQty) == 60, "m_nSentQty");
static_assert(offsetof(TaskStatus, m_tStart) == 64, "m_tStart");
// The start time has the eight bytes from 64 to 72 to itself; a four-byte time type would let this
// flag slide forward to 68.
static_assert(offsetof(TaskStatus, m_bTextsReady) == 72, "m_bTextsReady");
static_assert(offsetof(TaskStatus, m_strNote) == 76, "m_strNote");
static_assert(offsetof(TaskStatus, m_strAccount) == 80, "m_strAccount");

// TaskRow shares many field names with TaskStatus but not their places: offset 8 is the state here
// and m_strParam there. One can't be copied over the other as a block.
static_assert(offsetof(TaskRow, m_strRuleID) == 0, "row rule id");
static_assert(offsetof(TaskRow, m_strTaskID) == 4, "row task id");
static_assert(offsetof(TaskRow, m_nState) == 8, "row state");
static_assert(offsetof(TaskRow, m_strStateText) == 12, "row state text");
static_assert(offsetof(TaskRow, m_strAccUI) == 16, "row account");
static_assert(offsetof(TaskRow, m_strTradeID) == 20, "row trade id");
static_assert(offsetof(TaskRow, m_tStart) == 24, "row start");
static_assert(offsetof(TaskRow, m_strSymbolName) == 32, "row symbol name");
// Rule name, then condition: the reverse of TaskStatus, which has the condition at 20 and the rule
// name at 24. Both are texts of one size, so swapping them would leave sizeof unchanged and only
// the offset checks would notice.
static_assert(offsetof(TaskRow, m_strRuleName) == 36, "row rule name");
static_assert(offsetof(TaskRow, m_strCondText) == 40, "row condition");
// This text and the next four come in the same order as in TaskStatus, each sixteen bytes further
// on: 28 there is 44 here, and 44 there is 60 here.
static_assert(offsetof(TaskRow, m_strSendMode) == 44, "row send mode");
static_assert(offsetof(TaskRow, m_strProducts) == 48, "row products");
static_assert(offsetof(TaskRow, m_strOrderText) == 52, "row order text");
static_assert(offsetof(TaskRow, m_strChaseTicks) == 56, "row chase ticks");
static_assert(offsetof(TaskRow, m_strNextQty) == 60, "row next quantity");
static_assert(offsetof(TaskRow, m_nSentQty) == 64, "row sent lots");
static_assert(offsetof(TaskRow, m_strProdID) == 68, "row product");
static_assert(offsetof(TaskRow, m_strProdID2) == 72, "row second product");
static_assert(offsetof(TaskRow, m_strTradeText) == 76, "row trade text");
static_assert(offsetof(TaskRow, m_strStatusParam) == 80, "row status parameter string");
static_assert(offsetof(TaskRow, m_eType) == 84, "row product kind");
// The last field ends at 84 + 4 = 88, so the row has no padding at its end.
static_assert(sizeof(TaskRow) == 88, "TaskRow");

static_assert(sizeof(CVoreviOrder) == 104, "CVoreviOrder");
// The object's first eight bytes come before its first checked field, here as in CHostTradeData
// below.
static_assert(offsetof(CVoreviOrder, m_eType) == 8, "order m_eType");
static_assert(offsetof(CVoreviOrder, m_eTT) == 12, "order m_eTT");
static_assert(offsetof(CVoreviOrder, m_eBS) == 16, "order m_eBS");
static_assert(offsetof(CVoreviOrder, m_eBS1) == 20, "order m_eBS1");
static_assert(offsetof(CVoreviOrder, m_eBS2) == 24, "order m_eBS2");
static_assert(offsetof(CVoreviOrder, m_eOT) == 28, "order m_eOT");
static_assert(offsetof(CVoreviOrder, m_ePT) == 32, "order m_ePT");
static_assert(offsetof(CVoreviOrder, m_eOffset) == 36, "order m_eOffset");
static_assert(offsetof(CVoreviOrder, m_eCond) == 40, "order m_eCond");
static_assert(offsetof(CVoreviOrder, m_strAccSSID) == 44, "order m_strAccSSID");
static_assert(offsetof(CVoreviOrder, m_strTradeID) == 48, "order m_strTradeID");
static_assert(offsetof(CVoreviOrder, m_strAccUI) == 52, "order m_strAccUI");
static_assert(offsetof(CVoreviOrder, m_strTradeKEY) == 56, "order m_strTradeKEY");
static_assert(offsetof(CVoreviOrder, m_strProdID) == 60, "order m_strProdID");
static_assert(offsetof(CVoreviOrder, m_strProdName) == 64, "order m_strProdName");
static_assert(offsetof(CVoreviOrder, m_strProdID2) == 68, "order m_strProdID2");
static_assert(offsetof(CVoreviOrder, m_strProdName2) == 72, "order m_strProdName2");
static_assert(offsetof(CVoreviOrder, m_nQty) == 76, "order m_nQty");
// m_nQty ends at 80, a multiple of 8, so the eight-byte time and the price behind it follow
// without a gap.
static_assert(offsetof(CVoreviOrder, m_tSendTime) == 80, "order m_tSendTime");
static_assert(offsetof(CVoreviOrder, m_fPrice) == 88, "order m_fPrice");
static_assert(offsetof(CVoreviOrder, m_strTriggerID) == 96, "order m_strTriggerID");

// The request resembles CVoreviOrder, but the two are not interchangeable; see m_eWPT below.
static_assert(sizeof(CHostTradeData) == 112, "the host's order request");
static_assert(offsetof(CHostTradeData, m_eType) == 8, "request m_eType");
static_assert(offsetof(CHostTradeData, m_eTT) == 12, "request m_eTT");
static_assert(offsetof(CHostTradeData, m_eBS) == 16, "request m_eBS");
static_assert(offsetof(CHostTradeData, m_eBS1) == 20, "request m_eBS1");
static_assert(offsetof(CHostTradeData, m_eBS2) == 24, "request m_eBS2");
static_assert(offsetof(CHostTradeData, m_eOT) == 28, "request m_eOT");
static_assert(offsetof(CHostTradeData, m_ePT) == 32, "request m_ePT");
// CVoreviOrder has no such field. Up to m_ePT both structures agree; from here the request runs
// four bytes behind, with m_eOffset at 40 instead of 36 and m_strProdName2 at 76 instead of 72.
static_assert(offsetof(CHostTradeData, m_eWPT) == 36, "request m_eWPT");
static_assert(offsetof(CHostTradeData, m_eOffset) == 40, "request m_eOffset");
static_assert(offsetof(CHostTradeData, m_eCond) == 44, "request m_eCond");
static_assert(offsetof(CHostTradeData, m_strAccSSID) == 48, "request m_strAccSSID");
static_assert(offsetof(CHostTradeData, m_strTradeID) == 52, "request m_strTradeID");
static_assert(offsetof(CHostTradeData, m_strAccUI) == 56, "request m_strAccUI");
static_assert(offsetof(CHostTradeData, m_strTradeKEY) == 60, "request m_strTradeKEY");
static_assert(offsetof(CHostTradeData, m_strProdID) == 64, "request m_strProdID");
static_assert(offsetof(CHostTradeData, m_strProdName) == 68, "request m_strProdName");
static_assert(offsetof(CHostTradeData, m_strProdID2) == 72, "request m_strProdID2");
static_assert(offsetof(CHostTradeData, m_strProdName2) == 76, "request m_strProdName2");
static_assert(offsetof(CHostTradeData, m_nVol) == 80, "request m_nVol");
static_assert(offsetof(CHostTradeData, m_nVolDivide) == 84, "request m_nVolDivide");
static_assert(offsetof(CHostTradeData, m_nInterval) == 88, "request m_nInterval");
// m_nInterval ends at 92 and the price starts at 96: the four bytes between bring the price to a
// multiple of 8.
static_assert(offsetof(CHostTradeData, m_fPrice) == 96, "request m_fPrice");
static_assert(offsetof(CHostTradeData, m_nSpread) == 104, "request m_nSpread");

#endif
