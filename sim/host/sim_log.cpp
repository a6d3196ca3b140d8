/*
 * Counts each line received, then echoes and stores it as the settings ask; the searches see
 * stored lines only.
 */
#include "sim/host/sim_log.h"

void CSimLog::Write(int nLevel, const CString& strText) {
    ++m_nReceived;
    if (m_pEcho != nullptr) {
        std::fprintf(m_pEcho, "%d ", nLevel);
        // Written by length, so a NUL inside the text does not cut the line short.
        std::fwrite(strText.GetString(), 1, static_cast<size_t>(strText.GetLength()), m_pEcho);
        std::fputc('\n', m_pEcho);
    }
    if (m_bKeep)
        m_lines.push_back(
            SimLogLine{nLevel, std::string(strText.GetString(), static_cast<size_t>(strText.GetLength()))});
}

bool CSimLog::Contains(const char* pszPart) const {
    if (pszPart == nullptr) return false;
    // An empty pszPart matches any stored line.
    for (const SimLogLine& line : m_lines)
        if (line.strText.find(pszPart) != std::string::npos) return true;
    return false;
}

bool CSimLog::Contains(int nLevel, const char* pszPart) const {
    if (pszPart == nullptr) return false;
    for (const SimLogLine& line : m_lines)
        if (line.nLevel == nLevel && line.strText.find(pszPart) != std::string::npos) return true;
    return false;
}
