// The rule's messages in English, beside its own texts, as the states have:
// a trader who reads no Chinese still sees why the order was refused. The
// gloss says what the message is about for the values typed, which is more
// than the message can (one text serves an empty slice and a step below 1).
#pragma once

#include <string>

namespace replay {

// The gloss of a message box text of the plug-in (UTF-8), for the step and
// percentage as typed; empty for a text it does not know.
std::string MessageGloss(const std::string& strText, const std::string& strStep, const std::string& strPercent);

}  // namespace replay
