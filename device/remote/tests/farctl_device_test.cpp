// farctl.dll on the simulated device, called in-process as the RAPI
// service calls it: the block-mode contract of every function, the
// screenshot file against the device's screen, the window report, the
// login check against the settings file, and what the other functions do
// to the device.
#include <windows.h>

#include <ce/devicepath.h>
#include <rapi/rapiext.h>

#include "AdminCode.h"
#include "ForegroundWindowInfo.h"
#include "Helper.h"
#include "ImportHook.h"
#include "KioskMessages.h"
#include "SettingsFile.h"
#include "ScreenshotFile.h"
#include "SimState.h"
#include "TestFiles.h"
#include "TestScene.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kSettingsPath[] = "C:\\windows\\wddevice.cfg";
const wchar_t kScreenshotPath[] = L"C:\\devscr.bmp";

HMODULE Farctl()
{
    static HMODULE module = LoadLibraryW(L"farctl.dll");
    return module;
}

RapiBlockFunction Export(const char *name)
{
    return reinterpret_cast<RapiBlockFunction>(GetProcAddress(Farctl(), name));
}

// A copy of the input in a block of its own, as the service hands it over.
BYTE *InputBlock(const std::string &bytes)
{
    if (bytes.empty())
        return nullptr;
    BYTE *block = static_cast<BYTE *>(LocalAlloc(LMEM_FIXED, bytes.size()));
    memcpy(block, bytes.data(), bytes.size());
    return block;
}

struct CallResult {
    HRESULT Result;
    DWORD OutputSize;
    std::string Output;
};

// Calls a function as the service does and takes its output block.
CallResult Call(const char *function, const std::string &input = "")
{
    DWORD outputSize = 0;
    BYTE *output = nullptr;
    HRESULT result = Export(function)(DWORD(input.size()), InputBlock(input), &outputSize, &output,
                                      nullptr);
    CallResult call = {result, outputSize, ""};
    if (output) {
        call.Output.assign(reinterpret_cast<char *>(output), outputSize);
        LocalFree(output);
    }
    return call;
}

std::string Utf16(const std::wstring &text)
{
    return std::string(reinterpret_cast<const char *>(text.data()), text.size() * 2);
}

void WriteSettingsWithCode(const wchar_t *code)
{
    DeviceSettings settings;
    if (code) {
        char digits[16];
        snprintf(digits, sizeof digits, "%u", unsigned(HashAdminCode(code)));
        AnsiToText16(settings.Admin.AdminCode, digits);
    }
    ASSERT_EQ(SaveSettingsXml(settings, kSettingsPath), 0);
}

// Ends a stand-in program by closing its window and waits for its end.
void CloseProgram(const wchar_t *className, const wchar_t *exe)
{
    HWND window = FindWindowW(className, nullptr);
    if (window)
        PostMessageW(window, WM_CLOSE, 0, 0);
    WaitFor([&] { return FindProcessIdByName(exe) == 0; }, 5000);
}

}  // namespace

TEST(Farctl, ExportsCarryTheirOrdinals)
{
    ASSERT_NE(Farctl(), nullptr);
    const char *names[] = {"CaptureScreenShot", "CheckLogin", "ExitKioskMode",
                           "GetForegroundWindowInformation", "RebootDevice", "TestFunction"};
    for (int ordinal = 1; ordinal <= 6; ++ordinal) {
        FARPROC byName = GetProcAddress(Farctl(), names[ordinal - 1]);
        EXPECT_NE(byName, nullptr) << names[ordinal - 1];
        EXPECT_EQ(GetProcAddress(Farctl(), MAKEINTRESOURCEA(ordinal)), byName)
            << "ordinal " << ordinal << " is " << names[ordinal - 1];
    }
}

// --- The block-mode contract, seen through the library's own LocalAlloc and
// LocalFree calls ------------------------------------------------------------

namespace {

struct Allocation {
    UINT Flags;
    SIZE_T Size;
    HLOCAL Block;
};
std::vector<Allocation> g_Allocations;
std::vector<HLOCAL> g_Frees;
HLOCAL(WINAPI *g_LocalAlloc)(UINT, SIZE_T);
HLOCAL(WINAPI *g_LocalFree)(HLOCAL);

HLOCAL WINAPI RecordLocalAlloc(UINT flags, SIZE_T size)
{
    HLOCAL block = g_LocalAlloc(flags, size);
    g_Allocations.push_back({flags, size, block});
    return block;
}

HLOCAL WINAPI RecordLocalFree(HLOCAL block)
{
    g_Frees.push_back(block);
    return g_LocalFree(block);
}

}  // namespace

