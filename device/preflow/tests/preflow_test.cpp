// The pre-update helper against a window that stands in for the client:
// copies of the built helper, each with a code written by the
// resource-update calls, run at once; the window records what arrives.
#include "HelperProcess.h"
#include "PreflowCopy.h"
#include "WaitFor.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const DWORD kSleepMs = 3000;

// The client's window as preflow finds it: class and title "MarivantClient";
// with another class or title, a window that only looks like it. Each
// records what reaches it.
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
    explicit ClientStandIn(const wchar_t *className = L"MarivantClient",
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
    ~ClientStandIn() { DestroyWindow(window); }
};
std::vector<std::string> ClientStandIn::payloads;

// Serves the window's messages until every helper has ended, or 30 s.
void WaitForAll(std::vector<PreflowCopy *> &helpers)
{
    WaitFor([&] {
        bool all = true;
        for (PreflowCopy *h : helpers)
            all = h->Finished() && all;
        return all;
    }, 30000);
}

}  // namespace

TEST(Preflow, WithoutAClientEndsAtOnceSendingNothing)
{
    ClientStandIn otherTitle(L"MarivantClient", L"Marivant"), otherClass(L"MvLookalike");
    ASSERT_TRUE(otherTitle.window && otherClass.window);
    std::string code = Utf16Code("1234", true);
    PreflowCopy helper("alone", &code);
    ASSERT_TRUE(helper.Start());
    std::vector<PreflowCopy *> all = {&helper};
    WaitForAll(all);
    EXPECT_EQ(0, helper.exitCode);
    EXPECT_LT(helper.Elapsed(), kSleepMs - 500) << "no sleep without a client";
    EXPECT_TRUE(ClientStandIn::payloads.empty()) << "sent to a window that is not the client";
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
        {"four digits", Utf16Code("1234", true), false, "0:" + Utf16Code("1234", true)},
        {"no terminator", Utf16Code("5678", false), false, "0:" + Utf16Code("5678", true)},
        {"text after terminator", Utf16Code(std::string("42\0" "99", 5), false), false,
         "0:" + Utf16Code("42", true)},
        {"odd size", Utf16Code("77", false) + "7", false, "0:" + Utf16Code("77", true)},
        {"placeholder as built", "", false, "0:" + std::string("0000\0\0", 6)},
        {"too long", Utf16Code(std::string(64, '1'), true), false, ""},
        {"no resource", "", true, ""},
    };
    ClientStandIn client;
    ASSERT_NE(nullptr, client.window);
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
    for (const std::string &p : ClientStandIn::payloads)
        received[p]++;
    for (size_t i = 0; i < copies.size(); i++) {
        const Case &c = cases[i];
        EXPECT_EQ(0, copies[i]->exitCode) << c.name;
        if (c.payload.empty()) {
            EXPECT_LT(copies[i]->Elapsed(), kSleepMs - 500) << c.name << ": ends at once";
        } else {
            EXPECT_EQ(1, received[c.payload]) << c.name;
            EXPECT_GE(copies[i]->Elapsed(), kSleepMs) << c.name << ": sleeps after sending";
        }
    }
    EXPECT_EQ(5u, ClientStandIn::payloads.size()) << "nothing else arrived";

}
