// The rule parameter string: fields "_#F00=" to "_#F06=" with nothing between
// them, each value running up to the next key. These are the pieces of it that
// rule and task share besides RuleUtility's readers.
#pragma once

#include "platform/afx.h"

// Number of keys F00 to F06 and the width of a key ("_#F05=").
constexpr int PARAM_FIELD_COUNT = 7;
constexpr int PARAM_KEY_LENGTH = 6;

// The fields by number: the layout's version, the start time, the direct
// switch ("1": slices sent without confirmation), the step N in lots, the
// percentage X of N per slice, the task id, and the task's progress.
constexpr int PARAM_FIELD_VERSION = 0;
constexpr int PARAM_FIELD_START = 1;
constexpr int PARAM_FIELD_DIRECT = 2;
constexpr int PARAM_FIELD_STEP = 3;
constexpr int PARAM_FIELD_PERCENT = 4;
constexpr int PARAM_FIELD_TASK_ID = 5;
constexpr int PARAM_FIELD_STATUS = 6;

// The version this layout carries in F00.
extern const char* const PARAM_VERSION_TEXT;

// The key of field nField, as written: "_#F%02d=".
CString ParamKey(int nField);
// Position of the first key of field nField (0 to 99) at or after nStart, or
// -1. Keys match exactly: "_#F6=" or "#F06=" is no key.
int FindParamKey(const CString& strText, int nField, int nStart = 0);

// The task id: from just after the first "_#F05=" up to the first "_#F06=" or
// the end; empty when there is no "_#F05=".
CString TaskIdOfParam(const CString& strParam);
// The text ahead of the first "_#F06=" (the whole text when there is none).
CString ParamAheadOfStatus(const CString& strParam);

// t as local "%Y-%m-%d %H:%M:%S"; false when t has no local time. An empty
// text with true when formatting yields nothing.
bool FormatParamTime(INT64 t, CString& strOut);
// An F01 value back to seconds since 1970: "%d-%d-%d %d:%d:%d" as local time,
// valid with year >= 1970, month 1-12, day 1-31, hour 0-23, minute and second
// 0-59, and when the local-time conversion accepts it. tOut is set only on true.
bool ReadParamTime(const CString& strValue, INT64& tOut);

// The parameter string as the panel writes it: F00 to F05, never F06. False
// (strOut unchanged) when tNow cannot be converted to local time.
bool WriteParamString(INT64 tNow, int nCheck, const CString& strStep, const CString& strPercent,
                      const CString& strTaskID, CString& strOut);
