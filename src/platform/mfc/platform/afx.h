// The framework as MFC gives it, for the build with Microsoft's compiler and
// MFC as a shared library (POV_WITH_MFC): this header takes the place of
// src/platform/afx.h, whose classes MFC replaces. The parts that are ours
// beside MFC follow it. Not compiled on the machines that build the project.
#pragma once

// MFC's headers in the order MFC asks for them.
// clang-format off
#include <afxwin.h>
#include <afxcoll.h>
#include <afxtempl.h>
// clang-format on

#include "../../text_format.h"
#include "../clock.h"
#include "../guid.h"
#include "../lent_text.h"
#include "../text_room.h"