TEST(Farctl, EveryFunctionKeepsTheBlockContract)
{
    WriteSettingsWithCode(L"1234");
    HANDLE exitEvent = CreateEventW(nullptr, TRUE, FALSE, EXIT_EVENT_NAME);
    ImportHook alloc(Farctl(), "kernel32.dll", "LocalAlloc", reinterpret_cast<void *>(RecordLocalAlloc),
                     reinterpret_cast<void **>(&g_LocalAlloc));
    ImportHook free(Farctl(), "kernel32.dll", "LocalFree", reinterpret_cast<void *>(RecordLocalFree),
                    reinterpret_cast<void **>(&g_LocalFree));
    ASSERT_TRUE(alloc.Installed() && free.Installed());
    struct Case {
        const char *function;
        std::string input;
        DWORD outputSize; // 0: no output, the output arguments untouched
    };
    const Case cases[] = {
        {"CaptureScreenShot", "x", 4},
        {"CheckLogin", Utf16(L"1234"), 4},
        {"ExitKioskMode", "x", 0},
        {"GetForegroundWindowInformation", "x", 796},
        {"RebootDevice", "x", 0},
        {"TestFunction", std::string(1, char(7)), 0},
    };
    for (const Case &c : cases) {
        g_Allocations.clear();
        g_Frees.clear();
        BYTE *input = InputBlock(c.input);
        DWORD outputSize = 0xDEAD;
        BYTE *output = reinterpret_cast<BYTE *>(1);
        EXPECT_EQ(Export(c.function)(DWORD(c.input.size()), input, &outputSize, &output, nullptr), S_OK)
            << c.function;
        EXPECT_EQ(std::count(g_Frees.begin(), g_Frees.end(), HLOCAL(input)), 1)
            << c.function << " frees its input block once";
        if (c.outputSize == 0) {
            EXPECT_EQ(outputSize, 0xDEADu) << c.function;
            EXPECT_EQ(output, reinterpret_cast<BYTE *>(1)) << c.function;
            continue;
        }
        EXPECT_EQ(outputSize, c.outputSize) << c.function;
        auto made = std::find_if(g_Allocations.begin(), g_Allocations.end(),
                                 [&](const Allocation &a) { return a.Block == HLOCAL(output); });
        ASSERT_NE(made, g_Allocations.end()) << c.function << ": output not from LocalAlloc";
        EXPECT_EQ(made->Flags, UINT(LPTR)) << c.function;
        EXPECT_EQ(made->Size, c.outputSize) << c.function;
        EXPECT_EQ(std::count(g_Frees.begin(), g_Frees.end(), HLOCAL(output)), 0)
            << c.function << " keeps its output for the service";
        LocalFree(output);
    }
    CloseProgram(L"CtlPnl", L"ctlpnl.exe");
    CloseHandle(exitEvent);
}

namespace {

HDC g_MemoryDc = nullptr;
HBITMAP g_Section = nullptr;
bool g_SectionDeletedWhileSelected = false;
bool g_SectionDeleted = false;
HDC(WINAPI *g_CreateCompatibleDC)(HDC);
HBITMAP(WINAPI *g_CreateDIBSection)(HDC, const BITMAPINFO *, UINT, void **, HANDLE, DWORD);
BOOL(WINAPI *g_DeleteObject)(HGDIOBJ);

HDC WINAPI RecordCreateCompatibleDC(HDC dc)
{
    return g_MemoryDc = g_CreateCompatibleDC(dc);
}

HBITMAP WINAPI RecordCreateDIBSection(HDC dc, const BITMAPINFO *info, UINT usage, void **bits,
                                      HANDLE section, DWORD offset)
{
    return g_Section = g_CreateDIBSection(dc, info, usage, bits, section, offset);
}

BOOL WINAPI RecordDeleteObject(HGDIOBJ object)
{
    if (object == g_Section && g_Section) {
        g_SectionDeletedWhileSelected = GetCurrentObject(g_MemoryDc, OBJ_BITMAP) == object;
        g_SectionDeleted = true;
    }
    return g_DeleteObject(object);
}

}  // namespace

// A bitmap still selected into a device context cannot be deleted: the
// capture puts the context's own bitmap back first.
TEST(Farctl, TheScreenshotFreesWhatItSelects)
{
    ImportHook dc(Farctl(), "gdi32.dll", "CreateCompatibleDC",
                  reinterpret_cast<void *>(RecordCreateCompatibleDC),
                  reinterpret_cast<void **>(&g_CreateCompatibleDC));
    ImportHook section(Farctl(), "gdi32.dll", "CreateDIBSection",
                       reinterpret_cast<void *>(RecordCreateDIBSection),
                       reinterpret_cast<void **>(&g_CreateDIBSection));
    ImportHook del(Farctl(), "gdi32.dll", "DeleteObject", reinterpret_cast<void *>(RecordDeleteObject),
                   reinterpret_cast<void **>(&g_DeleteObject));
    ASSERT_TRUE(dc.Installed() && section.Installed() && del.Installed());
    EXPECT_EQ(Call("CaptureScreenShot").Result, S_OK);
    ASSERT_NE(g_Section, nullptr);
    EXPECT_TRUE(g_SectionDeleted);
    EXPECT_FALSE(g_SectionDeletedWhileSelected);
    EXPECT_EQ(GetObjectType(g_Section), 0u) << "the DIB section still exists";
    EXPECT_EQ(GetObjectType(g_MemoryDc), 0u) << "the memory context still exists";
}

