// The plug-in's message boxes as the simulated host sees them: each one is
// recorded, answered OK at once (the user closes it), and handed over as its
// text (CP950) in the order they were shown.
#pragma once

#include <string>
#include <vector>

class CMessageBoxSource {
public:
    CMessageBoxSource();   // starts watching
    ~CMessageBoxSource();  // stops
    CMessageBoxSource(const CMessageBoxSource&) = delete;
    CMessageBoxSource& operator=(const CMessageBoxSource&) = delete;

    // False when the boxes cannot be watched (another watcher is active).
    bool IsWatching() const;
    // The texts of the boxes shown since the last call.
    std::vector<std::string> Take();

private:
    void* m_pImpl = nullptr;
};
