// The lockdown client on the simulated device, started as a device starts
// it: the time from its start to the kiosk desktop full-screen in front, the
// time a window of a program that is not allowed stays in front, and the
// processor time the client spends while the kiosk stands idle. Run in the
// device's prefix; prints each figure beside its goal, and fails only when a
// figure cannot be measured. Besides, without a goal: the share of time an
// aggressive program that takes the front again and again holds it.
#include "ClientSession.h"
#include "HelperProcess.h"

#include <stdio.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Not among the bench's allowed programs: its window is an unauthorised one.
const wchar_t ForeignProgram[] = L"C:\\Program Files\\TestApp\\testapp.exe";
const wchar_t ForeignClass[] = L"MvTestApp";

const int LockStarts = 5;
const double LockGoalMs = 1000;
const int ReactionWindows = 50;
const double ReactionGoalMs = 450;
// The monitor's pass interval: each window is brought to the front at a
// random moment of it.
const DWORD PassIntervalMs = 400;
// The aggressive program takes the front this often, for this long.
const DWORD AggressivePeriodMs = 20;
const DWORD AggressiveRunMs = 5000;
const DWORD IdleSeconds = 60;
const double IdleGoalPercent = 0.5;

double NowMs()
{
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart * 1000.0 / frequency.QuadPart;
}

// WaitFor's 20 ms would blur the times measured here: this polls every
// millisecond (the bench has no window whose messages need serving).
template <typename Cond>
bool PollFor(Cond cond, DWORD ms)
{
    double end = NowMs() + ms;
    while (!cond()) {
        if (NowMs() > end)
            return false;
        Sleep(1);
    }
    return true;
}

bool Fail(const char *what)
{
    fprintf(stderr, "client_bench: %s\n", what);
    return false;
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    // Nearest rank: of 50 values, p99 is the largest.
    size_t rank = static_cast<size_t>(std::ceil(p / 100 * values.size()));
    return values[std::max<size_t>(rank, 1) - 1];
}

const char *Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// Each start from a device without the client; the last one is left running.
bool MeasureLock(ClientProcess &client)
{
    auto locked = [&] { return client.DesktopInFront() && CoversTheScreen(client.Desktop); };
    std::vector<double> times;
    for (int start = 0; start < LockStarts; ++start) {
        client.Kill();
        double begun = NowMs();
        if (!client.Start(L"", false))
            return Fail("the client could not be started");
        if (!PollFor(locked, 20000))
            return Fail("the kiosk desktop did not come full-screen to the front within 20 s");
        times.push_back(NowMs() - begun);
    }
    double worst = *std::max_element(times.begin(), times.end());
    printf("client start to the kiosk desktop full-screen in front, %d starts\n", LockStarts);
    printf("  first %6.0f ms   median %6.0f ms   worst %6.0f ms   goal at most %.0f ms: %s\n",
           times.front(), Percentile(times, 50), worst, LockGoalMs, Verdict(worst <= LockGoalMs));
    return true;
}

// From the foreign window set in front until the client has taken it away,
// each time at a random moment of the monitor's pass interval.
bool ReactionTimes(ClientProcess &client, HWND window, std::vector<double> &times, int &unseen)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<DWORD> phase(0, PassIntervalMs - 1);
    while (static_cast<int>(times.size()) < ReactionWindows) {
        if (!PollFor([&] { return client.DesktopInFront(); }, 5000))
            return Fail("the kiosk desktop did not come back to the front");
        Sleep(phase(random));
        // Wine activates another process's window a moment after the call,
        // and at times not at all (no window in front): the time starts
        // when the window is seen in front.
        if (!SetForegroundWindow(window))
            return Fail("the foreign window could not be set in front");
        if (!PollFor([&] { return GetForegroundWindow() == window; }, 1000)) {
            if (++unseen > ReactionWindows)
                return Fail("the foreign window was seldom seen in front when set there");
            continue;
        }
        double shown = NowMs();
        if (!PollFor([&] { return GetForegroundWindow() != window; }, 5000))
            return Fail("the foreign window stayed in front for 5 s");
        times.push_back(NowMs() - shown);
    }
    return true;
}

void PrintReaction(const std::vector<double> &times, int unseen)
{
    double p99 = Percentile(times, 99);
    printf("unauthorised window in front until the client takes it away, %d times\n",
           ReactionWindows);
    printf("  p50 %6.0f ms   p99 %6.0f ms (the largest)   best %6.0f ms   "
           "goal p99 at most %.0f ms: %s\n",
           Percentile(times, 50), p99, Percentile(times, 0), ReactionGoalMs,
           Verdict(p99 <= ReactionGoalMs));
    printf("  (set in front %d more times without Wine showing it there: not counted)\n", unseen);
}

