// The Remote Manager: connects to the device through the PC's RAPI library
// on a worker thread, copies the remote-management library to it, and runs
// the remote operations (screenshot, window report, reboot, the device log,
// the device configuration program).
#pragma once

#include <classlib/ClassLib.h>

#include <atomic>

class CDeviceController : public CDialog {
public:
    explicit CDeviceController(CWnd* parent = nullptr);
    ~CDeviceController() override;
    const MessageMap* GetMessageMap() const override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Connect();
    void UpdateButtons();
    void SetStatusText(const char* text);
    void Disconnect();
    void OnClose();
    void OnRemoteWindow();
    void OnResetDevice();
    void OnDeviceConfig();
    void OnCaptureScreen();
    void OnViewLog();
    void OnDeleteLogFile();
    LRESULT OnConnectSetup(WPARAM, LPARAM);
    LRESULT OnConnectDone(WPARAM result, LPARAM copied);
    // The connection worker: its exit code is the connection's HRESULT.
    static UINT ConnectThreadProc(LPVOID dialog);

    int m_bConnected = 0;
    HANDLE m_hCancelEvent = nullptr;
    // Cleared by Disconnect: the worker then leaves the dialog alone.
    std::atomic<int> m_bConnecting{0};
    // The worker's own handle of the platform's connection event, which
    // CeRapiUninit closes; and the worker, kept until it has ended.
    HANDLE m_hConnectionEvent = nullptr;
    CWinThread* m_pConnectThread = nullptr;
    // The RAPI library is bound while the dialog is open, and let go once.
    bool m_bRapiBound = false;
};
