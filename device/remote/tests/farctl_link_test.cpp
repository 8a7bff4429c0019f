// farctl through the RAPI link, from a program in the PC prefix, as the
// studio reaches it: the library copied to "\windows\farctl.dll" and its
// functions invoked by name in block mode. What they did on the device is
// seen by the probe (remote_probe), copied and started over the link too.
#include "LinkSession.h"

#include "AdminCode.h"
#include "FarctlInvoke.h"
#include "ForegroundWindowInfo.h"
#include "ScreenshotFile.h"
#include "SettingsFile.h"
#include "TestScene.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

namespace {

const wchar_t kProbe[] = L"\\windows\\remote_probe.exe";
const wchar_t kScreenshot[] = L"\\devscr.bmp";
const wchar_t kCleanExitMarker[] = L"\\windows\\mvcleanexit.txt";

// Starts the probe on the device and waits for its report (at most ms).
bool Probe(const std::wstring &arguments, const wchar_t *report, DWORD ms, std::string &text)
{
    CeDeleteFile(report);
    if (!CeCreateProcess(kProbe, arguments.c_str(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         nullptr, nullptr))
        return false;
    return WaitForDeviceFile(report, ms) && ReadDeviceFile(report, text);
}

std::string Utf16(const std::wstring &text)
{
    return std::string(reinterpret_cast<const char *>(text.data()), text.size() * 2);
}

// The settings file as the studio's build would put it on the device,
// holding the hash of `code`.
void InstallSettingsWithCode(const wchar_t *code, bool logging = false)
{
    DeviceSettings settings;
    settings.Log.EnableLogging = logging;
    char digits[16];
    snprintf(digits, sizeof digits, "%u", unsigned(HashAdminCode(code)));
    AnsiToText16(settings.Admin.AdminCode, digits);
    ASSERT_EQ(SaveSettingsXml(settings, "wddevice.cfg"), 0);
    ASSERT_TRUE(CopyFileToDevice(L"wddevice.cfg", L"\\windows\\wddevice.cfg"));
    DeleteFileW(L"wddevice.cfg");
}

// Copies a built file to the device unless the device holds it already
// (a probe still running from an earlier run cannot be replaced).
bool InstallOnDevice(const char *built, const wchar_t *devicePath)
{
    std::string local, onDevice;
    if (!ReadLocalFile(BuiltFile(built), local))
        return false;
    return (ReadDeviceFile(devicePath, onDevice) && onDevice == local) ||
           WriteDeviceFile(devicePath, local);
}

class FarctlOverTheLink : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(ConnectToDevice(), S_OK);
        // As the studio does on every connection.
        ASSERT_TRUE(InstallOnDevice(FARCTL_BUILT, L"\\windows\\farctl.dll"))
            << "error " << CeGetLastError();
        ASSERT_TRUE(InstallOnDevice(PROBE_BUILT, kProbe)) << "error " << CeGetLastError();
    }
    static void TearDownTestSuite() { CeRapiUninit(); }
};

// The device's screen size, as the test was told it.
bool DeviceScreen(int &width, int &height)
{
    const char *size = getenv("MV_RAPI_DEVICE_SIZE");
    return size && sscanf(size, "%dx%d", &width, &height) == 2;
}

// The scene stays on the device's screen after these tests, for a
// screenshot of the device's own to compare with ("remote_probe
// close-scene" ends it).
class FarctlScreen : public FarctlOverTheLink {
protected:
    static void SetUpTestSuite()
    {
        FarctlOverTheLink::SetUpTestSuite();
        ASSERT_TRUE(Probe(L"scene \\farctl_scene.txt", L"\\farctl_scene.txt", 20000, sceneReport_))
            << "no scene on the device";
    }
    static std::string sceneReport_;
};

std::string FarctlScreen::sceneReport_;

