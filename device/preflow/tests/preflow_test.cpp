// The pre-update helper against a window that stands in for the client:
// copies of the built helper, each with a code written by the
// resource-update calls, run at once; the window records what arrives.
#include "HelperProcess.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

const DWORD kSleepMs = 3000;

// The client's window as preflow finds it: class and title "MarivantClient".
struct ClientStandIn {
    static std::vector<std::string> payloads;  // dwData as text, then the data's bytes
    HWND window = nullptr;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_COPYDATA) {
            auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
            payloads.push_back(std::to_string(data->dwData) + ":" +
                               std::string(static_cast<const char *>(data->lpData), data->cbData));
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    ClientStandIn()
    {
        payloads.clear();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"MarivantClient";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, wc.lpszClassName, L"MarivantClient", WS_POPUP, 0, 0, 10, 10,
                                 nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~ClientStandIn() { DestroyWindow(window); }
};
std::vector<std::string> ClientStandIn::payloads;

std::string Utf16(const std::string &ascii, bool terminator)
{
    std::string bytes;
    for (char c : ascii + (terminator ? std::string(1, '\0') : "")) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// A copy of the built helper beside it (where the device DLLs are), its
// resource replaced by `resource`, removed, or left as built.
struct HelperCopy {
    std::wstring path;
    PROCESS_INFORMATION info = {};
    bool updated = true;
    DWORD started = 0, ended = 0;
    int exitCode = -1;

    HelperCopy(const std::string &name, const std::string *resource, bool remove = false)
    {
        path = HelperPath((L"preflow_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                           std::wstring(name.begin(), name.end()) + L".exe").c_str());
        CopyFileW(HelperPath(L"preflow.exe").c_str(), path.c_str(), FALSE);
        if (!resource && !remove)
            return;
        // Removed: every resource goes, another id takes the code's place.
        HANDLE update = BeginUpdateResourceW(path.c_str(), remove);
        std::string data = resource ? *resource : "x";
        UpdateResourceW(update, L"CODE", MAKEINTRESOURCEW(remove ? 132 : 131), 1033, &data[0],
                        static_cast<DWORD>(data.size()));
        updated = EndUpdateResourceW(update, FALSE) != FALSE;
    }
    ~HelperCopy() { DeleteFileW(path.c_str()); }

    bool Start()
    {
        std::wstring line = L"\"" + path + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        started = GetTickCount();
        return CreateProcessW(path.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &info) != FALSE;
    }
    DWORD Elapsed() const { return ended - started; }
};

// Serves the window's messages until every helper has ended, or 30 s.
void WaitForAll(std::vector<HelperCopy *> &helpers)
{
    DWORD start = GetTickCount();
    for (;;) {
        std::vector<HANDLE> running;
        for (HelperCopy *h : helpers) {
            if (h->ended == 0 && h->info.hProcess &&
                WaitForSingleObject(h->info.hProcess, 0) == WAIT_OBJECT_0) {
                h->ended = GetTickCount();
                DWORD code = 0;
                GetExitCodeProcess(h->info.hProcess, &code);
                h->exitCode = static_cast<int>(code);
            }
            if (h->ended == 0 && h->info.hProcess)
                running.push_back(h->info.hProcess);
        }
        if (running.empty() || GetTickCount() - start > 30000)
            break;
        MsgWaitForMultipleObjects(static_cast<DWORD>(running.size()), running.data(), FALSE, 100,
                                  QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    for (HelperCopy *h : helpers)
        WaitForExit(h->info, 0);
}

}  // namespace

TEST(Preflow, WithoutAClientEndsAtOnceSendingNothing)
{
    std::string code = Utf16("1234", true);
    HelperCopy helper("alone", &code);
    ASSERT_TRUE(helper.Start());
    std::vector<HelperCopy *> all = {&helper};
    WaitForAll(all);
    EXPECT_EQ(0, helper.exitCode);
    EXPECT_LT(helper.Elapsed(), kSleepMs - 500) << "no sleep without a client";
}

// Each copy's code differs, so each payload names its copy.
TEST(Preflow, SendsTheCodeWithItsTerminatorThenSleeps)
{
    struct Case {
        const char *name;
        std::string resource;
        bool remove;
        std::string payload;  // empty: nothing is sent
    } cases[] = {
        {"four digits", Utf16("1234", true), false, "0:" + Utf16("1234", true)},
        {"no terminator", Utf16("5678", false), false, "0:" + Utf16("5678", true)},
        {"text after terminator", Utf16(std::string("42\0" "99", 5), false), false,
         "0:" + Utf16("42", true)},
        {"odd size", Utf16("77", false) + "7", false, "0:" + Utf16("77", true)},
        {"placeholder as built", "", false, "0:" + std::string("0000\0\0", 6)},
        {"too long", Utf16(std::string(64, '1'), true), false, ""},
        {"no resource", "", true, ""},
    };
    ClientStandIn client;
    ASSERT_NE(nullptr, client.window);
    std::vector<HelperCopy> copies;
    copies.reserve(sizeof cases / sizeof cases[0]);
    std::vector<HelperCopy *> all;
    for (const Case &c : cases) {
        bool asBuilt = !c.remove && c.resource.empty();
        copies.emplace_back(c.name, asBuilt || c.remove ? nullptr : &c.resource, c.remove);
        all.push_back(&copies.back());
    }
    for (HelperCopy *h : all) {
        ASSERT_TRUE(h->updated);
        ASSERT_TRUE(h->Start());
    }
    WaitForAll(all);

    std::map<std::string, int> received;
    for (const std::string &p : ClientStandIn::payloads)
        received[p]++;
    for (size_t i = 0; i < copies.size(); i++) {
        const Case &c = cases[i];
        EXPECT_EQ(0, copies[i].exitCode) << c.name;
        if (c.payload.empty()) {
            EXPECT_LT(copies[i].Elapsed(), kSleepMs - 500) << c.name << ": ends at once";
        } else {
            EXPECT_EQ(1, received[c.payload]) << c.name;
            EXPECT_GE(copies[i].Elapsed(), kSleepMs) << c.name << ": sleeps after sending";
        }
    }
    EXPECT_EQ(5u, ClientStandIn::payloads.size()) << "nothing else arrived";

}
