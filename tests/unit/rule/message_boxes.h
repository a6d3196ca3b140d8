// The plug-in's message boxes, answered OK by the test itself on its own
// thread, each one's text and caption kept.
#pragma once

#include <vector>

#include "rule_fixture.h"

void StartAnsweringBoxes();
void StopAnsweringBoxes();
std::vector<ShownBox> AnsweredBoxes();
void ClearAnsweredBoxes();
