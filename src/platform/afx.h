// The framework subset the plug-in is written against (our own, with the
// framework's names and meanings): strings, collections, module state,
// string table, clock, GUIDs and windows.
#pragma once

#include "win_api.h"
#include "cstring.h"
#include "collections.h"
#include "exceptions.h"
#include "module_state.h"
#include "string_table.h"
#include "clock.h"
#include "guid.h"
#include "wnd.h"