TEST_F(FarctlScreen, CaptureScreenShotWritesTheScreenAsABitmapFile)
{
    int width = 0, height = 0;
    ASSERT_TRUE(DeviceScreen(width, height)) << "MV_RAPI_DEVICE_SIZE";
    // As the studio does, so that a failed capture leaves no old picture.
    CeDeleteFile(kScreenshot);
    Invocation call = InvokeFarctl(L"CaptureScreenShot");
    EXPECT_EQ(call.Result, S_OK);
    ASSERT_EQ(call.Output.size(), 4u);
    EXPECT_EQ(FileU32(call.Output, 0), 1u) << "the capture result";

    std::string file;
    ASSERT_TRUE(ReadDeviceFile(kScreenshot, file));
    // Read and deleted, as the studio leaves the device.
    EXPECT_TRUE(CeDeleteFile(kScreenshot));
    const uint32_t stride = (uint32_t(width) * 2 + 3) / 4 * 4;
    ASSERT_EQ(file.size(), 54 + stride * uint32_t(height));
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(FileU32(file, 2), file.size()) << "file size";
    EXPECT_EQ(FileU32(file, 6), 0u) << "reserved";
    EXPECT_EQ(FileU32(file, 10), 54u) << "offset of the pixels";
    EXPECT_EQ(FileU32(file, 14), 40u) << "information header size";
    EXPECT_EQ(FileU32(file, 18), uint32_t(width));
    EXPECT_EQ(FileU32(file, 22), uint32_t(height)) << "positive: bottom-up";
    EXPECT_EQ(FileU32(file, 26), 0x00100001u) << "1 plane, 16 bits a pixel";
    EXPECT_EQ(FileU32(file, 30), 0u) << "BI_RGB";
    EXPECT_EQ(FileU32(file, 34), stride * uint32_t(height)) << "image size";
    for (int offset = 38; offset < 54; offset += 4)
        EXPECT_EQ(FileU32(file, offset), 0u) << "field at " << offset;
    for (int band = 0; band < 4; ++band) {
        for (int x : {0, width / 2, width - 1}) {
            EXPECT_EQ(FilePixel(file, x, TestScene::BandRow(band, height)), kSceneBandPixels[band])
                << "band " << band << ", x " << x;
        }
    }
    EXPECT_EQ(FilePixel(file, width - 1, 0), kSceneBandPixels[0]) << "the top row, last in the file";
    EXPECT_EQ(FilePixel(file, 0, 0), 0) << "the black block, top left";
    EXPECT_EQ(FilePixel(file, 0, height - 1), kSceneBandPixels[3]) << "the bottom row, first";

    // Kept for the comparison with the device's own screenshot.
    if (const char *out = getenv("MV_SCREENSHOT_OUT")) {
        FILE *copy = fopen(out, "wb");
        ASSERT_NE(copy, nullptr) << out;
        fwrite(file.data(), 1, file.size(), copy);
        fclose(copy);
    }
}

TEST_F(FarctlScreen, TheWindowReportIsTheForegroundWindows)
{
    unsigned long window = 0, thread = 0, process = 0, style = 0, exStyle = 0;
    ASSERT_EQ(sscanf(sceneReport_.c_str(), "%lu %lu %lu %lu %lu", &window, &thread, &process, &style,
                     &exStyle),
              5)
        << sceneReport_;
    Invocation call = InvokeFarctl(L"GetForegroundWindowInformation");
    EXPECT_EQ(call.Result, S_OK);
    ASSERT_EQ(call.Output.size(), 796u);
    ForegroundWindowInfo info;
    memcpy(&info, call.Output.data(), sizeof info);
    EXPECT_EQ(info.WindowHandle, window);
    EXPECT_EQ(info.ThreadId, thread);
    EXPECT_EQ(info.ProcessId, process);
    EXPECT_EQ(info.Style, style);
    EXPECT_EQ(info.ExStyle, exStyle);
    EXPECT_STREQ(info.Title, L"Farctl Scene");
    EXPECT_STREQ(info.ClassName, L"FarctlScene");
    EXPECT_STREQ(info.ExePath, kProbe) << "the program's path in the device's form";
    // Nothing of the program's longer path as Win32 gave it stays behind.
    wchar16 zeroFilled[ARRAYSIZE(info.ExePath)] = {};
    memcpy(zeroFilled, kProbe, sizeof kProbe);
    EXPECT_EQ(memcmp(info.ExePath, zeroFilled, sizeof zeroFilled), 0) << "zero after the path";
}

class FarctlLink : public FarctlOverTheLink {};

