// Finding processes by name and holding the CAB installer.
#include "Helper.h"
#include "HandleProbe.h"
#include "HelperProcess.h"
#include "InstallerCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A helper process that waits until its stop event is set.
struct WaitingHelper {
    PROCESS_INFORMATION info = {};
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, L"MvHelperTestStop");
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"MvHelperTestReady");

    explicit WaitingHelper(const std::wstring &program, const wchar_t *mode = L"wait")
    {
        SetEnvironmentVariableW(L"MV_HELPER_READY", L"MvHelperTestReady");
        SetEnvironmentVariableW(L"MV_HELPER_STOP", L"MvHelperTestStop");
        SetHelperEnvironment(mode, OutputPath(L"helper"));
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        if (!CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &info))
            info = {};
    }
    bool Ready() const { return info.hProcess && WaitForSingleObject(ready, 20000) == WAIT_OBJECT_0; }
    int End()
    {
        SetEvent(stop);
        return info.hProcess ? WaitForExit(info) : -1;
    }
    ~WaitingHelper()
    {
        if (info.hProcess)
            End();
        CloseHandle(stop);
        CloseHandle(ready);
    }
};

struct BlockerRun {
    HANDLE go;
    HANDLE stop;
    BOOL result;
};

DWORD WINAPI RunBlockerWhenGo(void *context)
{
    auto *run = static_cast<BlockerRun *>(context);
    WaitForSingleObject(run->go, INFINITE);
    run->result = RunInstallBlocker(run->stop);
    return 0;
}

// An installer that another program started, as if it had taken the
// installer's turn and were at work: the tests' helper waiting for its own
// stop event, with its own ready event, which this process's environment
// (inherited by the blocker's installer) keeps naming the blocker's.
struct ForeignInstaller {
    PROCESS_INFORMATION info = {};
    HANDLE ready;
    HANDLE stop;

    ForeignInstaller(const wchar_t *program, int n)
    {
        std::wstring readyName = L"MvForeignReady" + std::to_wstring(n);
        std::wstring stopName = L"MvForeignStop" + std::to_wstring(n);
        ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
        stop = CreateEventW(nullptr, TRUE, FALSE, stopName.c_str());
        const wchar_t *names[] = {L"MV_HELPER_MODE", L"MV_HELPER_READY", L"MV_HELPER_STOP"};
        const std::wstring values[] = {L"wait", readyName, stopName};
        std::wstring saved[3];
        for (int i = 0; i < 3; i++) {
            wchar_t value[MAX_PATH] = {};
            GetEnvironmentVariableW(names[i], value, MAX_PATH);
            saved[i] = value;
            SetEnvironmentVariableW(names[i], values[i].c_str());
        }
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        if (!CreateProcessW(program, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &info))
            info = {};
        for (int i = 0; i < 3; i++)
            SetEnvironmentVariableW(names[i], saved[i].c_str());
    }
    bool Ready() const { return info.hProcess && WaitForSingleObject(ready, 20000) == WAIT_OBJECT_0; }
    ~ForeignInstaller()
    {
        SetEvent(stop);
        if (info.hProcess)
            WaitForExit(info);
        CloseHandle(ready);
        CloseHandle(stop);
    }
};

// Ends the process of that id; once it is gone, the tick count then.
DWORD EndAndWait(DWORD pid)
{
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (!process)
        return 0;
    TerminateProcess(process, 7);
    WaitForSingleObject(process, 5000);
    DWORD gone = GetTickCount();
    CloseHandle(process);
    return gone;
}

void SetNamedEvent(const wchar_t *name)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name);
    SetEvent(event);
    CloseHandle(event);
}

void ResetNamedEvent(const wchar_t *name)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name);
    ResetEvent(event);
    CloseHandle(event);
}

}  // namespace

TEST(FindProcessIdByName, FindsARunningProgramWithoutRegardToCase)
{
    WaitingHelper helper(BesideTest(L"ce_test_helper.exe"));
    ASSERT_TRUE(helper.Ready());
    EXPECT_EQ(helper.info.dwProcessId, FindProcessIdByName(L"CE_TEST_HELPER.EXE"));
    EXPECT_EQ(helper.info.dwProcessId, FindProcessIdByName(L"ce_test_helper.exe"));
    EXPECT_EQ(0u, FindProcessIdByName(L"ce_test_helper"));
    EXPECT_EQ(0u, FindProcessIdByName(L"no_such_program.exe"));

    HANDLE opened = OpenProcessByName(L"Ce_Test_Helper.exe");
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(helper.info.dwProcessId, GetProcessId(opened));
    CloseHandle(opened);
    EXPECT_EQ(nullptr, OpenProcessByName(L"no_such_program.exe"));
    EXPECT_EQ(0, helper.End());
}

