// The simulated host's log: keeps every line with its level, and can also
// write them out as they arrive (a file or stderr).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "host/host_services.h"

struct SimLogLine {
    int nLevel;
    std::string strText;  // the bytes as written (CP950 where the text is user-visible)
};

class CSimLog final : public IdaTradeLog {
public:
    CSimLog() = default;
    CSimLog(const CSimLog&) = delete;
    CSimLog& operator=(const CSimLog&) = delete;
    ~CSimLog() = default;

    void Write(int nLevel, const CString& strText) override;  // 0

    // Also write each line to pFile as "<level> <text>\n"; nullptr stops it.
    void SetEcho(std::FILE* pFile) { m_pEcho = pFile; }
    // false: lines are received (and echoed) but not stored, for long runs.
    void SetKeep(bool bKeep) { m_bKeep = bKeep; }

    const std::vector<SimLogLine>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }
    // Whether a stored line contains pszPart.
    bool Contains(const char* pszPart) const;
    // Whether a stored line of this level contains pszPart.
    bool Contains(int nLevel, const char* pszPart) const;
    // Lines received since construction, stored or not.
    long long ReceivedCount() const { return m_nReceived; }

private:
    std::vector<SimLogLine> m_lines;
    std::FILE* m_pEcho = nullptr;
    bool m_bKeep = true;
    long long m_nReceived = 0;
};
