// The desktop dialogs under Wine, opened through their entry points or
// modeless from their templates and driven by messages.
#include <ce/ce.h>

#include "DialogTestSupport.h"
#include "HelperProcess.h"
#include "TestWindows.h"

#include "../DesktopDialogs.h"
#include "../IndicatorResources.h"
#include "../../Desktop.h"

#include <DeviceSettings.h>
#include <SimState.h>

#include <ce/sound.h>
#include <commctrl.h>
#include <iphlpapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> ListTexts(HWND dlg, int id)
{
    std::vector<std::wstring> texts;
    LRESULT count = SendDlgItemMessageW(dlg, id, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        WCHAR text[256] = {};
        SendDlgItemMessageW(dlg, id, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

HWND OpenModeless(int templateId, DLGPROC proc, HWND owner)
{
    return CreateDialogParamW(g_hInst, MAKEINTRESOURCEW(templateId), owner, proc, 0);
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetSettingsDefaults(g_DeviceSettings);
        owner = CreateOwner(480, 640);
        g_hMainWnd = owner;
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        g_hMainWnd = nullptr;
        SetSettingsDefaults(g_DeviceSettings);
    }
    HWND owner = nullptr;
};

// --- Task manager ------------------------------------------------------------

// The helper as the task list sees it: by the device form of its path.
std::wstring HelperDevicePath(PROCESS_INFORMATION& info)
{
    WCHAR path[MAX_PATH] = {};
    GetModuleFileName(reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(info.dwProcessId)), path,
                      MAX_PATH);
    return path;
}

class TaskManagerTest : public DialogTest {
protected:
    void StartHelper(const wchar_t* mode)
    {
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"MvTaskHelperReady");
        std::wstring params = std::wstring(L"MvTaskHelperReady ") + mode;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcess(BesideTest(L"task_window_helper.exe").c_str(), &params[0], nullptr, nullptr, FALSE, 0,
                                  nullptr, nullptr, &startup, &helper));
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 10000));
        CloseHandle(ready);
    }
    void Allow(const std::wstring& path)
    {
        AppEntry app;
        lstrcpynW(app.Path, path.c_str(), ARRAYSIZE(app.Path));
        g_DeviceSettings.Main.Applications.push_back(app);
    }
    void TearDown() override
    {
        if (helper.hProcess) {
            TerminateProcess(helper.hProcess, 0);
            WaitForSingleObject(helper.hProcess, 5000);
            CloseHandle(helper.hProcess);
            CloseHandle(helper.hThread);
        }
        DialogTest::TearDown();
    }
    PROCESS_INFORMATION helper = {};
};

TEST_F(TaskManagerTest, ListsOnlyTheUnownedTitledWindowOfAnAllowedProgram)
{
    StartHelper(L"normal");
    std::wstring path = HelperDevicePath(helper);
    CharUpperW(&path[0]);       // a path that differs in letter case still matches
    Allow(path);
    HWND dlg = OpenModeless(IDD_TASKMANAGER, TaskManagerDlgProc, owner);
    EXPECT_EQ(std::vector<std::wstring>{L"Helper Task"}, ListTexts(dlg, IDC_TASKLIST));
    DestroyWindow(dlg);

    g_DeviceSettings.Main.Applications.clear();
    dlg = OpenModeless(IDD_TASKMANAGER, TaskManagerDlgProc, owner);
    EXPECT_TRUE(ListTexts(dlg, IDC_TASKLIST).empty()) << "a program that is not allowed";
    DestroyWindow(dlg);
}

TEST_F(TaskManagerTest, EndTaskClosesTheProgramAndRefillsTheList)
{
    StartHelper(L"normal");
    Allow(HelperDevicePath(helper));
    HWND dlg = OpenModeless(IDD_TASKMANAGER, TaskManagerDlgProc, owner);
    ASSERT_EQ(1u, ListTexts(dlg, IDC_TASKLIST).size());

    SendMessageW(dlg, WM_COMMAND, IDC_ENDTASK, 0);
    EXPECT_EQ(1u, ListTexts(dlg, IDC_TASKLIST).size()) << "without a selection nothing happens";
    EXPECT_TRUE(IsWindow(dlg));

    SendDlgItemMessageW(dlg, IDC_TASKLIST, LB_SETCURSEL, 0, 0);
    DWORD start = GetTickCount();
    SendMessageW(dlg, WM_COMMAND, IDC_ENDTASK, 0);
    EXPECT_LT(GetTickCount() - start, 2000u);
    EXPECT_TRUE(ListTexts(dlg, IDC_TASKLIST).empty());
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(helper.hProcess, 5000));
    DestroyWindow(dlg);
}

