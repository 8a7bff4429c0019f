// A CAB built by the CAB tool from an INF and installed by the device's
// installer: every file lands where the INF says, byte-identical, the
// registry lines are written, the setup library is called around the work,
// and the command to run afterwards runs last. CABs are never compared as
// bytes (they carry times): what they unpack to is.
#include "HelperProcess.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// File names that an INF must quote or escape, and one beyond ASCII.
const wchar_t *const kNames[] = {L"plain.txt", L"a b.txt", L"a,b.txt",  L"a;b.txt",
                                 L"50%.txt",   L"a=b.txt", L"caf\u00e9.txt", L"big.bin"};

std::string Utf8(const std::wstring &text)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
    out.pop_back();
    return out;
}

// Contents that differ per file; the big one compresses poorly.
std::string Content(size_t index)
{
    if (index + 1 < sizeof kNames / sizeof kNames[0])
        return "file " + std::to_string(index) + "\r\n\0\xff end";
    std::string bytes(300000, '\0');
    unsigned seed = 12345;
    for (char &b : bytes) {
        seed = seed * 1103515245 + 12345;
        b = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// The program the CAB installs and names to run afterwards: it writes its
// command line where the test says.
const wchar_t kRunHelper[] = L"ce_cmdline_helper.exe";

// What a started program wrote, once it has written it.
std::wstring WaitForText(const std::wstring &path)
{
    std::wstring text;
    WaitFor([&] { return !(text = ReadText(path)).empty(); }, 20000);
    return text;
}

std::wstring RegText(const std::wstring &subkey, const wchar_t *name, DWORD flags = RRF_RT_ANY)
{
    wchar_t value[256] = L"";
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, subkey.c_str(), name, flags | RRF_NOEXPAND, nullptr,
                     value, &size) != ERROR_SUCCESS)
        return L"(missing)";
    return std::wstring(value, size / sizeof(wchar_t));
}

// The test's INF, sources, installation folder and registry key.
struct CabFixture : testing::Test {
    std::wstring id = std::to_wstring(GetCurrentProcessId());
    std::wstring work = OutputPath(L"cabwork");  // a fresh name, used as a folder
    std::wstring cab = work + L"\\test.cab";
    std::wstring installDir = L"\\mvcabtest" + id;  // a device path: the device's C:
    std::wstring regKey = L"Software\\MvCabTest" + id;
    std::wstring setupLog = OutputPath(L"setuplog");
    std::wstring runOut = OutputPath(L"afterinstall");

