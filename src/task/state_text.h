// The text a task's row shows for its state word.
#pragma once

#include "platform/afx.h"

namespace pov_task {

// Sending first, then confirming, watching and completed; stopped and the
// error order only as the whole word; the empty text for any other word.
CString StateText(int nState);

}  // namespace pov_task
