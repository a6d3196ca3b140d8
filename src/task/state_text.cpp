/*
 * Maps a state word to one string resource, the first matching test deciding.
 */
#include "task/state_text.h"

#include "host/task_status.h"
#include "platform/string_table.h"
#include "resources/string_ids.h"

namespace pov_task {

CString StateText(int nState) {
    // TASK_SENDING together with TASK_WATCHING gives the sending text, so the order matters.
    if (nState & TASK_SENDING) return LoadRes(IDS_STATE_SENDING);
    if (nState & TASK_CONFIRMING) return LoadRes(IDS_STATE_CONFIRM);
    if (nState & TASK_WATCHING) return LoadRes(IDS_STATE_WATCHING);
    if (nState & TASK_COMPLETED) return LoadRes(IDS_STATE_DONE);
    // Compared whole, not masked: one extra bit and this no longer matches.
    if (nState == TASK_STOPPED) return LoadRes(IDS_STATE_STOPPED);
    if (nState == TASK_ERROR_ORDER) return LoadRes(IDS_STATE_ERROR);
    return CString();
}

}  // namespace pov_task
