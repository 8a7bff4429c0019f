// OS version, reboot paths, the hardware-key hand-over, registry values and
// functions fetched by name.
#include "Helper.h"
#include "LibraryFunction.h"
#include "SimRecords.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Sets the simulated device's OS version for one test.
struct SimulatedVersion {
    simstate::OsVersion saved = simstate::GetOsVersion();
    explicit SimulatedVersion(simstate::OsVersion v) { simstate::SetOsVersion(v); }
    ~SimulatedVersion() { simstate::SetOsVersion(saved); }
};

// Collects this process's debug output through the system's debug-output
// buffer, as a debug monitor does.
class DebugOutput {
public:
    DebugOutput()
        : bufferReady_(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY")),
          dataReady_(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")),
          mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                      L"DBWIN_BUFFER")),
          view_(static_cast<const char *>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0))),
          reader_([this] { Read(); })
    {
    }
    ~DebugOutput()
    {
        stop_ = true;
        SetEvent(dataReady_);
        reader_.join();
        UnmapViewOfFile(view_);
        for (HANDLE h : {mapping_, dataReady_, bufferReady_})
            CloseHandle(h);
    }
    // The texts written so far, once there are at least `count` of them or
    // after a time-out: a writer does not wait for the reader.
    std::vector<std::string> Texts(size_t count)
    {
        for (DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(10)) {
            std::lock_guard<std::mutex> guard(lock_);
            if (texts_.size() >= count)
                break;
        }
        std::lock_guard<std::mutex> guard(lock_);
        return texts_;
    }

private:
    void Read()
    {
        while (!stop_) {
            SetEvent(bufferReady_);
            if (WaitForSingleObject(dataReady_, 5000) != WAIT_OBJECT_0 || stop_)
                continue;
            // Each text follows the writer's process id.
            DWORD pid;
            memcpy(&pid, view_, sizeof pid);
            std::lock_guard<std::mutex> guard(lock_);
            if (pid == GetCurrentProcessId())
                texts_.push_back(view_ + sizeof pid);
        }
    }
    HANDLE bufferReady_, dataReady_, mapping_;
    const char *view_;
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::vector<std::string> texts_;
    std::thread reader_;
};

}  // namespace

TEST(GetOsVersion, FillsTheWholeRecordWithTheSimulatedVersion)
{
    SimulatedVersion version({4, 21});
    OSVERSIONINFO info;
    memset(&info, 0xCC, sizeof info);
    EXPECT_EQ(1, GetOsVersion(&info));
    EXPECT_EQ(276u, info.dwOSVersionInfoSize);
    EXPECT_EQ(4u, info.dwMajorVersion);
    EXPECT_EQ(21u, info.dwMinorVersion);
    EXPECT_EQ(0, info.szCSDVersion[0]);
}

TEST(RebootByOsVersion, TakesThePathTheVersionAllows)
{
    struct Case {
        simstate::OsVersion version;
        const wchar_t *path;
    } cases[] = {
        {{6, 0}, L"ExitWindowsEx"},       {{5, 0}, L"ExitWindowsEx"},
        {{5, 2}, L"ExitWindowsEx"},       {{4, 99}, L"SetSystemPowerState"},
        {{4, 20}, L"SetSystemPowerState"}, {{4, 19}, L"KernelIoControl"},
        {{4, 0}, L"KernelIoControl"},     {{3, 50}, L"KernelIoControl"},
    };
    for (const Case &c : cases) {
        SimulatedVersion version(c.version);
        auto records = RecordsOf([] { RebootByOsVersion(); });
        ASSERT_EQ(1u, records.size()) << c.version.major << "." << c.version.minor;
        EXPECT_TRUE(Recorded(records, simstate::kRecordReboot, c.path))
            << c.version.major << "." << c.version.minor;
    }
}

TEST(TakeHardwareKey, FreesTheKeyAndRegistersItForTheWindow)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  nullptr, nullptr);
    DebugOutput debug;
    auto records = RecordsOf([&] { TakeHardwareKey(0x72, window); });
    EXPECT_TRUE(Recorded(records, simstate::kRecordHotKey, L"vk=0x72 modifiers=0x1000"));
    EXPECT_FALSE(RegisterHotKey(nullptr, 1, MOD_KEYUP, 0x72)) << "the window holds the key";

    std::vector<std::string> expected = {"procUndergisterFunc success", "RegisterHotKey success"};
    EXPECT_EQ(expected, debug.Texts(2));

    auto again = RecordsOf([&] { TakeHardwareKey(0x72, nullptr); });
    EXPECT_EQ(1u, again.size());
    expected.insert(expected.end(), {"procUndergisterFunc success", "RegisterHotKey failed"});
    EXPECT_EQ(expected, debug.Texts(4)) << "the key is taken already";
    UnregisterHotKey(window, 0x72);
    DestroyWindow(window);
}

TEST(WithLibraryFunction, CallsOnlyWhatExists)
{
    int calls = 0;
    auto count = [&](FARPROC) { calls++; };
    EXPECT_TRUE(WithLibraryFunction<FARPROC>(L"coredll.dll", "TouchCalibrate", count));
    EXPECT_FALSE(WithLibraryFunction<FARPROC>(L"kernel32.dll", "UnregisterFunc1", count));
    EXPECT_FALSE(WithLibraryFunction<FARPROC>(L"no_such_library.dll", "ExitWindowsEx", count));
    EXPECT_EQ(1, calls);
}

TEST(RegistryValue, WritesAndReadsOneDword)
{
    const wchar_t subkey[] = L"Software\\MvHelperTest";
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, subkey, 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &key, nullptr));
    EXPECT_EQ(ERROR_SUCCESS, SetRegistryDword(HKEY_CURRENT_USER, subkey, L"0000101a", 1));
    BYTE out[4] = {};
    EXPECT_EQ(ERROR_SUCCESS, GetRegistryValue(HKEY_CURRENT_USER, subkey, L"0000101a", out));
    DWORD value;
    memcpy(&value, out, 4);
    EXPECT_EQ(1u, value);

    const wchar_t text[] = L"longer than four bytes";
    RegSetValueExW(key, L"text", 0, REG_SZ, reinterpret_cast<const BYTE *>(text), sizeof text);
    BYTE guard[8] = {0, 0, 0, 0, 0x5A, 0x5A, 0x5A, 0x5A};
    EXPECT_EQ(ERROR_MORE_DATA, GetRegistryValue(HKEY_CURRENT_USER, subkey, L"text", guard));
    EXPECT_EQ(0x5A, guard[4]) << "never more than 4 bytes";
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetRegistryValue(HKEY_CURRENT_USER, subkey, L"none", out));

    const wchar_t missing[] = L"Software\\MvHelperTest\\Missing";
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, SetRegistryDword(HKEY_CURRENT_USER, missing, L"v", 1));
    HKEY notCreated;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, missing, 0, KEY_READ, &notCreated));
    RegCloseKey(key);
    RegDeleteTreeW(HKEY_CURRENT_USER, subkey);
}
