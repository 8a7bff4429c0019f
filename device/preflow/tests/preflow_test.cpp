// The pre-update helper against a stand-in for the client installed at the
// client's program file, and windows of the test's own that only look like
// the client's: copies of the built helper, each with a code written by the
// resource-update calls, run at once; the windows record what arrives.
#include "HelperProcess.h"
#include "PreflowCopy.h"
#include "WaitFor.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <stdio.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const DWORD kSleepMs = 3000;

// "dwData:" and the data's bytes in hexadecimal, as the stand-in writes them.
std::string PayloadLine(const std::string &dwData, const std::string &bytes)
{
    std::string line = dwData + ":";
    char hex[3];
    for (unsigned char c : bytes) {
        snprintf(hex, sizeof hex, "%02X", c);
        line += hex;
    }
    return line;
}

// A window of the test's own: with the client's class and title, it looks
// like the client's to any program that looks no further. Each records what
// reaches it.
struct LookAlike {
    static std::vector<std::string> payloads;
    HWND window = nullptr;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_COPYDATA) {
            auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
            payloads.push_back(PayloadLine(
                std::to_string(data->dwData),
                std::string(static_cast<const char *>(data->lpData), data->cbData)));
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    explicit LookAlike(const wchar_t *className = L"MarivantClient",
                       const wchar_t *title = L"MarivantClient")
    {
        payloads.clear();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = className;
        RegisterClassW(&wc);
        window = CreateWindowExW(0, className, title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    }
    ~LookAlike() { DestroyWindow(window); }
};
std::vector<std::string> LookAlike::payloads;

// The stand-in installed at the client's program file under a program-files
// folder of this prefix (the device's own, unless told) and started there;
// removed again with its folder.
struct InstalledClient {
    std::wstring folder;
    std::wstring program;
    std::wstring out = OutputPath(L"standin");
    PROCESS_INFORMATION info = {};
    bool ready = false;

    explicit InstalledClient(const std::wstring &programFiles = L"C:\\Program Files")
        : folder(programFiles + L"\\Marivant"), program(folder + L"\\MarivantClient.exe")
    {
        CreateDirectoryW(folder.c_str(), nullptr);
        if (!CopyFileW(BesideTest(L"preflow_client_standin.exe").c_str(), program.c_str(), FALSE))
            return;
        HANDLE up = CreateEventW(nullptr, TRUE, FALSE, L"MvPreflowStandInReady");
        ResetEvent(up);
        SetEnvironmentVariableW(L"MV_STANDIN_READY", L"MvPreflowStandInReady");
        SetEnvironmentVariableW(L"MV_STANDIN_OUT", out.c_str());
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        ready = CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &info) &&
                WaitForSingleObject(up, 20000) == WAIT_OBJECT_0;
        CloseHandle(up);
    }
    // What reached it, a line each.
    std::vector<std::string> Payloads() const
    {
        std::vector<std::string> lines;
        std::ifstream in(out.c_str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    ~InstalledClient()
    {
        if (info.hProcess) {
            EnumThreadWindows(info.dwThreadId, [](HWND w, LPARAM) {
                PostMessageW(w, WM_CLOSE, 0, 0);
                return TRUE;
            }, 0);
            if (WaitForExit(info, 10000) == -1)
                TerminateProcess(info.hProcess, 1);
        }
        DeleteFileW(program.c_str());
        RemoveDirectoryW(folder.c_str());
        DeleteFileW(out.c_str());
    }
};

// The device's program-files folder under another name, as on a device of
// another language: the platform takes it from its registry, which holds
// it for the test (the folder made) and then as it was.
struct ProgramFilesNamed {
    const wchar_t *key = L"Software\\Microsoft\\Windows\\CurrentVersion";
    const wchar_t *value = L"ProgramFilesDir";
    std::wstring folder;
    wchar_t saved[MAX_PATH] = {};
    bool set = false;

    explicit ProgramFilesNamed(const std::wstring &name) : folder(name)
    {
        DWORD size = sizeof saved - sizeof saved[0];
        if (RegGetValueW(HKEY_LOCAL_MACHINE, key, value, RRF_RT_REG_SZ, nullptr, saved, &size) !=
            ERROR_SUCCESS)
            return;
        CreateDirectoryW(folder.c_str(), nullptr);
        set = Write(folder.c_str());
    }
    bool Write(const wchar_t *text) const
    {
        return RegSetKeyValueW(HKEY_LOCAL_MACHINE, key, value, REG_SZ, text,
                               DWORD((wcslen(text) + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    ~ProgramFilesNamed()
    {
        if (set)
            Write(saved);
        RemoveDirectoryW(folder.c_str());
    }
};

// Serves the windows' messages until every helper has ended, or 30 s.
void WaitForAll(std::vector<PreflowCopy *> &helpers)
{
    WaitFor([&] {
        bool all = true;
        for (PreflowCopy *h : helpers)
            all = h->Finished() && all;
        return all;
    }, 30000);
}

// The message box the process shows, as the person at the device reads it;
// closed once read. Empty when none came within ms.
std::wstring ReadAndCloseBoxOf(DWORD pid, DWORD ms)
{
    struct Search {
        DWORD pid;
        HWND box;
    } search = {pid, nullptr};
    WaitFor([&] {
        EnumWindows([](HWND w, LPARAM s) {
            auto *find = reinterpret_cast<Search *>(s);
            wchar_t name[16] = {};
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            GetClassNameW(w, name, 16);
            if (owner == find->pid && wcscmp(name, L"#32770") == 0 && IsWindowVisible(w))
                find->box = w;
            return find->box ? FALSE : TRUE;
        }, reinterpret_cast<LPARAM>(&search));
        return search.box != nullptr;
    }, ms);
    if (!search.box)
        return L"";
    wchar_t text[256] = {};
    GetDlgItemTextW(search.box, 0xFFFF, text, 256);
    PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    return text;
}

}  // namespace

// Windows of the client's class and title, or nearly, of a program that is
// not the client: nothing is sent, and the helper says so at once.
TEST(Preflow, WithoutTheClientSaysSoAndSendsNothing)
{
    LookAlike same, otherTitle(L"MarivantClient", L"Marivant"), otherClass(L"MvLookalike");
    ASSERT_TRUE(same.window && otherTitle.window && otherClass.window);
    std::string code = Utf16Code("1234", true);
    PreflowCopy helper("alone", &code);
    ASSERT_TRUE(helper.Start());
    EXPECT_EQ(L"The Marivant client is not running: the admin code was not sent.",
              ReadAndCloseBoxOf(helper.info.dwProcessId, 10000));
    DWORD closed = GetTickCount();
    std::vector<PreflowCopy *> all = {&helper};
    WaitForAll(all);
    EXPECT_EQ(0, helper.exitCode);
    EXPECT_LT(helper.ended - closed, kSleepMs - 500) << "no sleep without a client";
    EXPECT_TRUE(LookAlike::payloads.empty()) << "sent to a window that is not the client";
}

// Each copy's code differs, so each payload names its copy. A look-alike
// made after the client's window, and so found first, gets none of them.
TEST(Preflow, SendsTheCodeWithItsTerminatorThenSleeps)
{
    struct Case {
        const char *name;
        std::string resource;
        bool remove;
        std::string payload;  // empty: nothing is sent
    } cases[] = {
        {"four digits", Utf16Code("1234", true), false, "0:" + Utf16Code("1234", true)},
        {"no terminator", Utf16Code("5678", false), false, "0:" + Utf16Code("5678", true)},
        {"text after terminator", Utf16Code(std::string("42\0" "99", 5), false), false,
         "0:" + Utf16Code("42", true)},
        {"odd size", Utf16Code("77", false) + "7", false, "0:" + Utf16Code("77", true)},
        {"placeholder as built", "", false, "0:" + std::string("0000\0\0", 6)},
        {"too long", Utf16Code(std::string(64, '1'), true), false, ""},
        {"no resource", "", true, ""},
    };
    InstalledClient client;
    ASSERT_TRUE(client.ready);
    LookAlike lookAlike;
    ASSERT_NE(nullptr, lookAlike.window);
    std::vector<std::unique_ptr<PreflowCopy>> copies;
    std::vector<PreflowCopy *> all;
    for (const Case &c : cases) {
        bool asBuilt = !c.remove && c.resource.empty();
        copies.emplace_back(new PreflowCopy(c.name, asBuilt || c.remove ? nullptr : &c.resource,
                                            c.remove));
        all.push_back(copies.back().get());
    }
    for (PreflowCopy *h : all) {
        ASSERT_TRUE(h->updated);
        ASSERT_TRUE(h->Start());
    }
    WaitForAll(all);

    std::map<std::string, int> received;
    std::vector<std::string> payloads = client.Payloads();
    for (const std::string &p : payloads)
        received[p]++;
    for (size_t i = 0; i < copies.size(); i++) {
        const Case &c = cases[i];
        EXPECT_EQ(0, copies[i]->exitCode) << c.name;
        if (c.payload.empty()) {
            EXPECT_LT(copies[i]->Elapsed(), kSleepMs - 500) << c.name << ": ends at once";
        } else {
            EXPECT_EQ(1, received[PayloadLine("0", c.payload.substr(2))]) << c.name;
            EXPECT_GE(copies[i]->Elapsed(), kSleepMs) << c.name << ": sleeps after sending";
        }
    }
    EXPECT_EQ(5u, payloads.size()) << "nothing else arrived";
    EXPECT_TRUE(LookAlike::payloads.empty()) << "sent to a window that is not the client";
}

// On a device whose program-files folder has another name, the client lies
// under it, where its CAB put it: the code goes to the client there, and
// not to a program of the client's name under the English folder's name,
// which on this device is not the client.
TEST(Preflow, FindsTheClientUnderTheDevicesOwnProgramFilesFolder)
{
    ProgramFilesNamed german(L"C:\\Programme");
    ASSERT_TRUE(german.set);
    InstalledClient client(german.folder), elsewhere(L"C:\\Program Files");
    ASSERT_TRUE(client.ready && elsewhere.ready);
    std::string code = Utf16Code("2468", true);
    PreflowCopy helper("german", &code);
    ASSERT_TRUE(helper.updated && helper.Start());
    std::vector<PreflowCopy *> all = {&helper};
    WaitForAll(all);
    EXPECT_EQ(0, helper.exitCode);
    EXPECT_EQ(std::vector<std::string>{PayloadLine("0", code)}, client.Payloads());
    EXPECT_TRUE(elsewhere.Payloads().empty()) << "sent to a program that is not the client";
}
