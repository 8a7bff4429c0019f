#include "DeviceController.h"

#include "PicViewerDlg.h"
#include "RapiLibrary.h"
#include "RemoteFiles.h"
#include "RemoteWindowDataDlg.h"
#include "RemoteWindowReport.h"
#include "StudioMessages.h"
#include "StudioResources.h"

#include <shellapi.h>
#include <stdio.h>
#include <string.h>

#include <vector>

namespace {

const DWORD kConnectWaitMs = 10000;

const wchar_t kRemoteLibrary[] = L"farctl";
const wchar_t kRemoteLibraryOnDevice[] = L"\\windows\\farctl.dll";
const wchar_t kScreenshotOnDevice[] = L"\\devscr.bmp";
// No folder: the device finds its log at its root.
const wchar_t kDeviceLog[] = L"marilog.txt";
const char kFetchedLog[] = "marilog.txt";
const wchar_t kConfigProgramOnDevice[] = L"\\windows\\vepocketset.exe";

const char kRapiMissing[] =
    "Problem: Connection with the device could not established.\n"
    "Reason: RAPI.dll not found on this system.\n\n"
    "Possible solutions: If you are using Windows Vista, then make sure you have installed "
    "latest version of Windows Mobile Device Center on your PC.\n"
    "If you are using Windows XP then make sure you have latest version of Microsoft "
    "ActiveSync installed on your PC.";

const char kRapiFailureHelp[] =
    "Unable to perform operation. The reason can be one of the following:\n\n"
    "1. Device is not connected or ActiveSync is not running.\n"
    "Suggestion: Start ActiveSync on PC and connect the device.\n\n"
    "2. Operation failed due to higher RAPI Security level.\n"
    "Suggestion: Click on Device Config button to disable RAPI security. You can revert the "
    "setting later.";

const int kOperationButtons[] = {IDC_DEVICE_CONFIG, IDC_RESET_DEVICE, IDC_CAPTURE_SCREEN,
                                 IDC_REMOTE_WINDOW, IDC_VIEW_LOG,     IDC_DELETE_LOG};

void ShowRapiFailureHelp()
{
    AfxMessageBox(kRapiFailureHelp);
}

// A file that the studio ships for the device is missing beside it.
void ReportMissingFile(const char* path)
{
    CString text;
    text.Format("%s was not found, so it could not be copied to the device.", path);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

// One function of the device's remote library, invoked without input; its
// output block is freed with the call.
class RemoteCall {
public:
    explicit RemoteCall(const wchar_t* function)
        : m_result(g_RapiApi.CeRapiInvoke(kRemoteLibrary, function, 0, nullptr, &m_size,
                                          &m_block, nullptr, 0))
    {
    }
    RemoteCall(const RemoteCall&) = delete;
    RemoteCall& operator=(const RemoteCall&) = delete;
    ~RemoteCall()
    {
        if (m_block)
            LocalFree(m_block);
    }
    HRESULT Result() const { return m_result; }
    const BYTE* Block() const { return m_block; }
    DWORD Size() const { return m_block ? m_size : 0; }

private:
    DWORD m_size = 0;
    BYTE* m_block = nullptr;
    HRESULT m_result;
};

} // namespace

CDeviceController::CDeviceController(CWnd* parent) : CDialog(IDD_REMOTE_MANAGER, parent) {}

CDeviceController::~CDeviceController()
{
    Disconnect();
}

const MessageMap* CDeviceController::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        msgmap::Command(IDC_REMOTE_WINDOW, &CDeviceController::OnRemoteWindow),
        msgmap::Command(IDC_RESET_DEVICE, &CDeviceController::OnResetDevice),
        msgmap::Command(IDC_DEVICE_CONFIG, &CDeviceController::OnDeviceConfig),
        msgmap::Message(WM_CLOSE, &CDeviceController::OnClose),
        msgmap::Command(IDC_CAPTURE_SCREEN, &CDeviceController::OnCaptureScreen),
        msgmap::Command(IDC_VIEW_LOG, &CDeviceController::OnViewLog),
        msgmap::Command(IDC_DELETE_LOG, &CDeviceController::OnDeleteLogFile),
        msgmap::Message(WM_CONNECTSETUP, &CDeviceController::OnConnectSetup),
        msgmap::Message(WM_CONNECTDONE, &CDeviceController::OnConnectDone),
    });
    return &map;
}