TEST(InstallerCommandLine, QuotesThePathAndRefusesWhatDoesNotFit)
{
    WCHAR line[kInstallerTextCapacity];
    ASSERT_TRUE(InstallerCommandLine(L"\\Program Files\\Kiosk\\instgate.cab", line, 256));
    EXPECT_STREQ(L"\"\\Program Files\\Kiosk\\instgate.cab\" /nodelete /noui /silent", line);

    // 26 characters of quotes and options around the path, and the terminator.
    std::wstring fits(256 - 26 - 1, L'x');
    EXPECT_TRUE(InstallerCommandLine(fits.c_str(), line, 256));
    std::wstring tooLong = fits + L"y";
    EXPECT_FALSE(InstallerCommandLine(tooLong.c_str(), line, 256));
    EXPECT_STREQ(L"", line);
}

// The device's installer is the tests' helper, installed as
// "\windows\wceload.exe" for the test; the device's own is put back after.
class RunInstallBlocker : public ::testing::Test {
protected:
    const wchar_t *installer = L"C:\\windows\\wceload.exe";
    const wchar_t *saved = L"C:\\windows\\wceload.exe.mvtest";
    bool hadInstaller = false;

    void SetUp() override
    {
        hadInstaller = MoveFileExW(installer, saved, MOVEFILE_REPLACE_EXISTING) != FALSE;
        ASSERT_TRUE(CopyFileW(BesideTest(L"ce_test_helper.exe").c_str(), installer, FALSE));
    }
    void TearDown() override
    {
        DeleteFileW(installer);
        if (hadInstaller)
            MoveFileExW(saved, installer, 0);
    }
};

// One installer already running is ended first. Only the caller's own event
// ends the hold: the named events any program can set do not, and an
// installer ended from outside is started again.
TEST_F(RunInstallBlocker, HoldsTheInstallerUntilTheCallerStopsIt)
{
    WaitingHelper running(installer);
    ASSERT_TRUE(running.Ready());
    const wchar_t *const fromOutside[] = {L"MV_STOP_INSTGATE_EVENT", L"MV_EXIT_EVENT"};
    for (const wchar_t *name : fromOutside)
        ResetNamedEvent(name);
    HANDLE fakeSetup = CreateEventW(nullptr, TRUE, FALSE, L"MV_FAKESETUP_EVENT");
    ResetEvent(fakeSetup);
    ResetEvent(running.ready);

    std::wstring out = OutputPath(L"installer");
    SetHelperEnvironment(L"argswait", out);
    // The blocker's thread handle is taken before the handle check starts.
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    BlockerRun run = {go, stop, FALSE};
    HANDLE blocker = CreateThread(nullptr, 0, RunBlockerWhenGo, &run, 0, nullptr);
    long handles = OpenHandleCount();
    ASSERT_LT(0, handles);
    SetEvent(go);
    // Its handles stay open until the handle check below is done.
    DWORD runningExit = 1;
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(running.info.hProcess, 5000));
    GetExitCodeProcess(running.info.hProcess, &runningExit);
    EXPECT_EQ(0u, runningExit) << "the running installer is ended";
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(running.ready, 20000)) << "ours started";
    DWORD held = FindProcessIdByName(L"wceload.exe");
    EXPECT_NE(0u, held);

    for (const wchar_t *name : fromOutside)
        SetNamedEvent(name);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(blocker, 1000)) << "still held";
    EXPECT_EQ(held, FindProcessIdByName(L"wceload.exe"));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(fakeSetup, 0));

    ResetEvent(running.ready);
    ASSERT_NE(0u, EndAndWait(held));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(running.ready, 20000)) << "held again";
    DWORD again = FindProcessIdByName(L"wceload.exe");
    EXPECT_NE(0u, again);
    EXPECT_NE(held, again);
    HANDLE heldAgain = OpenProcess(SYNCHRONIZE, FALSE, again);

    SetEvent(stop);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(blocker, 20000));
    EXPECT_TRUE(run.result);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(heldAgain, 5000)) << "the one held is ended";
    CloseHandle(heldAgain);
    EXPECT_EQ(handles, OpenHandleCount()) << "no handle left open";
    EXPECT_EQ(0, WaitForExit(running.info));
    running.info = {};
    CloseHandle(blocker);
    CloseHandle(go);
    CloseHandle(stop);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(fakeSetup, 0));
    std::wstring folder = BesideTest(L"ce_test_helper.exe");
    folder = folder.substr(0, folder.rfind(L'\\') + 1);
    EXPECT_EQ(folder + L"instgate.cab\n/nodelete\n/noui\n/silent\n", ReadText(out));

    for (const wchar_t *name : fromOutside)
        ResetNamedEvent(name);
    CloseHandle(fakeSetup);
    DeleteFileW(out.c_str());
}