TEST_F(TaskManagerTest, EndTaskWaitIsBoundedWhenTheProgramIgnoresClose)
{
    StartHelper(L"ignore-close");
    Allow(HelperDevicePath(helper));
    HWND dlg = OpenModeless(IDD_TASKMANAGER, TaskManagerDlgProc, owner);
    SendDlgItemMessageW(dlg, IDC_TASKLIST, LB_SETCURSEL, 0, 0);
    DWORD start = GetTickCount();
    SendMessageW(dlg, WM_COMMAND, IDC_ENDTASK, 0);
    DWORD took = GetTickCount() - start;
    EXPECT_GE(took, EndTaskWaitMs - 100);
    EXPECT_LT(took, EndTaskWaitMs + 1500);
    EXPECT_EQ(std::vector<std::wstring>{L"Helper Task"}, ListTexts(dlg, IDC_TASKLIST));
    DestroyWindow(dlg);
}

TEST_F(TaskManagerTest, SwitchToBringsTheProgramForwardAndEnds)
{
    StartHelper(L"normal");
    Allow(HelperDevicePath(helper));
    HWND helperWindow = nullptr;
    ASSERT_TRUE(InspectModalDialog([&] { TaskManagerTap(owner); }, [&](HWND dlg) {
        SendMessageW(dlg, WM_COMMAND, IDC_SWITCHTO, 0);
        EXPECT_TRUE(IsWindowVisible(dlg)) << "without a selection the dialog stays";
        SendDlgItemMessageW(dlg, IDC_TASKLIST, LB_SETCURSEL, 0, 0);
        helperWindow = reinterpret_cast<HWND>(
            SendDlgItemMessageW(dlg, IDC_TASKLIST, LB_GETITEMDATA, 0, 0));
        SendMessageW(dlg, WM_COMMAND, IDC_SWITCHTO, 0);
    }));
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == helperWindow; }, 2000));
}

// --- Battery -------------------------------------------------------------------

class BatteryDialogTest : public DialogTest {
protected:
    void TearDown() override
    {
        simstate::SetBattery({100, BATTERY_FLAG_HIGH, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE});
        DialogTest::TearDown();
    }
};

int ProgressPos(HWND dlg)
{
    return static_cast<int>(SendDlgItemMessageW(dlg, IDC_BATTERY_PROGRESS, PBM_GETPOS, 0, 0));
}

