// The plug-in's message boxes, answered as a user would: a hook on this
// thread sees each box come up, keeps its text and presses OK, so that a box
// neither blocks the host nor needs a screen.
#pragma once

#include <string>
#include <vector>

bool WatchMessageBoxes();
// The boxes' texts since the last call (ANSI bytes), oldest first.
std::vector<std::string> TakeMessageBoxes();