// Whenever the one held ends, the turn is taken back at once from every
// installer that other programs started meanwhile: after a long hold, and
// after one that had only just begun.
TEST_F(RunInstallBlocker, TakesTheTurnBackAtOnceFromEveryOtherInstaller)
{
    // Ours waits with the events that WaitingHelper names; none runs yet.
    HANDLE oursReady = CreateEventW(nullptr, TRUE, FALSE, L"MvHelperTestReady");
    HANDLE oursStop = CreateEventW(nullptr, TRUE, FALSE, L"MvHelperTestStop");
    ResetEvent(oursReady);
    ResetEvent(oursStop);
    SetEnvironmentVariableW(L"MV_HELPER_READY", L"MvHelperTestReady");
    SetEnvironmentVariableW(L"MV_HELPER_STOP", L"MvHelperTestStop");
    SetHelperEnvironment(L"wait", L"");
    HANDLE go = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    BlockerRun run = {go, CreateEventW(nullptr, TRUE, FALSE, nullptr), FALSE};
    HANDLE blocker = CreateThread(nullptr, 0, RunBlockerWhenGo, &run, 0, nullptr);
    // Stopped on every way out of the test, before `run` goes.
    struct Stopper {
        BlockerRun &run;
        HANDLE thread;
        ~Stopper()
        {
            SetEvent(run.stop);
            WaitForSingleObject(thread, 20000);
            CloseHandle(thread);
            CloseHandle(run.stop);
        }
    } stopper{run, blocker};
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(oursReady, 20000)) << "ours started";
    DWORD held = FindProcessIdByName(L"wceload.exe");
    EXPECT_NE(0u, held);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(blocker, 1000)) << "a long hold first";

    // First two others after the long hold, then one right after ours began:
    // its short life must not make the blocker wait while another is about.
    for (int others : {2, 1}) {
        std::vector<std::unique_ptr<ForeignInstaller>> foreign;
        std::vector<HANDLE> processes;
        for (int n = 1; n <= others; n++) {
            foreign.emplace_back(new ForeignInstaller(installer, n));
            ASSERT_TRUE(foreign.back()->Ready()) << others << " others";
            processes.push_back(foreign.back()->info.hProcess);
        }
        ResetEvent(oursReady);
        DWORD ended = EndAndWait(held);
        ASSERT_NE(0u, ended) << others << " others";
        EXPECT_EQ(WAIT_OBJECT_0,
                  WaitForMultipleObjects(DWORD(processes.size()), processes.data(), TRUE, 5000))
            << others << " others: every one ended";
        EXPECT_LT(GetTickCount() - ended, 500u) << others << " others: without a pause";
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(oursReady, 20000))
            << others << " others: held again";
        DWORD now = FindProcessIdByName(L"wceload.exe");
        EXPECT_NE(0u, now);
        EXPECT_NE(held, now);
        held = now;
    }

    HANDLE last = OpenProcess(SYNCHRONIZE, FALSE, held);
    SetEvent(run.stop);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(blocker, 20000));
    EXPECT_TRUE(run.result);
    EXPECT_TRUE(last && WaitForSingleObject(last, 5000) == WAIT_OBJECT_0) << "the one held is ended";
    for (HANDLE h : {last, go, oursReady, oursStop})
        CloseHandle(h);
}
