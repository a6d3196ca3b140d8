// A task made on a simulated host the way task creation makes one: the host's
// trade service and order panel first, then its identity, then its settings
// and parameter string.
#pragma once

#include <new>

#include "sim/host/sim_host.h"
#include "task/pov_task.h"

namespace pov_test {

// With the host's services only; nullptr when memory runs out. pPanel in
// place of the host's own panel when given.
inline CduVovidOvir_Pelk_POVCheckPrice* NewHostedTask(CSimHost& host, IdaOrderPanel* pPanel = nullptr) {
    CduVovidOvir_Pelk_POVCheckPrice* p = new (std::nothrow) CduVovidOvir_Pelk_POVCheckPrice();
    if (p == nullptr) return nullptr;
    p->SetTradeService(&host.m_service);
    p->SetOrderPanel(pPanel != nullptr ? pPanel : &host.m_panel);
    return p;
}

// Armed from the host's order request and strParam at tNow; nullptr when
// memory runs out.
inline CduVovidOvir_Pelk_POVCheckPrice* NewArmedTask(CSimHost& host, const CString& strRuleId, const CString& strTaskId,
                                                     const CString& strParam, INT64 tNow) {
    CduVovidOvir_Pelk_POVCheckPrice* p = NewHostedTask(host);
    if (p == nullptr) return nullptr;
    p->SetTaskIds(strRuleId, strTaskId);
    p->SetTaskData(strParam, &host.m_request, tNow);
    return p;
}

// The task's status record as the host reads it.
inline TaskStatus StatusOf(CduVovidOvir_Pelk_POVCheckPrice& task) {
    TaskStatus status;
    task.GetTaskStatus(&status);
    return status;
}

}  // namespace pov_test
