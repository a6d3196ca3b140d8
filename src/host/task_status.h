// A task's status record and the host's display row of a task. The host copies
// both at fixed offsets: 4-byte packing on the 32-bit host, texts one pointer
// wide. (On 64-bit builds the records keep their natural alignment: a packed
// pointer there would be misaligned, and no host reads them at fixed offsets.)
#pragma once

#include <cstdint>

#include "platform/afx.h"

#if UINTPTR_MAX == 0xFFFFFFFFu
#define POV_PACK_HOST_RECORDS 1
#pragma pack(push, 4)
#endif
struct TaskStatus {
    CString m_strRuleID;
    CString m_strTaskID;
    CString m_strParam;
    CString m_strTradeText;
    CString m_strSymbolName;
    CString m_strCondText;
    CString m_strRuleName;
    CString m_strSendMode;
    CString m_strProducts;
    CString m_strOrderText;
    CString m_strChaseTicks;
    CString m_strNextQty;
    int m_nState = 1;
    int m_nPrevState = 1;
    int m_nSentCount = 0;
    int m_nSentQty = 0;
    INT64 m_tStart = 0;
    int m_bTextsReady = 0;
    CString m_strNote;
    CString m_strAccount;
};

struct TaskRow {
    CString m_strRuleID;       // 0
    CString m_strTaskID;       // 4
    int m_nState;              // 8
    CString m_strStateText;    // 12
    CString m_strAccUI;        // 16
    CString m_strTradeID;      // 20
    INT64 m_tStart;            // 24
    CString m_strSymbolName;   // 32
    CString m_strRuleName;     // 36
    CString m_strCondText;     // 40
    CString m_strSendMode;     // 44
    CString m_strProducts;     // 48
    CString m_strOrderText;    // 52
    CString m_strChaseTicks;   // 56
    CString m_strNextQty;      // 60: the text "--"
    int m_nSentQty;            // 64
    CString m_strProdID;       // 68
    CString m_strProdID2;      // 72
    CString m_strTradeText;    // 76
    CString m_strStatusParam;  // 80
    int m_eType;               // 84
};
#if defined(POV_PACK_HOST_RECORDS)
#pragma pack(pop)
#undef POV_PACK_HOST_RECORDS
#endif

// State word flags (exactly 16 is the error order).
enum PovTaskState : int {
    TASK_STOPPED = 0,
    TASK_WATCHING = 1,
    TASK_CONFIRMING = 2,
    TASK_SENDING = 4,
    TASK_COMPLETED = 8,
    TASK_ERROR_ORDER = 16,
};
