// The status section (F06) of a parameter string, read strictly where it
// says what went out, and its record of the lots that reached the panel.
//
// The section is the items sent count, a time, then lots and price of each
// pending order, every item closed by a comma. Behind them the task writes
// one item more, its record: what reached the panel in the product's units,
// the units written off, the lot unit of the moment, and one letter for each
// pending order, 'y' when it was released (due) and 'n' when it waits for
// the user's answer:
//     U<sent units>;<written-off units>;<lot unit>;<letters>
// A reader that takes items 2, 3, 4, ... as pairs ignores a last item without
// a partner, so it reads such a section as before. The record begins with a
// letter, so it is never taken for a number. The count (item 0) of a section
// with a record ends in a '+', which a reader of its leading number does not
// see: a section cut anywhere behind the count, on a comma too, then reads
// as cut and not as one of the older form.
#pragma once

#include "platform/afx.h"

struct CStatusRecord {
    long long nSentUnits = 0;
    long long nWrittenOffUnits = 0;
    int nLotUnit = 1;
    CString strAnswers;  // 'y' or 'n' for each pending order, in list order
};

namespace pov_task {

enum class StatusSectionText {
    None,     // the string has no status key: a fresh order
    Whole,    // one section, at the end, every item closed
    Damaged,  // cut, empty, followed by a key, or a second one
};
// What the text of strParam's status section looks like, before its items
// are read.
StatusSectionText CheckStatusSectionText(const CString& strParam);

// Item 0 read strictly: decimal digits only, within the int range, and a
// '+' behind them when a record follows (bRecord).
bool ReadSentCount(const CString& strItem, int& nCount, bool& bRecord);
// The count as the section writes it, its closing comma included.
void AppendSentCount(CString& strOut, int nCount);
// Whether strItem is the form of a record (its first letter), and the record
// read strictly from it: false when its form is there and it is damaged.
bool IsRecordItem(const CString& strItem);
bool ReadStatusRecord(const CString& strItem, CStatusRecord& record);
// The record as the section writes it, its closing comma included.
void AppendStatusRecord(CString& strOut, const CStatusRecord& record);

}  // namespace pov_task