    void SetUp() override
    {
        CreateDirectoryW(work.c_str(), nullptr);
        CreateDirectoryW((work + L"\\src").c_str(), nullptr);
        for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; i++)
            WriteFileBytes(work + L"\\src\\" + kNames[i], Content(i));
        CopyFileW(BesideTest(L"mvtestsetup.dll").c_str(), (work + L"\\src\\mvtestsetup.dll").c_str(),
                  FALSE);
        CopyFileW(BesideTest(L"ce_cmdline_helper.exe").c_str(),
                  (work + L"\\src\\" + kRunHelper).c_str(), FALSE);
        SetEnvironmentVariableW(L"MV_SETUP_LOG", setupLog.c_str());
        SetEnvironmentVariableW(L"MV_SETUP_ANSWER", nullptr);
        SetHelperEnvironment(L"", runOut);
    }

    void TearDown() override
    {
        for (const wchar_t *sub : {L"", L"\\sub dir"}) {
            for (const wchar_t *name : kNames)
                DeleteFileW((installDir + sub + L"\\" + name).c_str());
        }
        RemoveDirectoryW((installDir + L"\\sub dir").c_str());
        // The command the installation ran may still be ending.
        const std::wstring helper = installDir + L"\\" + kRunHelper;
        WaitFor([&] { return DeleteFileW(helper.c_str()) || !FileExists(helper); }, 20000);
        RemoveDirectoryW(installDir.c_str());
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, regKey.c_str());
        for (const wchar_t *name : kNames)
            DeleteFileW((work + L"\\src\\" + name).c_str());
        DeleteFileW((work + L"\\src\\mvtestsetup.dll").c_str());
        DeleteFileW((work + L"\\src\\" + kRunHelper).c_str());
        RemoveDirectoryW((work + L"\\src").c_str());
        for (const wchar_t *file : {L"\\test.inf", L"\\test.cab"})
            DeleteFileW((work + file).c_str());
        RemoveDirectoryW(work.c_str());
        DeleteFileW(setupLog.c_str());
        DeleteFileW(runOut.c_str());
    }

    // Every name in quotes; the main list has them all, the second folder
    // one again, so that two members share a file name.
    std::string Inf() const
    {
        std::string sources, files;
        for (const wchar_t *name : kNames) {
            sources += "\"" + Utf8(name) + "\" = 1\r\n";
            files += "\"" + Utf8(name) + "\"\r\n";
        }
        std::string key = Utf8(regKey);
        return "\xEF\xBB\xBF[Version]\r\nSignature=\"$Windows NT$\"\r\nProvider=\"Test\"\r\n"
               "[CEStrings]\r\nAppName=\"Cab Test\"\r\nInstallDir=" + Utf8(installDir) + "\r\n"
               "[SourceDisksNames]\r\n1=,\"Sources\",,src\r\n"
               "[SourceDisksFiles]\r\n" + sources + "mvtestsetup.dll=1\r\n" +
               Utf8(kRunHelper) + "=1\r\n"
               "[DestinationDirs]\r\nFiles.Main=0,%InstallDir%\r\n"
               "Files.Sub=0,\"%InstallDir%\\sub dir\"\r\n"
               "[DefaultInstall]\r\nCopyFiles=Files.Main,Files.Sub\r\nAddReg=Reg\r\n"
               "CESetupDLL=mvtestsetup.dll\r\n"
               "RunAfterInstall=\"%InstallDir%\\" + Utf8(kRunHelper) + "\",\"-afterinstall\"\r\n"
               "[Files.Main]\r\n" + files + Utf8(kRunHelper) + "\r\n" +
               "[Files.Sub]\r\nplain.txt\r\n"
               "[Reg]\r\n"
               "HKLM," + key + ",Dword,0x00010001,0x2A\r\n"
               "HKLM," + key + ",Text,0x00000000,\"a, b; c\"\r\n"
               "HKLM," + key + ",Expand,0x00020000,%%TEMP%%\\x\r\n"
               "HKLM," + key + ",Multi,0x00010000,one,two\r\n"
               "HKLM," + key + ",Binary,0x00000001,de,ad,be,ef\r\n"
               "HKLM," + key + "\\Empty,,0x00000010\r\n"
               "HKLM," + key + ",Kept,0x00000002,new";  // no final line end
    }

    int BuildCab(const std::string &inf)
    {
        WriteFileBytes(work + L"\\test.inf", inf);
        return RunAndWait(BesideTest(L"cabtool.exe"), L"\"" + work + L"\\test.inf\"");
    }

    int Install(const wchar_t *options)
    {
        return RunAndWait(BesideTest(L"wceload.exe"), L"\"" + cab + L"\" " + options);
    }

    std::vector<std::wstring> LogLines() const
    {
        std::wstring text = ReadText(setupLog);
        std::vector<std::wstring> lines;
        std::wistringstream in(text);
        for (std::wstring line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

}  // namespace

TEST_F(CabFixture, InstallsEveryFileAndRegistryLineThenRunsTheCommand)
{
    ASSERT_EQ(0, BuildCab(Inf()));
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, regKey.c_str(), 0, nullptr, 0,
                                             KEY_SET_VALUE, nullptr, &key, nullptr));
    RegSetValueExW(key, L"Kept", 0, REG_SZ, reinterpret_cast<const BYTE *>(L"old"), 8);
    RegCloseKey(key);

    // Twice: the second run replaces what the first installed.
    struct {
        const wchar_t *options;
        bool cabKept;
        const wchar_t *filesBefore;
    } runs[] = {{L"/nodelete /noui /silent", true, L"no"}, {L"/silent /noui", false, L"yes"}};
    for (const auto &r : runs) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(r.options)));
        DeleteFileW(setupLog.c_str());
        DeleteFileW(runOut.c_str());
        ASSERT_EQ(0, Install(r.options));
        for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; i++) {
            EXPECT_TRUE(Content(i) == ReadFileBytes(installDir + L"\\" + kNames[i]))
                << testing::PrintToString(std::wstring(kNames[i]));
        }
        EXPECT_TRUE(Content(0) == ReadFileBytes(installDir + L"\\sub dir\\plain.txt"));
        EXPECT_EQ(r.cabKept, FileExists(cab));

        std::vector<std::wstring> expected = {
            L"init first=1 previous=0 dir=" + installDir + L" parent=installer files=" +
                r.filesBefore,
            L"exit dir=" + installDir + L" failed=0,0,0,0,0 files=yes ran=no"};
        EXPECT_EQ(expected, LogLines());
        EXPECT_EQ(L"-afterinstall", WaitForText(runOut));
    }

    DWORD dword = 0, size = sizeof dword;
    EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_LOCAL_MACHINE, regKey.c_str(), L"Dword",
                                          RRF_RT_REG_DWORD, nullptr, &dword, &size));
    EXPECT_EQ(42u, dword);
    BYTE binary[8] = {};
    size = sizeof binary;
    EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_LOCAL_MACHINE, regKey.c_str(), L"Binary",
                                          RRF_RT_REG_BINARY, nullptr, binary, &size));
    EXPECT_EQ(std::string("\xde\xad\xbe\xef"), std::string(reinterpret_cast<char *>(binary), size));
    EXPECT_EQ(std::wstring(L"a, b; c", 8), RegText(regKey, L"Text", RRF_RT_REG_SZ));
    EXPECT_EQ(std::wstring(L"%TEMP%\\x", 9), RegText(regKey, L"Expand", RRF_RT_REG_EXPAND_SZ));
    EXPECT_EQ(std::wstring(L"one\0two\0\0", 9), RegText(regKey, L"Multi", RRF_RT_REG_MULTI_SZ));
    EXPECT_EQ(std::wstring(L"old", 4), RegText(regKey, L"Kept")) << "no-clobber line";
    HKEY empty;
    EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, (regKey + L"\\Empty").c_str(), 0,
                                           KEY_READ, &empty));
    RegCloseKey(empty);
}

