// Reloading the settings again and again leaves the desktop's process with
// the objects it had. The window runs in this process: Wine answers
// GetGuiResources and a process's handle count with 0, so the objects are
// counted here by where the next new object of each kind lands. Wine hands
// out freed slots first, so a steady process gets the same slots back and
// a leaking one moves on by the number of objects it keeps. Memory is
// counted on the process heap, where the items' data lives.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstdio>

#include "Desktop.h"
#include "DesktopLayout.h"
#include "DesktopWindow.h"
#include "DeviceSettings.h"
#include "DesktopSession.h"
#include "Helper.h"
#include "text16.h"
#include "indicators/IndicatorSlots.h"

namespace {

const UINT WM_RELOADSETTINGS = WM_USER + 1000;

struct ObjectMarks {
    unsigned Gdi;       // slot of a new GDI object
    unsigned User;      // slot of a new USER object
    uintptr_t Kernel;   // value of a new kernel handle
    size_t HeapBytes;   // bytes in use on the process heap
};

ObjectMarks Mark()
{
    ObjectMarks marks = {};
    HBRUSH brush = CreateSolidBrush(0);
    marks.Gdi = LOWORD(reinterpret_cast<uintptr_t>(brush));
    DeleteObject(brush);
    ACCEL key = {FVIRTKEY, 'X', 1};
    HACCEL table = CreateAcceleratorTableW(&key, 1);
    marks.User = LOWORD(reinterpret_cast<uintptr_t>(table));
    DestroyAcceleratorTable(table);
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    marks.Kernel = reinterpret_cast<uintptr_t>(event);
    CloseHandle(event);
    HANDLE heap = GetProcessHeap();
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry = {};
    while (HeapWalk(heap, &entry)) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            marks.HeapBytes += entry.cbData;
    }
    HeapUnlock(heap);
    return marks;
}

// The desktop's window as the program makes it, under a class name of
// the test's own so that no other test's lookup finds it.
HWND CreateDesktopWindow()
{
    static bool registered = false;
    g_hInst = GetModuleHandleW(nullptr);
    CopyText16(g_ModulePath, MAX_PATH, DesktopProgram);
    g_ScreenDpi = ScreenDpi();
    g_IconSize = IconSizeForDpi(g_ScreenDpi);
    g_BarHeight = BarHeightForDpi(g_ScreenDpi);
    g_StartedMsg = RegisterWindowMessageW(L"KIOSKDESKTOP_STARTED");
    if (!registered)
        registered = RegisterMainWindowClass(g_hInst, L"VISTRELRELOADTEST") != 0;
    LoadDesktopSettings();
    g_ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    g_ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    return CreateWindowExW(0, L"VISTRELRELOADTEST", L"Vistrel", WS_POPUP | WS_VISIBLE, 0, 0,
                           g_ScreenWidth, g_ScreenHeight, nullptr, nullptr, g_hInst, nullptr);
}

TEST(DesktopReload, HundredReloadsKeepObjectsAndMemorySteady)
{
    InstallDesktop();
    InstallTestFile("mail.png", L"C:\\Program Files\\Vistrel\\customicons\\mail.png");
    InstallTestFile("background.png", L"C:\\windows\\kd_bkimagefile");
    if (GetFileAttributesW(L"C:\\windows\\cprog.exe") == INVALID_FILE_ATTRIBUTES)
        CopyFileW(TestAppProgram, L"C:\\windows\\cprog.exe", TRUE);
    // Every icon source, the extra items and a fitted background.
    WriteSettingsFile(SettingsXml(
        "  <Title Text=\"Reload\" color=\"0\" />\n"
        "  <TaskManager Show=\"0\" />\n  <BatteryIndicator Show=\"0\" />\n"
        "  <BackgroundImage Path=\"C:\\bg.png\" FitToScreen=\"1\" bgcolor=\"0\" color=\"0\" />\n"
        "  <Applications>\n"
        "    <Application Name=\"Custom\" Path=\"\\windows\\notepad.exe\" IconPath=\"a\\mail.png\" />\n"
        "    <Application Name=\"Library\" Path=\"\\windows\\notepad.exe\" IconPath=\"#\\windows\\system32\\shell32.dll,3\" />\n"
        "    <Application Name=\"Program\" Path=\"\\windows\\notepad.exe\" IconPath=\"\" />\n"
        "    <Application Name=\"None\" Path=\"\\nowhere.exe\" IconPath=\"\" />\n"
        "  </Applications>\n",
        "<PhoneSupport Enable=\"1\" EnableCallButton=\"0\" EnableHangupButton=\"0\" ShowSignalStrengthIndicator=\"0\" />\n"
        "<ToolBox VolumeControl=\"1\" AlignScreen=\"0\" ShowIconOnMainScreen=\"1\" NetworkInformation=\"0\" />\n"
        "<AdminInfo ShowUnlockIconOnMainScreen=\"1\" />\n"));

    HWND window = CreateDesktopWindow();
    ASSERT_NE(nullptr, window);
    auto reload = [&](int times) {
        for (int i = 0; i < times; ++i)
            SendMessageW(window, WM_RELOADSETTINGS, 0, 0);
    };
    reload(10);
    ObjectMarks before = Mark();
    reload(100);
    ObjectMarks after = Mark();
    // A little room for what the system itself makes on the way; one object
    // kept per reload would be a hundred.
    EXPECT_LE(after.Gdi, before.Gdi + 8);
    EXPECT_LE(after.User, before.User + 8);
    EXPECT_LE(after.Kernel, before.Kernel + 8 * 4);
    EXPECT_LT(after.HeapBytes, before.HeapBytes + 2048);
    EXPECT_EQ(6, SendMessageW(g_hIconList, LVM_GETITEMCOUNT, 0, 0));
    // The phone program, present on the device, is added once per load and
    // shows no icon.
    const std::vector<AppEntry> &apps = g_DeviceSettings.Main.Applications;
    ASSERT_EQ(5u, apps.size());
    EXPECT_STREQ(L"Phone", apps[4].Name);
    EXPECT_STREQ(L"\\windows\\cprog.exe", apps[4].Path);
    EXPECT_EQ(1, apps[4].HideIcon);
    DestroyWindow(window);
}

// The bar's threads started at creation are ended at the window's end even
// when a reload has turned the bar off since: nothing of theirs outlives
// the program's globals.
TEST(DesktopReload, IndicatorsStartedAtCreationEndWithTheWindow)
{
    InstallDesktop();
    std::string look = "  <Title Text=\"\" color=\"0\" />\n  <BatteryIndicator Show=\"0\" />\n"
                       "  <Time Show=\"1\" />\n";
    WriteSettingsFile(SettingsXml(look + "  <TaskManager Show=\"1\" />\n"));
    HWND window = CreateDesktopWindow();
    ASSERT_NE(nullptr, window);
    ASSERT_NE(nullptr, g_hIndicatorStop);
    WriteSettingsFile(SettingsXml(look + "  <TaskManager Show=\"0\" />\n"));
    SendMessageW(window, WM_RELOADSETTINGS, 0, 0);
    EXPECT_FALSE(g_BarOn);
    DestroyWindow(window);
    EXPECT_EQ(nullptr, g_hIndicatorStop);
}

} // namespace
