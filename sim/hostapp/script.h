// The host's scripts: what a person does at the window, one action a line,
// so that the program can be driven without one. '#' starts a comment line;
// texts are UTF-8. The actions, with what their words are:
//
//   product CODE              choose the ticket's product (full symbol code)
//   side buy|sell
//   qty TEXT                  the ticket's quantity in lots, as typed
//   price market | price limit TEXT | price chase TEXT
//   mode direct|confirm       the ticket's send mode
//   set step|percent [TEXT]   put a text into the panel's box (may be empty)
//   type step|percent TEXT    type keys into the panel's box, one by one
//   press BUTTON              arm, stop, start, restart, remove, example,
//                             play, pause or step
//   select N                  select row N (1-based) of the task list
//   open example|FILE         load ticks as the Open button does (a relative
//                             FILE is taken from the script's folder)
//   speed max|1|2|5|10|50     records a second
//   play [N]                  play, pausing after N records when given
//   wait                      until the player pauses or ends
//   answer yes|no|ok [TEXT]   wait for a message box, check that its text
//                             holds TEXT, press the button
//   wait-box                  until a message box is up
//   shot NAME                 a picture of the screen now (see --shots)
//   sleep MS
//   check tasks|orders N      the list has N rows
//   check task|order ROW COLUMN [TEXT]
//                             the cell's text is TEXT (COLUMN is the title)
//   check time|volume|record|source [TEXT]
//                             the player's value is TEXT
//   check status TEXT         the status line holds TEXT
//
// The window closes when the script ends (unless the caller keeps it).
// answer, wait-box, shot and sleep also run while a message box is up; the
// other actions wait until it is closed.
#pragma once

#include <string>
#include <vector>

struct ScriptAction {
    int m_nLine = 0;
    std::string m_strVerb;
    std::vector<std::string> m_arrWords;  // after the verb, split at blanks
    std::string m_strRest;                // after the verb's fixed words, as written (check, set, answer)
};

// Reads and checks a whole script: every verb known, its words of the right
// number and kind. false with "line N: ..." on the first bad line.
bool ParseScript(const std::string& strText, std::vector<ScriptAction>& arrActions, std::string* pError);

// Whether an action runs while a message box is up.
bool RunsDuringBox(const ScriptAction& action);