// The setup library can refuse or undo; the CAB stays for another try.
TEST_F(CabFixture, SetupLibraryCancelsOrUndoes)
{
    struct {
        const wchar_t *answer;
        size_t logLines;
    } cases[] = {{L"cancel", 1}, {L"uninstall", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.answer)));
        DeleteFileW(setupLog.c_str());
        DeleteFileW(runOut.c_str());
        SetEnvironmentVariableW(L"MV_SETUP_ANSWER", c.answer);
        ASSERT_EQ(0, BuildCab(Inf()));
        EXPECT_EQ(1, Install(L"/noui /silent"));
        EXPECT_EQ(c.logLines, LogLines().size());
        EXPECT_FALSE(FileExists(installDir + L"\\plain.txt"));
        EXPECT_TRUE(FileExists(cab));
        // The installer has ended: a command it started is running or has
        // written its output by now.
        EXPECT_FALSE(FileExists(runOut) || ProgramRuns(L"ce_cmdline_helper.exe"))
            << "nothing runs after a failed installation";
    }
}

// One installation at a time: while an installer is held inside a setup
// library, another ends at once and installs nothing; once the held one has
// been ended from outside, the next installs.
TEST_F(CabFixture, OneInstallationAtATime)
{
    ASSERT_EQ(0, BuildCab(Inf()));
    std::wstring line = L"\"" + BesideTest(L"wceload.exe") + L"\" \"" +
                        BesideTest(L"instgate.cab") + L"\" /nodelete /noui /silent";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION held = {};
    ASSERT_TRUE(CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &held));
    EXPECT_TRUE(WaitFor([] { return FindWindowW(L"#32770", L"@") != nullptr; }, 20000))
        << "held inside the setup library";
    EXPECT_EQ(1, Install(L"/noui /silent"));
    EXPECT_FALSE(FileExists(installDir + L"\\plain.txt"));
    TerminateProcess(held.hProcess, 0);
    EXPECT_EQ(0, WaitForExit(held));
    EXPECT_EQ(0, Install(L"/noui /silent"));
    EXPECT_TRUE(FileExists(installDir + L"\\plain.txt"));
}

