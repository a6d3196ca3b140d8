// Runs a script against the host window as a person would use it: fields
// filled, buttons pressed, message boxes read and answered, lists and values
// read back from the controls. One timer tick runs the next action; an
// action that waits (for the player, for a box, for a picture) is tried
// again on the following ticks until its time runs out.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "sim/hostapp/script.h"

// What the runner needs of the window beyond its controls.
class IScriptHost {
public:
    virtual HWND MainWindow() = 0;
    virtual HWND PanelWindow() = 0;
    // Inside a call that may wait in a modal loop (a box may be up).
    virtual bool IsBusy() = 0;
    // Loads a tick file as if chosen in the Open dialog ("" = the built-in example).
    virtual void OpenTicks(const std::string& strPath) = 0;
    // Plays; nRecords > 0 pauses after that many.
    virtual void PlayRecords(size_t nRecords) = 0;
    virtual bool IsPlaying() = 0;
    // The script has ended; bPassed when every action did what it said.
    virtual void ScriptEnded(bool bPassed) = 0;

protected:
    ~IScriptHost() = default;
};

struct ScriptSettings {
    std::string m_strBaseDir;    // relative tick files are found here ("" = the current folder)
    std::string m_strShotDir;    // "" = shot does nothing
    DWORD m_nTimeoutMs = 30000;  // for every action that waits
};

class CScriptRunner {
public:
    CScriptRunner(IScriptHost& host, std::vector<ScriptAction> arrActions, ScriptSettings settings);

    // Runs what can run now; called on every tick of the script timer.
    void Tick();
    bool Finished() const { return m_bFinished; }
    bool Passed() const { return m_bFinished && m_nFailures == 0; }
    // What happened, a line each (UTF-8): boxes answered, checks that
    // failed, the end.
    const std::vector<std::string>& Report() const { return m_arrReport; }

private:
    enum EResult { DONE, AGAIN, FAILED };
    EResult Run(const ScriptAction& a);
    EResult Ticket(const ScriptAction& a);
    EResult PanelBox(const ScriptAction& a);
    EResult Press(const ScriptAction& a);
    EResult Answer(const ScriptAction& a);
    EResult Shot(const ScriptAction& a);
    EResult Check(const ScriptAction& a);
    void Note(const ScriptAction& a, const std::string& strText);
    EResult Fail(const ScriptAction& a, const std::string& strWhy);
    void Finish();
    HWND Control(int nId);
    bool Waited(const ScriptAction& a);  // the action's time has run out

    IScriptHost& m_host;
    std::vector<ScriptAction> m_arrActions;
    ScriptSettings m_settings;
    size_t m_nNext = 0;
    size_t m_nWaiting = static_cast<size_t>(-1);  // the action that asked to wait, and since when
    DWORD m_nWaitSince = 0;
    size_t m_nTyped = 0;  // keys of a type action sent so far
    bool m_bFinished = false;
    bool m_bInTick = false;
    int m_nFailures = 0;
    std::vector<std::string> m_arrReport;
};
