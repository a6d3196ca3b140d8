// Where the plug-in's log lines go: nowhere, a file, or standard error; in
// UTF-8 with their level.
#pragma once

#include <fstream>
#include <ostream>
#include <string>

#include "sim/host/sim_log.h"

namespace replay {

class CReplayLog {
public:
    // strWhere as --log gives it: empty, "-" or a file (created anew). false
    // with the message when the file cannot be written.
    bool Open(const std::string& strWhere, std::ostream& err, std::string* pError);
    // Writes the lines gathered so far and forgets them.
    void Drain(CSimLog& log);

private:
    std::ofstream m_file;
    std::ostream* m_pOut = nullptr;
};

}  // namespace replay
