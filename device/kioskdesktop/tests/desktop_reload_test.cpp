// Reloading the settings again and again leaves the desktop's process with
// the objects it had; the window runs in this process (DesktopInProcess.h).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "Desktop.h"
#include "DesktopInProcess.h"
#include "DeviceSettings.h"
#include "DesktopSession.h"
#include "IconList.h"
#include "indicators/IndicatorSlots.h"

namespace {

const UINT WM_RELOADSETTINGS = WM_USER + 1000;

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
    // Each source still gives its own icon, not a fallback's: the custom
    // one is mail.png's red square, the library's the library's icon 3.
    std::vector<DWORD> custom = ImageListPixels(g_hIconImages, 0);
    EXPECT_GT(CountNear(custom, RGB(0xE0, 0x10, 0x10)), int(custom.size()) * 8 / 10);
    HICON library = nullptr;
    ASSERT_EQ(1u, ExtractIconExW(L"\\windows\\system32\\shell32.dll", 3, &library, nullptr, 1));
    HIMAGELIST expected = ImageList_Create(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                           ILC_MASK | ILC_COLOR32, 1, 1);
    ImageList_ReplaceIcon(expected, -1, library);
    DestroyIcon(library);
    EXPECT_TRUE(ImageListPixels(expected, 0) == ImageListPixels(g_hIconImages, 1))
        << "the library's icon";
    EXPECT_FALSE(ImageListPixels(expected, 0) == ImageListPixels(g_hIconImages, 2))
        << "told apart from the program's own icon";
    ImageList_Destroy(expected);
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