// The window set in front every AggressivePeriodMs for AggressiveRunMs, as a
// program that fights the kiosk would; the share of the run it was in front,
// sampled every millisecond.
bool MeasureEscape(ClientProcess &client, HWND window)
{
    if (!PollFor([&] { return client.DesktopInFront(); }, 5000))
        return Fail("the kiosk desktop did not come back to the front");
    double begun = NowMs(), last = begun, lastTaken = begun - AggressivePeriodMs, held = 0;
    bool inFront = false;
    while (last - begun < AggressiveRunMs) {
        double now = NowMs();
        if (inFront)
            held += now - last;
        last = now;
        if (now - lastTaken >= AggressivePeriodMs) {
            SetForegroundWindow(window);
            lastTaken = now;
        }
        inFront = GetForegroundWindow() == window;
        Sleep(1);
    }
    printf("a program that takes the front every %lu ms, over %.0f s\n", AggressivePeriodMs,
           (last - begun) / 1000);
    printf("  holds it %5.1f %% of the time (the client polices every %lu ms; no goal)\n",
           held * 100 / (last - begun), PassIntervalMs);
    return true;
}

// A window of a program that is not allowed: the reaction to it set in
// front now and then, and to it taking the front again and again.
bool MeasureForeignWindow(ClientProcess &client)
{
    HANDLE foreign = StartDeviceProgram(ForeignProgram, L"");
    if (!foreign)
        return Fail("the foreign program could not be started");
    HWND window = nullptr;
    std::vector<double> times;
    int unseen = 0;
    bool measured =
        PollFor([&] { return (window = FindTopWindow(ForeignClass)) != nullptr; }, 10000)
            ? ReactionTimes(client, window, times, unseen)
            : Fail("the foreign program's window did not appear");
    if (measured)
        PrintReaction(times, unseen);
    measured = measured && MeasureEscape(client, window);
    TerminateProcess(foreign, 0);
    CloseHandle(foreign);
    return measured;
}

ULONGLONG Ticks(const FILETIME &time)
{
    return ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart;
}

// Kernel and user time, in 100 ns ticks; 0 when it cannot be read.
ULONGLONG ProcessTime(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    return Ticks(kernel) + Ticks(user);
}

void PrintShare(const char *what, ULONGLONG ticks, double wallMs)
{
    double cpuMs = ticks / 10000.0;
    printf("  %-24s %6.0f ms   %.3f %% of one core\n", what, cpuMs, cpuMs * 100 / wallMs);
}

// The client's processor time while its desktop stays in front and nothing
// else happens, as a share of one core.
bool MeasureIdle(ClientProcess &client)
{
    EndPrograms(L"testapp.exe");
    if (!PollFor([&] { return client.DesktopInFront(); }, 5000) ||
        SteadyForeground() != client.Desktop)
        return Fail("the kiosk desktop is not steadily in front");
    // The client has started and policed windows: a zero time means none is kept.
    ULONGLONG processBefore = ProcessTime(client.Info.hProcess);
    ULONGLONG threadsBefore = ThreadsProcessorTime(client.Info.dwProcessId);
    if (!processBefore || !threadsBefore)
        return Fail("the client's processor time cannot be read");
    double begun = NowMs();
    bool idle = WaitForSingleObject(client.Info.hProcess, IdleSeconds * 1000) == WAIT_TIMEOUT;
    double wallMs = NowMs() - begun;
    ULONGLONG process = ProcessTime(client.Info.hProcess) - processBefore;
    ULONGLONG threads = ThreadsProcessorTime(client.Info.dwProcessId);
    // A thread ended meanwhile takes its time out of the sum.
    threads = threads > threadsBefore ? threads - threadsBefore : 0;
    if (!idle || !client.DesktopInFront())
        return Fail("the kiosk did not stay idle: the client ended or its desktop left the front");
    double percent = std::max(process, threads) / 10000.0 * 100 / wallMs;
    printf("client processor time (kernel and user) over %.0f s of idle kiosk\n", wallMs / 1000);
    PrintShare("GetProcessTimes", process, wallMs);
    PrintShare("its threads' times", threads, wallMs);
    printf("  the larger, %.3f %%: goal at most %.1f %%: %s\n", percent, IdleGoalPercent,
           Verdict(percent <= IdleGoalPercent));
    return true;
}

}  // namespace

int main()
{
    // The tests' settings with no allowed program but the kiosk desktop.
    WriteDeviceFile("\\windows\\wddevice.cfg", ClientSettingsXml(ClientSettingsSpec()));
    ClientProcess client;
    EndPrograms(L"testapp.exe");
    bool ok = MeasureLock(client) && MeasureForeignWindow(client) && MeasureIdle(client);
    client.Kill();
    return ok ? 0 : 1;
}
