// MarivantStudio.exe's Remote Manager when the PC or the studio lacks what
// it needs: a PC without the RAPI library (a PC prefix that has none) or
// with one that lacks an entry point, and a studio without the files it
// copies to the device. Each test runs a copy of the program in a folder of
// its own, without the "device" folder beside it.
#include "HelperProcess.h"
#include "LinkSession.h"
#include "ModalScript.h"
#include "StudioProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const UINT kRemoteManagerCommand = 32794;
const char kMessageCaption[] = "MarivantStudio";

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class RemoteManagerProgram : public testing::Test {
protected:
    void SetUp() override
    {
        m_program = m_dir.File("MarivantStudio.exe");
        std::filesystem::copy_file(BesideTest(L"MarivantStudio.exe"), m_program);
        // Quick Help stays away.
        WriteFileBytes(m_dir.File("mvdesktop.set"), std::string("\x01\0\0\0\0\0\0\0", 8));
    }

    // The studio started and its Remote Manager command given.
    void OpenRemoteManager()
    {
        ASSERT_TRUE(m_studio.Start(m_program, "", m_dir.File("")));
        m_main = m_studio.MainWindow();
        ASSERT_NE(nullptr, m_main);
        PostMessageA(m_main, WM_COMMAND, kRemoteManagerCommand, 0);
    }

    // The next message box's text, answered with OK.
    std::string AnswerMessage()
    {
        HWND box = m_studio.WaitForWindow(kMessageCaption, 20000);
        if (!box)
            return "no message";
        const std::string text = MessageBoxText(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ServeUntil([&] { return !IsWindow(box); }, 5000);
        return text;
    }

    TempDir m_dir;
    std::string m_program;
    StudioProcess m_studio;
    HWND m_main = nullptr;
};

// Runs in a PC prefix without the RAPI library.
TEST_F(RemoteManagerProgram, WithoutAWholeRapiLibraryTheDialogEndsAtOnce)
{
    const std::string missing =
        "Problem: Connection with the device could not established.\n"
        "Reason: RAPI.dll not found on this system.\n\n"
        "Possible solutions: If you are using Windows Vista, then make sure you have installed "
        "latest version of Windows Mobile Device Center on your PC.\n"
        "If you are using Windows XP then make sure you have latest version of Microsoft "
        "ActiveSync installed on your PC.";
    OpenRemoteManager();
    EXPECT_EQ(missing, AnswerMessage()) << "no rapi.dll on the PC";
    EXPECT_TRUE(ServeUntil([&] { return IsWindowEnabled(m_main) != FALSE; }, 5000));
    EXPECT_EQ(nullptr, TopWindowCaptioned(m_studio.Id(), "Remote Manager"));

    // One beside the studio that lacks an entry point counts as none.
    std::filesystem::copy_file(BesideTest(L"partial-rapi\\rapi.dll"), m_dir.File("rapi.dll"));
    PostMessageA(m_main, WM_COMMAND, kRemoteManagerCommand, 0);
    EXPECT_EQ(missing, AnswerMessage()) << "a rapi.dll without CeRapiInvoke";
    EXPECT_TRUE(ServeUntil([&] { return IsWindowEnabled(m_main) != FALSE; }, 5000));
    EXPECT_EQ(nullptr, TopWindowCaptioned(m_studio.Id(), "Remote Manager"));
}

// Connected to the device: a file that the studio ships for the device and
// lacks is reported, and the device keeps what it has.
TEST_F(RemoteManagerProgram, MissingDeviceFilesAreReportedAndNothingReplaced)
{
    const std::string library = Narrow(DeviceRootPath(L"\\windows\\farctl.dll"));
    const std::string built = ReadFileBytes(library);
    WriteFileBytes(library, "the device's own library");
    const std::string program = Narrow(DeviceRootPath(L"\\windows\\vepocketset.exe"));
    DeleteFileA(program.c_str());

    OpenRemoteManager();
    EXPECT_EQ(m_dir.File("device\\farctl.dll")
                  + " was not found, so it could not be copied to the device.",
              AnswerMessage());
    HWND remote = m_studio.WaitForWindow("Remote Manager", 5000);
    ASSERT_NE(nullptr, remote);
    char status[64] = {};
    SendDlgItemMessageA(remote, 1062, WM_GETTEXT, sizeof status, reinterpret_cast<LPARAM>(status));
    EXPECT_STREQ("Connection established", status);
    EXPECT_EQ("the device's own library", ReadFileBytes(library)) << "not replaced by an empty file";

    PostMessageA(remote, WM_COMMAND, MAKEWPARAM(1130, BN_CLICKED), 0);
    EXPECT_EQ(m_dir.File("device\\pocketset.exe")
                  + " was not found, so it could not be copied to the device.",
              AnswerMessage());
    EXPECT_FALSE(FileExists(program)) << "nothing started on the device";

    PostMessageA(remote, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(ServeUntil([&] { return !IsWindow(remote); }, 10000));
    WriteFileBytes(library, built);
}

} // namespace