TEST(Farctl, TheScreenshotIsTheScreenInTheFilesLayout)
{
    HDC screen = GetDC(nullptr);
    int depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(depth, 16) << "the device's display has 16 bits a pixel";
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    char size[32];
    snprintf(size, sizeof size, "%dx%d", width, height);
    const char *deviceSize = getenv("MV_DEVICE_SIZE");
    ASSERT_NE(deviceSize, nullptr);
    EXPECT_STREQ(size, deviceSize) << "the screen is the device's";

    TestScene scene;
    for (int shift = 0; shift < 2; ++shift) {
        ASSERT_TRUE(scene.ShowOnScreen(shift));
        CallResult call = Call("CaptureScreenShot");
        EXPECT_EQ(call.Result, S_OK);
        ASSERT_EQ(call.Output.size(), 4u);
        EXPECT_EQ(FileU32(call.Output, 0), 1u) << "the capture result";
        std::string file = ReadFileBytes(kScreenshotPath);
        uint32_t stride = (uint32_t(width) * 2 + 3) / 4 * 4;
        ASSERT_EQ(file.size(), 54 + stride * uint32_t(height))
            << "one image, rows of " << stride << " bytes";
        EXPECT_EQ(file.substr(0, 2), "BM");
        EXPECT_EQ(FileU32(file, 2), file.size());
        EXPECT_EQ(FileU32(file, 10), 54u);
        EXPECT_EQ(FileU32(file, 14), 40u);
        EXPECT_EQ(FileU32(file, 18), uint32_t(width));
        EXPECT_EQ(FileU32(file, 22), uint32_t(height));
        EXPECT_EQ(FileU32(file, 26), 0x00100001u) << "1 plane, 16 bits a pixel";
        EXPECT_EQ(FileU32(file, 30), 0u) << "BI_RGB";
        EXPECT_EQ(FileU32(file, 34), stride * uint32_t(height));
        // Rows bottom-up: each band where the screen shows it.
        for (int band = 0; band < 4; ++band) {
            for (int x : {0, width / 2, width - 1}) {
                EXPECT_EQ(FilePixel(file, x, TestScene::BandRow(band, height)),
                          kSceneBandPixels[scene.ColourOf(band)])
                    << "capture " << shift << ", band " << band << ", x " << x;
            }
        }
        EXPECT_EQ(FilePixel(file, width - 1, 0), kSceneBandPixels[scene.ColourOf(0)])
            << "the top row, last in the file";
        EXPECT_EQ(FilePixel(file, 0, 0), 0) << "the black block, top left";
        EXPECT_EQ(FilePixel(file, 0, height - 1), kSceneBandPixels[scene.ColourOf(3)])
            << "the bottom row, first in the file";
    }
    DeleteFileW(kScreenshotPath);
}

TEST(Farctl, TheWindowReportDescribesTheForegroundWindow)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FarctlReportedWindow";
    RegisterClassW(&wc);
    // A title longer than the report's 63 characters.
    std::wstring title(70, L'T');
    title[0] = L'\x20AC';
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, title.c_str(),
                                  WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 100, 100, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    SetForegroundWindow(window);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window; }, 5000));

    CallResult call = Call("GetForegroundWindowInformation");
    EXPECT_EQ(call.Result, S_OK);
    ASSERT_EQ(call.Output.size(), sizeof(ForegroundWindowInfo));
    ForegroundWindowInfo info;
    memcpy(&info, call.Output.data(), sizeof info);
    EXPECT_EQ(info.WindowHandle, HandleToULong(window));
    EXPECT_EQ(info.ThreadId, GetCurrentThreadId());
    EXPECT_EQ(info.ProcessId, GetCurrentProcessId());
    EXPECT_EQ(info.Style, uint32_t(GetWindowLongW(window, GWL_STYLE)));
    EXPECT_EQ(info.ExStyle, uint32_t(GetWindowLongW(window, GWL_EXSTYLE)));
    EXPECT_EQ(std::wstring(info.Title), title.substr(0, 63)) << "cut inside its field";
    EXPECT_EQ(std::wstring(info.ClassName), L"FarctlReportedWindow");
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    ce::ToDevicePath(program);
    EXPECT_EQ(std::wstring(info.ExePath), program);
    // Zero after each text's terminator.
    const wchar16 *fields[] = {info.Title, info.ClassName, info.ExePath};
    const size_t sizes[] = {64, 64, 260};
    for (int f = 0; f < 3; ++f) {
        size_t end = wcslen(fields[f]);
        for (size_t i = end; i < sizes[f]; ++i)
            ASSERT_EQ(fields[f][i], 0) << "field " << f << " unit " << i;
    }
    DestroyWindow(window);
}