BOOL CDeviceController::OnInitDialog()
{
    if (!LoadRapiLibrary()) {
        AfxMessageBox(kRapiMissing);
        EndDialog(0);
        return TRUE;
    }
    m_bRapiBound = true;
    CDialog::OnInitDialog();
    m_bConnected = 0;
    m_hCancelEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    Connect();
    UpdateButtons();
    return TRUE;
}

void CDeviceController::Connect()
{
    if (m_bConnecting)
        return;
    SetStatusText("Establishing device connection");
    g_RapiInit = {sizeof(RAPIINIT), 0, 0};
    // A start that failed leaves no event: the worker's wait then fails.
    g_RapiApi.CeRapiInitEx(&g_RapiInit);
    const HANDLE connection = RapiInitEvent(&g_RapiInit);
    if (!connection
        || !DuplicateHandle(GetCurrentProcess(), connection, GetCurrentProcess(),
                            &m_hConnectionEvent, SYNCHRONIZE, FALSE, 0))
        m_hConnectionEvent = nullptr;
    m_bConnecting = 1;
    m_pConnectThread = AfxBeginThread(ConnectThreadProc, this, THREAD_PRIORITY_NORMAL, 0,
                                      CREATE_SUSPENDED);
    if (!m_pConnectThread) {
        m_bConnecting = 0;
        SetStatusText("Could not connect to remote device");
        return;
    }
    m_pConnectThread->m_bAutoDelete = FALSE;
    m_pConnectThread->ResumeThread();
}

UINT CDeviceController::ConnectThreadProc(LPVOID param)
{
    CDeviceController* dialog = static_cast<CDeviceController*>(param);
    const HANDLE either[2] = {dialog->m_hConnectionEvent, dialog->m_hCancelEvent};
    HRESULT result;
    switch (WaitForMultipleObjects(2, either, FALSE, kConnectWaitMs)) {
    case WAIT_OBJECT_0:
        result = g_RapiInit.hrRapiInit;
        break;
    case WAIT_OBJECT_0 + 1:
        return static_cast<UINT>(E_FAIL);
    case WAIT_TIMEOUT:
        result = HRESULT_FROM_WIN32(ERROR_TIMEOUT);
        break;
    default:
        result = HRESULT_FROM_WIN32(GetLastError());
        break;
    }
    CopyOutcome copied = CopyDone;
    if (SUCCEEDED(result)) {
        dialog->PostMessage(WM_CONNECTSETUP);
        copied = CopyFileToDevice(DeviceFilePath("farctl.dll"), kRemoteLibraryOnDevice);
        if (!dialog->m_bConnecting)
            return static_cast<UINT>(result);
    }
    dialog->PostMessage(WM_CONNECTDONE, static_cast<WPARAM>(result), copied);
    dialog->m_bConnecting = 0;
    return static_cast<UINT>(result);
}

LRESULT CDeviceController::OnConnectSetup(WPARAM, LPARAM)
{
    SetStatusText("Setting up device for remote operation");
    return 0;
}

LRESULT CDeviceController::OnConnectDone(WPARAM result, LPARAM copied)
{
    m_bConnected = SUCCEEDED(static_cast<HRESULT>(result)) ? 1 : 0;
    SetStatusText(m_bConnected ? "Connection established" : "Could not connect to remote device");
    UpdateButtons();
    if (m_bConnected && copied == CopyNoLocalFile)
        ReportMissingFile(DeviceFilePath("farctl.dll"));
    return 0;
}

void CDeviceController::UpdateButtons()
{
    for (int id : kOperationButtons)
        ::EnableWindow(GetDlgItem(id), m_bConnected);
}

void CDeviceController::SetStatusText(const char* text)
{
    SetDlgItemTextA(m_hWnd, IDC_REMOTE_STATUS, text);
}

void CDeviceController::Disconnect()
{
    if (!m_bRapiBound)
        return;
    m_bRapiBound = false;
    m_bConnecting = 0;
    if (m_hCancelEvent)
        SetEvent(m_hCancelEvent);
    // Ends the attempt and any call of the worker's at once; the worker then
    // has only failures left and is waited for before the library goes.
    g_RapiApi.CeRapiUninit();
    if (m_pConnectThread) {
        WaitForSingleObject(m_pConnectThread->m_hThread, INFINITE);
        delete m_pConnectThread;
        m_pConnectThread = nullptr;
    }
    for (HANDLE* event : {&m_hConnectionEvent, &m_hCancelEvent}) {
        if (*event)
            CloseHandle(*event);
        *event = nullptr;
    }
    UnloadRapiLibrary();
}

void CDeviceController::OnOK()
{
    Disconnect();
    CDialog::OnOK();
}

