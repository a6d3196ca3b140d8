// pov-host's tick player: the ticks opened for the ticket's product, fed to
// the tasks record by record at the chosen speed, with the record, its time
// and the day's volume shown.
// The common dialogs need the system's types first.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <algorithm>

#include "replay_output.h"
#include "sim/hostapp/host_app.h"
#include "sim/hostapp/host_app_timing.h"
#include "sim/hostapp/host_layout.h"

void CHostApp::OnOpen() {
    char szFile[MAX_PATH] = {};
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = "Tick files (*.csv)\0*.csv\0All files\0*.*\0";
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = sizeof(szFile);
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    ++m_nBusy;
    BOOL bChosen = GetOpenFileNameA(&ofn);
    --m_nBusy;
    if (bChosen) OpenTicks(szFile);
}

void CHostApp::OpenTicks(const std::string& strPath) {
    StopPlaying();
    const TicketProduct* pProduct = SelectedProduct();
    if (!pProduct) return;
    std::string strError;
    if (!m_player.Load(strPath, pProduct->m_strCode, &strError)) {
        SetStatus("The ticks were not loaded: " + strError);
        ShowBox("The ticks cannot be played:\r\n" + strError, MB_OK | MB_ICONERROR);
        UpdateButtons();
        return;
    }
    const std::string& strSource = m_player.Source();
    size_t nSlash = strSource.find_last_of("\\/");
    std::string strName = nSlash == std::string::npos ? strSource : strSource.substr(nSlash + 1);
    SetWindowTextA(Item(IDC_SOURCE), (strName + ", " + m_player.Product()).c_str());
    ShowPlayerValues();
    std::string strStatus = "Ticks loaded: " + replay::GroupedNumber(static_cast<long long>(m_player.Count())) +
                            " records of " + m_player.Product() + " from " + strSource + ".";
    // The first of what may not be meant, and how many more.
    const std::vector<std::string>& arrWarnings = m_player.Warnings();
    if (!arrWarnings.empty())
        strStatus += " Warning: " + arrWarnings.front() +
                     (arrWarnings.size() > 1 ? " (and " + std::to_string(arrWarnings.size() - 1) + " more)" : "");
    SetStatus(strStatus);
    UpdateButtons();
}

void CHostApp::ShowPlayerValues() {
    const TickValues* pTick = m_player.Current();
    std::string strRecord = replay::GroupedNumber(static_cast<long long>(m_player.Position())) + " / " +
                            replay::GroupedNumber(static_cast<long long>(m_player.Count()));
    SetWindowTextA(Item(IDC_RECORD), strRecord.c_str());
    SetWindowTextA(Item(IDC_TIME), pTick ? replay::ClockText(pTick->m_nTime).c_str() : "--");
    SetWindowTextA(Item(IDC_VOLUME), pTick ? replay::GroupedNumber(pTick->m_nVolume).c_str() : "--");
}

size_t CHostApp::FeedRecords(size_t nRecords) {
    size_t nFed = 0;
    for (; nFed < nRecords && !m_player.AtEnd(); ++nFed) {
        const QuoteRecord* pRecord = m_player.Next();
        ++m_nBusy;
        m_tasks.Feed(m_player.Product(), pRecord, *m_player.Current());
        --m_nBusy;
    }
    // What the window shows follows once per batch (a prompt brings it up
    // to date before it asks).
    ShowPlayerValues();
    RefreshTasks();
    if (m_player.AtEnd()) {
        if (m_bPlaying) SetStatus("The ticks have ended.");
        StopPlaying();
    }
    UpdateButtons();
    return nFed;
}

void CHostApp::PlayRecords(size_t nRecords) {
    if (!m_player.IsLoaded() || m_player.AtEnd()) return;
    m_nPlayLeft = nRecords;
    StartPlaying();
}

void CHostApp::StartPlaying() {
    m_bPlaying = true;
    UINT nInterval = kSpeeds[m_nSpeed].m_nIntervalMs;
    SetTimer(m_hWnd, TIMER_PLAYER, nInterval > 0 ? nInterval : 1, nullptr);
    UpdateButtons();
}

void CHostApp::StopPlaying() {
    if (m_hWnd) KillTimer(m_hWnd, TIMER_PLAYER);
    m_bPlaying = false;
    m_nPlayLeft = 0;
    if (m_hWnd) UpdateButtons();
}

void CHostApp::OnPlayerTimer() {
    // A prompt or a box is up: the market waits for the user.
    if (!m_bPlaying || m_nBusy > 0) return;
    const bool bFast = kSpeeds[m_nSpeed].m_nIntervalMs == 0;
    const DWORD nStart = GetTickCount();
    do {
        size_t nBatch = bFast ? kFastBatch : 1;
        if (m_nPlayLeft > 0 && m_nPlayLeft < nBatch) nBatch = m_nPlayLeft;
        size_t nFed = FeedRecords(nBatch);
        if (m_nPlayLeft > 0 && (m_nPlayLeft -= std::min(nFed, m_nPlayLeft)) == 0) {
            StopPlaying();
            SetStatus("Paused after record " + replay::GroupedNumber(static_cast<long long>(m_player.Position())) +
                      ".");
        }
    } while (bFast && m_bPlaying && GetTickCount() - nStart < kFastSliceMs);
}