TEST(Farctl, CheckLoginAnswersForTheSettingsFileAsItIsNow)
{
    const std::wstring thirtyTwo(32, L'8');
    const std::wstring thirtyThree = thirtyTwo + L"8";
    struct Case {
        const char *name;
        const wchar_t *stored; // the code whose hash the file holds; nullptr: no file
        std::string input;
        BYTE accepted;
    };
    std::string unterminated = Utf16(L"123499");
    const Case cases[] = {
        {"the right code", L"1234", Utf16(L"1234"), 1},
        {"a wrong code", L"1234", Utf16(L"1235"), 0},
        {"the right code, terminated", L"1234", Utf16(std::wstring(L"1234") + L'\0'), 1},
        {"exactly size/2 characters of an unterminated code", L"1234", unterminated.substr(0, 8), 1},
        {"size 0 against the empty code's hash", L"", "", 1},
        {"size 0 against another code", L"1234", "", 0},
        {"a code of 32 characters", thirtyTwo.c_str(), Utf16(thirtyTwo), 1},
        // Cut to an admin code's 32 characters, it would pass for the stored one.
        {"the stored 32 characters and one more", thirtyTwo.c_str(), Utf16(thirtyThree), 0},
        {"no settings file: no admin code", nullptr, Utf16(L"1234"), 0},
        {"no settings file, the empty code", nullptr, "", 0},
    };
    for (const Case &c : cases) {
        if (c.stored)
            WriteSettingsWithCode(c.stored);
        else
            DeleteFileA(kSettingsPath);
        CallResult call = Call("CheckLogin", c.input);
        EXPECT_EQ(call.Result, S_OK) << c.name;
        ASSERT_EQ(call.Output.size(), 4u) << c.name;
        EXPECT_EQ(BYTE(call.Output[0]), c.accepted) << c.name;
        EXPECT_EQ(call.Output.substr(1), std::string(3, '\0')) << c.name;
    }
}

TEST(Farctl, ExitKioskModeSetsTheClientsExitEvent)
{
    HANDLE exitEvent = CreateEventW(nullptr, TRUE, FALSE, EXIT_EVENT_NAME);
    EXPECT_EQ(Call("ExitKioskMode").Result, S_OK);
    EXPECT_EQ(WaitForSingleObject(exitEvent, 0), WAIT_OBJECT_0);
    CloseHandle(exitEvent);
    // Without a client the event it made goes again with its handle.
    EXPECT_EQ(Call("ExitKioskMode").Result, S_OK);
    EXPECT_EQ(OpenEventW(SYNCHRONIZE, FALSE, EXIT_EVENT_NAME), nullptr);
}

TEST(Farctl, RebootDeviceRebootsAsTheOsVersionAllows)
{
    simstate::ClearRecords();
    EXPECT_EQ(Call("RebootDevice").Result, S_OK);
    std::vector<simstate::Record> records = simstate::ReadRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, simstate::kRecordReboot);
    EXPECT_EQ(records[0].detail, L"ExitWindowsEx");
    simstate::ClearRecords();
}

TEST(Farctl, TestFunctionOpensTheControlPanelApplet)
{
    CloseProgram(L"CtlPnl", L"ctlpnl.exe");
    EXPECT_EQ(Call("TestFunction").Result, S_OK);
    EXPECT_EQ(FindProcessIdByName(L"ctlpnl.exe"), 0u) << "started without an applet index";

    EXPECT_EQ(Call("TestFunction", std::string(1, char(3))).Result, S_OK);
    HWND panel = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (panel = FindWindowW(L"CtlPnl", nullptr)) != nullptr; }, 10000));
    wchar_t commandLine[256] = {};
    ASSERT_TRUE(WaitFor([&] {
        HWND text = FindWindowExW(panel, nullptr, L"Static", nullptr);
        return text && GetWindowTextW(text, commandLine, 256) > 0;
    }, 5000));
    std::wstring line = commandLine;
    EXPECT_NE(line.find(L"ctlpnl.exe"), std::wstring::npos) << "the Control Panel of \\Windows";
    EXPECT_EQ(line.substr(line.size() - 14), L" cplmain.cpl,3") << "the command line";
    CloseProgram(L"CtlPnl", L"ctlpnl.exe");
}
