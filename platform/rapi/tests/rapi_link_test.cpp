// The RAPI link from the PC's side: a program in the PC prefix calls
// rapi.dll, whose calls cross to the RAPI service of a running simulated
// device. What lands on the device is checked in the device's own files.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "LinkRelay.h"
#include "LinkSession.h"
#include "RapiWire.h"
#include "RawGreeting.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

const wchar_t kTestLibrary[] = L"\\windows\\rapitest.dll";

std::string RandomBytes(size_t size)
{
    std::mt19937 random(20240501);
    std::string bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

class RapiLink : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        devicePort_ = ServicePort();
    }
    void SetUp() override
    {
        ASSERT_NE(devicePort_, 0) << "MV_RAPI_DEVICE_FILES names no started device";
        PointLinkAtTheDevice();
        ASSERT_EQ(ConnectToDevice(), S_OK);
    }
    void TearDown() override { CeRapiUninit(); }

    static void InstallTestLibrary()
    {
        ASSERT_TRUE(CopyFileToDevice(BuiltFile(RAPITEST_BUILT).c_str(), kTestLibrary))
            << "error " << CeGetLastError();
    }

    static u_short devicePort_;
};

u_short RapiLink::devicePort_ = 0;

TEST_F(RapiLink, AFileCopiedToTheDeviceAndBackIsByteIdentical)
{
    const std::string sent = RandomBytes(3 * 1024 * 1024 + 17);
    const wchar_t path[] = L"\\rapi_link_copy.bin";
    ASSERT_TRUE(WriteDeviceFile(path, sent)) << "error " << CeGetLastError();

    HANDLE file = CeCreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD high = 1;
    EXPECT_EQ(CeGetFileSize(file, &high), sent.size());
    EXPECT_EQ(high, 0u);
    // One read of the whole file, as the studio fetches a screenshot.
    std::string back(sent.size(), '\0');
    DWORD read = 0;
    EXPECT_TRUE(CeReadFile(file, &back[0], DWORD(back.size()), &read, nullptr));
    EXPECT_EQ(read, sent.size());
    EXPECT_TRUE(back == sent) << "read back over the link";
    DWORD more = 1;
    char extra[16];
    EXPECT_TRUE(CeReadFile(file, extra, sizeof extra, &more, nullptr));
    EXPECT_EQ(more, 0u) << "nothing after the end";
    EXPECT_TRUE(CeCloseHandle(file));

    std::string onDevice;
    ASSERT_TRUE(ReadLocalFile(DeviceRootPath(path), onDevice)) << "not at the device's root";
    EXPECT_TRUE(onDevice == sent) << "the device's own file";

    EXPECT_TRUE(CeDeleteFile(path));
    EXPECT_EQ(CeGetFileAttributes(path), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(CeGetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

// A folder of the Linux side as Wine shows it (Z:), from an environment
// variable that names it; empty when the variable is not set.
std::wstring HostFolder(const wchar_t *variable)
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableW(variable, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return L"";
    std::wstring folder = L"Z:";
    for (const wchar_t *p = path; *p; ++p)
        folder += *p == L'/' ? L'\\' : *p;
    return folder;
}

TEST_F(RapiLink, PathsAreTheDevicesOwn)
{
    struct Case {
        std::wstring name;
        std::wstring onDevice; // empty: refused
        DWORD error;
    };
    std::vector<Case> cases = {
        {L"rapi_bare.txt", L"\\rapi_bare.txt", 0},
        {L"\\windows\\rapi_in_windows.txt", L"\\windows\\rapi_in_windows.txt", 0},
        {L"Z:\\tmp\\rapi_outside.txt", L"", ERROR_INVALID_NAME},
        {L"C:\\rapi_drive.txt", L"", ERROR_INVALID_NAME},
        {L"\\\\localhost\\share\\x.txt", L"", ERROR_INVALID_NAME},
        {L"\\..\\rapi_up.txt", L"", ERROR_INVALID_NAME},
        {L"\\windows\\..\\..\\rapi_up.txt", L"", ERROR_INVALID_NAME},
        {L"\\...\\rapi_up.txt", L"", ERROR_INVALID_NAME},
        {L"\\windows\\com1.txt", L"", ERROR_INVALID_NAME},
        {L"NUL", L"", ERROR_INVALID_NAME},
    };
    // The profile folders that Wine links to the Linux home directory, at
    // any depth, are the device's own plain folders.
    wchar_t user[64] = {};
    ASSERT_NE(GetEnvironmentVariableW(L"USERNAME", user, 64), 0u);
    for (const wchar_t *folder :
         {L"Desktop", L"Documents", L"Downloads", L"Music", L"Pictures", L"Videos",
          L"AppData\\Roaming\\Microsoft\\Windows\\Templates"}) {
        const std::wstring inFolder = std::wstring(L"\\users\\") + user + L"\\" + folder;
        const std::wstring path =
            inFolder + L"\\rapi_in_" + inFolder.substr(inFolder.rfind(L'\\') + 1) + L".txt";
        cases.push_back({path, path, 0});
    }
    const std::wstring home = HostFolder(L"MV_HOST_HOME");
    ASSERT_NE(home, L"") << "the test names the Linux home directory";
    for (const Case &c : cases) {
        const std::string row(c.name.begin(), c.name.end());
        bool written = WriteDeviceFile(c.name.c_str(), "x");
        DWORD error = CeGetLastError();
        if (c.onDevice.empty()) {
            EXPECT_FALSE(written) << row;
            EXPECT_EQ(error, c.error) << row;
            continue;
        }
        EXPECT_TRUE(written) << row;
        std::string content;
        EXPECT_TRUE(ReadLocalFile(DeviceRootPath(c.onDevice.c_str()), content)) << row;
        EXPECT_EQ(content, "x") << row;
        // Wine links the folders to the home directory itself or to its
        // folders of the same names.
        const size_t name = c.onDevice.rfind(L'\\');
        const size_t folder = c.onDevice.rfind(L'\\', name - 1);
        for (const std::wstring &inHome :
             {home + c.onDevice.substr(name), home + c.onDevice.substr(folder)}) {
            EXPECT_FALSE(ReadLocalFile(inHome, content)) << row << ": in the home directory";
            DeleteFileW(inHome.c_str());
        }
        // The device's desktop may hold a new file on it open for a moment.
        bool deleted = false;
        for (DWORD start = GetTickCount(); !deleted && GetTickCount() - start < 5000; Sleep(50))
            deleted = CeDeleteFile(c.name.c_str()) != FALSE;
        EXPECT_TRUE(deleted) << row << ": error " << CeGetLastError();
    }
}

// A name that the host takes for one of its devices reaches no call that
// takes a name from the PC, bare or in a folder, whatever its case,
// extension or trailing dots and spaces.
TEST_F(RapiLink, DeviceNamesAreRefusedByEveryCallThatTakesAName)
{
    struct Call {
        const char *what;
        bool (*fails)(const wchar_t *);
    };
    const Call calls[] = {
        {"open",
         [](const wchar_t *name) {
             HANDLE file = CeCreateFile(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
             if (file == INVALID_HANDLE_VALUE)
                 return true;
             CeCloseHandle(file);
             return false;
         }},
        {"delete", [](const wchar_t *name) { return !CeDeleteFile(name); }},
        {"attributes",
         [](const wchar_t *name) { return CeGetFileAttributes(name) == INVALID_FILE_ATTRIBUTES; }},
        {"start",
         [](const wchar_t *name) {
             PROCESS_INFORMATION started = {};
             if (!CeCreateProcess(name, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                  nullptr, &started))
                 return true;
             CeCloseHandle(started.hThread);
             CeCloseHandle(started.hProcess);
             return false;
         }},
        {"invoke",
         [](const wchar_t *name) {
             DWORD size = 0;
             BYTE *output = nullptr;
             return CeRapiInvoke(name, L"Echo", 0, nullptr, &size, &output, nullptr, 0) ==
                    HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
         }},
    };
    for (const wchar_t *name :
         {L"nul", L"NUL.exe", L"con", L"com1", L"Com9.txt", L"lpt1 ", L"aux.", L"PRN. .",
          L"conin$", L"CONOUT$.dll", L"nul.exe.", L"\\windows\\nul", L"\\Windows\\NUL.EXE",
          L"/temp/com1..", L"\\windows\\Lpt3 .txt", L"\\con\\x.exe"}) {
        const std::string row(name, name + wcslen(name));
        for (const Call &c : calls) {
            EXPECT_TRUE(c.fails(name)) << c.what << " " << row;
            EXPECT_EQ(CeGetLastError(), DWORD(ERROR_INVALID_NAME)) << c.what << " " << row;
        }
    }
}

TEST_F(RapiLink, TheDevicesErrorsComeBack)
{
    const wchar_t path[] = L"\\rapi_errors.txt";
    ASSERT_TRUE(WriteDeviceFile(path, "abc"));
    HANDLE held = CeCreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    // Each row's error is read right after its call.
    struct Call {
        const char *what;
        bool (*fails)(const wchar_t *);
        DWORD error;
    };
    const Call calls[] = {
        {"open a missing file",
         [](const wchar_t *) {
             return CeCreateFile(L"\\no_such_file", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                 nullptr) == INVALID_HANDLE_VALUE;
         },
         ERROR_FILE_NOT_FOUND},
        {"create over an existing file",
         [](const wchar_t *p) {
             return CeCreateFile(p, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr) ==
                    INVALID_HANDLE_VALUE;
         },
         ERROR_FILE_EXISTS},
        {"open a file held without sharing",
         [](const wchar_t *p) {
             return CeCreateFile(p, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr) ==
                    INVALID_HANDLE_VALUE;
         },
         ERROR_SHARING_VIOLATION},
        {"close a handle the PC never got",
         [](const wchar_t *) { return !CeCloseHandle(ULongToHandle(0x1234)); },
         ERROR_INVALID_HANDLE},
        {"read with a handle the PC never got",
         [](const wchar_t *) {
             char byte;
             return !CeReadFile(ULongToHandle(0x1234), &byte, 1, nullptr, nullptr);
         },
         ERROR_INVALID_HANDLE},
        {"delete a missing file", [](const wchar_t *) { return !CeDeleteFile(L"\\no_such_file"); },
         ERROR_FILE_NOT_FOUND},
        {"start a missing program",
         [](const wchar_t *) {
             return !CeCreateProcess(L"\\windows\\no_such.exe", nullptr, nullptr, nullptr, FALSE, 0,
                                     nullptr, nullptr, nullptr, nullptr);
         },
         ERROR_FILE_NOT_FOUND},
    };
    for (const Call &c : calls) {
        EXPECT_TRUE(c.fails(path)) << c.what;
        EXPECT_EQ(CeGetLastError(), c.error) << c.what;
    }
    EXPECT_TRUE(CeCloseHandle(held));
    EXPECT_FALSE(CeCloseHandle(held)) << "a handle closes once";
    EXPECT_TRUE(CeDeleteFile(path));
}

TEST_F(RapiLink, InvocationKeepsTheBlockContract)
{
    InstallTestLibrary();
    struct Case {
        const wchar_t *library;
        const wchar_t *function;
        std::string input;
        HRESULT result;
        bool hasOutput;
        std::string output;
    };
    const Case cases[] = {
        {L"rapitest", L"Echo", std::string("in\0put", 6), S_OK, true, std::string("in\0put", 6)},
        {L"rapitest.dll", L"Echo", "", S_OK, false, ""},
        {L"\\windows\\rapitest.dll", L"NoOutput", "ignored", S_OK, false, ""},
        {L"rapitest", L"Refuse", "", E_ACCESSDENIED, false, ""},
        {L"rapitest", L"Overstate", "", S_OK, true, "four"},
        {L"rapitest", L"Echo", std::string(1 << 20, 'e'), S_OK, true, std::string(1 << 20, 'e')},
        {L"rapitest", L"Oversize", "", HRESULT_FROM_WIN32(ERROR_MESSAGE_EXCEEDS_MAX_SIZE), false, ""},
        {L"rapitest", L"NoSuchFunction", "", HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND), false, ""},
        {L"nosuchlibrary", L"Echo", "", HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND), false, ""},
        {L"Z:\\rapitest.dll", L"Echo", "", HRESULT_FROM_WIN32(ERROR_INVALID_NAME), false, ""},
    };
    for (const Case &c : cases) {
        std::string row = std::string(c.library, c.library + wcslen(c.library)) + " " +
                          std::string(c.function, c.function + wcslen(c.function));
        // The caller's input block stays the caller's.
        BYTE *input = static_cast<BYTE *>(LocalAlloc(LPTR, c.input.size() + 1));
        memcpy(input, c.input.data(), c.input.size());
        DWORD outputSize = 99;
        BYTE *output = reinterpret_cast<BYTE *>(1);
        HRESULT result = CeRapiInvoke(c.library, c.function, DWORD(c.input.size()),
                                      c.input.empty() ? nullptr : input, &outputSize, &output,
                                      nullptr, 0);
        EXPECT_EQ(result, c.result) << row;
        EXPECT_EQ(memcmp(input, c.input.data(), c.input.size()), 0) << row;
        EXPECT_EQ(LocalFree(input), nullptr) << row;
        if (!c.hasOutput) {
            EXPECT_EQ(output, nullptr) << row;
            EXPECT_EQ(outputSize, 0u) << row;
            continue;
        }
        ASSERT_NE(output, nullptr) << row;
        EXPECT_EQ(std::string(reinterpret_cast<char *>(output), outputSize), c.output) << row;
        EXPECT_GE(LocalSize(output), outputSize) << row;
        EXPECT_EQ(LocalFree(output), nullptr) << row << ": the caller frees it with LocalFree";
    }
    DWORD size = 0;
    BYTE *output = nullptr;
    IRAPIStream *stream = nullptr;
    EXPECT_EQ(CeRapiInvoke(L"rapitest", L"Echo", 0, nullptr, &size, &output, &stream, 0), E_NOTIMPL);
    // The library is loaded for the call only: the PC can replace it at once.
    EXPECT_TRUE(CeDeleteFile(kTestLibrary)) << "error " << CeGetLastError();
}

// A library that crashes fails its own call; the service goes on serving
// this session and every other.
TEST_F(RapiLink, ACrashInAnInvokedLibraryFailsOnlyItsCall)
{
    InstallTestLibrary();
    DWORD size = 99;
    BYTE *output = reinterpret_cast<BYTE *>(1);
    EXPECT_EQ(CeRapiInvoke(L"rapitest", L"Crash", 0, nullptr, &size, &output, nullptr, 0),
              HRESULT_FROM_WIN32(ERROR_PROCESS_ABORTED));
    EXPECT_EQ(CeGetLastError(), DWORD(ERROR_PROCESS_ABORTED));
    EXPECT_EQ(output, nullptr);
    EXPECT_EQ(size, 0u);
    BYTE echo[] = {'o', 'k'};
    EXPECT_EQ(CeRapiInvoke(L"rapitest", L"Echo", 2, echo, &size, &output, nullptr, 0), S_OK)
        << "the same session";
    EXPECT_EQ(size, 2u);
    LocalFree(output);
    CeRapiUninit();
    ASSERT_EQ(ConnectToDevice(), S_OK) << "a new session";
    EXPECT_NE(CeGetFileAttributes(L"\\windows"), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(CeDeleteFile(kTestLibrary)) << "the crashed call let the library go";
}

TEST_F(RapiLink, CreateProcessStartsADeviceProgramWithItsCommandLine)
{
    const wchar_t marker[] = L"\\rapi_started.txt";
    CeDeleteFile(marker);
    PROCESS_INFORMATION started = {};
    wchar_t commandLine[] = L"/c echo started> \\rapi_started.txt";
    ASSERT_TRUE(CeCreateProcess(L"\\windows\\system32\\cmd.exe", commandLine, nullptr, nullptr,
                                FALSE, 0, nullptr, nullptr, nullptr, &started))
        << "error " << CeGetLastError();
    EXPECT_NE(started.dwProcessId, 0u);
    EXPECT_TRUE(CeCloseHandle(started.hThread));
    EXPECT_TRUE(CeCloseHandle(started.hProcess));
    ASSERT_TRUE(WaitForDeviceFile(marker, 10000)) << "the program did not run";
    std::string content;
    // The program may still be writing when the file appears.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(50)) {
        if (ReadDeviceFile(marker, content) && content.find("started") != std::string::npos)
            break;
    }
    EXPECT_EQ(content.substr(0, 7), "started");
    EXPECT_TRUE(CeDeleteFile(marker));
}

// A listener that takes connections and never answers: a device that hangs.
struct SilentPeer {
    SOCKET Listener = LoopbackSocket(0, true);
    ~SilentPeer() { closesocket(Listener); }
};

TEST_F(RapiLink, SessionCallsCheckTheirArguments)
{
    RAPIINIT second = {sizeof second, 0, 0};
    EXPECT_EQ(CeRapiInitEx(&second), CERAPI_E_ALREADYINITIALIZED);
    CeRapiUninit();
    RAPIINIT wrongSize = {24, 0, 0};
    EXPECT_EQ(CeRapiInitEx(&wrongSize), E_INVALIDARG);
    EXPECT_EQ(CeRapiInitEx(nullptr), E_INVALIDARG);
    EXPECT_EQ(CeRapiUninit(), E_FAIL) << "no session to end";
    EXPECT_EQ(ConnectToDevice(), S_OK) << "a new session after the end";
}

TEST(RapiLinkFailure, WithoutADeviceTheAttemptKeepsTryingUntilUninit)
{
    SilentPeer silent;
    const std::string port = std::to_string(ServicePort()), secret = ServiceSecret();
    struct Case {
        const char *what;
        std::string port; // empty: none written
        std::string secret;
    };
    const Case cases[] = {
        {"nothing listens", std::to_string(FreePort()), secret},
        {"a peer that never answers", std::to_string(PortOf(silent.Listener)), secret},
        {"no port written", "", secret},
        {"the device, without its secret", port, ""},
        {"the device, with another secret", port, std::string(64, '0')},
        {"the device, with a secret cut short", port, secret.substr(1)},
    };
    for (const Case &c : cases) {
        PointLinkAt(c.port, c.secret);
        RAPIINIT init = {sizeof init, 0, 0};
        ASSERT_EQ(CeRapiInitEx(&init), S_OK) << c.what;
        // Past the greeting's own time-out: the attempt has not given up.
        EXPECT_EQ(WaitForSingleObject(RapiInitEvent(&init), 6000), DWORD(WAIT_TIMEOUT)) << c.what;
        EXPECT_EQ(CeGetFileAttributes(L"\\windows"), INVALID_FILE_ATTRIBUTES) << c.what;
        EXPECT_EQ(CeGetLastError(), DWORD(WSAENOTCONN)) << c.what;
        DWORD start = GetTickCount();
        EXPECT_EQ(CeRapiUninit(), S_OK) << c.what;
        EXPECT_LT(GetTickCount() - start, 2000u) << c.what << ": the attempt ends with the session";
    }
    PointLinkAtTheDevice();
}

TEST_F(RapiLink, ADroppedConnectionFailsTheCallInProgress)
{
    InstallTestLibrary();
    CeRapiUninit();
    Relay relay(devicePort_);
    SetServicePort(relay.Port());
    ASSERT_EQ(ConnectToDevice(), S_OK);

    HRESULT result = S_OK;
    DWORD took = 0;
    ResetEvent(relay.Forwarded());
    std::thread call([&] {
        DWORD holdMs = 20000, size = 0;
        BYTE *output = nullptr;
        DWORD start = GetTickCount();
        result = CeRapiInvoke(L"rapitest", L"Hold", sizeof holdMs, reinterpret_cast<BYTE *>(&holdMs),
                              &size, &output, nullptr, 0);
        took = GetTickCount() - start;
    });
    // The request is on its way to the device: pull the cable.
    EXPECT_EQ(WaitForSingleObject(relay.Forwarded(), 5000), WAIT_OBJECT_0);
    relay.Cut();
    call.join();
    EXPECT_EQ(result, RAPI_E_CONNECTION_DROPPED);
    // Far below the function's 20 s, however busy the machine.
    EXPECT_LT(took, 10000u) << "the call ended with the connection, not with the device's function";

    // Every later call fails at once, the same way, until the session ends.
    DWORD size = 0;
    BYTE *output = nullptr;
    EXPECT_EQ(CeRapiInvoke(L"rapitest", L"Echo", 0, nullptr, &size, &output, nullptr, 0),
              RAPI_E_CONNECTION_DROPPED);
    EXPECT_EQ(CeGetFileAttributes(L"\\windows"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(CeGetLastError(), DWORD(WSAECONNRESET));
    CeRapiUninit();
    PointLinkAtTheDevice();
    ASSERT_EQ(ConnectToDevice(), S_OK) << "the device still serves new sessions";
    // Once the function has run out on the device, the service lets the
    // library go although nobody took the reply.
    EXPECT_TRUE(WaitFor([] { return CeDeleteFile(kTestLibrary) != FALSE; }, 40000))
        << "error " << CeGetLastError();
}

// Whether the device file can be opened without sharing: nothing holds it.
bool NothingHolds(const wchar_t *path)
{
    HANDLE file = CeCreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    return file != INVALID_HANDLE_VALUE && CeCloseHandle(file);
}

// In a session through a relay that opens `held` without sharing, invokes
// the test library's `function`, runs `meanwhile` once the request is on its
// way to the device, then cuts the relay: the call fails as the connection
// drops. Ends in a new session with the device.
template <typename Meanwhile>
void InvokeAndCut(u_short devicePort, const wchar_t *function, const wchar_t *held,
                  Meanwhile meanwhile)
{
    CeRapiUninit();
    {
        Relay relay(devicePort);
        SetServicePort(relay.Port());
        ASSERT_EQ(ConnectToDevice(), S_OK);
        ASSERT_NE(CeCreateFile(held, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
                  INVALID_HANDLE_VALUE)
            << "error " << CeGetLastError();
        HRESULT result = S_OK;
        ResetEvent(relay.Forwarded());
        std::thread call([&] {
            DWORD size = 0;
            BYTE *output = nullptr;
            result = CeRapiInvoke(L"rapitest", function, 0, nullptr, &size, &output, nullptr, 0);
        });
        EXPECT_EQ(WaitForSingleObject(relay.Forwarded(), 5000), WAIT_OBJECT_0);
        meanwhile();
        relay.Cut();
        call.join();
        EXPECT_EQ(result, RAPI_E_CONNECTION_DROPPED);
        CeRapiUninit();
    }
    PointLinkAtTheDevice();
    ASSERT_EQ(ConnectToDevice(), S_OK);
}

// With the PC still there, a function of the test library that never
// returns: the call ends with its time, with the time-out error.
void ExpectTheCallToTimeOut(const wchar_t *function)
{
    DWORD size = 99, start = GetTickCount();
    BYTE *output = reinterpret_cast<BYTE *>(1);
    EXPECT_EQ(CeRapiInvoke(L"rapitest", function, 0, nullptr, &size, &output, nullptr, 0),
              HRESULT_FROM_WIN32(ERROR_TIMEOUT));
    const DWORD took = GetTickCount() - start;
    EXPECT_GE(took, rapiwire::kInvokeTimeoutMs - 1000) << "ended before its time";
    EXPECT_LT(took, rapiwire::kReplyTimeoutMs) << "within the PC's wait for the reply";
    EXPECT_EQ(output, nullptr);
    EXPECT_EQ(size, 0u);
}

void RemoveHeldAndTestLibrary(const wchar_t *held)
{
    EXPECT_TRUE(CeDeleteFile(held)) << "error " << CeGetLastError();
    EXPECT_TRUE(WaitFor([] { return CeDeleteFile(kTestLibrary) != FALSE; }, 5000))
        << "error " << CeGetLastError();
}

// A function that never returns: its process ends when the PC goes, and the
// connection lets go of everything it held (its files' share locks, the
// library); with the PC still there, when the call's time is up, and the
// session goes on.
TEST_F(RapiLink, AnInvocationThatNeverReturnsEndsWithItsCall)
{
    InstallTestLibrary();
    const wchar_t held[] = L"\\rapi_held.txt";
    ASSERT_TRUE(WriteDeviceFile(held, "held"));
    InvokeAndCut(devicePort_, L"Hang", held, [] {});
    EXPECT_TRUE(WaitFor([&] { return NothingHolds(held); }, 5000))
        << "the dropped connection still holds its file";
    EXPECT_TRUE(WaitFor([] { return CeDeleteFile(kTestLibrary) != FALSE; }, 5000))
        << "the hung call still holds the library: error " << CeGetLastError();
    EXPECT_TRUE(CeDeleteFile(held));

    InstallTestLibrary();
    ExpectTheCallToTimeOut(L"Hang");
    EXPECT_TRUE(CeDeleteFile(kTestLibrary)) << "the same session; error " << CeGetLastError();
}

// What the program that rapitest's Start functions start says: "pipes N\n"
// (the pipe handles it holds) while it runs, nothing once it has ended.
std::string LingerSays()
{
    std::string text;
    ReadLocalFile(DeviceRootPath(L"\\rapitest_lingering.txt"), text);
    return text;
}

bool LingerHasSaid()
{
    const std::string text = LingerSays();
    return !text.empty() && text.back() == '\n';
}

// Ends that program and waits until it has ended.
bool EndLinger()
{
    DWORD size = 0;
    BYTE *output = nullptr;
    HRESULT ended = CeRapiInvoke(L"rapitest", L"EndLinger", 0, nullptr, &size, &output, nullptr, 0);
    return ended == S_OK && WaitFor([] { return LingerSays().empty(); }, 10000);
}

// A function that starts a program with inherited handles and then hangs,
// whether or not that program holds the invocation's pipe: once the PC's
// side is cut, the connection lets go of its file at once, while that
// program still runs. The program gets no pipe unless the library hands it
// on itself.
TEST_F(RapiLink, AProgramThatAnInvocationStartsHoldsNothingOfItsConnection)
{
    InstallTestLibrary();
    const wchar_t held[] = L"\\rapi_held_by_cut.txt";
    ASSERT_TRUE(WriteDeviceFile(held, "held"));
    const struct {
        const wchar_t *function;
        bool pipeHandedOn;
    } rows[] = {{L"StartAndHang", false}, {L"HandOnAndHang", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.function, row.function + wcslen(row.function)));
        InvokeAndCut(devicePort_, row.function, held, [&] {
            EXPECT_TRUE(WaitFor(LingerHasSaid, 10000)) << "the program did not start";
            EXPECT_EQ(LingerSays() == "pipes 0\n", !row.pipeHandedOn) << LingerSays();
        });
        EXPECT_TRUE(WaitFor([&] { return NothingHolds(held); }, 5000))
            << "the dropped connection still holds its file";
        EXPECT_TRUE(LingerHasSaid()) << "the program ended before the check";
        EXPECT_TRUE(EndLinger());
    }
    RemoveHeldAndTestLibrary(held);
}

// With the PC still there, the same function whose program holds the
// invocation's pipe ends with its time: the PC gets the call's time-out
// error, not a dropped session, and the connection's file comes free when
// the PC ends the session.
TEST_F(RapiLink, AnInvocationEndsWithItsTimeWhateverItsProgramsHold)
{
    InstallTestLibrary();
    const wchar_t held[] = L"\\rapi_held_by_time.txt";
    ASSERT_TRUE(WriteDeviceFile(held, "held"));
    ASSERT_NE(CeCreateFile(held, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE)
        << "error " << CeGetLastError();
    ExpectTheCallToTimeOut(L"HandOnAndHang");
    EXPECT_TRUE(LingerHasSaid()) << "the program that holds the pipe has ended";
    EXPECT_NE(LingerSays(), "pipes 0\n") << "the program does not hold the pipe";
    EXPECT_NE(CeGetFileAttributes(L"\\windows"), INVALID_FILE_ATTRIBUTES)
        << "the same session: error " << CeGetLastError();
    CeRapiUninit();
    ASSERT_EQ(ConnectToDevice(), S_OK);
    EXPECT_TRUE(WaitFor([&] { return NothingHolds(held); }, 5000))
        << "the ended session still holds its file";
    EXPECT_TRUE(EndLinger());
    RemoveHeldAndTestLibrary(held);
}

// An invocation's process gets nothing of the service but its pipes: a
// connection that the service closes meanwhile is closed for its PC at once,
// not kept open by the process while its function runs.
TEST_F(RapiLink, AnInvocationHoldsNoneOfTheServicesConnections)
{
    InstallTestLibrary();
    const wchar_t marker[] = L"\\rapitest_holding.txt";
    CeDeleteFile(marker);
    SOCKET other = GreetedSocket(devicePort_);
    ASSERT_NE(other, INVALID_SOCKET);
    HRESULT result = E_FAIL;
    std::thread call([&] {
        DWORD holdMs = 10000, size = 0;
        BYTE *output = nullptr;
        result = CeRapiInvoke(L"rapitest", L"HoldSeen", sizeof holdMs,
                              reinterpret_cast<BYTE *>(&holdMs), &size, &output, nullptr, 0);
    });
    std::string ignored;
    EXPECT_TRUE(WaitFor([&] { return ReadLocalFile(DeviceRootPath(marker), ignored); }, 5000))
        << "the function did not start";
    // A body that is no request: the service ends that connection.
    SendBody(other, rapiwire::Bytes{99, 0, 0, 0});
    rapiwire::Bytes body;
    DWORD start = GetTickCount();
    EXPECT_EQ(ReceiveBody(other, 3000, body), "closed");
    EXPECT_LT(GetTickCount() - start, 3000u);
    closesocket(other);
    call.join();
    EXPECT_EQ(result, S_OK);
    EXPECT_TRUE(CeDeleteFile(marker));
    EXPECT_TRUE(CeDeleteFile(kTestLibrary));
}

// The program starts its session before the device has started: the port
// and the secret that the device's start writes afterwards are found by the
// attempt that is already running, and so are those of the next start.
TEST_F(RapiLink, ADeviceThatComesUpLateIsStillReached)
{
    CeRapiUninit();
    PointLinkAt("", "");
    RAPIINIT init = {sizeof init, 0, 0};
    ASSERT_EQ(CeRapiInitEx(&init), S_OK);
    // Nothing is known for longer than one greeting's time-out.
    ASSERT_EQ(WaitForSingleObject(RapiInitEvent(&init), 6000), DWORD(WAIT_TIMEOUT));
    // The device comes up on a port that was not known when the program
    // started; at first its start has written the port alone.
    Relay device(devicePort_);
    PointLinkAt(std::to_string(device.Port()), "");
    ASSERT_EQ(WaitForSingleObject(RapiInitEvent(&init), 1000), DWORD(WAIT_TIMEOUT));
    SetServicePort(device.Port());
    // Within the 10 s that the callers wait.
    ASSERT_EQ(WaitForSingleObject(RapiInitEvent(&init), 10000), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(init.hrRapiInit, S_OK);
    EXPECT_NE(CeGetFileAttributes(L"\\windows"), INVALID_FILE_ATTRIBUTES)
        << "error " << CeGetLastError();
    CeRapiUninit();

    // The device starts again, on another port: the next session finds it.
    Relay restarted(devicePort_);
    SetServicePort(restarted.Port());
    ASSERT_EQ(ConnectToDevice(), S_OK);
    EXPECT_NE(CeGetFileAttributes(L"\\windows"), INVALID_FILE_ATTRIBUTES)
        << "error " << CeGetLastError();
    CeRapiUninit();
    PointLinkAtTheDevice();
}

// The service listens on the loopback address alone, not on every address:
// another address of the loopback range, which every machine has, finds
// nothing there. (The test reaches no address outside that range.)
TEST_F(RapiLink, TheServiceTakesLoopbackConnectionsOnly)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(devicePort_);
    inet_pton(AF_INET, "127.0.0.2", &address.sin_addr);
    EXPECT_NE(connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address), 0)
        << "connected to the service through 127.0.0.2";
    closesocket(s);
}

TEST_F(RapiLink, AConnectionThatBreaksTheProtocolIsClosed)
{
    const struct {
        const char *what;
        rapiwire::Bytes bytes;
    } rows[] = {
        {"a frame larger than any the link carries", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4}},
        {"a body that is no request (operation 99)", rapiwire::Frame({99, 0, 0, 0, 1, 2, 3})},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SOCKET s = GreetedSocket(devicePort_);
        ASSERT_NE(s, INVALID_SOCKET);
        send(s, reinterpret_cast<const char *>(row.bytes.data()), int(row.bytes.size()), 0);
        char byte;
        int got = recv(s, &byte, 1, 0);
        int error = got < 0 ? WSAGetLastError() : 0;
        EXPECT_LE(got, 0) << "the service answered";
        EXPECT_NE(error, WSAETIMEDOUT) << "the service kept the connection open";
        closesocket(s);
    }
    EXPECT_NE(CeGetFileAttributes(L"\\windows"), INVALID_FILE_ATTRIBUTES)
        << "the session of this test goes on";
}

}  // namespace
