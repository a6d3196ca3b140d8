/*
 * Passes the plug-in's gathered log lines on to the chosen stream, if there is one.
 */
#include "replay_log.h"

#include "ansi_text.h"

namespace replay {

bool CReplayLog::Open(const std::string& strWhere, std::ostream& err, std::string* pError) {
    m_pOut = nullptr;
    if (strWhere == "-") {
        m_pOut = &err;
    } else if (!strWhere.empty()) {
        m_file.open(strWhere, std::ios::binary | std::ios::trunc);
        if (!m_file) {
            if (pError) *pError = "--log " + strWhere + ": cannot be written";
            return false;
        }
        m_pOut = &m_file;
    }
    return true;
}

void CReplayLog::Drain(CSimLog& log) {
    if (m_pOut)
        for (const SimLogLine& line : log.Lines()) *m_pOut << line.nLevel << " " << AnsiToUtf8(line.strText) << "\n";
    // Cleared even when nothing is written, so lines do not pile up over a long replay.
    log.Clear();
}

}  // namespace replay
