// The library declarations name the framework's text header by itself; in
// the host it is the host's framework.
#pragma once

#include "platform/afx.h"