TEST_F(CabFixture, WrongInputIsRefused)
{
    std::string missingSource = Inf();
    missingSource.replace(missingSource.find("[Files.Sub]\r\nplain.txt"),
                          sizeof "[Files.Sub]\r\nplain.txt" - 1, "[Files.Sub]\r\nnot there.txt");
    EXPECT_EQ(1, BuildCab(missingSource)) << "a file the INF lists but no disk has";
    std::string unreadable = Inf();
    DeleteFileW((work + L"\\src\\big.bin").c_str());
    EXPECT_EQ(1, BuildCab(unreadable)) << "a source file that is missing";
    EXPECT_FALSE(FileExists(cab));
    EXPECT_EQ(2, RunAndWait(BesideTest(L"cabtool.exe"), L"")) << "no INF";

    WriteFileBytes(cab, "not a cabinet");
    EXPECT_EQ(1, Install(L"/noui /silent")) << "not a cabinet";
    EXPECT_EQ(2, RunAndWait(BesideTest(L"wceload.exe"), L"/noui")) << "no CAB named";
    EXPECT_FALSE(FileExists(setupLog));
}

// A CAB whose description sends files outside the device installs nothing,
// not even its files for the device's own folders, and says why.
TEST_F(CabFixture, DestinationsOutsideTheDeviceInstallNothing)
{
    const std::wstring outsideName = L"mvcabout" + id;
    struct Case {
        std::wstring destination;
        std::wstring landing;  // where the file would have gone
    };
    const Case cases[] = {
        {L"Z:\\tmp\\" + outsideName, L"Z:\\tmp\\" + outsideName},
        {L"C:\\" + outsideName, L"C:\\" + outsideName},
        {L"\\\\localhost\\c$\\" + outsideName, L"C:\\" + outsideName},
        {L"\\..\\..\\" + outsideName, L"C:\\" + outsideName},
        {L"..\\" + outsideName, L"C:\\" + outsideName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.destination));
        std::string inf = Inf();
        const std::string sub = "Files.Sub=0,\"%InstallDir%\\sub dir\"";
        inf.replace(inf.find(sub), sub.size(), "Files.Sub=0,\"" + Utf8(c.destination) + "\"");
        ASSERT_EQ(0, BuildCab(inf));
        DeleteFileW(setupLog.c_str());
        EXPECT_EQ(1, Install(L"/noui /silent"));
        EXPECT_FALSE(FileExists(c.landing + L"\\plain.txt")) << "written outside the device";
        EXPECT_FALSE(FileExists(installDir + L"\\plain.txt")) << "installed in part";
        EXPECT_FALSE(FileExists(setupLog)) << "the setup library was called";
        EXPECT_TRUE(FileExists(cab));
        DeleteFileW((c.landing + L"\\plain.txt").c_str());
        RemoveDirectoryW(c.landing.c_str());
    }

    // With its window, the installer says which destination it refused.
    PROCESS_INFORMATION info = {};
    std::wstring line = L"\"" + BesideTest(L"wceload.exe") + L"\" \"" + cab + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    ASSERT_TRUE(CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    HWND box = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (box = FindWindowW(L"#32770", L"Installation")) != nullptr; },
                        20000));
    wchar_t text[512] = {};
    if (box) {
        GetDlgItemTextW(box, 0xFFFF, text, 512);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    EXPECT_NE(std::wstring(text).find(L"\"..\\" + outsideName + L"\", which is not a folder of "
                                      L"the device"),
              std::wstring::npos)
        << testing::PrintToString(std::wstring(text));
    EXPECT_EQ(1, WaitForExit(info, 20000));
}

