// Three calls a host makes, for reading how each compiler passes them:
// a text result, a text by value, a text by reference.
// tests/abi/show_conventions.sh compiles it to assembly with both compilers.
#include "host/rule_interfaces.h"

CString CallGetRuleId(ITradeRule* pRule) { return pRule->GetRuleId(); }
int CallSetParam(IduVovidOvirDlg* pDlg, const CString& strParam) { return pDlg->SetParam(strParam); }
int CallApplyParam(ITradeRule* pRule, const CString& strParam) { return pRule->ApplyParam(strParam); }
