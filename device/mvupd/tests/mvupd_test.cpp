// The settings tool on the device: each command line's exit code, what it
// does to "\windows\wddevice.cfg", and whether the running client (here a
// window of the client's class and title that records its messages) is
// asked to reload. The table runs the tool's wmain in-process; a few
// command lines run the installed program as an administrator would.
#include <windows.h>
#include <shellapi.h>

#include "AdminCode.h"
#include "KioskMessages.h"
#include "HelperProcess.h"
#include "SettingsFile.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

// The tool's entry, run in this process by the table.
int wmain(int argc, wchar_t **argv);

namespace {

const char kSettingsPath[] = "C:\\windows\\wddevice.cfg";
const wchar_t kMvupd[] = L"C:\\windows\\mvupd.exe";

std::string HashText(const char *code)
{
    char text[16];
    snprintf(text, sizeof text, "%u", HashString(code));
    return text;
}

// Runs a command line through the tool's entry, split into arguments as
// the program's start-up splits it.
// Runs the installed program as a device program: its exit code.
int RunInstalled(const std::wstring &arguments)
{
    return RunAndWait(kMvupd, arguments, L"C:\\", 10000);
}

// The installed program with its error output (and its output) going to a
// file: its exit code, and what it wrote.
int RunInstalledCapturingErrors(const std::wstring &arguments, std::string &errors)
{
    const char outputPath[] = "C:\\mvupd-errors.txt";
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE output = CreateFileA(outputPath, GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    std::wstring line = L"\"" + std::wstring(kMvupd) + L"\" " + arguments;
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessW(kMvupd, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                                        L"C:\\", &startup, &process);
    CloseHandle(output);
    const int code = started ? WaitForExit(process, 10000) : -2;
    errors = ReadFileBytes(outputPath);
    DeleteFileA(outputPath);
    return code;
}

int RunCommand(const wchar_t *arguments)
{
    std::wstring line = std::wstring(L"mvupd ") + arguments;
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(line.c_str(), &argc);
    int code = wmain(argc, argv);
    LocalFree(argv);
    return code;
}

// The lockdown client as the tool sees it: a window whose class and title
// are "MarivantClient", counting the reload requests it receives.
class ClientWindow {
public:
    ClientWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = CLIENT_WINDOW_NAME;
        RegisterClassW(&wc);
        window_ = CreateWindowExW(0, CLIENT_WINDOW_NAME, CLIENT_WINDOW_NAME, WS_POPUP, 0, 0, 10, 10,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~ClientWindow() { DestroyWindow(window_); }
    // The reload requests since the last call; the tool has ended, so
    // whatever it posted is in this thread's queue.
    int TakeReloads()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        int taken = reloads_;
        reloads_ = 0;
        return taken;
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_RELOADSETTINGS && wParam == 0 && lParam == 0) {
            ++reloads_;
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    static int reloads_;
    HWND window_;
};

int ClientWindow::reloads_ = 0;

// What a test puts into the settings file and expects to find there.
struct Settings {
    int Enable = 0, Call = 0, Hangup = 0;
    std::vector<int> Keys;
    const char *Code = "1234"; // the file holds its hash; nullptr: no code
};

// The file as a person might write it, in a layout the tool's writer never
// produces, so that any rewrite shows in its bytes.
std::string SettingsXml(const Settings &s)
{
    std::string xml = "<?xml version=\"1.0\" ?><Meta version=\"1\"/><Main><Applications/></Main>";
    xml += "<PhoneSupport Enable=\"" + std::to_string(s.Enable) + "\" EnableCallButton=\"" +
           std::to_string(s.Call) + "\" EnableHangupButton=\"" + std::to_string(s.Hangup) + "\"/>";
    if (s.Code)
        xml += "<AdminInfo AdminCode=\"" + HashText(s.Code) + "\"/>";
    xml += "<KeypadInfo DisableKeypad=\"1\"><EnabledKeys>";
    for (int key : s.Keys)
        xml += "<Key VKCode=\"" + std::to_string(key) + "\"/>";
    return xml + "</EnabledKeys><Shortcuts><shortcutitem value=\"65,Mail\"/></Shortcuts></KeypadInfo>";
}

std::string Describe(const DeviceSettings &d)
{
    std::string keys;
    for (int32_t key : d.Keypad.EnabledKeys)
        keys += std::to_string(key) + " ";
    char code[64] = {};
    Text16ToAnsi(code, d.Admin.AdminCode);
    return "phone " + std::to_string(d.Phone.Enable) + std::to_string(d.Phone.EnableCallButton) +
           std::to_string(d.Phone.EnableHangupButton) + ", keys " + keys + ", code " + code;
}

std::string Describe(const Settings &s)
{
    DeviceSettings d;
    d.Phone.Enable = s.Enable;
    d.Phone.EnableCallButton = s.Call;
    d.Phone.EnableHangupButton = s.Hangup;
    d.Keypad.EnabledKeys.assign(s.Keys.begin(), s.Keys.end());
    if (s.Code)
        AnsiToText16(d.Admin.AdminCode, HashText(s.Code).c_str());
    return Describe(d);
}

class Mvupd : public testing::Test {
protected:
    void TearDown() override
    {
        SetFileAttributesA(kSettingsPath, FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(kSettingsPath);
    }
    ClientWindow client_;
};

}  // namespace

TEST_F(Mvupd, CommandLinesTheirExitCodesAndEffects)
{
    const Settings base = {0, 0, 0, {13, 65, 27, 65}, "1234"};
    const std::wstring newCodeTooLong = L"/changepwd 1234 " + std::wstring(33, L'5');
    struct Case {
        const wchar_t *arguments;
        Settings before;
        int exitCode;
        bool written, reloaded;
        Settings after; // when written
    };
    auto with = [&](Settings s, auto change) { change(s); return s; };
    const Case cases[] = {
        // Nothing to do, or not understood.
        {L"", base, -1, false, false, {}},
        {L"/reload", base, 0, false, true, {}},
        {L"/unknown", base, 0, false, false, {}},
        {L"/PHONE enable", base, 0, false, false, {}},
        {L"/Reload", base, 0, false, false, {}},
        // The admin code.
        {L"/changepwd 1234 5678", base, 0, true, true, with(base, [](Settings &s) { s.Code = "5678"; })},
        {L"/changepwd 1111 5678", base, -1, false, false, {}},
        {L"/changepwd 1234", base, -1, false, false, {}},
        {L"/changepwd 1234 5678 9", base, -1, false, false, {}},
        {L"/changepwd 1234 56a8", base, -1, false, false, {}},
        {L"/changepwd 1234 \"\"", base, -1, false, false, {}},
        {newCodeTooLong.c_str(), base, -1, false, false, {}},
        {L"/changepwd abc 5678", with(base, [](Settings &s) { s.Code = "abc"; }), 0, true, true,
         with(base, [](Settings &s) { s.Code = "5678"; })},
        {L"/changepwd 1234 5678", with(base, [](Settings &s) { s.Code = nullptr; }), -1, false, false, {}},
        // Phone support; the word in any case; an unknown word rewrites the file as it was.
        {L"/phone enable", base, 0, true, true, with(base, [](Settings &s) { s.Enable = 1; })},
        {L"/phone DISABLE", with(base, [](Settings &s) { s.Enable = 1; }), 0, true, true, base},
        {L"/phone maybe", base, 0, true, true, base},
        {L"/phone", base, -1, false, false, {}},
        {L"/phone enable now", base, -1, false, false, {}},
        // Allowed keys: decimal, "0x" hexadecimal, the phone's buttons.
        {L"/enablekey 9", base, 0, true, true, with(base, [](Settings &s) { s.Keys.push_back(9); })},
        {L"/enablekey 0X41", with(base, [](Settings &s) { s.Keys = {13, 27}; }), 0, true, true,
         with(base, [](Settings &s) { s.Keys = {13, 27, 65}; })},
        {L"/enablekey 0X41", base, 0, false, false, {}},  // 65 is listed already
        {L"/enablekey 0x72", base, 0, true, true, with(base, [](Settings &s) { s.Call = 1; })},
        {L"/enablekey 114", with(base, [](Settings &s) { s.Call = 1; }), 0, false, false, {}},
        {L"/enablekey 0x73", base, 0, true, true, with(base, [](Settings &s) { s.Hangup = 1; })},
        {L"/enablekey 0x4G", base, 0, false, false, {}},
        {L"/enablekey 0x7x2", base, 0, true, true, with(base, [](Settings &s) { s.Keys.push_back(0x702); })},
        {L"/enablekey abc", base, 0, true, true, with(base, [](Settings &s) { s.Keys.push_back(0); })},
        {L"/enablekey", base, -1, false, false, {}},
        {L"/enablekey 1 2", base, -1, false, false, {}},
        {L"/disablekey 65", base, 0, true, true, with(base, [](Settings &s) { s.Keys = {13, 27, 65}; })},
        {L"/disablekey 0x41 extra", base, 0, true, true, with(base, [](Settings &s) { s.Keys = {13, 27, 65}; })},
        {L"/disablekey 99", base, 0, false, false, {}},
        {L"/disablekey 0x72", with(base, [](Settings &s) { s.Call = 1; }), 0, true, true, base},
        {L"/disablekey 115", base, 0, false, false, {}},
        {L"/disablekey", base, 0, false, false, {}},
        // Keys sent: nothing is written either way.
        {L"/sendkey down", base, 0, false, false, {}},
        {L"/sendkey down 0x0D", base, 0, false, false, {}},
    };
    for (const Case &c : cases) {
        std::string row = std::string(c.arguments, c.arguments + wcslen(c.arguments));
        const std::string before = SettingsXml(c.before);
        WriteFileBytes(kSettingsPath, before);
        client_.TakeReloads();
        EXPECT_EQ(RunCommand(c.arguments), c.exitCode) << row;
        std::string now = ReadFileBytes(kSettingsPath);
        EXPECT_EQ(now != before, c.written) << row << ": written";
        EXPECT_EQ(client_.TakeReloads(), c.reloaded ? 1 : 0) << row << ": reload requests";
        if (!c.written)
            continue;
        DeviceSettings read;
        ASSERT_EQ(LoadSettingsXml(read, kSettingsPath), 0) << row;
        EXPECT_EQ(Describe(read), Describe(c.after)) << row;
        ASSERT_EQ(read.Keypad.Shortcuts.size(), 1u) << row << ": the shortcuts survive";
        EXPECT_EQ(read.Keypad.Shortcuts[0], "65,Mail") << row;
    }
}

// The installed program, started as a device program: the process's exit
// code is the entry's result, -1 included, and its reload request reaches
// the client from another process.
TEST_F(Mvupd, TheInstalledProgramEndsWithTheCommandsExitCode)
{
    struct Case {
        const wchar_t *arguments;
        int exitCode;
        int enabled; // phone support in the file afterwards
        bool reloaded;
    };
    const Case cases[] = {
        {L"", -1, 0, false},
        {L"/changepwd 1234", -1, 0, false},
        {L"/phone enable", 0, 1, true},
        {L"/reload", 0, 0, true},
    };
    for (const Case &c : cases) {
        std::string row = std::string(c.arguments, c.arguments + wcslen(c.arguments));
        WriteFileBytes(kSettingsPath, SettingsXml(Settings()));
        client_.TakeReloads();
        EXPECT_EQ(RunInstalled(c.arguments), c.exitCode) << row;
        DeviceSettings read;
        ASSERT_EQ(LoadSettingsXml(read, kSettingsPath), 0) << row;
        EXPECT_EQ(read.Phone.Enable, c.enabled) << row;
        EXPECT_EQ(client_.TakeReloads(), c.reloaded ? 1 : 0) << row;
    }
}

// A new admin code that the device's logon keypad cannot type (it has only
// the digits 0 to 9 and takes 32 of them) is refused with a message on the
// program's error output; other outcomes print nothing.
TEST_F(Mvupd, ACodeTheKeypadCannotTypeIsRefusedWithAMessage)
{
    const std::string refused = "The new admin code is refused: the device's logon keypad types "
                                "only the digits 0 to 9, at most 32 of them.\n";
    const std::wstring tooLong = L"/changepwd 1234 " + std::wstring(33, L'5');
    struct Case {
        std::wstring arguments;
        int exitCode;
        std::string errors;
    };
    const Case cases[] = {
        {L"/changepwd 1234 56a8", -1, refused},
        {L"/changepwd 1234 \"2468 13\"", -1, refused},
        {tooLong, -1, refused},
        {L"/changepwd 1234 \"\"", -1, refused},
        {L"/changepwd 1111 5678", -1, ""},
        {L"/changepwd 1234 5678", 0, ""},
    };
    for (const Case &c : cases) {
        std::string row(c.arguments.begin(), c.arguments.end());
        WriteFileBytes(kSettingsPath, SettingsXml(Settings()));
        std::string errors;
        EXPECT_EQ(RunInstalledCapturingErrors(c.arguments, errors), c.exitCode) << row;
        // The C run-time writes a line end of a text stream as CR LF.
        EXPECT_EQ(errors, c.errors.empty() ? "" : c.errors.substr(0, c.errors.size() - 1) + "\r\n")
            << row;
    }
}

TEST_F(Mvupd, EverySectionSurvivesAChange)
{
    DeviceSettings rich;
    rich.Main.AddApplication(L"Mail", L"\\Windows\\tmail.exe", L"-service SMS", L"\\mail.ico", 1, 0,
                             1, 0, 1, {"Inbox", "Outbox"}, 2);
    rich.Main.AddApplication(L"Notes", L"\\Windows\\notes.exe", L"", L"", 0, 1, 0, 1, 0, {}, 1);
    AnsiToText16(rich.Main.TitleText, "Kiosk \xe9t\xe9");
    rich.Main.BarColor = 0x123456;
    rich.Main.ShowDate = 1;
    rich.Keypad.EnabledKeys = {13, 27};
    rich.Keypad.Shortcuts = {"65,Mail", "66,Notes"};
    rich.ToolBox.VolumeControl = 1;
    rich.Misc.DisableActiveSync = 1;
    rich.Misc.StartupDelayAfterReset = 30;
    rich.Log.EnableLogging = 1;
    AnsiToText16(rich.Admin.AdminCode, HashText("1234").c_str());
    ASSERT_EQ(SaveSettingsXml(rich, kSettingsPath), 0);

    EXPECT_EQ(RunCommand(L"/phone enable"), 0);
    DeviceSettings read;
    ASSERT_EQ(LoadSettingsXml(read, kSettingsPath), 0);
    rich.Phone.Enable = 1;
    EXPECT_TRUE(read == rich) << "only phone support changed";
}

TEST_F(Mvupd, WithoutASettingsFileTheDefaultsAreWrittenWithTheChange)
{
    DeleteFileA(kSettingsPath);
    EXPECT_EQ(RunCommand(L"/phone enable"), 0);
    EXPECT_EQ(client_.TakeReloads(), 1);
    DeviceSettings read;
    ASSERT_EQ(LoadSettingsXml(read, kSettingsPath), 0) << "a complete file";
    DeviceSettings expected;
    expected.Phone.Enable = 1;
    EXPECT_TRUE(read == expected);
}

// A file that cannot be read, is no settings file or is marked read-only is
// left alone, its mark too: each command fails and no reload is asked for.
// Where the file holds admin code 1234, which a reader that went on would
// take, the change of code fails only by that refusal.
TEST_F(Mvupd, AFileThatCannotBeReadOrWrittenIsLeftAlone)
{
    const std::string code = "<AdminInfo AdminCode=\"" + HashText("1234") + "\"/>";
    // Each command would change this one.
    Settings keyed;
    keyed.Keys = {13};
    struct Case {
        const char *name;
        std::string content;
        bool heldOpen, readOnly, holdsCode;
    };
    const Case cases[] = {
        {"not XML", code + "<Main><Applications>", false, false, true},
        {"empty", "", false, false, false},
        {"another kind of document", "<?xml version=\"1.0\"?><html><body/></html>" + code,
         false, false, true},
        {"held open without sharing", SettingsXml(Settings()), true, false, false},
        {"marked read-only", SettingsXml(keyed), false, true, true},
    };
    for (const Case &c : cases) {
        std::vector<const wchar_t *> commands = {L"/phone enable", L"/enablekey 9",
                                                 L"/disablekey 13"};
        if (c.holdsCode)
            commands.push_back(L"/changepwd 1234 5678");
        for (const wchar_t *command : commands) {
            std::string row = std::string(c.name) + ", " +
                              std::string(command, command + wcslen(command));
            SetFileAttributesA(kSettingsPath, FILE_ATTRIBUTE_NORMAL);
            WriteFileBytes(kSettingsPath, c.content);
            if (c.readOnly)
                SetFileAttributesA(kSettingsPath, FILE_ATTRIBUTE_READONLY);
            HANDLE held = c.heldOpen ? CreateFileA(kSettingsPath, GENERIC_READ, 0, nullptr,
                                                   OPEN_EXISTING, 0, nullptr)
                                     : INVALID_HANDLE_VALUE;
            EXPECT_EQ(RunCommand(command), -1) << row;
            if (held != INVALID_HANDLE_VALUE)
                CloseHandle(held);
            EXPECT_EQ(ReadFileBytes(kSettingsPath), c.content) << row;
            EXPECT_EQ(c.readOnly, (GetFileAttributesA(kSettingsPath) & FILE_ATTRIBUTE_READONLY) != 0)
                << row;
            EXPECT_EQ(client_.TakeReloads(), 0) << row;
        }
    }
}

// A file is written back in the form it was read in: UTF-8 with its
// byte-order mark keeps every character, ANSI stays ANSI.
TEST_F(Mvupd, AChangeKeepsTheFilesEncodingAndEveryCharacter)
{
    const auto file = [](const std::string &name, const std::string &path,
                         const std::string &title) {
        return "<Meta version=\"1\"/><Main><Applications><Application Name=\"" + name +
               "\" Path=\"" + path + "\"><TitlesHandling Action=\"1\"><Title Text=\"" + title +
               "\"/></TitlesHandling></Application></Applications></Main>"
               "<PhoneSupport Enable=\"0\"/><KeypadInfo><Shortcuts><shortcutitem value=\"65," +
               title + "\"/></Shortcuts></KeypadInfo>";
    };
    const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC";  // two characters no ANSI page of the device has
    struct Case {
        const char *what;
        std::string before;
        bool marked;
        std::vector<std::string> kept;  // as the rewritten file's bytes hold them
    };
    const Case cases[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + file(nihon + " Mail", "\\" + nihon + "\\m.exe", nihon),
         true,
         {"Name=\"" + nihon + " Mail\"", "Path=\"\\" + nihon + "\\m.exe\"", "Text=\"" + nihon + "\"",
          "value=\"65," + nihon + "\""}},
        {"ANSI", file("Caf\xE9", "\\Caf\xE9\\m.exe", "Caf\xE9"), false,
         {"Name=\"Caf\xE9\"", "Path=\"\\Caf\xE9\\m.exe\"", "Text=\"Caf\xE9\"",
          "value=\"65,Caf\xE9\""}},
    };
    for (const Case &c : cases) {
        WriteFileBytes(kSettingsPath, c.before);
        EXPECT_EQ(RunCommand(L"/phone enable"), 0) << c.what;
        const std::string after = ReadFileBytes(kSettingsPath);
        EXPECT_EQ(after.compare(0, 3, "\xEF\xBB\xBF") == 0, c.marked) << c.what;
        EXPECT_NE(after.find("Enable=\"1\""), std::string::npos) << c.what << ": the change";
        for (const std::string &text : c.kept)
            EXPECT_NE(after.find(text), std::string::npos) << c.what << ": " << text;
    }
    EXPECT_EQ(client_.TakeReloads(), 2);
}

// A file that can be read but not replaced (another program holds it open
// for reading): the change is not reported as made.
TEST_F(Mvupd, AFailedSaveIsAFailure)
{
    const std::string before = SettingsXml(Settings());
    WriteFileBytes(kSettingsPath, before);
    HANDLE reader = CreateFileA(kSettingsPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(RunCommand(L"/phone enable"), -1);
    CloseHandle(reader);
    EXPECT_EQ(client_.TakeReloads(), 0);
    EXPECT_EQ(ReadFileBytes(kSettingsPath), before);
}

namespace {

// The window in front, recording the keys it receives.
class KeyWindow {
public:
    KeyWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"MvupdKeyWindow";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"Keys", WS_POPUP | WS_VISIBLE, 0,
                                  0, 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
        SetForegroundWindow(window_);
        SetFocus(window_);
    }
    ~KeyWindow() { DestroyWindow(window_); }
    bool InFront() const
    {
        return WaitFor([&] { return GetForegroundWindow() == window_; }, 5000);
    }
    static std::vector<std::string> keys_;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_KEYDOWN || msg == WM_KEYUP) {
            keys_.push_back((msg == WM_KEYDOWN ? "down " : "up ") + std::to_string(wParam));
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    HWND window_;
};

std::vector<std::string> KeyWindow::keys_;

}  // namespace

TEST_F(Mvupd, SendKeyInjectsKeyEvents)
{
    WriteFileBytes(kSettingsPath, SettingsXml(Settings()));
    KeyWindow window;
    ASSERT_TRUE(window.InFront());
    const wchar_t *runs[] = {L"/sendkey down 13", L"/sendkey up 13", L"/sendkey down 0x0D",
                             L"/sendkey sideways 13", L"/sendkey DOWN 65", L"/sendkey Up 321",
                             L"/sendkey down"};
    for (const wchar_t *arguments : runs)
        EXPECT_EQ(RunCommand(arguments), 0);
    // The last event is a release of 65 (321 = 256 + 65): once it is here,
    // every earlier one is too.
    EXPECT_TRUE(WaitFor([] { return !KeyWindow::keys_.empty() && KeyWindow::keys_.back() == "up 65"; },
                        5000));
    EXPECT_EQ(KeyWindow::keys_, (std::vector<std::string>{"down 13", "up 13", "down 65", "up 65"}));
    EXPECT_EQ(client_.TakeReloads(), 0) << "sending keys changes no settings";
}