// A CAB that carries others in a chain installs each after itself, in the
// chain's order (the registry values' numbers, not the lines' order).
TEST_F(CabFixture, ChainedCabsFollowInTheirOrder)
{
    std::string dir = Utf8(installDir);
    std::string chainKey = "Software\\ChainedCabs\\MvCabTest" + Utf8(id);
    auto memberInf = [&](const std::string &files) {
        std::string sources, list;
        for (char n : files) {
            sources += std::string(1, n) + ".txt=1\r\n";
            list += std::string(1, n) + ".txt\r\n";
        }
        return "[CEStrings]\r\nAppName=Member\r\nInstallDir=" + dir + "\r\n"
               "[SourceDisksNames]\r\n1=,,,src\r\n[SourceDisksFiles]\r\n" + sources +
               "[DestinationDirs]\r\nFiles=0,%InstallDir%\r\n"
               "[DefaultInstall]\r\nCopyFiles=Files\r\n[Files]\r\n" + list;
    };
    WriteFileBytes(work + L"\\src\\a.txt", "from the first");
    WriteFileBytes(work + L"\\one.inf", memberInf("a"));
    ASSERT_EQ(0, RunAndWait(BesideTest(L"cabtool.exe"), L"\"" + work + L"\\one.inf\""));
    WriteFileBytes(work + L"\\src\\a.txt", "from the second");
    WriteFileBytes(work + L"\\src\\b.txt", "only in the second");
    WriteFileBytes(work + L"\\two.inf", memberInf("ab"));
    ASSERT_EQ(0, RunAndWait(BesideTest(L"cabtool.exe"), L"\"" + work + L"\\two.inf\""));
    ASSERT_EQ(0, BuildCab(
        "[CEStrings]\r\nAppName=Chain\r\nInstallDir=" + dir + "\\chain\r\n"
        "[SourceDisksNames]\r\n1=,,,.\r\n[SourceDisksFiles]\r\none.cab=1\r\ntwo.cab=1\r\n"
        "[DestinationDirs]\r\nCabs=0,%InstallDir%\r\n"
        "[DefaultInstall]\r\nCopyFiles=Cabs\r\nAddReg=Chain\r\n[Cabs]\r\none.cab\r\ntwo.cab\r\n"
        "[Chain]\r\n"
        "HKCU," + chainKey + ",2,0x00010000," + dir + "\\chain\\two.cab\r\n"
        "HKCU," + chainKey + ",1,0x00010000," + dir + "\\chain\\one.cab\r\n"));

    EXPECT_EQ(0, Install(L"/noui /silent"));
    EXPECT_EQ("from the second", ReadFileBytes(installDir + L"\\a.txt"));
    EXPECT_EQ("only in the second", ReadFileBytes(installDir + L"\\b.txt"));
    EXPECT_FALSE(FileExists(installDir + L"\\chain\\one.cab")) << "installed members are deleted";
    EXPECT_FALSE(FileExists(installDir + L"\\chain\\two.cab"));

    for (const wchar_t *name : {L"\\a.txt", L"\\b.txt", L"\\chain\\one.cab", L"\\chain\\two.cab"})
        DeleteFileW((installDir + name).c_str());
    RemoveDirectoryW((installDir + L"\\chain").c_str());
    for (const wchar_t *name : {L"\\src\\a.txt", L"\\src\\b.txt", L"\\one.inf", L"\\one.cab",
                                L"\\two.inf", L"\\two.cab"})
        DeleteFileW((work + name).c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, std::wstring(chainKey.begin(), chainKey.end()).c_str());
}