TEST_F(FarctlLink, CheckLoginReadsTheSettingsFileOnEveryCall)
{
    struct Case {
        const wchar_t *stored;
        const wchar_t *typed;
        char accepted;
    };
    const Case cases[] = {
        {L"1234", L"1234", 1},
        {L"1234", L"1235", 0},
        // The file changed since the last call: the new code counts at once.
        {L"5678", L"5678", 1},
        {L"5678", L"1234", 0},
    };
    for (const Case &c : cases) {
        InstallSettingsWithCode(c.stored);
        Invocation call = InvokeFarctl(L"CheckLogin", Utf16(c.typed));
        EXPECT_EQ(call.Result, S_OK);
        ASSERT_EQ(call.Output.size(), 4u);
        EXPECT_EQ(call.Output, std::string(1, c.accepted) + std::string(3, '\0'))
            << "stored " << c.stored[0] << "..., typed " << c.typed[0] << "...";
    }
}

// The lockdown client runs; an administrator changes its admin code with
// the settings tool, and the PC checks codes and then ends the kiosk.
TEST_F(FarctlLink, WithTheClientRunningANewCodeCountsAtOnceAndExitKioskModeEndsIt)
{
    InstallSettingsWithCode(L"1234", true);
    CeDeleteFile(L"\\marilog.txt");
    ASSERT_TRUE(CeCreateProcess(L"\\Program Files\\Marivant\\MarivantClient.exe", nullptr, nullptr,
                                nullptr, FALSE, 0, nullptr, nullptr, nullptr, nullptr))
        << "error " << CeGetLastError();
    std::string kiosk;
    ASSERT_TRUE(Probe(L"wait-window VISTREL \\farctl_kiosk.txt", L"\\farctl_kiosk.txt", 40000, kiosk));
    ASSERT_EQ(kiosk, "found") << "the client put no kiosk desktop in front";
    ASSERT_NE(CeGetFileAttributes(kCleanExitMarker), INVALID_FILE_ATTRIBUTES) << "the client runs";

    EXPECT_EQ(InvokeFarctl(L"CheckLogin", Utf16(L"1234")).Output[0], 1);
    std::string exitCode;
    ASSERT_TRUE(Probe(L"run \\farctl_mvupd.txt \\windows\\mvupd.exe \"/changepwd 1234 5678\"",
                      L"\\farctl_mvupd.txt", 20000, exitCode));
    EXPECT_EQ(exitCode, "0") << "mvupd's exit code";
    EXPECT_EQ(InvokeFarctl(L"CheckLogin", Utf16(L"5678")).Output[0], 1) << "the new code";
    EXPECT_EQ(InvokeFarctl(L"CheckLogin", Utf16(L"1234")).Output[0], 0) << "the old code";

    Invocation call = InvokeFarctl(L"ExitKioskMode");
    EXPECT_EQ(call.Result, S_OK);
    EXPECT_EQ(call.Output, "") << "no output";
    // The client's last steps before it ends: the marker of a clean exit
    // goes, then the log's last line is written.
    EXPECT_TRUE(WaitFor([] { return CeGetFileAttributes(kCleanExitMarker) == INVALID_FILE_ATTRIBUTES; },
                        20000))
        << "the client is still running";
    std::string log;
    EXPECT_TRUE(WaitFor([&] {
        return ReadDeviceFile(L"\\marilog.txt", log) && log.find("Logging Ended") != std::string::npos;
    }, 5000)) << log;
}

TEST_F(FarctlLink, RebootDeviceIsRecorded)
{
    std::string before, after;
    ASSERT_TRUE(Probe(L"records \\farctl_records.txt", L"\\farctl_records.txt", 10000, before));
    Invocation call = InvokeFarctl(L"RebootDevice");
    EXPECT_EQ(call.Result, S_OK);
    EXPECT_EQ(call.Output, "") << "no output";
    ASSERT_TRUE(Probe(L"records \\farctl_records.txt", L"\\farctl_records.txt", 10000, after));
    EXPECT_EQ(after, before + "reboot ExitWindowsEx\n");
}

TEST_F(FarctlLink, TestFunctionOpensTheControlPanelApplet)
{
    Invocation call = InvokeFarctl(L"TestFunction", std::string(1, char(3)));
    EXPECT_EQ(call.Result, S_OK);
    std::string commandLine;
    ASSERT_TRUE(Probe(L"window-text CtlPnl \\farctl_cpl.txt", L"\\farctl_cpl.txt", 15000,
                      commandLine));
    ASSERT_GE(commandLine.size(), 14u) << commandLine;
    EXPECT_EQ(commandLine.substr(commandLine.size() - 14), " cplmain.cpl,3") << commandLine;
}

}  // namespace
