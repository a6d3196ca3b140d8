// The framework subset the plug-in is written against (our own, with the
// framework's names and meanings): strings, collections, module state,
// string table, clock, GUIDs and windows.
#pragma once

#include "clock.h"
#include "collections.h"
#include "cstring.h"
#include "exceptions.h"
#include "guid.h"
#include "module_state.h"
#include "string_table.h"
#include "win_api.h"
#include "wnd.h"