// What a CAB runs afterwards and the CABs it chains are paths of the device,
// as its destinations are: one that leads outside refuses the whole CAB
// before anything is installed, and nothing outside is run or deleted.
TEST_F(CabFixture, WhatTheCabRunsOrChainsStaysOnTheDevice)
{
    const std::wstring outsideCab = L"Z:\\tmp\\mvcabchain" + id + L".cab";
    WriteFileBytes(outsideCab, "not installed, not deleted");
    const std::string chain = "\r\nHKCU,Software\\ChainedCabs\\MvCabTest" + Utf8(id) +
                              ",1,0x00010000,";
    const std::string run = "RunAfterInstall=\"%InstallDir%\\" + Utf8(kRunHelper) + "\"";
    struct Case {
        const char *what;
        std::string from, to;  // the INF's text replaced
    };
    const Case cases[] = {
        {"a Linux program run", run, "RunAfterInstall=\"Z:\\bin\\sh\""},
        {"a program of another drive run", run, "RunAfterInstall=\"C:\\windows\\notepad.exe\""},
        {"a program above the root run", run, "RunAfterInstall=\"\\windows\\..\\..\\bin\\sh\""},
        {"a device's name run", run, "RunAfterInstall=\"\\windows\\con.exe\""},
        {"a Linux CAB chained", ",new", ",new" + chain + Utf8(outsideCab)},
        {"a network CAB chained", ",new", ",new" + chain + "\\\\localhost\\c$\\x.cab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string inf = Inf();
        inf.replace(inf.rfind(c.from), c.from.size(), c.to);
        ASSERT_EQ(0, BuildCab(inf));
        DeleteFileW(setupLog.c_str());
        EXPECT_EQ(1, Install(L"/noui /silent"));
        EXPECT_FALSE(FileExists(installDir + L"\\plain.txt")) << "installed in part";
        EXPECT_FALSE(FileExists(setupLog)) << "the setup library was called";
        EXPECT_TRUE(FileExists(cab));
        EXPECT_EQ("not installed, not deleted", ReadFileBytes(outsideCab));
    }
    DeleteFileW(outsideCab.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\ChainedCabs\\MvCabTest" + id).c_str());
}

// Each CAB of a chain installs once, also one that chains itself and is kept
// (/nodelete), by whatever path it names itself, and a member that cannot be
// installed fails the result.
TEST_F(CabFixture, EachCabOfAChainInstallsOnceAndEveryMemberCounts)
{
    ASSERT_EQ(0, cab.compare(0, 3, L"C:\\")) << "the test's CAB lies on the device";
    const std::string chainKey = "Software\\ChainedCabs\\MvCabTest" + Utf8(id);
    const auto chained = [&](const std::vector<std::wstring> &members) {
        std::string lines;
        for (size_t i = 0; i < members.size(); ++i)
            lines += "\r\nHKCU," + chainKey + "," + std::to_string(i + 1) + ",0x00010000," +
                     Utf8(members[i]);
        return Inf() + lines;
    };
    const std::wstring onDevice = cab.substr(2);
    std::wstring otherCase = onDevice;
    CharUpperBuffW(&otherCase[0], static_cast<DWORD>(otherCase.size()));
    // The same CAB by other paths: its folder's short name, and a second link.
    wchar_t shortFolder[MAX_PATH] = {};
    ASSERT_NE(0u, GetShortPathNameW(work.c_str(), shortFolder, MAX_PATH));
    ASSERT_NE(work, shortFolder) << "the work folder has a short name";
    const std::wstring shortName = std::wstring(shortFolder).substr(2) + L"\\test.cab";
    const std::wstring link = work + L"\\linked.cab";
    struct Case {
        const char *what;
        std::vector<std::wstring> members;
        int result;
        size_t setupCalls;  // Install_Init and Install_Exit of each installation
    };
    const Case cases[] = {
        {"itself", {onDevice}, 0, 2},
        {"itself twice, in another case", {onDevice, otherCase}, 0, 2},
        {"itself under its short name", {shortName}, 0, 2},
        {"itself by a second link", {link.substr(2)}, 0, 2},
        {"a missing CAB", {installDir + L"\\missing.cab"}, 1, 2},
        {"a missing CAB, then itself", {installDir + L"\\missing.cab", onDevice}, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, BuildCab(chained(c.members)));
        DeleteFileW(link.c_str());
        ASSERT_TRUE(CreateHardLinkW(link.c_str(), cab.c_str(), nullptr));
        DeleteFileW(setupLog.c_str());
        EXPECT_EQ(c.result, RunAndWait(BesideTest(L"wceload.exe"),
                                       L"\"" + cab + L"\" /nodelete /noui /silent", L"", 30000));
        EXPECT_EQ(c.setupCalls, LogLines().size());
        EXPECT_TRUE(FileExists(installDir + L"\\plain.txt"));
        EXPECT_FALSE(ProgramRuns(L"wceload.exe")) << "an installer is left";
    }
    DeleteFileW(link.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, std::wstring(chainKey.begin(), chainKey.end()).c_str());
}