TEST_F(BatteryDialogTest, ShowsChemistryAndLevel)
{
    struct Case { uint8_t chemistry; const wchar_t* name; };
    const Case cases[] = {{BATTERY_CHEMISTRY_ALKALINE, L"Alkaline"},
                          {BATTERY_CHEMISTRY_NIMH, L"Nickel Metal Hydride"},
                          {BATTERY_CHEMISTRY_ZINCAIR, L"Zinc Air"},
                          {BATTERY_CHEMISTRY_UNKNOWN, L"Unknown"},
                          {0, L"Unknown"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(simstate::SetBattery({43, 0, c.chemistry, AC_LINE_OFFLINE}));
        HWND dlg = OpenModeless(IDD_BATTERY_PORTRAIT, BatteryDlgProc, owner);
        EXPECT_EQ(c.name, ControlText(dlg, IDC_BATTERY_CHEMISTRY));
        EXPECT_EQ(L"43%", ControlText(dlg, IDC_BATTERY_PERCENT));
        EXPECT_TRUE(PumpUntil([&] { return ProgressPos(dlg) == 43; }, 1000)) << c.name;
        DestroyWindow(dlg);
    }
}

// The level goes from known to unreadable while the dialog is open: the
// dialog then shows it as unknown, as the bar's indicator does.
TEST_F(BatteryDialogTest, AnUnreadableLevelShowsAsUnknown)
{
    ASSERT_TRUE(simstate::SetBattery({43, 0, BATTERY_CHEMISTRY_LION, AC_LINE_OFFLINE}));
    HWND dlg = OpenModeless(IDD_BATTERY_PORTRAIT, BatteryDlgProc, owner);
    ASSERT_TRUE(PumpUntil([&] { return ProgressPos(dlg) == 43; }, 1000));
    ASSERT_TRUE(simstate::SetBattery({BATTERY_PERCENTAGE_UNKNOWN, 0, BATTERY_CHEMISTRY_LION,
                                      AC_LINE_OFFLINE}));
    EXPECT_TRUE(PumpUntil([&] { return ProgressPos(dlg) == 0; }, 2000)) << "an empty bar";
    EXPECT_EQ(L"Unknown", ControlText(dlg, IDC_BATTERY_PERCENT));
    DestroyWindow(dlg);

    dlg = OpenModeless(IDD_BATTERY_LANDSCAPE, BatteryDlgProc, owner);
    EXPECT_EQ(L"Unknown", ControlText(dlg, IDC_BATTERY_PERCENT)) << "at the opening";
    DestroyWindow(dlg);
}

TEST_F(BatteryDialogTest, ChargingAnimationStepsAndContinuesAtTheNextOpening)
{
    ASSERT_TRUE(simstate::SetBattery({60, BATTERY_FLAG_CHARGING, BATTERY_CHEMISTRY_LION, AC_LINE_ONLINE}));
    g_BatteryAnimPos = 0;
    HWND dlg = OpenModeless(IDD_BATTERY_LANDSCAPE, BatteryDlgProc, owner);
    std::vector<int> seen;
    PumpUntil([&] {
        int pos = ProgressPos(dlg);
        if (seen.empty() || seen.back() != pos)
            seen.push_back(pos);
        return seen.size() >= 4;
    }, 3000);
    EXPECT_EQ((std::vector<int>{0, 10, 20, 30}), seen) << "steps of 10 from 0";
    int next = g_BatteryAnimPos;
    DestroyWindow(dlg);

    dlg = OpenModeless(IDD_BATTERY_LANDSCAPE, BatteryDlgProc, owner);
    EXPECT_TRUE(PumpUntil([&] { return ProgressPos(dlg) == next; }, 1000))
        << "the next opening goes on from " << next;
    DestroyWindow(dlg);
}

TEST_F(BatteryDialogTest, OwnerShapeChoosesTheTemplate)
{
    struct Case { int w, h; const wchar_t* button; };
    const Case cases[] = {{480, 640, L"Exit"}, {640, 480, L"OK"}, {500, 500, L"OK"}};
    for (const Case& c : cases) {
        HWND shaped = CreateOwner(c.w, c.h);
        std::wstring button;
        EXPECT_TRUE(InspectModalDialog([&] { BatteryTap(shaped); },
                                       [&](HWND dlg) { button = ControlText(dlg, IDOK); }));
        EXPECT_EQ(c.button, button) << c.w << "x" << c.h;
        DestroyWindow(shaped);
    }
}

// --- Toolbox -------------------------------------------------------------------

std::vector<std::wstring> VisibleButtons(HWND dlg)
{
    std::vector<std::wstring> texts;
    for (int id = IDC_TOOLBOX_FIRST; id <= IDC_TOOLBOX_LAST; ++id) {
        HWND button = GetDlgItem(dlg, id);
        if (button && (GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE))
            texts.push_back(std::to_wstring(id) + L" " + ControlText(dlg, id));
    }
    return texts;
}

TEST_F(DialogTest, ToolboxButtonsFollowTheEnabledFunctions)
{
    struct Case { int volume, align, network; std::vector<std::wstring> buttons; };
    const Case cases[] = {
        {0, 1, 0, {L"1011 Align Screen"}},
        {1, 0, 1, {L"1011 Volume", L"1012 Network Info"}},
        {1, 1, 1, {L"1011 Volume", L"1012 Align Screen", L"1013 Network Info"}},
    };
    for (const Case& c : cases) {
        g_DeviceSettings.ToolBox.VolumeControl = c.volume;
        g_DeviceSettings.ToolBox.AlignScreen = c.align;
        g_DeviceSettings.ToolBox.NetworkInformation = c.network;
        for (int templateId : {IDD_TOOLBOX_PORTRAIT, IDD_TOOLBOX_LANDSCAPE}) {
            HWND dlg = OpenModeless(templateId, ToolboxDlgProc, owner);
            EXPECT_EQ(c.buttons, VisibleButtons(dlg)) << "template " << templateId;
            DestroyWindow(dlg);
        }
    }
}

// The portrait volume layout's trackbar is 120 dialog units wide, the
// landscape one's 190.
bool IsPortraitVolume(HWND volume)
{
    RECT track, limit = {0, 0, 150, 0};
    GetWindowRect(GetDlgItem(volume, IDC_VOLUME_TRACKBAR), &track);
    MapDialogRect(volume, &limit);
    return track.right - track.left < limit.right;
}

// The portrait network layout shows the address in a static text, the
// landscape one in an edit field.
bool IsPortraitNetwork(HWND network)
{
    WCHAR cls[32] = {};
    GetClassNameW(GetDlgItem(network, IDC_NETWORK_ADDRESS), cls, ARRAYSIZE(cls));
    return lstrcmpiW(cls, L"Static") == 0;
}

TEST_F(DialogTest, ToolboxOpensNestedDialogsInItsOwnShape)
{
    g_DeviceSettings.ToolBox.VolumeControl = 1;
    g_DeviceSettings.ToolBox.NetworkInformation = 1;
    bool portraitVolume = false, portraitNetwork = false, toolboxStayed = false;
    ASSERT_TRUE(InspectModalDialog([&] { ToolboxTap(owner); }, [&](HWND toolbox) {
        EXPECT_TRUE(InspectModalDialog([&] { SendMessageW(toolbox, WM_COMMAND, 1011, 0); },
                                       [&](HWND volume) { portraitVolume = IsPortraitVolume(volume); }));
        EXPECT_TRUE(InspectModalDialog([&] { SendMessageW(toolbox, WM_COMMAND, 1012, 0); },
                                       [&](HWND network) { portraitNetwork = IsPortraitNetwork(network); }));
        toolboxStayed = IsWindowVisible(toolbox) != FALSE;
    }));
    EXPECT_TRUE(portraitVolume);
    EXPECT_TRUE(portraitNetwork);
    EXPECT_TRUE(toolboxStayed) << "the toolbox stays open under its functions";
}

// --- Volume, alignment, network ---------------------------------------------------

int TrackPos(HWND dlg)
{
    return static_cast<int>(SendDlgItemMessageW(dlg, IDC_VOLUME_TRACKBAR, TBM_GETPOS, 0, 0));
}

DWORD WaveVolume()
{
    DWORD volume = 0;
    waveOutGetVolume(reinterpret_cast<HWAVEOUT>(0), &volume);
    return volume;
}

int SoundsPlayed(const wchar_t* file)
{
    int n = 0;
    for (const simstate::Record& r : simstate::ReadRecords())
        n += r.kind == L"sound" && r.detail == file;
    return n;
}

TEST_F(DialogTest, VolumeTrackbarShowsAndSetsTheWaveVolume)
{
    const wchar_t sound[] = L"\\Windows\\Default.WAV";
    HANDLE file = CreateFileW(sound, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    ASSERT_EQ(MMSYSERR_NOERROR, waveOutSetVolume(reinterpret_cast<HWAVEOUT>(0), 0x99999999));
    HWND dlg = OpenModeless(IDD_VOLUME_PORTRAIT, VolumeDlgProc, owner);
    HWND track = GetDlgItem(dlg, IDC_VOLUME_TRACKBAR);
    EXPECT_EQ(3, TrackPos(dlg));
    simstate::ClearRecords();

    SendMessageW(track, TBM_SETPOS, TRUE, 2);
    SendMessageW(dlg, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 2), reinterpret_cast<LPARAM>(track));
    EXPECT_EQ(0x99999999u, WaveVolume()) << "only the end of a move sets the volume";
    struct Case { int pos; DWORD volume; };
    const Case cases[] = {{2, 0x66666666}, {5, 0xFFFFFFFF}, {0, 0}};
    for (const Case& c : cases) {
        SendMessageW(track, TBM_SETPOS, TRUE, c.pos);
        SendMessageW(dlg, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(track));
        EXPECT_EQ(c.volume, WaveVolume()) << "position " << c.pos;
    }
    EXPECT_EQ(3, SoundsPlayed(sound)) << "the test sound after each change";
    DestroyWindow(dlg);
}

TEST_F(DialogTest, AlignScreenRunsTheSystemCalibration)
{
    simstate::ClearRecords();
    AlignScreenCommand(owner);
    int calibrations = 0;
    for (const simstate::Record& r : simstate::ReadRecords())
        calibrations += r.kind == simstate::kRecordCalibration;
    EXPECT_EQ(1, calibrations);
}

// The machine's own adapters are not the test's to state: this definition
// is linked in place of the system's GetAdaptersInfo, which the dialog
// calls. Two adapters, the first with two addresses, its first one longer
// than the second adapter's.
extern "C" ULONG WINAPI GetAdaptersInfo(PIP_ADAPTER_INFO info, PULONG size)
{
    struct List {
        IP_ADAPTER_INFO Adapters[2];
        IP_ADDR_STRING SecondAddress;
    };
    if (!size)
        return ERROR_INVALID_PARAMETER;
    if (!info || *size < sizeof(List)) {
        *size = sizeof(List);
        return ERROR_BUFFER_OVERFLOW;
    }
    List* list = reinterpret_cast<List*>(info);
    memset(list, 0, sizeof *list);
    list->Adapters[0].Next = &list->Adapters[1];
    lstrcpyA(list->Adapters[0].IpAddressList.IpAddress.String, "192.168.1.100");
    list->Adapters[0].IpAddressList.Next = &list->SecondAddress;
    lstrcpyA(list->SecondAddress.IpAddress.String, "172.16.0.5");
    lstrcpyA(list->Adapters[1].IpAddressList.IpAddress.String, "10.0.0.1");
    return NO_ERROR;
}

TEST_F(DialogTest, NetworkInformationListsTheAdaptersAddresses)
{
    for (int templateId : {IDD_NETWORK_PORTRAIT, IDD_NETWORK_LANDSCAPE}) {
        HWND dlg = OpenModeless(templateId, NetworkInfoDlgProc, owner);
        EXPECT_EQ(L"192.168.1.100\n172.16.0.5\n10.0.0.1", ControlText(dlg, IDC_NETWORK_ADDRESS))
            << "template " << templateId;
        DestroyWindow(dlg);
    }
}

}
