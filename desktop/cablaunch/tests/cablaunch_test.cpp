// The launcher in the PC prefix, with a recorder registered as the
// application manager under its App Paths value.
#include "HelperProcess.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kManagerKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe";

enum class Registry { Value, Unterminated, FillsBuffer, NoValue, NoKey };

std::string Narrow(const std::wstring &text) { return std::string(text.begin(), text.end()); }

struct LauncherFixture : testing::Test {
    std::wstring id = std::to_wstring(GetCurrentProcessId());
    std::wstring root = L"C:\\mvtest" + id;
    std::wstring manager = root + L"\\Active Sync\\CEAppMgr.exe";
    // Deep enough that its command line with a longer argument passes 259.
    std::wstring deepManager = root + L"\\" + std::wstring(150, L'd') + L"\\CEAppMgr.exe";
    std::wstring launcherDir = L"C:\\Build" + id;
    std::wstring launcher = launcherDir + L"\\cablaunch.exe";
    std::wstring out = OutputPath(L"manager");
    std::wstring errorsPath = OutputPath(L"launcher_errors");
    std::wstring stopName = L"MvLauncherTestStop" + id;
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, stopName.c_str());
    std::string savedValue;
    bool hadKey = false;

    void SetUp() override
    {
        for (const std::wstring &path : {manager, deepManager, launcher}) {
            std::wstring folder = path.substr(0, path.rfind(L'\\'));
            CreateDirectoryW(root.c_str(), nullptr);
            CreateDirectoryW(folder.c_str(), nullptr);
        }
        CopyFileW(BesideTest(L"cablaunch_manager_recorder.exe").c_str(), manager.c_str(), FALSE);
        CopyFileW(BesideTest(L"cablaunch_manager_recorder.exe").c_str(), deepManager.c_str(), FALSE);
        CopyFileW(BesideTest(L"cablaunch.exe").c_str(), launcher.c_str(), FALSE);
        SetEnvironmentVariableW(L"MV_HELPER_OUT", out.c_str());
        SetEnvironmentVariableW(L"MV_HELPER_STOP", stopName.c_str());
        char value[1024];
        DWORD size = sizeof value;
        HKEY key;
        hadKey = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kManagerKey, 0, KEY_QUERY_VALUE, &key) ==
                 ERROR_SUCCESS;
        if (hadKey) {
            if (RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE *>(value),
                                 &size) == ERROR_SUCCESS)
                savedValue.assign(value, size);
            RegCloseKey(key);
        }
    }

    void TearDown() override
    {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kManagerKey);
        if (hadKey)
            RegSetValueA(HKEY_LOCAL_MACHINE, kManagerKey, REG_SZ, savedValue.c_str(), 0);
        for (const std::wstring &path : {manager, deepManager, launcher}) {
            DeleteFileW(path.c_str());
            RemoveDirectoryW(path.substr(0, path.rfind(L'\\')).c_str());
        }
        RemoveDirectoryW(root.c_str());
        DeleteFileW(out.c_str());
        DeleteFileW(errorsPath.c_str());
        CloseHandle(stop);
    }

    void Register(Registry how, const std::wstring &path)
    {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kManagerKey);
        if (how == Registry::NoKey)
            return;
        HKEY key;
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, kManagerKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr);
        std::string value = how == Registry::FillsBuffer ? std::string(260, 'x') : Narrow(path);
        if (how == Registry::Value)
            value += '\0';
        if (how != Registry::NoValue)
            RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.data()),
                           static_cast<DWORD>(value.size()));
        RegCloseKey(key);
    }

    // The launcher's exit code; it must end by itself. What it writes to
    // its standard error lands in `errors`.
    int Launch(const wchar_t *argument, std::string &errors)
    {
        std::wstring line = L"\"" + launcher + L"\"" + (argument ? L" " + std::wstring(argument) : L"");
        SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
        HANDLE errorFile = CreateFileW(errorsPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                       &inheritable, CREATE_ALWAYS, 0, nullptr);
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdError = errorFile;
        PROCESS_INFORMATION info = {};
        int exitCode = -1;
        if (errorFile != INVALID_HANDLE_VALUE &&
            CreateProcessW(launcher.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                           nullptr, &startup, &info))
            exitCode = WaitForExit(info);
        if (errorFile != INVALID_HANDLE_VALUE)
            CloseHandle(errorFile);
        std::wstring text = ReadText(errorsPath);
        errors = Narrow(text);
        return exitCode;
    }

    // Both lines of the recorder's output.
    std::wstring WaitForRecord()
    {
        std::wstring text;
        WaitFor([&] {
            text = ReadText(out);
            return !text.empty() && text.back() == L'\n' && text.find(L'\n') != text.size() - 1;
        }, 20000);
        return text;
    }
};

}  // namespace

TEST_F(LauncherFixture, StartsTheManagerWithTheDescriptionBesideItOrNothing)
{
    std::wstring longName(250, L'a');
    std::wstring deepArgument(100, L'b');
    struct {
        const char *name;
        Registry registry;
        const std::wstring *managerPath;
        const wchar_t *argument;
        std::wstring description;  // empty: nothing starts
        bool usage = false;        // the launcher shows its usage
    } cases[] = {
        {"relative argument", Registry::Value, &manager, L"appinstall.ini",
         launcherDir + L"\\appinstall.ini"},
        {"full path argument", Registry::Value, &manager, L"C:\\Other\\appinstall.ini",
         launcherDir + L"\\C:\\Other\\appinstall.ini"},
        {"value without terminator", Registry::Unterminated, &manager, L"appinstall.ini",
         launcherDir + L"\\appinstall.ini"},
        {"no argument", Registry::Value, &manager, nullptr, L""},
        {"no App Paths key", Registry::NoKey, &manager, L"appinstall.ini", L""},
        {"no value", Registry::NoValue, &manager, L"appinstall.ini", L""},
        {"value fills the buffer", Registry::FillsBuffer, &manager, L"appinstall.ini", L""},
        {"description path too long", Registry::Value, &manager, longName.c_str(), L""},
        {"command line too long", Registry::Value, &deepManager, deepArgument.c_str(), L""},
        // The argument as the launcher receives it: a.ini" /x "b
        {"a quote in the argument", Registry::Value, &manager, L"\"a.ini\\\" /x \\\"b\"", L""},
        {"an argument ending in a backslash", Registry::Value, &manager, L"sub\\", L""},
        {"an empty argument", Registry::Value, &manager, L"\"\"", L"", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileW(out.c_str());
        ResetEvent(stop);
        Register(c.registry, *c.managerPath);
        std::string errors;
        ASSERT_EQ(0, Launch(c.argument, errors));
        EXPECT_EQ(c.usage, errors.find("usage: cablaunch") == 0) << errors;
        if (c.description.empty()) {
            EXPECT_FALSE(ProgramRuns(L"CEAppMgr.exe")) << "nothing starts";
            continue;
        }
        EXPECT_TRUE(ProgramRuns(L"CEAppMgr.exe")) << "the launcher does not wait for the manager";
        std::wstring expected = L"\"" + *c.managerPath + L"\" \"" + c.description + L"\"\n";
        std::wstring record = WaitForRecord();
        EXPECT_EQ(expected, record.substr(0, record.find(L'\n') + 1));
        EXPECT_EQ(L"1\n", record.substr(record.find(L'\n') + 1)) << "a console of its own";
        SetEvent(stop);
        WaitFor([] { return !ProgramRuns(L"CEAppMgr.exe"); }, 10000);
    }
}