void CDeviceController::OnCancel()
{
    Disconnect();
    CDialog::OnCancel();
}

void CDeviceController::OnClose()
{
    Disconnect();
    Default();
}

void CDeviceController::OnCaptureScreen()
{
    if (!m_bConnected)
        return;
    CWaitCursor wait;
    // A capture that fails must not leave an old picture to fetch.
    g_RapiApi.CeDeleteFile(kScreenshotOnDevice);
    {
        const RemoteCall capture(L"CaptureScreenShot");
        if (FAILED(capture.Result())) {
            if (capture.Result() != RAPI_E_CONNECTION_DROPPED)
                ShowRapiFailureHelp();
            return;
        }
    }
    const CString localPath = MakeScreenshotPath();
    FILE* local = fopen(localPath, "wb");
    if (!local)
        return;
    std::vector<char> picture;
    const DeviceRead read = ReadDeviceFile(kScreenshotOnDevice, picture);
    if (read == DeviceReadDone)
        fwrite(picture.data(), 1, picture.size(), local);
    if (read != DeviceReadNotOpened)
        g_RapiApi.CeDeleteFile(kScreenshotOnDevice);
    fclose(local);

    CPicViewerDlg viewer(this);
    viewer.SetImagePath(localPath);
    viewer.DoModal();
    DeleteFileA(localPath);
}

void CDeviceController::OnRemoteWindow()
{
    if (!m_bConnected)
        return;
    CRemoteWindowDataDlg data(this);
    {
        const RemoteCall report(L"GetForegroundWindowInformation");
        RemoteWindowTexts texts;
        if (FAILED(report.Result()) || !ReadWindowReport(report.Block(), report.Size(), texts)) {
            ShowRapiFailureHelp();
            return;
        }
        data.m_strWindowTitle = texts.Title;
        data.m_strWindowClass = texts.ClassName;
        data.m_strOwnerProcess = texts.ExePath;
    }
    data.DoModal();
}

void CDeviceController::OnResetDevice()
{
    if (!m_bConnected)
        return;
    if (AfxMessageBox("Click YES to reboot the device?", MB_YESNO) != IDYES)
        return;
    // A device that reboots drops the connection: that is no failure.
    const RemoteCall reboot(L"RebootDevice");
    if (FAILED(reboot.Result()) && reboot.Result() != RAPI_E_CONNECTION_DROPPED)
        ShowRapiFailureHelp();
}

void CDeviceController::OnViewLog()
{
    if (!m_bConnected)
        return;
    if (g_RapiApi.CeGetFileAttributes(kDeviceLog) == INVALID_FILE_ATTRIBUTES) {
        AfxMessageBox("Log information not available.\n");
        return;
    }
    CWaitCursor wait;
    // Text mode: the device's line feeds become the PC's CR LF.
    FILE* local = fopen(kFetchedLog, "wt");
    if (!local)
        return;
    std::vector<char> log;
    const DeviceRead read = ReadDeviceFile(kDeviceLog, log);
    if (read == DeviceReadDone && !log.empty())
        fwrite(log.data(), 1, strnlen(log.data(), log.size()), local);
    fclose(local);
    if (read != DeviceReadDone)
        return;
    ShellExecuteA(nullptr, "open", "notepad.exe", kFetchedLog, nullptr, SW_SHOWNORMAL);
}

void CDeviceController::OnDeleteLogFile()
{
    if (!m_bConnected || g_RapiApi.CeGetFileAttributes(kDeviceLog) == INVALID_FILE_ATTRIBUTES)
        return;
    AfxMessageBox(g_RapiApi.CeDeleteFile(kDeviceLog) ? "Log file deleted."
                                                      : "Log file could not be deleted.");
}

void CDeviceController::OnDeviceConfig()
{
    const CString program = DeviceFilePath("pocketset.exe");
    if (CopyFileToDevice(program, kConfigProgramOnDevice) == CopyNoLocalFile) {
        ReportMissingFile(program);
        return;
    }
    PROCESS_INFORMATION started = {};
    if (!g_RapiApi.CeCreateProcess(kConfigProgramOnDevice, nullptr, nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, nullptr, &started)) {
        OutputDebugStringA("Failed to launch vepocketset.exe");
        return;
    }
    g_RapiApi.CeCloseHandle(started.hThread);
    g_RapiApi.CeCloseHandle(started.hProcess);
    OutputDebugStringA("Launched vepocketset.exe");
    AfxMessageBox("Please see the device screen for further operation");
}
